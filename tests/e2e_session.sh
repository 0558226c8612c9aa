# What the tests that drive the built editor in a real X window share.
# Source it with the build's bin directory as its argument.  It sets `root`
# (the source tree) and `bin`, a scratch directory `work` removed on exit
# (when the program, the processes in `other_pids`, the window manager and
# the X server are stopped too), HOME and XDG_CONFIG_HOME inside it, and
# adds to scripts/xvfb_session.sh's helpers fail, keys, type_text,
# wait_until, expect_program_end, start_program, exit_program,
# frame_geometry and settled_frame.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$(cd "$1" && pwd)"
source "$root/scripts/xvfb_session.sh"
work=$(mktemp -d)
other_pids=()
# Stops what the test started and removes its scratch directory.  A helper
# another program started on the session bus (GIO's metadata daemon beside
# mousepad, say) may still be writing under $HOME for a moment, so removing
# is tried again; a directory left in /tmp never fails a test that passed.
end_session() {
  local pids=(${APP_PID:-} "${other_pids[@]}" ${WM_PID:-} ${XVFB_PID:-})
  kill "${pids[@]}" 2>/dev/null || true
  for _ in $(seq 20); do  # up to 2 s for them to go
    kill -0 "${pids[@]}" 2>/dev/null || break
    sleep 0.1
  done
  for _ in 1 2 3 4 5; do
    rm -rf "$work" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "note: $work could not be removed" >&2
}
trap end_session EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the accessibility bus on the session bus the test runs on (see
# dbus-run-session), so tests/accessible_texts.py can read what the editor
# shows; Qt joins it without asking the desktop's settings.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  other_pids+=($!)
  wait_until 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1 || fail "the accessibility bus did not start"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
# Keys and text go to whichever window has the focus when they arrive, and
# nothing outside the program shows when it has handled them; the pause
# after each paces the input, and what the keys did is polled for after.
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 30 "$1"; sleep 0.2; }

# Runs the command $2... every tenth of a second until it succeeds, for up
# to $1 seconds (more on a loaded machine, where each try takes longer);
# returns 1 if it never did.  Polling instead of sleeping a fixed time keeps
# a slow machine from failing a check that a moment later would hold.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# Waits up to 5 s for the program ($APP_PID) to end and fails if it keeps
# running (with the message $1) or ends with an error.
expect_program_end() {
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "${1:-the program did not end after File > Exit}"
  wait "$APP_PID" || fail "the program ended with an error"
}

# Starts the program in $app ($work/app unless set) and waits for its
# window ($win); what the environment holds (QT_SCALE_FACTOR=2 before the
# call, say) goes to the program.
start_program() {
  "${app:-$work/app}/clipcase" &
  APP_PID=$!
  win=$(wait_for_window)
}

# File > Exit in the program's window ($win); fails unless the program ends.
exit_program() {
  xdotool windowfocus --sync "$win"
  sleep 0.3  # pacing: the keys wait for the window to take input
  xdotool key --delay 80 alt+f x
  expect_program_end
}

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
