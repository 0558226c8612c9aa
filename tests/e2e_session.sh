# What the tests that drive the built editor in a real X window share.
# Source it with the build's bin directory as its argument.  It sets `root`
# (the source tree) and `bin`, a scratch directory `work` removed on exit
# (when the program, the processes in `other_pids`, the window manager and
# the X server are stopped too), HOME and XDG_CONFIG_HOME inside it, and
# adds to scripts/xvfb_session.sh's helpers fail, keys, type_text,
# wait_until and expect_program_end.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$(cd "$1" && pwd)"
source "$root/scripts/xvfb_session.sh"
work=$(mktemp -d)
other_pids=()
trap 'kill ${APP_PID:-} "${other_pids[@]}" ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true
      rm -rf "$work"' EXIT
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
