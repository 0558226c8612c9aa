#!/bin/bash
# End to end: File > Import... of a 100 000-record JSON file into the built
# editor, in a real X window under Xvfb with a window manager, driven with
# xdotool.  The file name is typed into the Import dialog; the file is a
# named pipe, so the import waits in its reading until the test has pressed
# Escape in the progress box, and only then gets its records.  The data file
# is then byte for byte what it was before, the window answers again (a
# word typed into a record and saved reaches the file), and the program
# ends normally.
# Usage: e2e_import_cancel_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"

printf '%s\n' AddNew 'Field Name "first"' 'Field Clipling "one"' \
  AddNew 'Field Name "second"' 'Field Clipling "two"' \
  AddNew 'Field Name "third"' 'Field Clipling "three"' | write_data_file "$bin" "$work/app"
cp "$work/app/cliplings.sdb" "$work/before.sdb"

records=100000
awk -v n=$records 'BEGIN {
  printf "{\"records\": [\n"
  for (i = 1; i <= n; i++) {
    printf "{\"Name\": \"imported %06d\", \"Clipling\": \"Sub Clip%d()\\r\\n  Debug.Print %d\\r\\nEnd Sub\"}%s\n", i, i, i, (i < n ? "," : "")
  }
  printf "]}\n"
}' >"$work/records.json"
mkfifo "$work/big.json"

start_xvfb
start_window_manager
start_program
xdotool windowactivate --sync "$win"
sleep 0.5

keys alt+f i
dialog=$(wait_for_window '^Import$')
xdotool windowactivate --sync "$dialog"
sleep 0.3
type_text "$work/big.json"
xdotool key Return

# The box comes while the import runs; Escape in it is Cancel.
box=$(wait_for_window '^Importing$') || fail "no progress box during the import"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Escape
sleep 0.5
# The records arrive only now; the import stops at its next report.
# (It may stop reading before the end: cat then ends on a broken pipe.)
timeout 30 cat "$work/records.json" >"$work/big.json" || true
wait_until 60 bash -c "! xdotool search --onlyvisible --name '^Importing\$' >/dev/null 2>&1" ||
  fail "the progress box stayed after Escape"

cmp -s "$work/before.sdb" "$work/app/cliplings.sdb" ||
  fail "the data file changed: $(stat -c %s "$work/app/cliplings.sdb") bytes, was $(stat -c %s "$work/before.sdb")"

# The window answers again: a word typed into the first record's body is saved.
xdotool windowactivate --sync "$win"
sleep 0.3
keys Tab ctrl+End
type_text " after"
keys ctrl+s
exit_program

actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
RecordCount
Field Clipling
TSH
)
expected='int32:3
text:"one after"'
[[ "$actual" == "$expected" ]] || fail "data file holds:
$actual"
echo "1 passed, 0 failed"
