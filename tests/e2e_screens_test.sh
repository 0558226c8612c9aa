#!/bin/bash
# End to end: a window saved at scale 1 and restored at QT_SCALE_FACTOR 1.5
# and 2, on a 1600 x 1000 screen, without a window manager and under
# openbox.  At the larger scale its saved size is larger than the screen:
# it must still open whole on the screen, the status bar included.
# Usage: e2e_screens_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
readonly screen_width=1600 screen_height=1000
start_xvfb "${screen_width}x${screen_height}"
stage_program "$bin" "$work/app"
conf="$XDG_CONFIG_HOME/VB and VBA Program Settings/VERidurizov.conf"

# At scale 1 the window is made large and saved; each larger scale starts
# from that saved place and size and must show the whole window.
restore_at_larger_scales() {
  local what=$1 frame x y w h
  QT_SCALE_FACTOR=1 start_program
  settled_frame "$win" >/dev/null
  timeout 10 xdotool windowmove --sync "$win" 300 150 || true
  timeout 10 xdotool windowsize --sync "$win" 1100 760 || true
  settled_frame "$win" >/dev/null
  exit_program
  cp "$conf" "$work/saved-at-scale-1.conf"
  for scale in 1.5 2; do
    cp "$work/saved-at-scale-1.conf" "$conf"
    QT_SCALE_FACTOR=$scale start_program
    frame=$(settled_frame "$win")
    read -r x y w h <<<"$frame"
    echo "$what, scale $scale: frame $frame"
    ((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height)) ||
      fail "$what, scale $scale: the window's frame $frame runs past the screen"
    exit_program
  done
}

restore_at_larger_scales "without a window manager"
start_window_manager
restore_at_larger_scales "under openbox"
echo "PASS"
