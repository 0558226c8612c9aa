#!/usr/bin/python3
"""Times Copy all into a running program, from the key press to the code's
arrival there, as the accessibility bus reports the target's text changes.

Usage: copyall_arrival.py EDITOR_WINDOW TARGET_WINDOW TARGET_PROGRAM LENGTH ROUNDS [KEYS...]

Each round empties the target's text box and saves it (Ctrl+A, Delete,
Ctrl+S in its window, so its title loses the mark of a changed file),
activates the editor's window, presses KEYS but the last (a menu's), notes
the time, presses the last key (by default Ctrl+Shift+V: Copy all) with
xdotool, and waits until the target's text has grown by LENGTH characters
and the line break after them.  Prints one time a round in milliseconds,
then their median, least and greatest.
"""
import statistics
import subprocess
import sys
import threading
import time

import pyatspi


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class Arrival:
    """Counts the characters the target program inserts."""

    def __init__(self, program):
        self.program = program
        self.inserted = 0
        self.changed = threading.Condition()

    def on_insert(self, event):
        try:
            if event.host_application.name != self.program:
                return
        except Exception:  # an object gone meanwhile
            return
        with self.changed:
            self.inserted += event.detail2
            self.changed.notify_all()

    def wait_for(self, count, seconds):
        with self.changed:
            return self.changed.wait_for(lambda: self.inserted >= count, seconds)


def round_trip(editor, target, arrival, length, keys):
    xdotool("windowactivate", "--sync", target)
    time.sleep(0.3)
    xdotool("key", "--delay", "80", "ctrl+a", "Delete", "ctrl+s")
    time.sleep(0.5)
    xdotool("windowactivate", "--sync", editor)
    time.sleep(0.5)
    if len(keys) > 1:
        xdotool("key", "--delay", "150", *keys[:-1])
        time.sleep(0.3)
    with arrival.changed:
        arrival.inserted = 0
    start = time.monotonic()
    xdotool("key", keys[-1])
    if not arrival.wait_for(length + 1, 10):
        raise SystemExit("the code did not arrive (%d characters)" % arrival.inserted)
    elapsed = time.monotonic() - start
    time.sleep(0.5)  # Copy all's own waits are over
    return elapsed * 1000


def main(argv):
    if len(argv) < 6:
        sys.stderr.write(__doc__)
        return 2
    editor, target, program = argv[1], argv[2], argv[3]
    length, rounds = int(argv[4]), int(argv[5])
    keys = argv[6:] or ["ctrl+shift+v"]
    arrival = Arrival(program)
    pyatspi.Registry.registerEventListener(arrival.on_insert, "object:text-changed:insert")
    loop = threading.Thread(target=pyatspi.Registry.start, daemon=True)
    loop.start()
    time.sleep(1)
    times = []
    try:
        for _ in range(rounds):
            times.append(round_trip(editor, target, arrival, length, keys))
            print("%.0f ms" % times[-1], flush=True)
    finally:
        pyatspi.Registry.stop()
    print("median %.0f ms, least %.0f ms, greatest %.0f ms over %d rounds"
          % (statistics.median(times), min(times), max(times), len(times)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
