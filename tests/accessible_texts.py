#!/usr/bin/python3
"""Prints what a running program shows, as the accessibility bus sees it.

Usage: accessible_texts.py PROGRAM [SECONDS PATTERN]

Each object of PROGRAM's windows (found by its accessible application name)
gives one line: its role, a tab, and its name (a label's or a list item's
text, a status bar's message).  With SECONDS and PATTERN (a Python regular
expression), waits up to SECONDS for a line PATTERN finds, prints only that
line, and exits 1 when none came.  The end-to-end tests read the status bar
and dialogs through it, as a screen reader would.
"""
import re
import sys
import time

import pyatspi

MAX_DEPTH = 40


def lines_of(program):
    lines = []

    def walk(node, depth):
        if node is None or depth > MAX_DEPTH:
            return
        try:
            lines.append("%s\t%s" % (node.getRoleName(), node.name.replace("\n", " ")))
            children = list(node)
        except Exception:  # an object gone meanwhile
            return
        for child in children:
            walk(child, depth + 1)

    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.name == program:
                walk(app, 0)
        except Exception:
            continue
    return lines


def main(argv):
    if len(argv) not in (2, 4):
        sys.stderr.write(__doc__)
        return 2
    program = argv[1]
    if len(argv) == 2:
        print("\n".join(lines_of(program)))
        return 0
    deadline = time.monotonic() + float(argv[2])
    pattern = re.compile(argv[3])
    while True:
        for line in lines_of(program):
            if pattern.search(line):
                print(line)
                return 0
        if time.monotonic() > deadline:
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
