#!/bin/bash
# End to end: Copy all twice in a row into another program's text box, in
# real X windows under Xvfb, driven with xdotool.  First a Qt window
# (paste_target), then, where it was built, a GTK 3 window
# (gtk_paste_target).  GTK reads the clipboard asynchronously: an Enter
# sent straight after Ctrl+V is handled before the text arrives and lands
# in front of it.  The body is long (3 300 characters) with tabs, blank
# lines and Windows-1252 letters, and reaches the body box by the
# clipboard.  After each Copy all the target holds each body so far
# followed by exactly one line break, and the clipboard holds the body.
# Usage: e2e_copyall_paste_test.sh BIN_DIR PASTE_TARGET [GTK_PASTE_TARGET]
set -euo pipefail
export LC_ALL=C.UTF-8  # ${#body} and ${body:0:n} count characters
source "$(dirname "$0")/e2e_session.sh" "$1"
targets=("$2")
if [[ $# -ge 3 ]]; then
  targets+=("$3")
else
  echo "no GTK stand-in built: Copy all into a GTK window is not tested"
fi
# GTK would look for the accessibility bus, which this session has not.
export NO_AT_BRIDGE=1
stage_program "$bin" "$work/app"
start_xvfb

target_title='Project1 - Microsoft Visual Basic [design]'

clipboard() { timeout 5 xclip -o -selection clipboard; }

# The length of file $1 in bytes and its first and last bytes, for a
# failure's message.
describe() {
  printf '%s bytes; begins: %s; ends: %s' "$(wc -c <"$1")" \
    "$(head -c 40 "$1" | od -An -c | tr -s ' \n' ' ')" \
    "$(tail -c 40 "$1" | od -An -c | tr -s ' \n' ' ')"
}

# Waits until file $1 holds exactly the text $2.
wait_for_text() {
  for _ in $(seq 100); do
    [[ "$(cat "$1"; echo .)" == "$2." ]] && return 0
    sleep 0.1
  done
  return 1
}

# Starts program $1 as the stand-in window titled $target_title recording
# into $2, and waits for it.
start_target() {
  "$1" "$target_title" "$2" &
  other_pids+=($!)
  for _ in $(seq 100); do
    [[ -f "$2" ]] && wait_for_window '^Project1 - Microsoft Visual Basic \[design\]$' >/dev/null &&
      return 0
    sleep 0.1
  done
  fail "the window of $1 did not appear"
}

# Edit > Copy all from the editor's window.
copy_all() {
  xdotool windowfocus --sync "$win"
  sleep 0.3
  keys alt+e a
}

# A body of exactly 3 300 characters: lines indented with tabs, blank
# lines, letters of Windows-1252 beyond ASCII; it ends with a letter.
body=""
for ((i = 1; ${#body} < 3300; i++)); do
  body+="Sub Größe$i()"$'\n\t'"Dim café As String ' « naïve » „€ 5“ ‰ Œuvre Ž š ÿ ñ ß"$'\n'
  body+=$'\t\t'"café = \"Ärger über Öl\" & vbTab & \"x\""$'\n\n'"End Sub"$'\n'
done
body="${body:0:3299}x"
[[ ${#body} -eq 3300 ]] || fail "the body has ${#body} characters"

start_editor() {
  "$work/app/clipcase" &
  APP_PID=$!
  win=$(wait_for_window)
}

start_editor
xdotool windowfocus --sync "$win"
sleep 0.5
printf '%s' "$body" | xclip -i -selection clipboard >/dev/null 2>&1
keys Tab ctrl+v
[[ "$(clipboard)" == "$body" ]] || fail "the body did not go on the clipboard"

passed=0
for program in "${targets[@]}"; do
  name=$(basename "$program")
  file="$work/$name.txt"
  start_target "$program" "$file"
  copy_all
  wait_for_text "$file" "$body"$'\n' ||
    fail "$name after one Copy all holds: $(describe "$file")"
  [[ "$(clipboard)" == "$body" ]] || fail "$name: the clipboard does not hold the body"
  copy_all
  wait_for_text "$file" "$body"$'\n'"$body"$'\n' ||
    fail "$name after two Copy all holds: $(describe "$file")"
  [[ "$(clipboard)" == "$body" ]] || fail "$name: the clipboard does not hold the body"
  kill "${other_pids[@]}"
  other_pids=()
  wait_until_gone '^Project1 - Microsoft Visual Basic'
  echo "PASS: $name"
  passed=$((passed + 1))
done

xdotool windowfocus --sync "$win"
sleep 0.3
keys alt+f x
# Each of the body's line breaks is stored as two characters, so its 3 300
# characters pass the record's limit: closing asks before the save cuts them,
# and Yes lets it.
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$APP_PID" 2>/dev/null; then keys alt+y; fi
expect_program_end
echo "$passed passed, 0 failed"
