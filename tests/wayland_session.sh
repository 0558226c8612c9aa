# Helpers for the end-to-end tests on a Wayland compositor started for the
# test, headless.  Source it after e2e_session.sh; it defines start_sway,
# start_test_keyboard, press, sway_window, wait_for_sway_window,
# focus_sway_window and wait_for_file_text.
#
# sway refuses to run as root (tests and CI run as root): it runs as an
# unprivileged user (nobody), with a runtime directory of its own (0700)
# inside the test's scratch directory; programs started as root still
# connect to its socket.  With no input devices the seat has a keyboard only
# while a virtual keyboard exists: start_test_keyboard makes one that stays
# for the whole test.

# The user the compositor runs as, and the ids to run it with.
compositor_user=nobody

# Makes the compositor's runtime directory, $work/runtime, owned by the
# compositor's user, and exports XDG_RUNTIME_DIR.
make_runtime_dir() {
  chmod 711 "$work"  # the compositor's user passes through to its own directory
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  chown "$compositor_user" "$XDG_RUNTIME_DIR"
}

# Runs the command $@ as the compositor's user, in a clean environment with
# only what a headless wlroots compositor needs.
as_compositor_user() {
  env -i PATH=/usr/bin:/bin HOME="$XDG_RUNTIME_DIR" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    setpriv --reuid="$compositor_user" --regid="$(id -g "$compositor_user")" --clear-groups "$@"
}

# Starts sway headless with XWayland, and exports WAYLAND_DISPLAY and
# SWAYSOCK for the programs the test starts; XWAYLAND_DISPLAY is XWayland's
# display, learnt from a command sway runs once XWayland is ready.
start_sway() {
  make_runtime_dir
  local config="$XDG_RUNTIME_DIR/config"
  printf '%s\n' 'xwayland enable' 'focus_on_window_activation focus' >"$config"
  chown "$compositor_user" "$config"
  as_compositor_user sway -c "$config" >"$work/sway.log" 2>&1 &
  other_pids+=($!)
  local socket
  for _ in $(seq 100); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
    [[ -n "$socket" && -S "$XDG_RUNTIME_DIR/wayland-1" ]] && break
    sleep 0.1
  done
  [[ -n "$socket" ]] || fail "sway did not start: $(tail -5 "$work/sway.log")"
  export SWAYSOCK="$socket" WAYLAND_DISPLAY=wayland-1
  unset DISPLAY
  # XWayland admits only its own user's programs: the test's (root's) are
  # let in by a command of that user's.
  local display_file="$XDG_RUNTIME_DIR/x-display"
  for _ in $(seq 100); do
    swaymsg exec "xhost +si:localuser:$(id -un) >/dev/null && echo \"\$DISPLAY\" >$display_file" \
      >/dev/null 2>&1 || true
    sleep 0.2
    [[ -s "$display_file" && "$(cat "$display_file")" == :* ]] && break
  done
  [[ "$(cat "$display_file" 2>/dev/null)" == :* ]] || fail "sway started no XWayland"
  XWAYLAND_DISPLAY=$(cat "$display_file")
}

# Starts the test keyboard ($1, the built wayland_test_keyboard) and waits
# until the seat has it.  Its input is file descriptor 7, its answers 8.
start_test_keyboard() {
  local fifo_in="$work/keyboard.in" fifo_out="$work/keyboard.out" answer
  mkfifo "$fifo_in" "$fifo_out"
  "$1" <"$fifo_in" >"$fifo_out" &
  other_pids+=($!)
  exec 7>"$fifo_in" 8<"$fifo_out"
  read -r -t 20 answer <&8 || answer=""
  [[ "$answer" == ready ]] || fail "the test keyboard did not start"
}

# Types keystrokes in Copy all's notation ($1) into the focused window.
press() {
  local answer
  echo "$1" >&7
  read -r -t 20 answer <&8 || answer=""
  [[ "$answer" == ok ]] || fail "the test keyboard could not type '$1'"
  sleep 0.3  # pacing: the window handles the keys before the next step
}

# The window of sway's whose title is exactly $1: "ID FOCUSED" (FOCUSED is
# True or False); nothing when there is none.
sway_window() {
  swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("name") == sys.argv[1] and node.get("type") in ("con", "floating_con") \
            and (node.get("pid") or 0) > 0:
        print(node["id"], node["focused"])
        break
' "$1"
}

# Every window of sway's, for a failure's message: "ID TITLE FOCUSED; ...".
sway_windows() {
  swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
print("; ".join("%s %r %s" % (n["id"], n.get("name"), n["focused"])
                for n in walk(json.load(sys.stdin)) if (n.get("pid") or 0) > 0))
'
}

# Waits up to 30 s for a window titled exactly $1; prints its id.
wait_for_sway_window() {
  local found
  for _ in $(seq 300); do
    found=$(sway_window "$1")
    [[ -n "$found" ]] && { echo "${found%% *}"; return 0; }
    sleep 0.1
  done
  fail "no window titled '$1' under sway"
}

# Gives the window titled exactly $1 the keyboard and waits until it has it.
focus_sway_window() {
  local id found
  id=$(wait_for_sway_window "$1")
  swaymsg "[con_id=$id] focus" >/dev/null
  for _ in $(seq 100); do
    found=$(sway_window "$1")
    [[ "$found" == "$id True" ]] && { sleep 0.2; return 0; }
    sleep 0.1
  done
  fail "the window titled '$1' did not take the keyboard; sway's windows: $(sway_windows)"
}

# Waits until file $1 holds exactly the text $2.
wait_for_file_text() {
  for _ in $(seq 100); do
    [[ "$(cat "$1" 2>/dev/null; echo .)" == "$2." ]] && return 0
    sleep 0.1
  done
  return 1
}
