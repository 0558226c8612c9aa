#!/bin/sh
# The editor's arrows point down: only the main window's own folder and
# main.cpp may include window/; every other folder reaches the window
# through the small interfaces it is handed.  Lists each include that runs
# upward and fails on any.
set -eu
cd "$1"
upward=$(grep -rn '#include "window/' --include='*.cpp' --include='*.h' . |
  grep -v '^\./window/' | grep -v '^\./tests/' | grep -v '^\./main\.cpp:' || true)
if [ -n "$upward" ]; then
  echo "includes of window/ from below it:"
  echo "$upward"
  exit 1
fi
echo "no include runs upward"
