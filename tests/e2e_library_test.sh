#!/bin/bash
# End to end: the Library panel in the built editor on a data file of 3 000
# records, in a real X window under Xvfb with a window manager, driven with
# xdotool.  Ctrl+L opens the panel; a phrase typed into its filter box, Down
# and Enter go to a record (saving the one shown first); Escape clears the
# box and then returns to the body; a record another process appends, and
# fills in only after the list has read it blank, shows up in the list.  What was typed into the records reached, checked with
# tessel at the end, tells which records the list went to.
# Usage: e2e_library_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"

records=3000
for i in $(seq 1 $records); do
  echo AddNew
  printf 'Field Name "snippet %04d"\n' "$i"
  if [[ $i -eq 1234 || $i -eq 2345 ]]; then
    echo 'Field Clipling "Sub Main()\r\n  Call NeedleInTheBody\r\nEnd Sub"'
  else
    printf 'Field Clipling "Dim x%d As Long"\n' "$i"
  fi
done | write_data_file "$bin" "$work/app"

start_xvfb
start_window_manager

"$work/app/clipcase" &
APP_PID=$!
win=$(wait_for_window)
xdotool windowactivate --sync "$win"
sleep 0.5

# Typed into the first record's body; the list's Enter saves it first.
keys Tab ctrl+End
type_text " typed first"

keys ctrl+l
type_text "needleinthe"
sleep 1
keys Down Return
# The caret is in the body of the second match (record 2345).
keys ctrl+Home
type_text "second "

# Escape clears the box; a second Escape goes back to the body.
keys ctrl+l
type_text "zzz"
keys Escape Escape ctrl+Home
type_text "back "

# Another process appends a blank record, and the list reads it; only then
# does it write the record's fields, and the list shows the record by its
# name within a second.
(cd "$work/app" && printf '%s\n' 'StartDb cliplings.sdb' AddNew | "$bin/tessel" >/dev/null)
sleep 1
(cd "$work/app" && "$bin/tessel" >/dev/null <<'TSH'
StartDb cliplings.sdb
Record 3000
Field Name "from elsewhere"
Field Clipling "appended"
TSH
)
sleep 1.5
keys ctrl+l
type_text "elsewhere"
sleep 1
keys Return ctrl+Home
type_text "seen "

keys alt+f x
expect_program_end

actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
RecordCount
Field Clipling
Record 2344
Field Clipling
Record 3000
Field Clipling
TSH
)
expected='int32:3001
text:"Dim x1 As Long typed first"
text:"back second Sub Main()\r\n  Call NeedleInTheBody\r\nEnd Sub"
text:"seen appended"'
[[ "$actual" == "$expected" ]] || fail "data file holds:
$actual"
echo "1 passed, 0 failed"
