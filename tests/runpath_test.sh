#!/bin/bash
# The library search paths written into the programs and shared libraries,
# built and installed.  An empty entry in an RPATH or RUNPATH, or a relative
# one, means a directory relative to wherever the program is started: a
# library dropped in the current folder would be loaded.  Every entry must be
# absolute or start at $ORIGIN.  The installed programs must search exactly
# INSTALL_RUNPATH (empty: none, the library's directory being one the system
# searches anyway).
# Usage: runpath_test.sh BUILD_DIR INSTALL_RUNPATH FILE...
set -uo pipefail
build="$1"
expected="$2"
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The search path of the ELF file $1 (RUNPATH, else RPATH), or nothing.
search_path() {
  readelf -d --wide "$1" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p' | head -1
}

check_file() {
  local file="$1" path entry
  path=$(search_path "$file")
  [[ -z "$path" ]] && return
  # A trailing colon is an empty entry too; keep it for the loop.
  IFS=: read -r -a entries <<<"$path:"
  if [[ "$path" == *: || "$path" == :* || "$path" == *::* ]]; then
    echo "FAIL $file: an empty entry in [$path]"
    failed=1
  fi
  for entry in "${entries[@]}"; do
    [[ -z "$entry" ]] && continue
    # shellcheck disable=SC2016  # $ORIGIN is the loader's, not the shell's
    if [[ "$entry" != /* && "$entry" != '$ORIGIN'* && "$entry" != '${ORIGIN}'* ]]; then
      echo "FAIL $file: the relative entry [$entry] in [$path]"
      failed=1
    fi
  done
}

# The build tree.
[[ $# -gt 0 ]] || { echo "FAIL: no built files given"; exit 1; }
for file in "$@"; do
  [[ -f "$file" ]] || { echo "FAIL: no file $file"; failed=1; continue; }
  check_file "$file"
done

# An installed copy, at the configured prefix under a scratch root.
if ! DESTDIR="$work/stage" cmake --install "$build" >"$work/install.log" 2>&1; then
  echo "FAIL: cmake --install"
  cat "$work/install.log"
  exit 1
fi
installed=0
while IFS= read -r -d '' file; do
  if [[ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" == '177ELF' ]]; then
    check_file "$file"
    installed=$((installed + 1))
  fi
done < <(find "$work/stage" -type f -print0)
[[ $installed -gt 0 ]] || { echo "FAIL: no program or library installed"; failed=1; }
tessel=$(find "$work/stage" -type f -name tessel | head -1)
actual=$(search_path "$tessel")
if [[ "$actual" != "$expected" ]]; then
  echo "FAIL installed tessel: search path [$actual], expected [$expected]"
  failed=1
fi
[[ $failed -eq 0 ]] && echo "checked $# built and $installed installed files"
exit $failed
