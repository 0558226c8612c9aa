#!/bin/bash
# tessel export and tessel import as programs: exit statuses, the exact
# messages, nothing appended on a problem, a byte-identical JSON round trip,
# a Markdown folder round trip, a folder that is not empty refused, and a
# hostile name kept inside the output folder.
set -u
tessel="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
fail=0
check() {  # check NAME EXPECTED ACTUAL
  if [[ "$2" != "$3" ]]; then
    echo "FAIL $1: expected [$2] got [$3]"
    fail=1
  fi
}

# A library of the editor's schema: three records, the second deleted, the
# third with a name that tries to leave the output folder.
printf '%s\n' StartCreate 'AddField Name 0 35' 'AddField Clipling 0 3300' 'CreateDb s.sdb' \
  'StartDb s.sdb' AddNew 'Field Name "hello"' 'Field Clipling "echo hi\r\nexit"' \
  AddNew 'Field Name "gone"' Delete AddNew 'Field Name "../../escape"' \
  'Field Clipling "x ``` y"' | "$tessel" >/dev/null
size=$(stat -c %s s.sdb)

# JSON to standard output, and back into a new store: the same file.
"$tessel" export s.sdb >s.json
check "export json status" 0 $?
out=$("$tessel" import copy.sdb s.json)
check "import json status" 0 $?
check "import json report" "imported 3 records into copy.sdb (records 0 to 2)" "$out"
cmp -s s.sdb copy.sdb
check "json round trip is byte-identical" 0 $?

out=$("$tessel" export s.sdb --format csv | head -c 22 | od -An -c | tr -d ' \n')
check "csv has CR LF rows" 'Name,Clipling\r\nhello,"' "$out"

# Markdown: a folder of live records; the hostile name stays inside it.
mkdir -p deep/inner
(cd deep/inner && "$tessel" export ../../s.sdb --format markdown --output md 2>/dev/null)
check "export markdown status" 0 $?
check "markdown files" $'_.._escape.md\nhello.md' "$(LC_ALL=C ls deep/inner/md)"
check "nothing outside the folder" "md" "$(ls deep/inner)"
[[ ! -e deep/escape.md && ! -e escape.md ]]
check "no escaped file" 0 $?
check "markdown file" $'# hello\n\n```\necho hi\nexit\n```' "$(cat deep/inner/md/hello.md)"
"$tessel" import md.sdb deep/inner/md >/dev/null
check "import markdown folder status" 0 $?
# The folder is read in name order, so the records come back in the order
# of their names; exported again, every file keeps its name and its bytes.
check "markdown round trip" "$("$tessel" export s.sdb --format csv | LC_ALL=C sort)" \
  "$("$tessel" export md.sdb --format csv | LC_ALL=C sort)"
"$tessel" export md.sdb --format markdown --output md-again >/dev/null
diff -r deep/inner/md md-again >/dev/null
check "markdown file names stable" 0 $?

# A folder that is not empty is refused and left alone.
out=$("$tessel" export s.sdb --format markdown --output deep/inner/md 2>&1)
check "non-empty folder status" 1 $?
check "non-empty folder message" \
  "tessel export: deep/inner/md: the output folder is not empty" "$out"
check "non-empty folder untouched" 2 "$(ls deep/inner/md | wc -l)"

# Problems: status 1, the file, record and field named, nothing appended
# (the good first record of each input neither).
long=$(printf 'x%.0s' {1..36})
printf 'Name,Clipling\r\nfine,one\r\n%s,two\r\n' "$long" >long.csv
out=$("$tessel" import s.sdb long.csv 2>&1)
check "too long status" 1 $?
check "too long message" "tessel import: long.csv, line 3, field \"Name\": the text is 36 characters long, the field holds 35
tessel import: nothing was imported" "$out"
check "too long appends nothing" "$size" "$(stat -c %s s.sdb)"

printf '{"records": [{"Name": "ok"}, {"Name": "snow \\u2603"}]}' >snow.json
out=$("$tessel" import s.sdb snow.json 2>&1 >/dev/null | head -1)
check "unmappable message" \
  "tessel import: snow.json, record 1, field \"Name\": the character U+2603 is not in Windows-1252" "$out"
check "unmappable appends nothing" "$size" "$(stat -c %s s.sdb)"

printf '{"records": [{"Colour": "red"}]}' >colour.json
out=$("$tessel" import s.sdb colour.json 2>&1 >/dev/null | head -1)
check "unknown field message" \
  "tessel import: colour.json, record 0, field \"Colour\": the store has no field of this name" "$out"

"$tessel" import new.sdb long.csv >/dev/null 2>&1
check "a failed import makes no store: status" 1 $?
[[ ! -e new.sdb ]]
check "a failed import makes no store" 0 $?

# --truncate and --replace-unmappable say how many texts they changed.
printf 'Name,Clipling\r\n%s,snow \xe2\x98\x83\r\nshort,plain\r\n' "$long" >fix.csv
out=$("$tessel" import s.sdb fix.csv --truncate --replace-unmappable)
check "fixes status" 0 $?
check "fixes report" 'imported 2 records into s.sdb (records 3 to 4)
--truncate cut 1 text
--replace-unmappable put "?" in 1 text' "$out"

# Text files: each whole is a body, named after the file.
printf 'ls -l\n' >list.sh
out=$("$tessel" import s.sdb list.sh --format text)
check "text import" "imported 1 record into s.sdb (records 5 to 5)" "$out"
check "text import record" $'text:"list"\ntext:"ls -l\\r\\n"' \
  "$(printf 'StartDb s.sdb\nMoveLast\nField Name\nField Clipling\n' | "$tessel")"

# The command line.
for args in "export" "export s.sdb --format text" "import s.sdb" "export s.sdb --bogus" \
  "import s.sdb notes" "export s.sdb --format markdown"; do
  # shellcheck disable=SC2086
  "$tessel" $args >/dev/null 2>&1
  check "usage: $args" 2 $?
done
out=$("$tessel" export missing.sdb 2>&1)
check "missing store status" 1 $?
check "missing store message" "tessel export: missing.sdb: there is no such store file" "$out"
[[ ! -e missing.sdb ]]
check "a missing store is not made" 0 $?
"$tessel" --help | grep -q '^       tessel import STORE INPUT'
check "--help names import" 0 $?

exit $fail
