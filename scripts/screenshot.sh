#!/bin/bash
# Takes the README's screenshot: the editor under Xvfb with a few records.
# Usage: scripts/screenshot.sh [BUILD_BIN_DIR]   (default build/release/bin)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [[ $# -eq 0 ]]; then
  "$root/scripts/setup.sh" screenshot
  "$root/scripts/build_program.sh" "$root/build/release"
fi
bin="$(cd "${1:-$root/build/release/bin}" && pwd)"
source "$root/scripts/xvfb_session.sh"
work=$(mktemp -d)
trap 'kill ${APP_PID:-} ${XVFB_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
stage_program "$bin" "$work/app"

# A few cliplings, written through the tessel shell.
write_data_file "$bin" "$work/app" <<'TSH'
AddNew
Field Name "Open a file"
Field Clipling "Dim f As Integer\r\nf = FreeFile\r\nOpen path For Binary As #f"
AddNew
Field Name "Trim a text"
Field Clipling "s = Trim$(s)"
TSH

start_xvfb
"$work/app/clipcase" &
APP_PID=$!
id=$(wait_for_window)
sleep 1
import -window "$id" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
