#!/bin/bash
# Sets up, builds and runs the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCLIPCASE_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release"
exec "$root/build/release/bin/clipcase"
