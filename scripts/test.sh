#!/bin/bash
# Sets up, builds and runs every test, in two builds that run side by side:
# - the Debian packages' build (scripts/package.sh --check: GCC with Debian's
#   build flags, in build/package/src/obj-<triplet>/), which builds the test
#   suites and the benchmarks beside the packages and runs every test;
# - the store, the shell and the editor's logic built with AddressSanitizer
#   and UndefinedBehaviorSanitizer (clang, build/sanitize/), with their tests
#   and each fuzzer run for a bounded time on its corpus (60 s each when
#   CI=true, 10 s otherwise).  The tests that drive the editor in a real X
#   window run in the first build only.  This build compiles, and its
#   fuzzers run, at a lower priority, so the first build and its tests
#   (which wait on windows) keep their pace while it uses the processors
#   they leave; its tests start as soon as it is built.
# Then tests/package_check.sh checks the packages.  When CI=true,
# scripts/check_run_command.sh proves the run command (in build/run-check/)
# as soon as the run command's packages are in: on a fresh machine it builds
# while the test packages are still being installed, before they exist.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" run
run_log="$root/build/run-check.log"
rm -f "$run_log"
run_pid=""
if [[ "${CI:-}" == true ]]; then
  mkdir -p "$root/build"
  setsid -w "$root/scripts/check_run_command.sh" "$root/build/run-check" >"$run_log" 2>&1 &
  run_pid=$!
fi
trap '[[ -n "$run_pid" ]] && kill -- -"$run_pid" 2>/dev/null || true' EXIT
"$root/scripts/setup.sh" test
jobs="$(nproc)"
seconds=10
[[ "${CI:-}" == true ]] && seconds=60

sanitize="$root/build/sanitize"
mkdir -p "$sanitize"
log="$sanitize/build.log"
tests_log="$sanitize/tests.log"
rm -f "$tests_log"
# In a session of its own, so that it can be stopped whole.  -O1 and line
# tables, as the sanitizers' and libFuzzer's guides build: enough for their
# reports, and quicker to compile than -O2 -g.
setsid -w bash -c '
  set -e
  CC=clang CXX=clang++ cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCLIPCASE_BUILD_EDITOR=ON -DCLIPCASE_BUILD_TESTS=ON -DCLIPCASE_BUILD_BENCH=OFF \
    -DCLIPCASE_WINDOW_TESTS=OFF -DCLIPCASE_BUILD_FUZZERS=ON -DCLIPCASE_FUZZ_SECONDS="$3" \
    -DCMAKE_UNITY_BUILD=ON
  nice -n 10 cmake --build "$2" -j "$4"
  echo "built" >"$5"
  UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir "$2" --output-on-failure -j "$4" >>"$5" 2>&1' \
  _ "$root" "$sanitize" "$seconds" "$jobs" "$tests_log" >"$log" 2>&1 &
sanitize_pid=$!
trap 'kill -- -"$sanitize_pid" 2>/dev/null || true
  [[ -n "$run_pid" ]] && kill -- -"$run_pid" 2>/dev/null || true' EXIT

"$root/scripts/package.sh" --check
# The package check (dpkg, a small build, lintian), while the other build
# may still be at work.
bash "$root/tests/package_check.sh" "$root/build/package" "$root"

wait "$sanitize_pid" || true
if [[ ! -f "$tests_log" ]]; then
  tail -n 40 "$log" >&2
  echo "the sanitizer build failed; the whole log is $log" >&2
  exit 1
fi
echo "Sanitizer build ($sanitize):"
sed -n '/tests passed/,$p' "$tests_log"
if ! grep -q '^100% tests passed' "$tests_log"; then
  grep -B2 -A40 '\*\*\*Failed\|Failed  \|\*\*\*Timeout\|\*\*\*Exception' "$tests_log" >&2 || true
  echo "the sanitizer suite failed; its whole output is $tests_log" >&2
  exit 1
fi
if [[ -n "$run_pid" ]]; then
  run_status=0
  wait "$run_pid" || run_status=$?
  cat "$run_log"
  if [[ $run_status -ne 0 ]]; then
    echo "the run command's check failed; its output is $run_log" >&2
    exit "$run_status"
  fi
fi
