#!/bin/bash
# End to end: the toolbar's customize dialog in a real X window under Xvfb,
# used with the keyboard as a person would: File > Customize toolbar, remove
# the Help button, close, exit; a second start must show the toolbar without
# it, and keep it so.
# Usage: e2e_toolbar_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"
start_xvfb
start_window_manager

conf="$XDG_CONFIG_HOME/VB and VBA Program Settings/Toolbar Test.conf"
arrangement() { grep '^True=' "$conf" | cut -d= -f2-; }

start_program() {
  "$work/app/clipcase" &
  APP_PID=$!
  win=$(wait_for_window)
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  sleep 0.5  # pacing: the first keys wait for the newly shown window to take input
}

exit_program() {
  keys alt+f x
  expect_program_end
}

start_program
keys alt+f c            # File > Customize toolbar
wait_for_window '^Customize Toolbar$' >/dev/null || fail "the customize dialog did not open"
# The current list: its last entries are Help, a separator and Exit.
keys alt+t End Up Up Return
keys alt+c              # Close
exit_program
[[ -f "$conf" ]] || fail "no toolbar arrangement saved at $conf"
saved=$(arrangement)
[[ "$saved" != *help* && "$saved" == *exit* ]] || fail "saved arrangement: $saved"

# The second start restores the toolbar without Help, and saves it so.
start_program
exit_program
[[ "$(arrangement)" == "$saved" ]] || fail "arrangement after a restart: $(arrangement)"
echo "1 passed, 0 failed"
