#!/bin/bash
# Checks the Debian packages scripts/package.sh built, the way a user and a
# maintainer meet them:
# - the four packages and their -dbgsym packages are there, in the version
#   of the project and of debian/changelog;
# - control fields: one-line descriptions, the dependencies (the program on
#   its Qt and X runtime, the -dev package on the library alone, the library
#   on no Qt), the shared library declared (shlibs) with the ldconfig trigger
#   and no maintainer script;
# - each package's file list, exactly;
# - all four installed with dpkg into a scratch root whose package database
#   holds this machine's packages (never into the machine's own /usr): the
#   dependencies must be met, the programs answer --version and -v, and
#   clipcase with a wrong argument and no display prints its usage, exit 2;
# - libtessel32r1 and libtessel32r-dev alone, in a second scratch root whose
#   database holds no Qt: tests/consumer builds against them through the
#   CMake package and through pkg-config (plain paths, system ones left out);
# - lintian: any error or warning fails the check; each override in debian/
#   must carry its reason in a comment line above it.
# Usage: package_check.sh PACKAGE_DIR SOURCE_DIR
set -euo pipefail
dir="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
ma=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# The version: the project's, debian/changelog's and the packages' agree.
version=$(sed -n 's/^project(clipcase VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[[ -n "$version" ]] || fail "no project version in CMakeLists.txt"
changelog_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
[[ "$changelog_version" == "$version" ]] ||
  fail "debian/changelog is at $changelog_version, the project at $version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" \
  "$src/editor/desktop/clipcase.metainfo.xml.in" || fail "no metainfo release entry for $version"

packages=(clipcase tessel libtessel32r1 libtessel32r-dev)
declare -A deb
for p in "${packages[@]}"; do
  deb[$p]="$dir/${p}_${version}_${arch}.deb"
  [[ -f "${deb[$p]}" ]] || fail "no ${p}_${version}_${arch}.deb in $dir"
  [[ "$(dpkg-deb --field "${deb[$p]}" Package)" == "$p" ]] || fail "$p: Package field"
  [[ "$(dpkg-deb --field "${deb[$p]}" Version)" == "$version" ]] || fail "$p: Version field"
done
for p in clipcase tessel libtessel32r1; do
  [[ -f "$dir/${p}-dbgsym_${version}_${arch}.deb" ]] || fail "no ${p}-dbgsym package"
done

# One-line descriptions, one per package, none naming itself first.
declare -A synopsis=(
  [clipcase]="desktop library of code snippets"
  [tessel]="shell for tessel32r record store files"
  [libtessel32r1]="record store in one flat file of fixed-length records"
  [libtessel32r-dev]="record store in one flat file of fixed-length records - development files"
)
for p in "${packages[@]}"; do
  # Read whole, then cut: a reader that stops early (head) would end
  # dpkg-deb with SIGPIPE, which pipefail and set -e turn into a silent exit.
  line=$(dpkg-deb --field "${deb[$p]}" Description)
  line=${line%%$'\n'*}
  [[ "$line" == "${synopsis[$p]}" ]] || fail "$p: description '$line'"
done

# Dependencies.
depends() { dpkg-deb --field "${deb[$1]}" Depends; }
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6help6 libx11-6 \
  libxdo3 qt6-qpa-plugins libqt6sql6-sqlite fonts-liberation "libtessel32r1 (>= $version)"; do
  [[ "$(depends clipcase)" == *"$needed"* ]] || fail "clipcase does not depend on $needed: $(depends clipcase)"
done
[[ "$(depends tessel)" == *"libtessel32r1 (>= $version)"* ]] || fail "tessel: $(depends tessel)"
[[ "$(depends tessel)" != *qt* ]] || fail "tessel depends on Qt: $(depends tessel)"
[[ "$(depends libtessel32r-dev)" == "libtessel32r1 (= $version)" ]] ||
  fail "libtessel32r-dev depends on more than the library: $(depends libtessel32r-dev)"
[[ "$(depends libtessel32r1)" != *qt* && "$(depends libtessel32r1)" != *clipcase* ]] ||
  fail "libtessel32r1: $(depends libtessel32r1)"

# The library's control files: shlibs and the ldconfig trigger, no scripts.
for p in "${packages[@]}"; do
  dpkg-deb --control "${deb[$p]}" "$work/control-$p"
  for script in preinst postinst prerm postrm; do
    [[ ! -e "$work/control-$p/$script" ]] || fail "$p has a $script script"
  done
done
grep -qx "libtessel32r 1 libtessel32r1 (>= $version)" "$work/control-libtessel32r1/shlibs" ||
  fail "libtessel32r1 shlibs: $(cat "$work/control-libtessel32r1/shlibs" 2>/dev/null)"
grep -qx "activate-noawait ldconfig" "$work/control-libtessel32r1/triggers" ||
  fail "libtessel32r1 has no ldconfig trigger"
for p in clipcase tessel libtessel32r-dev; do
  [[ ! -e "$work/control-$p/triggers" ]] || fail "$p activates a trigger: $(cat "$work/control-$p/triggers")"
done

# The file lists (files and links; folders left out).
files() { dpkg-deb --fsys-tarfile "${deb[$1]}" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort; }
expect() { sort; }
docs() { printf '/usr/share/doc/%s/changelog.gz\n/usr/share/doc/%s/copyright\n' "$1" "$1"; }
check_files() {  # check_files PACKAGE < expected list
  diff -u <(expect) <(files "$1") >"$work/files.diff" ||
    fail "$1's files differ from the list (- expected, + in the package):
$(cat "$work/files.diff")"
}
{
  echo /usr/bin/clipcase
  echo /usr/share/applications/clipcase.desktop
  echo /usr/share/clipcase/pagehoard.hlp
  echo /usr/share/icons/hicolor/scalable/apps/clipcase.svg
  for size in 16 22 24 32 48 64 128 256; do
    echo "/usr/share/icons/hicolor/${size}x${size}/apps/clipcase.png"
  done
  echo /usr/share/man/man1/clipcase.1.gz
  echo /usr/share/metainfo/io.github.clipcase.metainfo.xml
  docs clipcase
} | check_files clipcase
{ printf '%s\n' /usr/bin/tessel /usr/share/man/man1/tessel.1.gz; docs tessel; } | check_files tessel
{
  printf '%s\n' "/usr/lib/$ma/libtessel32r.so.1" "/usr/lib/$ma/libtessel32r.so.1.0"
  docs libtessel32r1
} | check_files libtessel32r1
{
  for header in "$src"/store/include/tessel32/*.h; do
    echo "/usr/include/tessel32/$(basename "$header")"
  done
  for f in tessel32rConfig.cmake tessel32rConfigVersion.cmake tessel32rTargets.cmake \
    tessel32rTargets-none.cmake; do
    echo "/usr/lib/$ma/cmake/tessel32r/$f"
  done
  printf '%s\n' "/usr/lib/$ma/libtessel32r.so" "/usr/lib/$ma/pkgconfig/tessel32r.pc"
  docs libtessel32r-dev
} | check_files libtessel32r-dev

# A scratch root with a package database that holds every package of this
# machine but these four (their files are not there: only the database
# counts, for the dependencies), leaving out the Qt packages where asked.
make_root() {  # make_root DIR [EXCLUDED_PACKAGE_PATTERN]
  local root="$1" excluded="^(clipcase|tessel|libtessel32r.*)$"
  [[ -n "${2:-}" ]] && excluded="$excluded|$2"
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
  awk -v RS= -v ORS='\n\n' -v excluded="$excluded" '
    { name = $0; sub(/^Package: /, "", name); sub(/\n.*/, "", name) }
    name !~ excluded' /var/lib/dpkg/status >"$root/var/lib/dpkg/status"
}
install_into() {  # install_into ROOT PACKAGE...
  local root="$1" force=()
  shift
  [[ $(id -u) -eq 0 ]] || force=(--force-not-root)
  local debs=()
  for p in "$@"; do debs+=("${deb[$p]}"); done
  dpkg --root="$root" --log="$root/var/log/dpkg.log" "${force[@]}" --install "${debs[@]}" \
    >"$work/dpkg.log" 2>&1 || fail "dpkg --root could not install $*:
$(grep -v 'files list file for package' "$work/dpkg.log")"
}

