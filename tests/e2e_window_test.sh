#!/bin/bash
# End to end: the window's place and size, and the toolbar, across restarts
# of the built editor under Xvfb, first without a window manager, then under
# openbox.  Three starts in a row must keep the same place and size: what
# shut-down writes is the outer frame, and start-up must give it back as
# the outer frame, whatever frame the window manager adds and whenever its
# extents arrive.  After a restart, which restores the toolbar's saved
# arrangement, one click on the toolbar's New must append one record.
# Usage: e2e_window_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
start_xvfb


# The outer frame of window $1 as "left top width height" in pixels: the
# window's own place and size with the window manager's frame extents
# (none without a window manager) added around it.
frame_geometry() {
  local x y w h l=0 r=0 t=0 b=0 extents
  read -r x y w h < <(xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print x, y, w, h}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  [[ -n "$extents" ]] && read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The outer frame of window $1 once it has settled: the same for half a
# second (five reads in a row) and, when $2 is given, equal to $2.  The
# window manager's frame and the window's fit to it arrive in their own
# time, later on a loaded machine; after 10 s, the frame as it is then.
settled_frame() {
  local now last="" same=0
  for _ in $(seq 100); do
    now=$(frame_geometry "$1")
    if [[ "$now" == "$last" && (-z "${2:-}" || "$now" == "$2") ]]; then
      same=$((same + 1))
      ((same < 5)) || break
    else
      same=0
    fi
    last=$now
    sleep 0.1
  done
  echo "$now"
}

# The saved place and size as "Left Top Width Height", in twips.
saved_position() {
  local conf="$XDG_CONFIG_HOME/VB and VBA Program Settings/VERidurizov.conf" key out=()
  [[ -f "$conf" ]] || { echo "none"; return; }
  # Only the window's own section: other sections (the Library panel's) have
  # a Width too.
  for key in Left Top Width Height; do
    out+=("$(sed -n "/^\[AppPosition\]/,/^\[/s/^$key=//p" "$conf")")
  done
  echo "${out[*]}"
}

# Pixels to twips at the 96 DPI of the Xvfb screen: 15 twips a pixel.
in_twips() {
  local v out=()
  for v in $1; do out+=("$((v * 15))"); done
  echo "${out[*]}"
}

# Starts the program in $app and waits for its window ($win).
start_program() {
  "$app/clipcase" &
  APP_PID=$!
  win=$(wait_for_window)
}

exit_program() {
  xdotool windowfocus --sync "$win"
  sleep 0.3  # pacing: the keys wait for the window to take input
  xdotool key --delay 80 alt+f x
  expect_program_end
}

# A fresh program directory and settings for one series of starts.
fresh_start() {
  export HOME="$work/$1/home" XDG_CONFIG_HOME="$work/$1/home/.config"
  mkdir -p "$XDG_CONFIG_HOME"
  app="$work/$1/app"
  stage_program "$bin" "$app"
}

# Three starts in a row: the first at the built-in place and size, then
# moved and sized by hand; the next two must come back exactly there and
# write back exactly what they read.
three_starts() {
  local what=$1 geometry moved saved
  start_program
  geometry=$(settled_frame "$win" "133 145 445 268")
  [[ "$geometry" == "133 145 445 268" ]] ||
    fail "$what: first start at $geometry, not at the built-in 133 145 445 268"
  timeout 10 xdotool windowmove --sync "$win" 300 200 || true
  timeout 10 xdotool windowsize --sync "$win" 600 400 || true
  moved=$(settled_frame "$win")
  exit_program
  saved=$(saved_position)
  [[ "$saved" == "$(in_twips "$moved")" ]] ||
    fail "$what: a window at $moved (pixels) saved $saved (twips)"
  for run in 2 3; do
    start_program
    geometry=$(settled_frame "$win" "$moved")
    [[ "$geometry" == "$moved" ]] || fail "$what: start $run at $geometry, not at $moved"
    exit_program
    [[ "$(saved_position)" == "$saved" ]] ||
      fail "$what: start $run saved $(saved_position), not $saved"
  done
}

fresh_start bare
three_starts "without a window manager"

start_window_manager
fresh_start managed
three_starts "under openbox"

# The last start restored the toolbar's saved arrangement, as this one does.
[[ -f "$XDG_CONFIG_HOME/VB and VBA Program Settings/Toolbar Test.conf" ]] ||
  fail "no toolbar arrangement was saved"
records() { (cd "$app" && "$bin/tessel" <<<$'StartDb cliplings.sdb\nRecordCount'); }
[[ "$(records)" == "int32:1" ]] || fail "before the click the data file holds $(records) records"
start_program
settled_frame "$win" >/dev/null
# The "new" button, first after the toolbar's leading separator, in the
# window at 96 DPI.
xdotool mousemove --window "$win" 22 38 click 1
# New appends at once; the count is read again after Exit.
two_records() { [[ "$(records)" == "int32:2" ]]; }
wait_until 5 two_records || true
exit_program
[[ "$(records)" == "int32:2" ]] ||
  fail "one click on the toolbar's New after a restart left $(records) records, not 2"
echo "1 passed, 0 failed"
