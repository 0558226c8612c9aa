#!/bin/bash
# Builds the Debian packages from the debian/ folder with dpkg-buildpackage,
# into build/package/: clipcase (the program, its help, desktop entry, icons,
# metainfo and manual page), tessel (the shell), libtessel32r1 (the shared
# library), libtessel32r-dev (headers, CMake package, pkg-config file) and
# their -dbgsym packages.  The source is copied to build/package/src first,
# so the build leaves the tree as it was and its outputs land in
# build/package/.
# Install with: sudo apt install ./build/package/clipcase_*.deb ./build/package/libtessel32r1_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" package
out="$root/build/package"
rm -rf "$out"
mkdir -p "$out/src"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$out/src" -xf -
# dpkg-buildpackage's own parallel build, as many jobs as the machine has.
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) || {
  tail -n 40 "$out/build.log" >&2
  echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
ls "$out"/*.deb "$out"/*.ddeb 2>/dev/null || true
