#!/bin/bash
# End to end: Copy all, Cut, Copy and Paste in the built editor, in real X
# windows under Xvfb, driven with xdotool as a person would.  A small
# program of ours (paste_target) stands in for the window Copy all pastes
# into and writes what its text box holds into a file.
#   1. No window manager.  Only a window whose title the target title
#      matches as a pattern ("[design]" is a set of letters) runs: Copy all
#      puts the body on the clipboard and types nothing anywhere.  With the
#      real target running as well, Copy all pastes the body and a line
#      break into it, and into nothing else.
#   2. Cut, Copy and Paste with Ctrl+X/C/V in the body box and in the name
#      box, checked with xclip, and the data file checked with tessel.
#   3. openbox running: Copy all activates the target through the window
#      manager and pastes into it.
# Usage: e2e_copyall_test.sh BIN_DIR PASTE_TARGET
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
paste_target="$2"
stage_program "$bin" "$work/app"
start_xvfb

target_title='Project1 - Microsoft Visual Basic [design]'
decoy_title='Project1 - Microsoft Visual Basic d'

clipboard() { timeout 5 xclip -o -selection clipboard; }
clipboard_holds() { [[ "$(clipboard 2>/dev/null)" == "$1" ]]; }

# Starts a stand-in window titled $1 that records into $2, and waits for it.
start_target() {
  "$paste_target" "$1" "$2" &
  other_pids+=($!)
  for _ in $(seq 100); do
    [[ -f "$2" ]] && xdotool search --name "^$(sed 's/[][\.^$*]/\\&/g' <<<"$1")\$" >/dev/null &&
      return 0
    sleep 0.1
  done
  fail "the window \"$1\" did not appear"
}

# The file's bytes, with a trailing line break shown as \n.
recorded() { od -An -c "$1" | tr -s ' \n' ' '; }

# Waits until file $1 holds exactly the text $2.
holds_text() { [[ "$(cat "$1"; echo .)" == "$2." ]]; }
wait_for_text() { wait_until 5 holds_text "$@"; }

start_editor() {
  "$work/app/clipcase" &
  APP_PID=$!
  win=$(wait_for_window)
}

# Edit > Copy all, by its access key.
copy_all() {
  keys alt+e a
}

exit_editor() {
  keys alt+f x
  expect_program_end
}

body_line1='Sub Main()'
body_line2='  MsgBox "[1] 50% ^ ~ + {x}"'
body_line3='End Sub'
body="$body_line1
$body_line2
$body_line3"

# --- 1. No window manager ------------------------------------------------
start_target "$decoy_title" "$work/decoy.txt"
start_editor
xdotool windowfocus --sync "$win"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input
type_text "paste me"
keys Tab
type_text "$body_line1"; keys Return
type_text "$body_line2"; keys Return
type_text "$body_line3"

copy_all
wait_until 5 clipboard_holds "$body" || fail "no target: the clipboard holds: $(clipboard)"
# Nothing may be typed into the window with the similar title: a check that
# something does not happen, so it waits out the time in which it would
# have, longer than Copy all waits for a window to become active.
sleep 1.5
[[ ! -s "$work/decoy.txt" ]] || fail "keys went to the window with a similar title: $(recorded "$work/decoy.txt")"

start_target "$target_title" "$work/target.txt"
xdotool windowfocus --sync "$win"
sleep 0.3  # pacing: the keys wait for the window to take input
copy_all
wait_for_text "$work/target.txt" "$body
" || fail "the target holds: $(recorded "$work/target.txt")"
[[ "$(clipboard)" == "$body" ]] || fail "the clipboard holds: $(clipboard)"
[[ ! -s "$work/decoy.txt" ]] || fail "keys went to the window with a similar title"

# --- 2. Cut, Copy and Paste with the keys ---------------------------------
xdotool windowfocus --sync "$win"
sleep 0.3  # pacing: the keys wait for the window to take input
# The body box has the focus again: select its last line and copy it.
keys ctrl+End shift+Home ctrl+c
wait_until 5 clipboard_holds "$body_line3" || fail "Ctrl+C in the body copied: $(clipboard)"
# In the name box, Ctrl+X cuts the body's selection, not the name.  The
# clipboard is set to another text first, so that the wait sees the cut.
printf 'before the cut' | xclip -i -selection clipboard >/dev/null 2>&1
wait_until 5 clipboard_holds 'before the cut' || fail "xclip did not set the clipboard"
keys shift+Tab
keys ctrl+x
wait_until 5 clipboard_holds "$body_line3" || fail "Ctrl+X in the name box cut: $(clipboard)"
# Another program's text on the clipboard goes into the body, not the name.
printf 'End Function' | xclip -i -selection clipboard >/dev/null 2>&1
keys ctrl+v
exit_editor

actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
Field Name
Field Clipling
TSH
)
expected="text:\"paste me\"
text:\"Sub Main()\\r\\n  MsgBox \\\"[1] 50% ^ ~ + {x}\\\"\\r\\nEnd Function\""
[[ "$actual" == "$expected" ]] || fail "data file holds:
$actual
expected:
$expected"

# --- 3. With a window manager ---------------------------------------------
kill "${other_pids[@]}"
other_pids=()
start_window_manager
start_target "$target_title" "$work/managed.txt"
start_editor
xdotool windowactivate --sync "$win"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input
keys Tab ctrl+a
type_text "Sub Managed()"
copy_all
wait_for_text "$work/managed.txt" "Sub Managed()
" || fail "with openbox, the target holds: $(recorded "$work/managed.txt")"
active=$(xdotool getactivewindow getwindowname)
[[ "$active" == "$target_title" ]] || fail "the active window is \"$active\""
xdotool windowactivate --sync "$win"
sleep 0.3  # pacing: the keys wait for the window to take input
exit_editor
echo "3 passed, 0 failed"
