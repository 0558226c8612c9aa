#!/bin/bash
# End to end on Wayland: Copy all under sway (headless), the editor running
# natively on Wayland and then on XWayland, into a native GTK 3 window and a
# native Qt window.  A 3 300-character body with tabs, blank lines and
# Windows-1252 letters lands exactly, followed by one line break, at each of
# two Copy alls; a decoy window whose title differs by one character, opened
# after the target (so the most recently active), receives nothing; the
# clipboard and the primary selection hold the body.  On Wayland, where
# programs do not place their windows, the window's place saved before is
# kept at the exit.
# Usage: e2e_wayland_copyall_test.sh BIN_DIR TEST_KEYBOARD PASTE_TARGET GTK_PASTE_TARGET
set -euo pipefail
export LC_ALL=C.UTF-8  # ${#body} and ${body:0:n} count characters
source "$(dirname "$0")/e2e_session.sh" "$1"
source "$root/tests/wayland_session.sh"
test_keyboard="$2"
qt_target="$3"
gtk_target="$4"
start_sway
start_test_keyboard "$test_keyboard"
# GTK would look for the accessibility bus and settings daemons this session
# has not.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory

target_title='Project1 - Microsoft Visual Basic [design]'
decoy_title='Project1 - Microsoft Visual Basic [design}'
editor_title='DERO Rivaveder'

# The length of file $1 in bytes and its first and last bytes, for a
# failure's message.
describe() {
  printf '%s bytes; begins: %s; ends: %s' "$(wc -c <"$1")" \
    "$(head -c 40 "$1" | od -An -c | tr -s ' \n' ' ')" \
    "$(tail -c 40 "$1" | od -An -c | tr -s ' \n' ' ')"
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

# Starts stand-in $1 (a program of tests/paste_target) as a native Wayland
# window titled $2 that records into file $3, and waits for it.
start_target() {
  GDK_BACKEND=wayland QT_QPA_PLATFORM=wayland "$1" "$2" "$3" &
  other_pids+=($!)
  wait_for_sway_window "$2" >/dev/null
  wait_until 10 test -f "$3" || fail "$1 made no file"
}

# Starts the editor, on the Qt platform $1 (wayland or xcb), with a data
# file of its own, and puts the body into its empty body box through the
# clipboard.
start_editor() {
  stage_program "$bin" "$work/app-$1"
  QT_QPA_PLATFORM=$1 DISPLAY=$XWAYLAND_DISPLAY "$work/app-$1/clipcase" &
  APP_PID=$!
  focus_sway_window "$editor_title"
  printf '%s' "$body" | wl-copy
  press '{TAB}^v'
}

# Copy all from the editor's window, by its shortcut.
copy_all() {
  focus_sway_window "$editor_title"
  press '^+v'
}

# File > Exit; the body's line breaks are stored as two characters, so its
# 3 300 characters pass the record's limit and closing asks before the save
# cuts them: Yes.
exit_editor() {
  focus_sway_window "$editor_title"
  press '%fx'
  # The question is a second window of the editor's title, with the
  # keyboard.
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    if [[ $(sway_windows | grep -o "'$editor_title' True" | wc -l) -eq 1 &&
      $(sway_windows | grep -o "'$editor_title'" | wc -l) -eq 2 ]]; then
      press '%y'
      break
    fi
    sleep 0.1
  done
  expect_program_end "the editor did not end after File > Exit; sway's windows: $(sway_windows)"
  APP_PID=""
}

settings="$XDG_CONFIG_HOME/VB and VBA Program Settings/VERidurizov.conf"
mkdir -p "$(dirname "$settings")"
printf '[AppPosition]\nLeft=1995\nTop=2175\nWidth=9000\nHeight=6000\n' >"$settings"

passed=0
for platform in wayland xcb; do
  start_editor "$platform"
  for program in "$gtk_target" "$qt_target"; do
    name="$(basename "$program") from the editor on $platform"
    file="$work/target.txt"
    decoy="$work/decoy.txt"
    rm -f "$file" "$decoy"
    start_target "$program" "$target_title" "$file"
    start_target "$program" "$decoy_title" "$decoy"
    expected=""
    for round in 1 2; do
      copy_all
      expected+="$body"$'\n'
      wait_for_file_text "$file" "$expected" ||
        fail "$name after Copy all $round holds: $(describe "$file")"
      [[ "$(timeout 5 wl-paste -n)" == "$body" ]] ||
        fail "$name: the clipboard does not hold the body"
      [[ "$(timeout 5 wl-paste -p -n)" == "$body" ]] ||
        fail "$name: the primary selection does not hold the body"
    done
    [[ ! -s "$decoy" ]] || fail "$name: the decoy received $(describe "$decoy")"
    kill "${other_pids[@]: -2}"
    wait "${other_pids[@]: -2}" 2>/dev/null || true
    unset 'other_pids[-1]' 'other_pids[-1]'
    echo "PASS: $name"
    passed=$((passed + 1))
  done
  exit_editor
  if [[ $platform == wayland ]]; then
    grep -qx 'Left=1995' "$settings" && grep -qx 'Top=2175' "$settings" ||
      fail "the place saved before was not kept on Wayland: $(cat "$settings")"
    echo "PASS: the window's place kept on Wayland"
    passed=$((passed + 1))
  fi
done
echo "$passed passed, 0 failed"
