#!/bin/bash
# End to end: the help window and the About box of the built editor in a real
# X window under Xvfb with a window manager, driven from the keyboard as a
# person would: Help > Contents opens the help window, Escape closes it, F1
# brings the same window back, Help > Obtaining technical support shows that
# topic, Help > About shows the version, and File > Exit ends the program
# while the help window is still open.  The help's data must land in the
# user's cache, not beside the program.
# Usage: e2e_help_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
export XDG_CACHE_HOME="$work/home/.cache"
stage_program "$bin" "$work/app"
cp "$bin/pagehoard.hlp" "$work/app/"
start_xvfb
start_window_manager

"$work/app/clipcase" &
APP_PID=$!
main=$(wait_for_window)
xdotool windowactivate --sync "$main"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input

contents='^DERO Rivaveder Help$'
support='^DERO Rivaveder Help - Obtaining technical support$'
about='^About DERO Rivaveder$'

keys alt+h c                       # Help > Contents
wait_for_window "$contents" >/dev/null || fail "Help > Contents opened no help window"
keys Escape
wait_until_gone "$contents" || fail "Escape did not close the help window"

xdotool windowactivate --sync "$main"
keys F1                            # the shortcut for Help > Contents
wait_for_window "$contents" >/dev/null || fail "F1 opened no help window"
# One help window serves the run: no second one, shown or hidden.
count=$(xdotool search --name "$contents" 2>/dev/null | wc -l)
[[ "$count" == 1 ]] || fail "$count help windows after F1"
keys Escape
wait_until_gone "$contents" || fail "Escape did not close the help window"

xdotool windowactivate --sync "$main"
keys alt+h o                       # Help > Obtaining technical support
wait_for_window "$support" >/dev/null || fail "the support topic was not shown"

xdotool windowactivate --sync "$main"
keys alt+h a                       # Help > About DERO Rivaveder
wait_for_window "$about" >/dev/null || fail "no About box"
keys Return
wait_until_gone "$about" || fail "the About box did not close"

# File > Exit ends the program although the help window is open.
xdotool windowactivate --sync "$main"
keys alt+f x
expect_program_end "the open help window kept the program running"

[[ -f "$XDG_CACHE_HOME/clipcase/clipcase/help/pagehoard.qhc" ]] ||
  fail "no help collection in the cache: $(find "$XDG_CACHE_HOME" 2>/dev/null)"
extra=$(cd "$work/app" && ls -A | grep -v -x -e clipcase -e 'libtessel32r\.so.*' \
  -e pagehoard.hlp -e cliplings.sdb || true)
[[ -z "$extra" ]] || fail "files beside the program: $extra"
echo "1 passed, 0 failed"
