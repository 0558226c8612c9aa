#!/bin/bash
# End to end: Copy all's target chosen in the window, title patterns, the
# paste keys and the status bar's word when nothing was typed, in real X
# windows under Xvfb with openbox, driven with xdotool.  What the editor
# shows (the target dialog's list and counts, the status bar) is read on the
# accessibility bus, as a screen reader would.
#   1. Edit > Copy all Target... lists the real windows open now (not the
#      editor's own) and counts the windows a pattern matches; mousepad's
#      window is picked from the list and its title widened to a pattern;
#      OK writes the settings file.
#   2. Copy all twice into mousepad, whose title gains a "*" after the
#      first: both bodies land, each followed by one line break (saved with
#      Ctrl+S and read back).
#   3. xterm with Shift+Insert: `cat > FILE` receives the body and one line
#      break, no stray control character.  With Ctrl+V xterm never fetches
#      the code, and the status bar says so.
#   4. Two windows the pattern matches: the most recently active one gets
#      the code, each time.
#   5. No window matches: the status bar names the pattern.
# Usage: e2e_copyall_target_test.sh BIN_DIR PASTE_TARGET
set -euo pipefail
export LC_ALL=C.UTF-8
# The accessibility bus runs on a session bus of the test's own.
if [[ -z ${CLIPCASE_E2E_SESSION_BUS:-} ]]; then
  CLIPCASE_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_session.sh" "$1"
paste_target="$2"
stage_program "$bin" "$work/app"
start_xvfb
start_window_manager
start_accessibility_bus
# mousepad keeps its preferences in memory only; GTK's programs stay off
# the accessibility bus, which only the editor is read on.
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

settings="$XDG_CONFIG_HOME/VB and VBA Program Settings/VERidurizov.conf"
mkdir -p "$(dirname "$settings")"

# Writes the settings file's [CopyAll] section as a person would.
write_copyall_settings() {
  printf '[CopyAll]\n%s\n' "$@" >"$settings"
}

# Text $1 as a regular expression that matches just that text.
literally() { sed 's/[][\.^$*+?(){}|]/\\&/g' <<<"$1"; }

# Waits until the editor shows a line (role, tab, text) matching the
# pattern $1 on the accessibility bus; prints it.
editor_shows() {
  "$root/tests/accessible_texts.py" clipcase 15 "$1" ||
    fail "the editor does not show /$1/; it shows:
$("$root/tests/accessible_texts.py" clipcase | grep -v '^filler' | head -60)"
}

# The status bar's message: the status bar's accessible name.
status_says() {
  editor_shows "^status bar	$(literally "$1")\$" >/dev/null
}

# Starts the editor, large enough that a click at (450, 400) lands in its
# body box.
start_editor() {
  "$work/app/clipcase" &
  APP_PID=$!
  win=$(wait_for_window)
  xdotool windowsize --sync "$win" 900 600
}

# Puts text $1 into the editor's body box, through the clipboard: a click
# into the box, whichever box had the focus, selects it to be replaced.
set_body() {
  xdotool windowactivate --sync "$win"
  sleep 0.3
  printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
  xdotool mousemove --window "$win" 450 400 click 1
  sleep 0.2
  keys ctrl+a ctrl+v
}

# Copy all with its shortcut, from the editor's window.
copy_all() {
  xdotool windowactivate --sync "$win"
  sleep 0.3
  keys ctrl+shift+v
}

# Waits until file $1 holds exactly the text $2.
holds_text() { [[ "$(cat "$1"; echo .)" == "$2." ]]; }
# The length of file $1 and its last bytes, for a failure's message.
describe() { printf '%s bytes; ends: %s' "$(wc -c <"$1")" "$(tail -c 60 "$1" | od -An -c | tr -s ' \n' ' ')"; }

# Starts a stand-in window titled $1 that records into $2, and waits for it.
start_paste_target() {
  "$paste_target" "$1" "$2" &
  other_pids+=($!)
  wait_until 10 test -f "$2" || fail "the window \"$1\" did not start"
  wait_for_window "^$1\$" >/dev/null
}

body1=$'Sub Größe()\n\tDim café As String \' « naïve » „€ 5“\n\n\tcafé = "Ärger"\nEnd Sub'
body2=$'Sub Zwei()\n\tMsgBox "œuvre ž"\nEnd Sub'

# --- 1. The target dialog --------------------------------------------------
: >"$work/notes.txt"
mousepad "$work/notes.txt" >/dev/null 2>&1 &
other_pids+=($!)
mousepad_window=$(wait_for_window '^/.*/notes\.txt - Mousepad$')
mousepad_title=$(xdotool getwindowname "$mousepad_window")
start_editor
xdotool windowactivate --sync "$win"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input
keys alt+e t
editor_shows "^list item	$(literally "$mousepad_title")\$" >/dev/null
"$root/tests/accessible_texts.py" clipcase | grep -q '^list item	DERO Rivaveder$' &&
  fail "the dialog lists the editor's own window"
