#!/bin/bash
# End to end: what a screen reader finds in the editor, read on the
# accessibility bus as one would, in a real X window under Xvfb with
# openbox, and the editor worked from the keyboard alone.
#   1. The main window: every control on screen has a name, and no name
#      holds an access-key mark (menu items too, shown or not); the name and
#      body boxes are named by the labels linked to them; each toolbar
#      button is there once, named by its caption.
#   2. A restart restores the toolbar's arrangement: each button still once.
#   3. The customize dialog's lists are named; after a button is removed,
#      added again and the arrangement reset there, each button once.
#   4. The search dialog opens with the focus in the named phrase box.
#   5. Ctrl+L: the Library filter and list are named; Tab moves from the
#      filter into the list, Enter there opens the record; what is typed
#      into it and saved with Alt+F, S is in the data file (checked with
#      tessel at the end).
# Usage: e2e_accessibility_test.sh BIN_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
# The accessibility bus runs on a session bus of the test's own.
if [[ -z ${CLIPCASE_E2E_SESSION_BUS:-} ]]; then
  CLIPCASE_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"
printf '%s\n' AddNew 'Field Name "alpha"' 'Field Clipling "first body"' \
  AddNew 'Field Name "beta"' 'Field Clipling "second body"' \
  AddNew 'Field Name "gamma"' 'Field Clipling "third body"' | write_data_file "$bin" "$work/app"
start_xvfb
start_window_manager
start_accessibility_bus

tab=$'\t'
toolbar_captions=("New record" "Save record" "Print" "Cut" "copy" "Paste"
  "Paste into VB code window" "Move first" "Move previous" "Move next" "Move last" "Find"
  "Find next" "Find previous" "Help" "Exit")

# Every object of the editor's windows: role, name and what else a screen
# reader knows (tests/accessible_texts.py --states).
tree() { "$root/tests/accessible_texts.py" --states clipcase; }

# Waits until the editor shows a line matching the pattern $1 (role, tab,
# name, tab, states); fails naming $2 otherwise.
editor_shows() {
  "$root/tests/accessible_texts.py" --states clipcase 15 "$1" >/dev/null ||
    fail "$2; the editor shows:
$(tree | grep -v '^filler' | head -80)"
}

# Fails ($1 says where) when a control on screen has no name, or any name
# holds an access-key mark.
every_control_named() {
  local t unnamed marked
  t=$(tree)
  unnamed=$(awk -F"$tab" '$1 ~ /^(push button|toggle button|check box|radio button|combo box|text|list|table|menu item|page tab)$/ && $3 ~ /showing/ && $2 == ""' <<<"$t")
  [[ -z $unnamed ]] || fail "$1: controls without a name: $unnamed"
  marked=$(awk -F"$tab" '$2 ~ /&/' <<<"$t")
  [[ -z $marked ]] || fail "$1: names with an access-key mark: $marked"
}

# Fails ($1 says where) unless each toolbar button is one object, shown or
# hidden, named by its caption.
toolbar_buttons_once() {
  local t n caption
  t=$(tree)
  for caption in "${toolbar_captions[@]}"; do
    n=$(grep -c "^push button${tab}${caption}${tab}" <<<"$t" || true)
    [[ $n == 1 ]] || fail "$1: \"$caption\" is $n push buttons on the accessibility bus"
  done
}

# --- 1. The main window ------------------------------------------------------
start_program
editor_shows "^push button${tab}Exit${tab}.*showing" "no toolbar button named Exit"
editor_shows "^text${tab}Name${tab}.*labelled-by=Name:" "the name box is not named by its label"
editor_shows "^text${tab}Code Clipling${tab}.*labelled-by=Code Clipling" \
  "the body box is not named by its label"
editor_shows "^menu item${tab}Copy all${tab}" "no menu item named Copy all"
every_control_named "the main window"
toolbar_buttons_once "the first start"
echo "PASS: the main window"

# --- 2. A restart restores the toolbar ---------------------------------------
exit_program
start_program
editor_shows "^push button${tab}Exit${tab}.*showing" "no toolbar button named Exit after a restart"
toolbar_buttons_once "after a restart"
echo "PASS: the restored toolbar"

# --- 3. The customize dialog -------------------------------------------------
xdotool windowactivate --sync "$win"
sleep 0.5  # pacing: the first keys wait for the newly shown window to take input
keys alt+f c
editor_shows "^list${tab}Available toolbar buttons${tab}.*focused" \
  "the customize dialog's available list is not named or has no focus"
editor_shows "^list${tab}Current toolbar buttons${tab}" "the current list is not named"
every_control_named "the customize dialog"
# The current list's third entry (Save record) out and back in, then Reset.
keys alt+t Down Down alt+r alt+v alt+a alt+e alt+c
wait_until_gone '^Customize Toolbar$'
toolbar_buttons_once "after customizing"
echo "PASS: the customize dialog"

# --- 4. The search dialog ----------------------------------------------------
keys ctrl+f
editor_shows "^text${tab}Search Phrase${tab}.*focused.*labelled-by=Search Phrase:" \
  "the search dialog's phrase box is not named or has no focus"
every_control_named "the search dialog"
keys Tab Tab space  # Search, then Cancel
wait_until_gone '^Search$'
echo "PASS: the search dialog"

# --- 5. The Library panel from the keyboard ----------------------------------
keys ctrl+l
editor_shows "^text${tab}Library filter${tab}.*focused" "the Library filter is not named or has no focus"
type_text "gamma"
keys Tab
editor_shows "^list${tab}Library records${tab}.*focused" "Tab did not reach the named Library list"
every_control_named "the Library panel"
keys Return ctrl+Home
type_text "typed here "
keys alt+f s
exit_program

actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
Record 2
Field Clipling
TSH
)
[[ "$actual" == 'text:"typed here third body"' ]] || fail "record 3 holds: $actual"
echo "PASS: the Library panel from the keyboard"
