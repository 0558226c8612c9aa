#!/bin/bash
# Sets up, builds and runs the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" run
"$root/scripts/build_program.sh" "$root/build/release"
exec "$root/build/release/bin/clipcase"
