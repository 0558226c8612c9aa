#!/bin/bash
# End to end: a search in the built editor, in a real X window under Xvfb
# with a window manager, driven with xdotool as a person would.  The Search
# menu opens the dialog; the field and the comparison are chosen with the
# mouse, the phrase is typed, Search is pressed; then Find Next (menu and F3)
# and Find Previous (Shift+F3) step through the matches, and Ctrl+F searches
# again with the keyboard.  Each record a find lands on gets a new name typed
# into it, so the data file, checked with tessel at the end, tells which
# records were found and that the finds kept what was typed.
# Usage: e2e_search_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"

write_data_file "$bin" "$work/app" <<'TSH'
AddNew
Field Name "alpha"
Field Clipling "first line\r\nnothing here"
AddNew
Field Name "beta"
Field Clipling "Dim x As Long"
AddNew
Field Name "gamma"
Field Clipling "print total"
AddNew
Field Name "delta"
Field Clipling "x = 1\r\nPRINT x"
AddNew
Field Name "epsilon"
Field Clipling "End Sub"
TSH

start_xvfb
start_window_manager

# A longer pause after keys than the other scripts': a find that lands on a
# record must have shown it before the next keys rename it.  The renames are
# checked in the data file at the end.
keys() { xdotool key --delay 80 "$@"; sleep 0.4; }
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
message_shown() { [[ $(windows_named '^DERO Rivaveder$' | wc -l) -ge 2 ]]; }

# Waits for the search dialog, lets it settle (pacing: the clicks that
# follow wait for its controls to take input) and prints its id.
wait_for_dialog() {
  local id
  id=$(wait_for_window '^Search$') || fail "the search dialog did not appear"
  sleep 0.3
  echo "$id"
}

# Waits for the search dialog to close and for the main window to settle
# (pacing for the keys that follow).
wait_for_dialog_closed() {
  wait_until_gone '^Search$' || fail "the search dialog did not go away"
  sleep 0.3
}

# Clicks at (x, y) pixels inside the dialog: the design places in twips,
# 15 twips a pixel at 96 DPI, a frame's controls counted from the frame.
# The pause after paces the input, as keys does.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# Gives the record shown a new name: the name box keeps the focus.
rename_to() {
  keys ctrl+a
  type_text "$1"
}

"$work/app/clipcase" &
APP_PID=$!
win=$(wait_for_window)
xdotool windowactivate --sync "$win"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input

# Search > Find First, from the menu by its access keys.
keys alt+s f
dlg=$(wait_for_dialog)
click_in "$dlg" 40 73     # Option1(1) "Clipling", on its caption
click_in "$dlg" 205 110   # Option7(4) "Has", on its caption
click_in "$dlg" 60 145    # Text1 (8, 136)
type_text "print"
click_in "$dlg" 40 204    # Command1 "Search" (8, 192)
wait_for_dialog_closed
rename_to "found first"   # record 2, "print total"

keys alt+s n              # Search > Find Next: record 3, "PRINT x"
rename_to "found next"
keys F3                   # nothing further: "No matching records"
wait_until 5 message_shown || fail "no message after the last match"
keys Return
keys shift+F3             # Find Previous: back to record 2
rename_to "found previous"

# Ctrl+F shows the dialog as it was left, the focus on Search.  Shift+Tab
# goes back to the phrase box, which selects its text, so typing replaces it.
keys ctrl+f
dlg=$(wait_for_dialog)
keys shift+Tab
type_text "beta"
click_in "$dlg" 40 49     # Option1(0) "Name", on its caption
click_in "$dlg" 195 39    # Option7(0) "=", on its caption
click_in "$dlg" 40 204    # Search
wait_for_dialog_closed
rename_to "found by name"

keys alt+f x
expect_program_end

actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
RecordCount
Field Name
MoveNext
Field Name
MoveNext
Field Name
MoveNext
Field Name
MoveNext
Field Name
TSH
)
expected='int32:5
text:"alpha"
text:"found by name"
text:"found previous"
text:"found next"
text:"epsilon"'
[[ "$actual" == "$expected" ]] || fail "data file holds:
$actual"
echo "1 passed, 0 failed"
