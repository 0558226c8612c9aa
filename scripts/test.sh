#!/bin/bash
# Sets up, builds and runs every test, in two builds:
# - the Debian packages' build (scripts/package.sh --check: GCC with Debian's
#   build flags, in build/package/src/obj-<triplet>/), which builds the test
#   suites and the benchmarks beside the packages and runs every test;
#   then tests/package_check.sh checks the packages;
# - the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#   (clang, build/sanitize/), which also runs each fuzzer for a bounded time
#   on its corpus (60 s each when CI=true, 10 s otherwise).  It compiles
#   beside the first, at a lower priority, and so uses the processors while
#   the first build's tests wait on their windows; the package check runs
#   after its tests.
# When CI=true it also proves the run command on a machine without the test
# packages (scripts/check_run_command.sh, in build/run-check/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" test
jobs="$(nproc)"
seconds=10
[[ "${CI:-}" == true ]] && seconds=60

sanitize="$root/build/sanitize"
mkdir -p "$sanitize"
log="$sanitize/build.log"
# In a session of its own, so that it can be stopped whole.
setsid -w bash -c '
  set -e
  CC=clang CXX=clang++ cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCLIPCASE_BUILD_EDITOR=ON -DCLIPCASE_BUILD_TESTS=ON -DCLIPCASE_BUILD_BENCH=OFF \
    -DCLIPCASE_BUILD_FUZZERS=ON -DCLIPCASE_FUZZ_SECONDS="$3"
  nice -n 10 cmake --build "$2" -j "$4"' _ "$root" "$sanitize" "$seconds" "$jobs" >"$log" 2>&1 &
sanitize_pid=$!
trap 'kill -- -"$sanitize_pid" 2>/dev/null || true' EXIT

"$root/scripts/package.sh" --check

if ! wait "$sanitize_pid"; then
  tail -n 40 "$log" >&2
  echo "the sanitizer build failed; the whole log is $log" >&2
  exit 1
fi
export UBSAN_OPTIONS="print_stacktrace=1"
sanitize_status=0
ctest --test-dir "$sanitize" --output-on-failure -j "$jobs" || sanitize_status=$?
[[ $sanitize_status -eq 0 ]] || exit "$sanitize_status"
# The package check (dpkg, a small build, lintian), after the tests: run
# beside them it once failed without a word.
bash "$root/tests/package_check.sh" "$root/build/package" "$root"

if [[ "${CI:-}" == true ]]; then
  "$root/scripts/check_run_command.sh" "$root/build/run-check"
fi
