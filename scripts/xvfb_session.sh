# Helpers for scripts that run the editor in a real X window under Xvfb.
# Source it; it defines start_xvfb and stage_program.

# Starts Xvfb on a free display and exports DISPLAY; stops it on exit.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
  done
  Xvfb ":$n" -screen 0 1280x800x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 300); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}

# Copies the built program and its store library into a fresh program
# directory ($1), so the data file is made there.
stage_program() {
  local bin="$1" dir="$2"
  mkdir -p "$dir"
  cp "$bin/clipcase" "$dir/"
  cp -P "$bin"/libtessel32r.so* "$dir/"
}

# Waits for the main window and prints its id.
wait_for_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name '^DERO Rivaveder$' 2>/dev/null | head -1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "the window did not appear" >&2
  return 1
}

# Starts openbox, a small window manager, on the display and waits until it
# manages windows; stops it on exit with the rest ($WM_PID).
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  # A loaded machine can take seconds to start it.
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start" >&2
  return 1
}
