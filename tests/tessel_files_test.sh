#!/bin/bash
# What tessel import and tessel export do to the files they write, with real
# processes: two imports racing into a store that does not exist yet (one
# makes it, the other is refused or appends after it, no record lost); an
# import killed at a random moment leaves no store and no temporary file; a
# link to a store to be made stays a link; the store is never its own
# export's output or its own import's input; an export keeps the mode of the
# file it replaces.
set -u
tessel=$(realpath "$1")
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

# records N PREFIX LENGTH: a JSON document with the fields Name and Clipling
# (LENGTH bytes) and N records named PREFIX-1 ... PREFIX-N, bodies of some
# length so that a parse takes time.
records() {
  awk -v n="$1" -v p="$2" -v width="$3" 'BEGIN {
    printf "{\"fields\": [{\"name\": \"Name\", \"type\": 0, \"length\": 35},"
    printf " {\"name\": \"Clipling\", \"type\": 0, \"length\": %d}],\n\"records\": [", width
    body = sprintf("%0200d", 0)
    for (i = 1; i <= n; i++) printf "%s\n{\"Name\": \"%s-%d\", \"Clipling\": \"%s\"}", (i > 1 ? "," : ""), p, i, body
    print "]}"
  }'
}
# Two schemas, so that one import's header over the other's store shows.
records 20000 a 3300 >a.json
records 20000 b 3000 >b.json

# count STORE PREFIX: how many records of the store carry names PREFIX-*.
count() {
  "$tessel" export "$1" --format csv | grep -c "^$2-"
}

# Two imports into one store that does not exist yet, started together.
# Either one makes it and the other is refused with nothing imported, or
# the second comes after the first and appends; every record reported
# imported is in the store, once.
for round in 1 2 3 4 5; do
  rm -f s.sdb
  "$tessel" import s.sdb a.json >a.out 2>a.err &
  first=$!
  "$tessel" import s.sdb b.json >b.out 2>b.err &
  second=$!
  wait $first
  statusA=$?
  wait $second
  statusB=$?
  expectA=0 expectB=0
  [[ $statusA -eq 0 ]] && expectA=20000
  [[ $statusB -eq 0 ]] && expectB=20000
  check "round $round: one import at least succeeds" 1 $((statusA == 0 || statusB == 0))
  check "round $round: records of a" $expectA "$(count s.sdb a)"
  check "round $round: records of b" $expectB "$(count s.sdb b)"
  for side in a b; do
    if [[ -s $side.err ]]; then
      check "round $round: $side refused" \
        "tessel import: s.sdb: another program made a file of this name while the import ran; import again to add the records to it
tessel import: nothing was imported" "$(cat $side.err)"
    fi
  done
  check "round $round: no temporary left" "s.sdb" "$(ls -A | grep sdb)"
done

# An import into a new store killed at a random moment: afterwards the
# store is there whole (all 20 000 records) or not at all.
for round in $(seq 1 10); do
  rm -f k.sdb
  "$tessel" import k.sdb a.json >/dev/null 2>&1 &
  victim=$!
  sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 $victim 2>/dev/null
  wait $victim 2>/dev/null
  if [[ -e k.sdb ]]; then
    check "killed round $round: a store there is whole" 20000 "$(count k.sdb a)"
  fi
  check "killed round $round: nothing else left" "" \
    "$(ls -A | grep -Ev '^([ab]\.(json|out|err)|[sk]\.sdb)$')"
done

# A store named through a link to nothing is made where the link leads; a
# failed import leaves the link and makes nothing.
mkdir real
ln -s real/linked.sdb link.sdb
printf '{"records": [{"Name": "%s"}]}' "$(printf 'x%.0s' {1..36})" >long.json
"$tessel" import link.sdb long.json >/dev/null 2>&1
check "failed import through a link: status" 1 $?
check "failed import through a link: link kept, nothing made" "link.sdb|" \
  "$(find . -maxdepth 1 -name link.sdb -type l -printf '%f')|$(ls -A real)"
out=$("$tessel" import link.sdb a.json)
check "import through a link" "imported 20000 records into link.sdb (records 0 to 19999)" "$out"
check "import through a link: still a link" "link.sdb" "$(find . -maxdepth 1 -name link.sdb -type l -printf '%f')"
check "import through a link: the store behind it" "linked.sdb" "$(ls -A real)"

# The store as its own output or input, by its name or through a link.
before=$(cksum <s.sdb)
ln -s s.sdb alias.json
for output in s.sdb alias.json; do
  out=$("$tessel" export s.sdb --output $output 2>&1)
  check "export into itself as $output: status" 1 $?
  check "export into itself as $output: message" \
    "tessel export: $output: this is the store being exported; give another output file" "$out"
done
out=$("$tessel" import s.sdb alias.json 2>&1)
check "import of itself: status" 1 $?
check "import of itself: message" "tessel import: alias.json: this is the store being imported into; it cannot be read as an input of its own import
tessel import: nothing was imported" "$out"
check "the store is left as it was" "$before" "$(cksum <s.sdb)"
check "the link is left as it was" "s.sdb" "$(readlink alias.json)"

# An export over a private file keeps it private.
printf 'old' >private.json
chmod 600 private.json
"$tessel" export s.sdb --output private.json 2>/dev/null
check "export over a private file: status" 0 $?
check "export over a private file: mode" 600 "$(stat -c %a private.json)"

exit $fail
