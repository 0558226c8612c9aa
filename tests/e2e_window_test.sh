#!/bin/bash
# End to end: the window's place and size, and the toolbar, across restarts
# of the built editor under Xvfb, first without a window manager, then under
# openbox.  The first start is at the built-in place and size, as wide as
# its toolbar where that is wider.  Three starts in a row must keep the same
# place and size: what
# shut-down writes is the outer frame, and start-up must give it back as
# the outer frame, whatever frame the window manager adds and whenever its
# extents arrive.  After a restart, which restores the toolbar's saved
# arrangement, one click on the toolbar's New must append one record.
# Usage: e2e_window_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
start_xvfb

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

# A fresh program directory and settings for one series of starts.
fresh_start() {
  export HOME="$work/$1/home" XDG_CONFIG_HOME="$work/$1/home/.config"
  mkdir -p "$XDG_CONFIG_HOME"
  app="$work/$1/app"
  stage_program "$bin" "$app"
}

# The window manager's frame extents of window $1, "left right top bottom"
# (nothing until it has framed the window, or without one).
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','
}

# The first start's frame: the built-in place and height, and the built-in
# width or, where the toolbar needs more, the toolbar's width (learnt
# without a window manager, in $toolbar_inside) inside the frame.
first_start_frame() {
  local l=0 r=0 t b width
  [[ -n "$(frame_extents "$1")" ]] && read -r l r t b <<<"$(frame_extents "$1")"
  width=$((toolbar_inside + l + r))
  ((width > 445)) || width=445
  echo "133 145 $width 268"
}

# Three starts in a row: the first at the built-in place and size, then
# moved and sized by hand; the next two must come back exactly there and
# write back exactly what they read.
three_starts() {
  local what=$1 geometry expected moved saved
  start_program
  if [[ -z "${WM_PID:-}" ]]; then
    # Without a frame the first start shows the inside width: the
    # built-in one, or the toolbar's when that is wider.
    geometry=$(settled_frame "$win")
    toolbar_inside=$(awk '{print $3}' <<<"$geometry")
    ((toolbar_inside > 445)) || toolbar_inside=0
  else
    has_extents() { [[ -n "$(frame_extents "$win")" ]]; }
    wait_until 5 has_extents || true
  fi
  expected=$(first_start_frame "$win")
  geometry=$(settled_frame "$win" "$expected")
  [[ "$geometry" == "$expected" ]] ||
    fail "$what: first start at $geometry, not at the built-in $expected"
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
