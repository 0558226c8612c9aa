#!/bin/bash
# Builds the Debian packages from the debian/ folder with dpkg-buildpackage,
# into build/package/: clipcase (the program, its help, desktop entry, icons,
# metainfo and manual page), tessel (the shell), libtessel32r1 (the shared
# library), libtessel32r-dev (headers, CMake package, pkg-config file) and
# their -dbgsym packages.
#
# The source is copied to build/package/src (with the files' times, beside
# the build tree of the last run, obj-<triplet>, so a second run compiles
# only what changed); the build leaves the tree as it was.
#
# Usage: scripts/package.sh [--check]
#   --check  also build the test suites and the benchmarks and run every
#            test (dh_auto_test); scripts/test.sh builds the packages so.
#            Without it the build has the nocheck profile and needs none of
#            the test packages.
# Install with: sudo apt install ./build/package/{clipcase,tessel,libtessel32r1}_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: scripts/package.sh [--check]" >&2; exit 2 ;;
esac
if $check && [[ -n "${CLIPCASE_TEST_TOOLS_LOCK:-}" ]]; then
  # scripts/test.sh installs what the tests run meanwhile; they wait for it.
  "$root/scripts/setup.sh" test-build
elif $check; then
  "$root/scripts/setup.sh" test
else
  "$root/scripts/setup.sh" package
fi

out="$root/build/package"
src="$out/src"
mkdir -p "$src"
find "$src" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$src" -xf -

options="parallel=$(nproc)"
profiles=""
checks=()
# The programs the tests run are build dependencies too, still being
# installed: scripts/test.sh checks the build dependencies once they are in.
[[ -n "${CLIPCASE_TEST_TOOLS_LOCK:-}" ]] && checks=(--no-check-builddeps)
if ! $check; then
  options="$options nocheck"
  profiles="nocheck"
fi
# -nc: the build tree of the last run stays (the copy is clean already).
status=0
(cd "$src" && DEB_BUILD_OPTIONS="$options ${DEB_BUILD_OPTIONS:-}" DEB_BUILD_PROFILES="$profiles" \
  dpkg-buildpackage -us -uc -b -nc "${checks[@]}" >"$out/build.log" 2>&1) || status=$?
if [[ $status -ne 0 ]]; then
  # A failing test prints its output; show from the test summary on, or the end.
  if grep -q 'tests passed' "$out/build.log"; then
    sed -n '/tests passed/,$p' "$out/build.log" >&2
    grep -B2 -A40 '\*\*\*Failed\|Failed  \|\*\*\*Timeout\|\*\*\*Exception' "$out/build.log" >&2 || true
  else
    tail -n 60 "$out/build.log" >&2
  fi
  echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
fi
$check && sed -n '/tests passed/,/^Total Test time/p' "$out/build.log"
ls "$out"/*.deb
