#!/bin/bash
# The tessel program itself: exit status, --help and help, --version, a
# prompt only on a terminal, and a write past the file size limit.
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

out=$(printf 'StartCreate\nAddField Name 0 35\nCreateDb s.sdb\nStartDb s.sdb\nRecordLength\n' | "$tessel")
check "clean run status" 0 $?
check "clean run output" $'int16:-1\nint32:36' "$out"

out=$(printf 'MoveFirst\nDBOpen\n' | "$tessel")
check "store error status" 1 $?
check "store error output" $'error 52 tessel32r: Bad file name or number\nint16:0' "$out"

out=$(printf 'Frobnicate\nMoveFirst\n' | "$tessel")
check "no command status" 2 $?
check "no command output" $'not a command: Frobnicate (try --help)\nerror 52 tessel32r: Bad file name or number' "$out"

out=$(printf 'DBOpen\n.quit\nDBOpen\n' | "$tessel")
check ".quit" "int16:0" "$out"

"$tessel" --help | grep -q '^usage: tessel'
check "--help" 0 $?

# "help" in the shell lists the same members as --help.
out=$(printf 'help\n' | "$tessel")
check "help status" 0 $?
check "help lists the members" "$("$tessel" --help)" "$out"
grep -q '^  FindFirst FIELD OPERATOR VALUE$' <<<"$out"
check "help names a member" 0 $?

out=$("$tessel" --version)
check "--version" 0 $?
[[ "$out" =~ ^tessel\ \(clipcase\)\ [0-9]+\.[0-9]+ ]]
check "--version names the version" 0 $?
check "-v" "$out" "$("$tessel" -v)"

# A file size limit exactly at a record boundary: the append fails with 61
# and the file stays whole, because the program ignores SIGXFSZ instead of
# dying of it ("File size limit exceeded", status 153).
printf 'StartCreate\nAddField Name 0 35\nAddField Clipling 0 3300\nCreateDb f.sdb\nStartDb f.sdb\nAddNew\nField Name "one"\n' |
  "$tessel" >/dev/null
size=$(stat -c %s f.sdb)
check "one record" 3504 "$size"
out=$(printf 'StartDb f.sdb\nAddNew\nRecordCount\nMoveLast\nField Name\n' |
  prlimit --fsize="$size" "$tessel" 2>&1)
check "append past the size limit: status" 1 $?
check "append past the size limit: output" $'error 61 tessel32r: Disk full\nint32:1\ntext:"one"' "$out"
check "append past the size limit: file" "$size" "$(stat -c %s f.sdb)"

# Interactive: a prompt before every line, under a pseudo-terminal.
if command -v script >/dev/null; then
  out=$(printf 'DBOpen\n' | script -qec "$tessel" /dev/null | tr -d '\r')
  [[ "$out" == *"tessel> "* && "$out" == *"int16:0"* ]]
  check "prompt on a terminal" 0 $?
fi
exit $fail
