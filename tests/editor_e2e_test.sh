#!/bin/bash
# End to end: the built editor in a real X window under Xvfb, driven with
# xdotool as a person would: type a record, press New, type another, move
# first, move and size the window, exit.  Then the data file is checked with
# tessel, a second start must bring the window back where it was left, and a
# third, under a file size limit, must survive a New that cannot append.
# Usage: editor_e2e_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"
start_xvfb


"$work/app/clipcase" &
APP_PID=$!
win=$(wait_for_window)
xdotool windowfocus --sync "$win"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input

# The name box has the focus at start; Tab moves on to the body.
type_text "first name"
keys Tab
type_text "first body"
keys alt+f n            # File > New
type_text "second name"
keys Tab
type_text "second body"
keys alt+n f            # Navigate > Move First
xdotool windowmove --sync "$win" 300 200
xdotool windowsize --sync "$win" 600 400
# The program learns its new place and size from events of its own, and
# nothing outside it shows when it has: a pause before Exit, whose saved
# settings are checked below.
sleep 0.5
keys alt+f x            # File > Exit
expect_program_end

actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
RecordCount
Field Name
Field Clipling
MoveNext
Field Name
Field Clipling
TSH
)
expected='int32:2
text:"first name"
text:"first body"
text:"second name"
text:"second body"'
[[ "$actual" == "$expected" ]] || fail "data file holds:
$actual"

conf="$XDG_CONFIG_HOME/VB and VBA Program Settings/VERidurizov.conf"
[[ -f "$conf" ]] || fail "no settings at $conf"
grep -q '^Left=4500$' "$conf" || fail "Left not saved: $(cat "$conf")"
grep -q '^Width=9000$' "$conf" || fail "Width not saved: $(cat "$conf")"

# A second start comes back at the saved place and size, on the first record.
"$work/app/clipcase" &
APP_PID=$!
win=$(wait_for_window)
at_saved_place() {
  geometry=$(xdotool getwindowgeometry "$win")
  [[ "$geometry" == *"Position: 300,200"* && "$geometry" == *"Geometry: 600x400"* ]]
}
wait_until 5 at_saved_place || fail "window came back as: $geometry"
xdotool windowfocus --sync "$win"
keys alt+f x
wait "$APP_PID" || fail "the second run ended with an error"

# A third start with the file size limit exactly at the file's end: New
# cannot append, and the program shows error 61 and goes on, where SIGXFSZ
# used to end it on the spot (status 153) without saving its settings.
data="$work/app/cliplings.sdb"
size=$(stat -c %s "$data")
rm -f "$conf"
prlimit --fsize="$size" "$work/app/clipcase" &
APP_PID=$!
win=$(wait_for_window)
xdotool windowfocus --sync "$win"
sleep 0.5  # pacing, as at the first start
keys alt+f n            # File > New
# The message box: a second window with the program's title (or the program
# ended, which is reported next).
message_box_or_end() {
  box=$(xdotool search --onlyvisible --name '^DERO Rivaveder$' 2>/dev/null | grep -vx "$win" | head -1)
  [[ -n "$box" ]] || ! kill -0 "$APP_PID" 2>/dev/null
}
wait_until 5 message_box_or_end || true
if ! kill -0 "$APP_PID" 2>/dev/null; then
  status=0
  wait "$APP_PID" || status=$?
  fail "New past the size limit ended the program, status $status"
fi
[[ -n "$box" ]] || fail "no message box for the failed append"
xdotool windowfocus --sync "$box"
keys Return
xdotool windowfocus --sync "$win"
keys alt+f x
wait "$APP_PID" || fail "the run with the size limit ended with an error"
[[ $(stat -c %s "$data") == "$size" ]] || fail "the data file changed size: $(stat -c %s "$data")"
[[ -f "$conf" ]] || fail "the settings were not written after the failed append"
actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
RecordCount
MoveLast
Field Name
TSH
)
[[ "$actual" == $'int32:2\ntext:"second name"' ]] || fail "after the failed append the data file holds:
$actual"
echo "1 passed, 0 failed"
