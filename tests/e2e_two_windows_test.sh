#!/bin/bash
# End to end: two copies of the built editor on one data file, as a user
# with two windows open.  The first renames record 0 and moves on, which
# saves it; the second, which only showed record 0, exits.  Its exit must
# not write its stale copy of the record back: record 0 keeps the new name.
# Then the first edits record 0 again while the second is started anew and
# renames it too: when the first saves, the record in the file is no longer
# the one it showed, so it asks (here: go back to editing) and writes
# nothing.
# Usage: e2e_two_windows_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"
write_data_file "$bin" "$work/app" <<'TSH'
AddNew
Field Name "original"
Field Clipling "body"
TSH
start_xvfb

# Starts one more copy of the program, in this shell (so it can be waited
# for); sets copy_pid and copy_win.
start_copy() {
  local before id
  before=$(xdotool search --onlyvisible --name '^DERO Rivaveder$' 2>/dev/null | sort || true)
  "$work/app/clipcase" &
  copy_pid=$!
  other_pids+=("$copy_pid")
  for _ in $(seq 300); do
    id=$(comm -13 <(echo "$before") \
      <(xdotool search --onlyvisible --name '^DERO Rivaveder$' 2>/dev/null | sort) | head -1)
    [[ -n "$id" ]] && { copy_win=$id; sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "the copy of the program showed no window"
}

exit_copy() {  # PID WINDOW
  xdotool windowfocus --sync "$2"
  sleep 0.3
  keys alt+f x
  APP_PID=$1 expect_program_end "copy $1 did not end after File > Exit"
}

record0_name() {
  (cd "$work/app" && printf '%s\n' 'StartDb cliplings.sdb' 'Field Name' | "$bin/tessel")
}

start_copy
first_pid=$copy_pid first_win=$copy_win
start_copy
second_pid=$copy_pid second_win=$copy_win

# The first window renames record 0 (the name box has the focus) and moves
# on, which saves it.
xdotool windowfocus --sync "$first_win"
sleep 0.3
keys ctrl+a
type_text "renamed"
keys alt+n n             # Navigate > Move Next (the only record: stays)
[[ "$(record0_name)" == 'text:"renamed"' ]] || fail "the move did not save: $(record0_name)"

# The second window changed nothing: its exit leaves the record alone.
exit_copy "$second_pid" "$second_win"
[[ "$(record0_name)" == 'text:"renamed"' ]] ||
  fail "an unchanged window's exit wrote record 0 back: $(record0_name)"

# The first window edits again; meanwhile a new second window renames the
# record and saves it.
xdotool windowfocus --sync "$first_win"
sleep 0.3
keys ctrl+a
type_text "mine"
start_copy
second_pid=$copy_pid second_win=$copy_win
xdotool windowfocus --sync "$second_win"
sleep 0.3
keys ctrl+a
type_text "theirs"
keys alt+f s             # File > Save
[[ "$(record0_name)" == 'text:"theirs"' ]] || fail "the second window did not save: $(record0_name)"
exit_copy "$second_pid" "$second_win"

# The first window's save asks; Escape (Cancel) goes back to editing.
xdotool windowfocus --sync "$first_win"
sleep 0.3
keys alt+f s
question=""
for _ in $(seq 50); do
  question=$(xdotool search --onlyvisible --pid "$first_pid" 2>/dev/null | grep -vx "$first_win" |
    head -1 || true)
  [[ -n "$question" ]] && break
  sleep 0.1
done
[[ -n "$question" ]] || fail "the save over a changed record did not ask"
xdotool windowfocus --sync "$question"
sleep 0.3
keys Escape
[[ "$(record0_name)" == 'text:"theirs"' ]] ||
  fail "a cancelled save wrote record 0: $(record0_name)"

# Exit asks again; Yes keeps mine.
xdotool windowfocus --sync "$first_win"
sleep 0.3
keys alt+f x
question=""
for _ in $(seq 50); do
  question=$(xdotool search --onlyvisible --pid "$first_pid" 2>/dev/null | grep -vx "$first_win" |
    head -1 || true)
  [[ -n "$question" ]] && break
  sleep 0.1
done
[[ -n "$question" ]] || fail "the exit over a changed record did not ask"
xdotool windowfocus --sync "$question"
sleep 0.3
keys alt+y
APP_PID=$first_pid expect_program_end "the first copy did not end after Yes"
[[ "$(record0_name)" == 'text:"mine"' ]] || fail "Yes did not keep mine: $(record0_name)"
echo "PASS"
