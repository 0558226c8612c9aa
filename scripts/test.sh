#!/bin/bash
# Sets up, builds and runs every test, in two builds that run side by side:
# - the Debian packages' build (scripts/package.sh --check: GCC with Debian's
#   build flags, in build/package/src/obj-<triplet>/), which builds the test
#   suites and the benchmarks beside the packages and runs every test;
# - the store, the shell and the editor's logic built with AddressSanitizer
#   and UndefinedBehaviorSanitizer (clang, build/sanitize/), with their tests
#   and each fuzzer run for a bounded time on its corpus (20 s each when
#   CI=true, 10 s otherwise).  The tests that drive the editor in a real X
#   window run in the first build only.  This build compiles, and its
#   fuzzers run, at a lower priority, so the first build and its tests
#   (which wait on windows) keep their pace while it uses the processors
#   they leave; its tests start as soon as it is built.
# Then tests/package_check.sh checks the packages.
#
# On a fresh machine the packages go in in steps, each beside work that
# does not need the next: the run command's; what the sanitizer build needs,
# while (when CI=true) scripts/check_run_command.sh proves the run command in
# build/run-check/, before any test package exists; what the package build
# needs, while the sanitizer build compiles; what only the tests run (an X
# server, a window manager, lintian...), while both builds compile.  The
# tests wait for the last step on a lock its installer holds
# (build/test-tools.lock).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/build"
background=()
trap 'for pid in "${background[@]}"; do kill -- -"$pid" 2>/dev/null || true; done' EXIT

# The lock is taken first and held here until the last installation step,
# whose shell takes it over, so no test can start before the packages are
# in.  Nothing else started meanwhile holds it (each closes it): the
# installer's shell lets it go when it ends (the status written after
# setup.sh keeps bash from replacing the shell by it).  The installer is
# never stopped halfway: an installation cut short would leave dpkg to be
# mended by hand.
tools_lock="$root/build/test-tools.lock"
tools_log="$root/build/test-tools.log"
rm -f "$tools_log.status"
exec {lock_fd}>"$tools_lock"
flock "$lock_fd"

"$root/scripts/setup.sh" run {lock_fd}>&-
run_log="$root/build/run-check.log"
rm -f "$run_log"
if [[ "${CI:-}" == true ]]; then
  setsid -w "$root/scripts/check_run_command.sh" "$root/build/run-check" >"$run_log" 2>&1 {lock_fd}>&- &
  run_pid=$!
  background+=("$run_pid")
fi
"$root/scripts/setup.sh" sanitize {lock_fd}>&-

jobs="$(nproc)"
seconds=10
[[ "${CI:-}" == true ]] && seconds=20

sanitize="$root/build/sanitize"
mkdir -p "$sanitize"
log="$sanitize/build.log"
tests_log="$sanitize/tests.log"
rm -f "$tests_log"
# In a session of its own, so that it can be stopped whole; a session is a
# scheduling group of its own too (autogroup), so its priority is lowered
# there as well, else nice would weigh only within it.  -O1 and line
# tables, as the sanitizers' and libFuzzer's guides build: enough for their
# reports, and quicker to compile than -O2 -g.  One test more at a time than
# there are processors: the fuzzers run for a time, not for a number of
# inputs, and some store tests wait on a stopped process.
setsid -w bash -c '
  set -e
  echo 10 >/proc/self/autogroup 2>/dev/null || true
  CC=clang CXX=clang++ cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCLIPCASE_BUILD_EDITOR=ON -DCLIPCASE_BUILD_TESTS=ON -DCLIPCASE_BUILD_BENCH=OFF \
    -DCLIPCASE_WINDOW_TESTS=OFF -DCLIPCASE_BUILD_FUZZERS=ON -DCLIPCASE_FUZZ_SECONDS="$3" \
    -DCMAKE_UNITY_BUILD=ON
  nice -n 10 cmake --build "$2" -j "$4"
  echo "built" >"$5"
  flock "$6" true
  UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir "$2" --output-on-failure -j "$(($4 + 1))" >>"$5" 2>&1' \
  _ "$root" "$sanitize" "$seconds" "$jobs" "$tests_log" "$tools_lock" >"$log" 2>&1 {lock_fd}>&- &
sanitize_pid=$!
background+=("$sanitize_pid")

"$root/scripts/setup.sh" test-build {lock_fd}>&-
bash -c 'fd=$3; "$1" test {fd}>&- >"$2" 2>&1; echo $? >"$2.status"' \
  _ "$root/scripts/setup.sh" "$tools_log" "$lock_fd" &
exec {lock_fd}>&-
export CLIPCASE_TEST_TOOLS_LOCK="$tools_lock"

# Waits for the test packages; says why when they could not be installed.
test_packages_installed() {
  flock "$tools_lock" true
  [[ "$(cat "$tools_log.status" 2>/dev/null)" == 0 ]] && return 0
  tail -n 40 "$tools_log" >&2
  echo "installing the packages the tests run failed; the whole log is $tools_log" >&2
  return 1
}

package_status=0
"$root/scripts/package.sh" --check || package_status=$?
test_packages_installed || exit 1
[[ $package_status -eq 0 ]] || exit 1
# The package build left this to now, when the last of them are in.
(cd "$root" && dpkg-checkbuilddeps) || exit 1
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
if [[ "${CI:-}" == true ]]; then
  run_status=0
  wait "$run_pid" || run_status=$?
  cat "$run_log"
  if [[ $run_status -ne 0 ]]; then
    echo "the run command's check failed; its output is $run_log" >&2
    exit "$run_status"
  fi
fi