editor_shows '^label	matches 0 open windows$' >/dev/null
# The filter leaves mousepad's window alone in the list; picking it makes
# its title the pattern.
keys alt+f
type_text "mousepad"
keys alt+w space
editor_shows '^label	matches 1 open window$' >/dev/null
editor_shows "^label	$(literally "Copy all would use \"$mousepad_title\".")\$" >/dev/null
# Widened to the title with or without the mark of a changed file.
keys alt+t ctrl+a
type_text '*notes.txt - Mousepad'
editor_shows '^label	matches 1 open window$' >/dev/null
keys Return
wait_until 10 grep -q '^TargetTitle=\*notes.txt - Mousepad$' "$settings" ||
  fail "the dialog wrote: $(cat "$settings")"
grep -q '^PasteKeys=ctrl+v$' "$settings" || fail "the dialog wrote: $(cat "$settings")"
grep -q '^EnterAfterPaste=true$' "$settings" || fail "the dialog wrote: $(cat "$settings")"
echo "PASS: the target dialog"

# --- 2. Two pastes into mousepad, whose title changes ------------------------
set_body "$body1"
copy_all
wait_until 10 bash -c "xdotool getwindowname $mousepad_window | grep -q '^\*'" ||
  fail "mousepad's title did not change: $(xdotool getwindowname "$mousepad_window")"
set_body "$body2"
copy_all
sleep 1  # Copy all's own waits end well within this
xdotool windowactivate --sync "$mousepad_window"
sleep 0.3
keys ctrl+s
wait_until 10 holds_text "$work/notes.txt" "$body1"$'\n'"$body2"$'\n' ||
  fail "mousepad holds: $(describe "$work/notes.txt")"
echo "PASS: two pastes into mousepad"

# --- 3. xterm: Shift+Insert, and Ctrl+V never fetched ------------------------
start_xterm() {
  xterm -u8 -title "$1" -e sh -c 'exec cat >"$0"' "$2" >/dev/null 2>&1 &
  other_pids+=($!)
  wait_for_window "^$(literally "$1")\$" >/dev/null
}
start_xterm "cat into a file" "$work/xterm.txt"
# Written as the settings file's reader is told to.
write_copyall_settings 'TargetTitle="cat into a file"' \
  'PasteKeys=shift+Insert      ; ctrl+v (default), shift+Insert, ctrl+shift+v' \
  'EnterAfterPaste=true        ; default true'
set_body "$body1"
copy_all
wait_until 10 holds_text "$work/xterm.txt" "$body1"$'\n' ||
  fail "xterm's cat received: $(describe "$work/xterm.txt")"
if LC_ALL=C grep -q -P '[\x00-\x08\x0b-\x1f\x7f]' "$work/xterm.txt"; then
  fail "a control character reached xterm's cat: $(describe "$work/xterm.txt")"
fi

start_xterm "xterm with Ctrl+V" "$work/ctrl-v.txt"
write_copyall_settings 'TargetTitle=xterm with Ctrl+V' 'PasteKeys=ctrl+v'
copy_all
status_says 'Copy all: the window titled "xterm with Ctrl+V" did not fetch the code in time (are its paste keys right?); the code is on the clipboard.'
echo "PASS: xterm"

# --- 4. Several windows match: the most recently active ---------------------
start_paste_target "notes A - Target" "$work/a.txt"
start_paste_target "notes B - Target" "$work/b.txt"
write_copyall_settings 'TargetTitle=notes ? - Target'
for order in "a b" "b a"; do
  for name in $order; do
    xdotool windowactivate --sync "$(wait_for_window "^notes ${name^^} - Target\$")"
    sleep 0.2
  done
  last=${order##* }
  before_a=$(cat "$work/a.txt")
  before_b=$(cat "$work/b.txt")
  copy_all
  if [[ $last == a ]]; then
    wait_until 10 holds_text "$work/a.txt" "$before_a$body1"$'\n' || fail "A holds: $(describe "$work/a.txt")"
    [[ "$(cat "$work/b.txt")" == "$before_b" ]] || fail "B, used less recently, got: $(describe "$work/b.txt")"
  else
    wait_until 10 holds_text "$work/b.txt" "$before_b$body1"$'\n' || fail "B holds: $(describe "$work/b.txt")"
    [[ "$(cat "$work/a.txt")" == "$before_a" ]] || fail "A, used less recently, got: $(describe "$work/a.txt")"
  fi
done
echo "PASS: the most recently active of two"

# --- 5. No window matches -------------------------------------------------
write_copyall_settings 'TargetTitle="*nothing like it*"'
copy_all
status_says 'Copy all: no window titled "*nothing like it*"; the code is on the clipboard.'
[[ "$(timeout 5 xclip -o -selection clipboard)" == "$body1" ]] || fail "the clipboard does not hold the body"
[[ "$(timeout 5 xclip -o -selection primary)" == "$body1" ]] || fail "the primary selection does not hold the body"
echo "PASS: the status bar"

xdotool windowactivate --sync "$win"
sleep 0.3
keys alt+f x
expect_program_end
echo "5 passed, 0 failed"
