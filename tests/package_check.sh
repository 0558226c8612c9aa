#!/bin/bash
# Checks the Debian packages scripts/package.sh built: their control fields,
# the dependencies on the Qt and X runtime packages, their contents, and the
# unpacked programs answering --version.  Prints lintian's findings when
# lintian is installed (they do not fail the check).
# Usage: package_check.sh PACKAGE_DIR
set -euo pipefail
dir="$(cd "$1" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
deb=$(ls "$dir"/clipcase_*.deb)
dev=$(ls "$dir"/libtessel32r-dev_*.deb)

info=$(dpkg-deb --info "$deb")
[[ "$(dpkg-deb --field "$deb" Package)" == clipcase ]] || fail "package name"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libx11-6 qt6-qpa-plugins libqt6sql6-sqlite \
  fonts-liberation; do
  [[ "$depends" == *"$needed"* ]] || fail "no dependency on $needed: $depends"
done
[[ "$(dpkg-deb --field "$dev" Depends)" == "clipcase (= "* ]] || fail "dev package depends"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/bin/clipcase ./usr/bin/tessel ./usr/share/applications/clipcase.desktop \
  ./usr/share/icons/hicolor/scalable/apps/clipcase.svg ./usr/share/man/man1/tessel.1.gz \
  ./usr/share/doc/clipcase/changelog.gz; do
  grep -qxF "$f" <<<"$contents" || fail "clipcase package lacks $f"
done
grep -q '/libtessel32r\.so\.1$' <<<"$contents" || fail "no shared library in the package"
grep -q '^./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || fail "no metainfo"
grep -q '^./usr/include/' <<<"$contents" && fail "headers in the program's package"
dev_contents=$(dpkg-deb --contents "$dev" | awk '{print $6}')
for pattern in '/usr/include/tessel32/itessel32.h$' '/cmake/tessel32r/tessel32rConfig.cmake$' \
  '/pkgconfig/tessel32r.pc$' '/libtessel32r.so$'; do
  grep -q "$pattern" <<<"$dev_contents" || fail "dev package lacks $pattern"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
readelf -d "$work/usr/bin/clipcase" | grep -qiE 'rpath|runpath' && fail "a search path in /usr/bin/clipcase"
libdir=$(dirname "$(ls "$work"/usr/lib/*/libtessel32r.so.1)")
LD_LIBRARY_PATH="$libdir" "$work/usr/bin/clipcase" --version | grep -q '^clipcase ' ||
  fail "unpacked clipcase --version"
LD_LIBRARY_PATH="$libdir" "$work/usr/bin/tessel" --version | grep -q '^tessel ' ||
  fail "unpacked tessel --version"

echo "$info" | sed -n '/Package:/,$p'
if command -v lintian >/dev/null; then
  echo "lintian:"
  lintian "$deb" "$dev" 2>/dev/null || true
fi
echo "packages checked"
