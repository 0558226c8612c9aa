# Helpers for scripts that run the editor in a real X window under Xvfb.
# Source it; it defines start_xvfb, start_window_manager, stage_program,
# write_data_file, wait_for_window and wait_until_gone.

# Starts Xvfb on a free display and exports DISPLAY; stops it on exit.
# Xvfb picks the display itself (-displayfd) and reports it once it accepts
# clients, so two sessions started at the same moment never share one.  $1
# is the screen's size, 1280x800 unless given.
start_xvfb() {
  local ready n="" size="${1:-1280x800}"
  ready=$(mktemp)
  # -noreset: an X server resets itself when its last client leaves, and a
  # client that connects meanwhile (the program started again, xdotool) is
  # refused, more often on a busy machine.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 300); do
    [[ $(wc -l <"$ready") -ge 1 ]] && { n=$(head -n 1 "$ready"); break; }
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  if [[ -z "$n" ]]; then
    kill "$XVFB_PID" 2>/dev/null
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
}

# Copies the built program and its store library into a fresh program
# directory ($1), so the data file is made there.
stage_program() {
  local bin="$1" dir="$2"
  mkdir -p "$dir"
  cp "$bin/clipcase" "$dir/"
  cp -P "$bin"/libtessel32r.so* "$dir/"
}

# Makes the editor's data file, cliplings.sdb, in the program directory $2
# with the tessel shell in the build's bin directory $1, then runs the shell
# lines on standard input against it (the records to add).
write_data_file() {
  { printf '%s\n' StartCreate 'AddField Name 0 35' 'AddField Clipling 0 3300' \
      'CreateDb cliplings.sdb' 'StartDb cliplings.sdb'
    cat; } | (cd "$2" && "$1/tessel" >/dev/null)
}

# Waits for a visible window whose title matches the pattern $1 (by default
# the main window's whole title) and prints its id.
wait_for_window() {
  local pattern="${1:-^DERO Rivaveder\$}" id
  for _ in $(seq 300); do
    # Read whole, then the first line: head could end xdotool with SIGPIPE,
    # which pipefail and set -e turn into a silent exit.
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)
    id=${id%%$'\n'*}
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window titled '$pattern'; visible: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
  return 1
}

# Waits until no visible window's title matches the pattern $1.
wait_until_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "a window titled '$1' is still there" >&2
  return 1
}

# Starts openbox, a small window manager, on the display and waits until it
# manages windows; stops it on exit with the rest ($WM_PID).  An openbox
# that ends at once without a word (seen now and then on a busy machine) is
# started again, up to three times.
start_window_manager() {
  local log attempt status
  log=$(mktemp)
  for attempt in 1 2 3; do
    openbox --sm-disable >/dev/null 2>"$log" &
    WM_PID=$!
    for _ in $(seq 200); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        rm -f "$log"
        return 0
      fi
      kill -0 "$WM_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$WM_PID" 2>/dev/null && break  # running but not managing: no retry
    status=0
    wait "$WM_PID" 2>/dev/null || status=$?
    echo "openbox ended (status $status, attempt $attempt): $(cat "$log")" >&2
  done
  echo "openbox did not start: $(cat "$log")" >&2
  rm -f "$log"
  return 1
}
