#!/bin/bash
# Sets up, builds (Release) and runs the benchmarks against SQLite; prints
# the ratios at the end.  Extra arguments go to Google Benchmark
# (e.g. --benchmark_filter=FindFirst).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" bench
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIPCASE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target store_bench
exec "$build/bin/store_bench" "$@"
