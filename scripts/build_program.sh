#!/bin/bash
# Configures and builds the program alone (the store library, the tessel
# shell and the editor) in Release, with no tests, benchmarks or fuzzers:
# what scripts/run.sh and scripts/screenshot.sh build, and what
# scripts/check_run_command.sh proves on a machine without the test packages.
# A unity build (a few source files to one compiler run): about a third less
# processor time than one run a file, for a build that is made once.
# Usage: scripts/build_program.sh BUILD_DIR [CMAKE_CONFIGURE_ARGUMENTS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIPCASE_BUILD_EDITOR=ON \
  -DCLIPCASE_BUILD_TESTS=OFF -DCLIPCASE_BUILD_BENCH=OFF -DCLIPCASE_BUILD_FUZZERS=OFF \
  -DCMAKE_UNITY_BUILD=ON \
  "$@" >/dev/null
cmake --build "$build" --target clipcase tessel
