#!/bin/bash
# The editor's folders depend on each other only downwards.  The table
# names, for each folder, the folders and libraries its files may include
# (besides their own folder); any other include of a project header fails,
# as does a folder the table does not know.  Headers without a folder
# (generated ones) and system headers are not checked.
set -euo pipefail
cd "$1"

declare -A allowed=(
  [app]=""
  [platform]="app"
  [dialogs]="app tessel32"
  [datafile]="app dialogs tessel32"
  [help]="app dialogs"
  [highlight]="app"
  [printing]="app dialogs"
  [copyall]="app platform"
  [toolbar]="app dialogs"
  [transfer]="app dialogs tessel32 tessel_convert"
  [record]="app dialogs datafile highlight tessel32"
  [search]="app dialogs datafile record tessel32"
  [library]="app dialogs datafile record search tessel32"
  [commands]="app platform dialogs datafile help highlight printing copyall toolbar transfer record search library tessel32 tessel_convert"
  [window]="app platform dialogs datafile help highlight printing copyall toolbar transfer record search library commands tessel32"
)

failures=0
while IFS= read -r folder; do
  if [[ -z ${allowed[$folder]+known} ]]; then
    echo "$folder/ has no row in the layering table"
    failures=$((failures + 1))
  fi
done < <(find . -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | cut -d/ -f1 |
  grep -vx tests | sort -u)

# Lines "./folder/file:line:target" for every quoted include with a folder.
while IFS=: read -r file line target; do
  folder=${file#./}
  folder=${folder%%/*}
  [[ $folder == tests || -z ${allowed[$folder]+known} ]] && continue
  top=${target%%/*}
  [[ $top == "$folder" ]] && continue
  if [[ " ${allowed[$folder]} " != *" $top "* ]]; then
    echo "$file:$line: $folder/ may not include $target"
    failures=$((failures + 1))
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' . |
  sed 's/^\([^:]*\):\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2:\3/')

if ((failures)); then
  echo "$failures include(s) against the layering"
  exit 1
fi
echo "every include follows the layering"
