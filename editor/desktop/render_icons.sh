#!/bin/bash
# Renders the program's icon at the hicolor theme's usual sizes from its SVG.
# Needs rsvg-convert (Debian librsvg2-bin); the PNGs are kept in the tree, so
# building does not need it.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" clipcase.svg -o "clipcase-$size.png"
done
