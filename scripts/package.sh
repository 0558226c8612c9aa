#!/bin/bash
# Builds the Debian packages: clipcase_<version>_<arch>.deb (the programs,
# the store library, desktop entry, icons, metainfo, manual pages and help)
# and libtessel32r-dev_<version>_<arch>.deb (headers, CMake package and
# pkg-config file), in build/package/.
# Install with: sudo apt install ./build/package/clipcase_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" package
build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCLIPCASE_BUILD_EDITOR=ON -DCLIPCASE_BUILD_TESTS=OFF -DCLIPCASE_BUILD_BENCH=OFF \
  -DCLIPCASE_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
