#!/bin/bash
# End to end on a Wayland desktop that lets no program type into another's
# windows: GNOME's mutter, started headless for the test, the editor running
# on it natively beside a native GTK 3 window titled as Copy all's target.
# Copy all (Ctrl+Shift+V) types nothing into the target, and the status bar
# says why.  The keys come through
# mutter's remote desktop service (tests/wayland/mutter_keyboard.py); the
# status bar is read on the accessibility bus.
# Usage: e2e_mutter_copyall_test.sh BIN_DIR GTK_PASTE_TARGET
set -euo pipefail
export LC_ALL=C.UTF-8
# mutter, its remote desktop service and the accessibility bus run on a
# session bus of the test's own.
if [[ -z ${CLIPCASE_E2E_SESSION_BUS:-} ]]; then
  CLIPCASE_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_session.sh" "$1"
gtk_target="$2"
stage_program "$bin" "$work/app"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory

mutter --wayland --headless --virtual-monitor 1024x768 --no-x11 >"$work/mutter.log" 2>&1 &
other_pids+=($!)
wait_until 30 test -S "$XDG_RUNTIME_DIR/wayland-0" || fail "mutter did not start: $(tail -5 "$work/mutter.log")"
export WAYLAND_DISPLAY=wayland-0
start_accessibility_bus

# The keyboard: its input is file descriptor 7, its answers 8.
mkfifo "$work/keyboard.in" "$work/keyboard.out"
/usr/bin/python3 "$root/tests/wayland/mutter_keyboard.py" <"$work/keyboard.in" >"$work/keyboard.out" &
other_pids+=($!)
exec 7>"$work/keyboard.in" 8<"$work/keyboard.out"
read -r -t 20 answer <&8 || answer=""
[[ "$answer" == ready ]] || fail "mutter's remote desktop took no keyboard"
press() {
  echo "$1" >&7
  read -r -t 20 answer <&8 || answer=""
  [[ "$answer" == ok ]] || fail "could not type '$1'"
  sleep 0.3
}

literally() { sed 's/[][\.^$*+?(){}|]/\\&/g' <<<"$1"; }
status_says() {
  "$root/tests/accessible_texts.py" clipcase 15 "^status bar	$(literally "$1")\$" >/dev/null ||
    fail "the status bar does not say '$1'; the editor shows:
$("$root/tests/accessible_texts.py" clipcase | grep -v '^filler' | head -40)"
}

# The texts of the editor's objects that have one (its boxes), read on the
# accessibility bus, one a line.
body_text() {
  /usr/bin/python3 - <<'PY'
import pyatspi
def walk(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        text = node.queryText()
        print(text.getText(0, text.characterCount).replace("\n", " "))
    except Exception:  # no text of its own
        pass
    try:
        children = list(node)
    except Exception:  # an object gone meanwhile
        return
    for child in children:
        walk(child, depth + 1)
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "clipcase":
        walk(app)
PY
}

file="$work/target.txt"
GDK_BACKEND=wayland "$gtk_target" 'Project1 - Microsoft Visual Basic [design]' "$file" &
other_pids+=($!)
wait_until 10 test -f "$file" || fail "the GTK window made no file"
# The editor, started last, has the keyboard.
QT_QPA_PLATFORM=wayland "$work/app/clipcase" &
APP_PID=$!
"$root/tests/accessible_texts.py" clipcase 30 '^status bar' >/dev/null || fail "the editor did not start"
sleep 1
press 'shift'  # the first key of the seat's new keyboard may be lost
press 'Tab c o d e 4 2'
# The boxes' texts, one a line, hold the code typed.
shows_code() { body_text | grep -qx code42; }
wait_until 10 shows_code || fail "the editor's boxes hold '$(body_text | tr '\n' '|')' after typing"
press 'ctrl+shift+v'
status_says 'Copy all: this desktop does not let programs type into other windows; the code is on the clipboard.'
echo "PASS: the status bar says why nothing was typed"
sleep 1
[[ ! -s "$file" ]] || fail "the target received: $(cat "$file")"
echo "PASS: nothing typed into the target"
echo "2 passed, 0 failed"
