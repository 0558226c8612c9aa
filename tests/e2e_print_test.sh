#!/bin/bash
# End to end: a record whose body has tabs between words, printed from the
# real window.  File > Print Setup is opened by its access keys and left with
# OK on what it offers when the machine has no printer: Print to File (PDF),
# "print.pdf" in the home folder; then Ctrl+P prints.  pdftotext reads the
# file back: every word stands apart ("int columns = 4;", never
# "intcolumns"), and the text starts 20 mm from the page's edges.  No
# printer of the machine's is offered (CUPS_SERVER names none), so nothing
# goes to paper.
# Usage: e2e_print_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
export CUPS_SERVER="$work/no-cups-here"
stage_program "$bin" "$work/app"
write_data_file "$bin" "$work/app" <<'TSH'
AddNew
Field Name "Tabs"
Field Clipling "\tint\tcolumns\t=\t4;\r\nx\tiiii\tWWWW\ty"
TSH
start_xvfb
pdf="$HOME/print.pdf"

start_program
xdotool windowfocus --sync "$win"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input
keys alt+f u  # File > Print Setup
setup=$(wait_for_window '^Print Setup$')
xdotool windowfocus --sync "$setup"
sleep 0.3
keys Return
wait_until_gone '^Print Setup$'
xdotool windowfocus --sync "$win"
sleep 0.3
keys ctrl+p
printed() { [[ -s "$pdf" ]] && pdftotext "$pdf" - >/dev/null 2>&1; }
wait_until 10 printed || fail "Print wrote no PDF file at $pdf"
exit_program

body=$(pdftotext -layout "$pdf" - | tr -s ' ' | sed 's/^ //' | grep -E 'columns|iiii' || true)
expected=$'int columns = 4;\nx iiii WWWW y'
[[ "$body" == "$expected" ]] || fail "the body printed as '$body', not '$expected'"
# The heading's left edge, in points: 20 mm is 56.7 points.
left=$(pdftotext -bbox "$pdf" - | sed -n 's/.*<word xMin="\([0-9.]*\)".*>Code<.*/\1/p' | head -1)
awk -v x="$left" 'BEGIN { exit !(x > 56.2 && x < 57.2) }' ||
  fail "the text starts $left points from the page's left edge, not 20 mm (56.7)"
echo "PASS"
