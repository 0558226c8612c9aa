#!/bin/bash
# Sets up, builds (Release) and runs the benchmarks against SQLite; prints
# the ratios, from the medians of five repetitions, at the end.  Arguments
# go to Google Benchmark instead of those defaults
# (e.g. --benchmark_filter=FindFirst).  Only the store and the benchmarks are
# configured: the editor and the tests need packages of their own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" bench
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIPCASE_BUILD_EDITOR=OFF \
  -DCLIPCASE_BUILD_TESTS=OFF -DCLIPCASE_BUILD_BENCH=ON -DCLIPCASE_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$build" --target store_bench
if [[ $# -eq 0 ]]; then
  set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
exec "$build/bin/store_bench" "$@"
