#!/bin/bash
# CI: the run command on a machine that has only the run command's packages.
# Builds the program as scripts/run.sh does (in BUILD_DIR, which may hold
# that Release build already); starts it offscreen in a
# fresh program directory until it has made its data file, then ends it.
# Last, a configure that leaves every optional part at AUTO, with the test
# and benchmark packages hidden from CMake, must skip the tests and the
# benchmarks with a message, not fail.
# Usage: scripts/check_run_command.sh [BUILD_DIR]   (default build/run-check)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/xvfb_session.sh"  # stage_program
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON)

work=$(mktemp -d)
trap 'if [[ -n "${APP_PID:-}" ]]; then kill "$APP_PID" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
fail() {
  echo "FAIL run command: $*" >&2
  [[ -s "$work/clipcase.log" ]] && sed 's/^/  clipcase: /' "$work/clipcase.log" >&2
  exit 1
}

build="${1:-$root/build/run-check}"
"$root/scripts/build_program.sh" "$build" || fail "the build failed"

stage_program "$build/bin" "$work/app"
data="$work/app/cliplings.sdb"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
  "$work/app/clipcase" >"$work/clipcase.log" 2>&1 &
APP_PID=$!
# The data file is whole once it holds the schema (168 bytes).
for _ in $(seq 300); do
  [[ -f "$data" && $(stat -c %s "$data") -ge 168 ]] && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before it made cliplings.sdb"
  sleep 0.1
done
[[ -f "$data" && $(stat -c %s "$data") -ge 168 ]] || fail "no cliplings.sdb after 30 s"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended on its own"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
echo "run command: the program made cliplings.sdb ($(stat -c %s "$data") bytes)"

out=$(cmake -S "$root" -B "$work/auto" -G Ninja "${hidden[@]}" 2>&1) ||
  fail "a configure with the optional parts at AUTO failed:
$out"
grep -q '^-- Tests: skipped, not found: GTest' <<<"$out" || fail "no message for the tests: $out"
grep -q '^-- Benchmarks: skipped, not found: benchmark, SQLite3' <<<"$out" ||
  fail "no message for the benchmarks: $out"
echo "configure at AUTO: tests and benchmarks skipped with a message"
