#!/bin/bash
# Installs the built tree into a temporary prefix (DESTDIR) and checks it as a
# desktop and a library user would meet it: the files in their places, the
# desktop entry and the metainfo valid, a program built against the library
# through its CMake package and through pkg-config, and the installed editor
# started under Xvfb from a prefix it cannot write, keeping its data file in
# the per-user data directory and finding its help file; last, the uninstall
# target removes it all again.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
root="$(cd "$2" && pwd)"
source "$root/scripts/xvfb_session.sh"
work=$(mktemp -d)
trap 'kill ${APP_PID:-} ${XVFB_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=/opt/clipcase
stage="$work/stage"
# A folder that is there before the install (empty), which the uninstall
# must leave in place.
mkdir -p "$stage$prefix/share/applications"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
tree="$stage$prefix"
libdir=$(cd "$tree" && find lib* -name libtessel32r.so.1 | xargs dirname)

# The tree.
for f in bin/clipcase bin/tessel "$libdir/libtessel32r.so.1" "$libdir/libtessel32r.so" \
  include/tessel32/itessel32.h include/tessel32/factory.h include/tessel32/field_value.h \
  include/tessel32/store_error.h include/tessel32/field_def.h include/tessel32/record_bytes.h \
  "$libdir/cmake/tessel32r/tessel32rConfig.cmake" "$libdir/pkgconfig/tessel32r.pc" \
  share/applications/clipcase.desktop share/icons/hicolor/scalable/apps/clipcase.svg \
  share/icons/hicolor/48x48/apps/clipcase.png share/icons/hicolor/256x256/apps/clipcase.png \
  share/man/man1/tessel.1.gz share/man/man1/clipcase.1.gz share/clipcase/pagehoard.hlp; do
  [[ -e "$tree/$f" ]] || fail "missing $f"
done
ls "$tree"/share/metainfo/*.metainfo.xml >/dev/null || fail "no metainfo"
# Each output is read whole before it is searched: under pipefail, a grep -q
# that stops at the first match could fail the command it reads from.
grep -q 'SONAME.*\[libtessel32r.so.1\]' <<<"$(readelf -d "$tree/$libdir/libtessel32r.so.1")" ||
  fail "library without its SONAME"
grep -q '^.TH TESSEL 1' <<<"$(zcat "$tree/share/man/man1/tessel.1.gz")" ||
  fail "tessel.1 is no manual page"

desktop-file-validate "$tree/share/applications/clipcase.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$tree"/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$tree"/share/metainfo/*.metainfo.xml)"

grep -q '^tessel (clipcase) [0-9]' <<<"$("$tree/bin/tessel" --version)" || fail "tessel --version"
grep -q '^clipcase [0-9]' <<<"$("$tree/bin/clipcase" --version)" || fail "clipcase --version"
grep -q -- '--version' <<<"$("$tree/bin/clipcase" --help)" || fail "clipcase --help"

# A library user's program, through the CMake package ...
cmake -S "$root/tests/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$tree" >/dev/null
cmake --build "$work/consumer" >/dev/null
[[ "$("$work/consumer/consumer" "$work/cmake.sdb")" == "1 hello" ]] || fail "CMake consumer"
# ... and through pkg-config: the file names the prefix installed to, in
# plain paths; the sysroot points them into the staging folder.
grep -qx "prefix=$prefix" "$tree/$libdir/pkgconfig/tessel32r.pc" ||
  fail "tessel32r.pc: $(cat "$tree/$libdir/pkgconfig/tessel32r.pc")"
flags=$(PKG_CONFIG_LIBDIR="$tree/$libdir/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$stage" \
  pkg-config --cflags --libs tessel32r)
[[ "$flags" == *"-I$tree/include"* ]] || fail "pkg-config --cflags: $flags"
# shellcheck disable=SC2086
c++ -std=c++20 "$root/tests/consumer/consumer.cpp" $flags -o "$work/pc-consumer"
[[ "$(LD_LIBRARY_PATH="$tree/$libdir" "$work/pc-consumer" "$work/pc.sdb")" == "1 hello" ]] ||
  fail "pkg-config consumer"

# The installed editor, started from a prefix it cannot write.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
start_xvfb
run_from_read_only_tree() {
  if unshare --mount --propagation private true 2>/dev/null; then
    unshare --mount --propagation private bash -c \
      'mount --bind -o ro "$1" "$1" && exec "$1/bin/clipcase"' _ "$tree" &
  else
    echo "no mount namespace here: the prefix is made read-only with chmod instead"
    chmod -R a-w "$tree"
    "$tree/bin/clipcase" &
  fi
  APP_PID=$!
}
run_from_read_only_tree
win=$(wait_for_window)
data="$XDG_DATA_HOME/clipcase/clipcase/cliplings.sdb"
for _ in $(seq 50); do [[ -s "$data" ]] && break; sleep 0.1; done
[[ -s "$data" ]] || fail "no data file in the per-user data directory"
xdotool windowfocus --sync "$win" 2>/dev/null || true
# The installed copy finds its help file in share/clipcase.
xdotool key --delay 80 F1
wait_for_window '^DERO Rivaveder Help( - .*)?$' >/dev/null ||
  fail "F1 opened no help window in the installed copy"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --delay 80 alt+f x
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
wait "$APP_PID" || fail "the installed program ended with an error"
[[ -z "$(find "$tree" -name cliplings.sdb)" ]] || fail "a data file inside the install tree"
count=$(printf 'StartDb %s\nRecordCount\n' "$data" | "$tree/bin/tessel")
[[ "$count" == "int32:1" ]] || fail "data file holds: $count"
chmod -R u+w "$tree"

# The uninstall target takes away every file and the folders the install
# made; the folder that was there before stays.
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
  fail "uninstall: $(cat "$work/uninstall.log")"
left=$(cd "$stage" && find . -mindepth 1 | sort | xargs)
[[ "$left" == "./opt ./opt/clipcase ./opt/clipcase/share ./opt/clipcase/share/applications" ]] ||
  fail "after the uninstall: $left"
echo "1 passed, 0 failed"
