#!/bin/bash
# Sets up, builds and runs every test: first the everyday build (GCC), then
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), which also runs each fuzzer for a bounded time on its corpus
# (60 s each when CI=true, 10 s otherwise).  When CI=true it also proves the
# run command on a machine without the test packages
# (scripts/check_run_command.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" test
jobs="$(nproc)"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIPCASE_BUILD_EDITOR=ON \
  -DCLIPCASE_BUILD_TESTS=ON -DCLIPCASE_BUILD_BENCH=ON -DCLIPCASE_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The Debian packages, built as scripts/package.sh builds them, and checked.
"$root/scripts/package.sh"
bash "$root/tests/package_check.sh" "$root/build/package"

seconds=10
[[ "${CI:-}" == true ]] && seconds=60
sanitize="$root/build/sanitize"
CC=clang CXX=clang++ cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCLIPCASE_BUILD_EDITOR=ON -DCLIPCASE_BUILD_TESTS=ON -DCLIPCASE_BUILD_BENCH=OFF \
  -DCLIPCASE_BUILD_FUZZERS=ON -DCLIPCASE_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$sanitize"
export UBSAN_OPTIONS="print_stacktrace=1"
ctest --test-dir "$sanitize" --output-on-failure -j "$jobs"

if [[ "${CI:-}" == true ]]; then
  # The packages' Release build serves: the same options, already built.
  "$root/scripts/check_run_command.sh" "$root/build/package"
fi