full="$work/root"
make_root "$full"
install_into "$full" "${packages[@]}"
for p in "${packages[@]}"; do
  [[ $(dpkg-query --admindir="$full/var/lib/dpkg" -W -f='${Status}' "$p") == 'install ok installed' ]] ||
    fail "$p is not installed in the scratch root"
done
export LD_LIBRARY_PATH="$full/usr/lib/$ma"
for program in clipcase tessel; do
  dynamic=$(readelf -d "$full/usr/bin/$program")
  grep -qiE 'rpath|runpath' <<<"$dynamic" && fail "a search path in $program"
  grep -q 'BIND_NOW' <<<"$dynamic" || fail "$program is not linked with bindnow"
done
[[ "$("$full/usr/bin/clipcase" --version)" == "clipcase $version" ]] || fail "clipcase --version"
[[ "$("$full/usr/bin/clipcase" -v)" == "clipcase $version" ]] || fail "clipcase -v"
[[ "$("$full/usr/bin/tessel" --version)" == "tessel (clipcase) $version" ]] || fail "tessel --version"
[[ "$("$full/usr/bin/tessel" -v)" == "tessel (clipcase) $version" ]] || fail "tessel -v"
# A wrong argument, with no display to open a window on: the usage, exit 2.
for wrong in --frobnicate cliplings.sdb; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$full/usr/bin/clipcase" "$wrong" \
    >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 2 ]] || fail "clipcase $wrong without a display: status $status, $(cat "$work/err")"
  grep -q '^Usage: ' "$work/err" || fail "clipcase $wrong: no usage on stderr: $(cat "$work/err")"
  [[ ! -s "$work/out" ]] || fail "clipcase $wrong printed on stdout"
