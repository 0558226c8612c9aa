#!/bin/bash
# End to end: two copies of the built editor on one data file, as a user
# with two windows open.  The first renames record 0 and moves on, which
# saves it; the second, which only showed record 0, exits.  Its exit must
# not write its stale copy of the record back: record 0 keeps the new name.
# Then the first edits record 0 again while the second is started anew and
# renames it too: when the first saves, the record in the file is no longer
# the one it showed, so it asks (here: go back to editing) and writes
# nothing.  Last, box by box: E renames record 0 while F changes its body
# and saves; E's save asks nothing and keeps F's body, which E then shows.
# When both change the body, E's save asks, and Yes keeps E's body beside
# the name F gave it.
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
record0_body() {
  (cd "$work/app" && printf '%s\n' 'StartDb cliplings.sdb' 'Field Clipling' | "$bin/tessel")
}

# Prints the id of a window of process $1 other than its main window $2 (a
# question) once one shows, waiting up to $3 tenths of a second; nothing
# when none does.
question_of() {
  local id
  for _ in $(seq "$3"); do
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -vx "$2" | head -1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
}

# Replaces the text of the name box, or of the body box (one Tab on from the
# name box, and back), of window $1 with $2.
retype_name() {
  xdotool windowfocus --sync "$1"
  sleep 0.3
  keys ctrl+a
  type_text "$2"
}
retype_body() {
  xdotool windowfocus --sync "$1"
  sleep 0.3
  keys Tab ctrl+a
  type_text "$2"
  keys shift+Tab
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

# Box by box.  E renames record 0; F changes only its body and saves.
start_copy
e_pid=$copy_pid e_win=$copy_win
start_copy
f_pid=$copy_pid f_win=$copy_win
retype_name "$e_win" "E name"
retype_body "$f_win" "F body"
keys ctrl+s
[[ "$(record0_body)" == 'text:"F body"' ]] || fail "F did not save its body: $(record0_body)"
# E saves: the two changed different boxes, so there is nothing to ask.
xdotool windowfocus --sync "$e_win"
sleep 0.3
keys ctrl+s
question=$(question_of "$e_pid" "$e_win" 15)
if [[ -n "$question" ]]; then
  xdotool windowfocus --sync "$question"
  sleep 0.3
  keys alt+y
  fail "E's save asked about a box only one window changed"
fi
[[ "$(record0_name)" == 'text:"E name"' && "$(record0_body)" == 'text:"F body"' ]] ||
  fail "after E's save the file holds $(record0_name) $(record0_body), not E's name and F's body"
# E shows F's body now: its text, copied from the body box.
printf 'stale' | xclip -selection clipboard
xdotool windowfocus --sync "$e_win"
sleep 0.3
keys Tab ctrl+a ctrl+c shift+Tab
shown=$(xclip -o -selection clipboard)
[[ "$shown" == "F body" ]] || fail "E shows the body '$shown', not F's"

# Both change the body, F its name too (after a Save that shows it E's
# name); E's save asks, and Yes keeps E's body and F's name.
xdotool windowfocus --sync "$f_win"
sleep 0.3
keys ctrl+s
retype_name "$f_win" "F name"
retype_body "$f_win" "F again"
keys ctrl+s
[[ "$(record0_body)" == 'text:"F again"' ]] || fail "F did not save: $(record0_body)"
retype_body "$e_win" "E body"
keys ctrl+s
question=$(question_of "$e_pid" "$e_win" 50)
[[ -n "$question" ]] || fail "E's save over F's body did not ask"
xdotool windowfocus --sync "$question"
sleep 0.3
keys alt+y
question_gone() { [[ -z "$(question_of "$e_pid" "$e_win" 1)" ]]; }
wait_until 5 question_gone || fail "the question stayed after Yes"
[[ "$(record0_name)" == 'text:"F name"' && "$(record0_body)" == 'text:"E body"' ]] ||
  fail "after Yes the file holds $(record0_name) $(record0_body), not F's name and E's body"
exit_copy "$f_pid" "$f_win"
exit_copy "$e_pid" "$e_win"
[[ "$(record0_name)" == 'text:"F name"' && "$(record0_body)" == 'text:"E body"' ]] ||
  fail "the exits changed record 0: $(record0_name) $(record0_body)"
echo "PASS"
