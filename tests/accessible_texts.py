#!/usr/bin/python3
"""Prints what a running program shows, as the accessibility bus sees it.

Usage: accessible_texts.py [--states] PROGRAM [SECONDS PATTERN]

Each object of PROGRAM's windows (found by its accessible application name)
gives one line: its role, a tab, and its name (a label's or a list item's
text, a status bar's message).  With --states, a tab and what a screen
reader knows besides follow: the words "showing" (on screen), "focusable"
and "focused", and "labelled-by=" with the name of each label linked to
the object, separated by blanks.  With SECONDS and PATTERN (a Python
regular expression), waits up to SECONDS for a line PATTERN finds, prints
only that line, and exits 1 when none came.  The end-to-end tests read the
status bar, dialogs and controls through it, as a screen reader would.
"""
import re
import sys
import time

import pyatspi

MAX_DEPTH = 40


STATES = (
    (pyatspi.STATE_SHOWING, "showing"),
    (pyatspi.STATE_FOCUSABLE, "focusable"),
    (pyatspi.STATE_FOCUSED, "focused"),
)


def states_of(node):
    state = node.getState()
    words = [word for (s, word) in STATES if state.contains(s)]
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                words.append("labelled-by=" + relation.getTarget(i).name)
    return " ".join(words)


def lines_of(program, with_states=False):
    lines = []

    def walk(node, depth):
        if node is None or depth > MAX_DEPTH:
            return
        try:
            line = "%s\t%s" % (node.getRoleName(), node.name.replace("\n", " "))
            if with_states:
                line += "\t" + states_of(node)
            lines.append(line)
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
    with_states = len(argv) > 1 and argv[1] == "--states"
    if with_states:
        argv = argv[:1] + argv[2:]
    if len(argv) not in (2, 4):
        sys.stderr.write(__doc__)
        return 2
    program = argv[1]
    if len(argv) == 2:
        print("\n".join(lines_of(program, with_states)))
        return 0
    deadline = time.monotonic() + float(argv[2])
    pattern = re.compile(argv[3])
    while True:
        for line in lines_of(program, with_states):
            if pattern.search(line):
                print(line)
                return 0
        if time.monotonic() > deadline:
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
