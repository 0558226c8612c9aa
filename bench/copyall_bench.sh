#!/bin/bash
# Times Copy all on X11 (not a test: it asserts nothing): from Ctrl+Shift+V
# in the editor to a 3 300-character body and its line break having arrived
# in mousepad, under Xvfb with openbox, as mousepad reports its text's
# changes on the accessibility bus.  Prints each round's time and the
# median.  Needs the packages of scripts/setup.sh's test group.
# Usage: bench/copyall_bench.sh BIN_DIR [ROUNDS [KEYS...]]
#   (default 15 rounds; KEYS as copyall_arrival.py takes them, e.g.
#   "alt+e a" for the menu, timed from the "a")
set -euo pipefail
export LC_ALL=C.UTF-8  # ${#body} counts characters
if [[ -z ${CLIPCASE_E2E_SESSION_BUS:-} ]]; then
  CLIPCASE_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/e2e_session.sh" "$1"
rounds="${2:-15}"
shift $(($# < 2 ? $# : 2))
stage_program "$bin" "$work/app"
start_xvfb
start_window_manager
start_accessibility_bus
export GSETTINGS_BACKEND=memory

# The body of e2e_copyall_paste: tabs, blank lines, Windows-1252 letters.
body=""
for ((i = 1; ${#body} < 3300; i++)); do
  body+="Sub Größe$i()"$'\n\t'"Dim café As String ' « naïve » „€ 5“ ‰ Œuvre Ž š ÿ ñ ß"$'\n'
  body+=$'\t\t'"café = \"Ärger über Öl\" & vbTab & \"x\""$'\n\n'"End Sub"$'\n'
done
body="${body:0:3299}x"

settings="$XDG_CONFIG_HOME/VB and VBA Program Settings/VERidurizov.conf"
mkdir -p "$(dirname "$settings")"

: >"$work/bench.txt"
mousepad --disable-server "$work/bench.txt" >/dev/null 2>&1 &
other_pids+=($!)
target=$(wait_for_window '^/.*/bench\.txt - Mousepad$')
# The title saved each round, exactly: a pattern is no help to a build
# before patterns, which a comparison may time.
printf '[CopyAll]\nTargetTitle="%s"\n' "$(xdotool getwindowname "$target")" >"$settings"

# Only mousepad's text is listened to: the editor stays off the bus.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0 QT_ACCESSIBILITY=0 "$work/app/clipcase" &
APP_PID=$!
win=$(wait_for_window)
xdotool windowsize --sync "$win" 900 600 windowactivate --sync "$win"
sleep 0.5
printf '%s' "$body" | xclip -i -selection clipboard >/dev/null 2>&1
xdotool mousemove --window "$win" 450 400 click 1
sleep 0.2
keys ctrl+a ctrl+v

/usr/bin/python3 "$here/copyall_arrival.py" "$win" "$target" mousepad "${#body}" "$rounds" "$@"
