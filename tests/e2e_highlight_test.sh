#!/bin/bash
# End to end: the body box in colour, in a real X window under Xvfb, on a
# light palette (the built-in one) and a dark one (a KDE colour scheme, as a
# KDE session gives Qt).  A record named "colour.c" holds a line of C
# keywords and a line of plain names; a screenshot of the window (xwd) must
# show the keywords in a colour (saturated ink) and the names without one.
# Colouring changes nothing stored: the record is the same afterwards.
# Usage: e2e_highlight_test.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh" "$1"
stage_program "$bin" "$work/app"

write_data_file "$bin" "$work/app" <<'TSH'
AddNew
Field Name "colour.c"
Field Clipling "return return return return return\r\nxxxxxx yyyyyy zzzzzz qqqqqq wwwwww"
TSH

start_xvfb

# The ink of the first two text lines of the body box, from a screenshot of
# window $1: "saturated-pixels-line1 saturated-pixels-line2 ink-pixels-line2
# light|dark" (the body's background).
body_ink() {
  xwd -id "$1" -silent >"$work/shot.xwd"
  python3 - "$work/shot.xwd" <<'PY'
import struct, sys
from collections import Counter
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header_size, width, height = h[0], h[4], h[5]
bits, bytes_per_line, ncolors = h[11], h[12], h[19]
if bits != 32:
    sys.exit("unexpected depth %d" % bits)
little = h[7] == 0  # byte_order LSBFirst
pixels = data[header_size + 12 * ncolors:]
def rgb(x, y):
    p = pixels[y * bytes_per_line + 4 * x: y * bytes_per_line + 4 * x + 4]
    b, g, r = (p[0], p[1], p[2]) if little else (p[3], p[2], p[1])
    return r, g, b
def mode(y):
    return Counter(rgb(x, y) for x in range(4, width - 24, 3)).most_common(1)[0][0]
# The body's background fills the lower half; the body's rows are those it
# fills below the name box (100 px down, past the menu bar and the toolbar).
background = mode(height * 3 // 4)
body = [y for y in range(100, height) if mode(y) == background]
if not body:
    sys.exit("no body box in the screenshot")
top, bottom = body[0] + 2, body[-1] - 2
def ink(c):
    return sum(abs(a - b) for a, b in zip(c, background)) > 120
rows = [y for y in range(top, bottom) if any(ink(rgb(x, y)) for x in range(4, width - 24, 2))]
lines, start = [], None
for y in range(top, bottom + 1):
    if y in rows and start is None:
        start = y
    if y not in rows and start is not None:
        lines.append((start, y))
        start = None
if len(lines) < 2:
    sys.exit("fewer than two lines of text in the body")
def counts(line):
    saturated = inked = 0
    for y in range(*line):
        for x in range(4, width - 24):
            c = rgb(x, y)
            if ink(c):
                inked += 1
                if max(c) - min(c) > 80:
                    saturated += 1
    return saturated, inked
s1, _ = counts(lines[0])
s2, i2 = counts(lines[1])
print(s1, s2, i2, "dark" if sum(background) < 3 * 128 else "light")
PY
}

# One start on the palette the environment gives; $1 names it.
check_colours() {
  start_program
  sleep 1  # pacing: the first record is drawn once the window is shown
  local s1 s2 i2 palette
  read -r s1 s2 i2 palette <<<"$(body_ink "$win")" || fail "$1: no screenshot of the body"
  [[ $palette == "$1" ]] || fail "$1: the body's background is $palette"
  ((s1 > 30)) || fail "$1: the keywords are not drawn in colour ($s1 coloured pixels)"
  ((i2 > 30)) || fail "$1: the plain names are not drawn ($i2 pixels)"
  ((s2 * 10 < i2)) || fail "$1: the plain names are drawn in colour ($s2 of $i2 pixels)"
  exit_program
}

check_colours light

# A dark colour scheme, read by Qt's KDE theme.
cat >"$XDG_CONFIG_HOME/kdeglobals" <<'INI'
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:View]
BackgroundNormal=30,30,30
BackgroundAlternate=40,40,40
ForegroundNormal=221,221,221
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
INI
XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true check_colours dark

actual=$(cd "$work/app" && "$bin/tessel" <<'TSH'
StartDb cliplings.sdb
Field Name
Field Clipling
TSH
)
expected='text:"colour.c"
text:"return return return return return\r\nxxxxxx yyyyyy zzzzzz qqqqqq wwwwww"'
[[ "$actual" == "$expected" ]] || fail "the record changed: $actual"
echo "PASS"