done
made=$(printf 'StartCreate\nAddField Name 0 35\nCreateDb %s\n' "$work/t.sdb" | "$full/usr/bin/tessel")
grep -qx 'int16:-1' <<<"$made" || fail "the installed tessel made no store file"
unset LD_LIBRARY_PATH

# The library and its -dev package alone, where no Qt is installed.
dev="$work/dev-root"
make_root "$dev" '^(libqt6.*|qt6-.*)$'
install_into "$dev" libtessel32r1 libtessel32r-dev
[[ -z "$(find "$dev/usr" -path '*qt*' -print -quit)" ]] || fail "Qt files in the -dev root"
cmake -S "$src/tests/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$dev/usr" \
  >"$work/cmake.log" 2>&1 || fail "the consumer did not configure: $(cat "$work/cmake.log")"
grep -q "$dev/usr/lib/$ma/cmake/tessel32r" "$work/consumer/CMakeCache.txt" ||
  fail "the consumer found another tessel32r"
cmake --build "$work/consumer" >"$work/build.log" 2>&1 ||
  fail "the consumer did not build: $(cat "$work/build.log")"
[[ "$(LD_LIBRARY_PATH="$dev/usr/lib/$ma" "$work/consumer/consumer" "$work/c.sdb")" == "1 hello" ]] ||
  fail "the consumer built through the CMake package"
pc="$dev/usr/lib/$ma/pkgconfig"
grep -qx 'prefix=/usr' "$pc/tessel32r.pc" || fail "the pkg-config file: $(cat "$pc/tessel32r.pc")"
# Plain system paths, which pkg-config leaves out.
[[ "$(PKG_CONFIG_LIBDIR="$pc" pkg-config --cflags --libs tessel32r | xargs)" == "-ltessel32r" ]] ||
  fail "pkg-config tessel32r: $(PKG_CONFIG_LIBDIR="$pc" pkg-config --cflags --libs tessel32r)"
flags=$(PKG_CONFIG_LIBDIR="$pc" PKG_CONFIG_SYSROOT_DIR="$dev" \
  pkg-config --keep-system-cflags --keep-system-libs --cflags --libs tessel32r)
# shellcheck disable=SC2086
c++ -std=c++20 "$src/tests/consumer/consumer.cpp" $flags -o "$work/pc-consumer" ||
  fail "the consumer did not build through pkg-config ($flags)"
[[ "$(LD_LIBRARY_PATH="$dev/usr/lib/$ma" "$work/pc-consumer" "$work/p.sdb")" == "1 hello" ]] ||
  fail "the consumer built through pkg-config"

# lintian.  Each override needs the reason above it, in a comment.
for overrides in "$src"/debian/*lintian-overrides "$src"/debian/source/lintian-overrides; do
  [[ -f "$overrides" ]] || continue
  awk -v file="$overrides" '
    /^#/ { reason = 1; next }
    /^[[:space:]]*$/ { reason = 0; next }
    !reason { print file ": an override without a reason: " $0; bad = 1 }
    END { exit bad }' "$overrides" || fail "lintian overrides without a reason"
done
changes=$(ls "$dir"/clipcase_"${version}"_"${arch}".changes)
status=0
lintian --fail-on error,warning --display-info --show-overrides "$changes" >"$work/lintian.log" 2>&1 ||
  status=$?
sed 's/^/  lintian: /' "$work/lintian.log"
[[ $status -eq 0 ]] || fail "lintian found errors or warnings (above), status $status"
grep -q 'unused-override\|mismatched-override' "$work/lintian.log" && fail "an override lintian did not use"
echo "packages checked: ${packages[*]} $version"
