#!/bin/bash
# The tessel program itself: exit status, --help and help, and a prompt only on
# a terminal.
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

# Interactive: a prompt before every line, under a pseudo-terminal.
if command -v script >/dev/null; then
  out=$(printf 'DBOpen\n' | script -qec "$tessel" /dev/null | tr -d '\r')
  [[ "$out" == *"tessel> "* && "$out" == *"int16:0"* ]]
  check "prompt on a terminal" 0 $?
fi
exit $fail
