#!/usr/bin/python3
"""A keyboard for the end-to-end tests under mutter started headless.

mutter offers programs no virtual keyboard; its remote desktop service on
the session bus takes key presses instead, for a session that lives as long
as the D-Bus connection that made it.  This program makes one, prints
"ready", then types each line of standard input, a list of X key symbol
names joined by "+" per chord and chords separated by blanks ("a b
ctrl+shift+v"), and prints "ok" (or "failed") after each.
"""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SYMBOLS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}


def keysym(name):
    name = SYMBOLS.get(name, name)
    value = keysym_value(name)
    if value == 0:
        raise ValueError("no key symbol named " + name)
    return value


def keysym_value(name):
    # Latin letters and digits are their own key symbols; the few named
    # keys the tests use are listed.
    named = {"Control_L": 0xFFE3, "Shift_L": 0xFFE1, "Alt_L": 0xFFE9, "Return": 0xFF0D,
             "Tab": 0xFF09, "Insert": 0xFF63, "Escape": 0xFF1B, "BackSpace": 0xFF08}
    if name in named:
        return named[name]
    if len(name) == 1 and name.isalnum() and name.isascii():
        return ord(name)
    return 0


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, interface, method, args=None):
        return bus.call_sync(SERVICE, path, interface, method, args, None,
                             Gio.DBusCallFlags.NONE, 5000, None)

    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession").unpack()[0]
    call(session, SERVICE + ".Session", "Start")

    def press(symbol, down):
        call(session, SERVICE + ".Session", "NotifyKeyboardKeysym",
             GLib.Variant("(ub)", (symbol, down)))

    # The seat gains its keyboard with the session, and the first key of a
    # keyboard just made may be lost: a Shift, which types nothing, goes
    # first.
    press(keysym("Shift_L"), True)
    press(keysym("Shift_L"), False)
    print("ready", flush=True)

    for line in sys.stdin:
        try:
            for chord in line.split():
                symbols = [keysym(name) for name in chord.split("+")]
                for symbol in symbols:
                    press(symbol, True)
                for symbol in reversed(symbols):
                    press(symbol, False)
            print("ok", flush=True)
        except (ValueError, GLib.Error) as error:
            print("failed", flush=True)
            print(error, file=sys.stderr)
    call(session, SERVICE + ".Session", "Stop")


if __name__ == "__main__":
    main()
