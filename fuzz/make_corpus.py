#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus into fuzz/corpus/: small store files with
operation sequences, FieldValues of every kind, and the shell transcripts'
command lines.  Run it again after changing an input format.  Files named
regression-* are inputs the fuzzers once failed on, kept by hand."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def descriptor(name, ftype, length):
    return name.encode("latin-1").ljust(50, b" ") + struct.pack("<hh", ftype, length)


def store_image(fields, records=(), header=b"\0\0\0\0", n=None):
    image = header + struct.pack("<h", len(fields) if n is None else n)
    image += descriptor("DELETEDFLAG", 7, 1)
    for name, ftype, length in fields:
        image += descriptor(name, ftype, length)
    for record in records:
        image += record
    return image


def editor_record(name, body, flag=0):
    return bytes([flag]) + name.encode("latin-1").ljust(35, b" ") + body.encode("latin-1").ljust(3300, b" ")


EDITOR = [("Name", 0, 35), ("Clipling", 0, 3300)]
ALL_TYPES = [("T", 0, 3), ("I", 1, 2), ("L", 2, 4), ("S", 3, 4), ("D", 4, 8), ("C", 5, 8),
             ("DT", 6, 8), ("B", 7, 1), ("N8", 8, 0), ("N9", 9, 0)]

# Opcodes of store_fuzzer.cpp.
MOVE_FIRST, MOVE_LAST, MOVE_NEXT, MOVE_PREVIOUS, RECORD_LET = 0, 1, 2, 3, 4
FIELD_GET, FIELD_LET, ADD_NEW, DELETE, FIND_FIRST, FIND_NEXT, FIND_PREVIOUS = 7, 8, 9, 10, 11, 12, 13
RECORD_LENGTH, STOP, START, START_CREATE, ADD_FIELD, CREATE = 14, 17, 18, 19, 20, 21
TEXT = 1  # value kind


def text_value(s):
    data = s.encode("latin-1")
    return bytes([TEXT]) + struct.pack("<H", len(data)) + data


def store_input(image, ops):
    return struct.pack("<H", len(image)) + image + ops


BROWSE = bytes([MOVE_FIRST, FIELD_GET, 1, MOVE_NEXT, FIELD_GET, 2, MOVE_LAST, MOVE_PREVIOUS])
EDIT = bytes([ADD_NEW, FIELD_LET, 1]) + text_value("hello") + bytes([FIELD_GET, 1, DELETE, MOVE_FIRST])
FIND = (bytes([FIND_FIRST, 2, 9]) + text_value("world") + bytes([FIND_NEXT, FIND_PREVIOUS])
        + bytes([FIND_FIRST, 0, 0]) + text_value("DELETEDFLAG"))
SCHEMA = (bytes([STOP, START_CREATE, ADD_FIELD]) + text_value("X") + bytes([2]) + struct.pack("<h", 1)
          + bytes([0, 0, CREATE, 0, START, 0]))


def write(kind, name, data):
    directory = CORPUS / kind
    directory.mkdir(parents=True, exist_ok=True)
    (directory / name).write_bytes(data)


def main():
    two = store_image(EDITOR, [editor_record("alpha", "Hello World"), editor_record("Beta", "say hello", 1)])
    write("store", "editor-empty", store_input(store_image(EDITOR), BROWSE + EDIT))
    write("store", "editor-browse", store_input(two, BROWSE))
    write("store", "editor-find", store_input(two, FIND + EDIT))
    write("store", "editor-schema", store_input(two, SCHEMA + BROWSE))
    typed = store_image(ALL_TYPES, [bytes([0]) + b" " * 37])
    write("store", "all-types", store_input(typed, BROWSE + FIND + EDIT))
    write("store", "n-101", store_input(store_image(EDITOR, n=101), BROWSE))
    write("store", "n-negative", store_input(store_image(EDITOR, n=-1), BROWSE + EDIT))
    write("store", "negative-length", store_input(store_image([("Name", 0, -5)]), BROWSE + FIND))
    write("store", "short", store_input(b"\0\0", BROWSE + EDIT))
    # A text field of no bytes: reads of zero bytes (found by the fuzzer).
    empty_field = store_image([("E", 0, 0)], [b"\0"])
    write("store", "zero-length-field", store_input(empty_field, BROWSE + bytes([FIND_FIRST, 1, 9]) + text_value("x")))
    write("store", "record-length", store_input(two, bytes([RECORD_LENGTH]) + struct.pack("<i", -2**31) + BROWSE))

    kinds = [b"\x00", b"\x01\x05\x00 12.5", b"\x02\xff\x7f", b"\x03\x00\x00\x00\x80",
             b"\x04\x00\x00\xc0\x7f", b"\x05" + struct.pack("<d", 36526.5), b"\x06" + struct.pack("<q", -2**63),
             b"\x07" + struct.pack("<d", 2958465.99999), b"\x08\xff"]
    for i, k in enumerate(kinds):
        write("field_value", f"kind-{i}", k + b"\x0a\x00 1.5e+300  ")
    write("field_value", "dates", b"\x01\x13\x002000-01-01 12:00:00\x01\x0a\x00-1E-400   ")

    # Importers: the first byte is the format (0 JSON, 1 CSV, 2 Markdown, 3
    # text), +4 a schema of every field type, +8 --truncate, +16
    # --replace-unmappable; the rest is the file.
    write("convert", "json-editor", b"\x00" + b'{"fields": [{"name": "Name", "type": 0, "length": 35}], '
          b'"records": [{"deleted": false, "Name": "a", "Clipling": "b\\r\\nc"}, '
          b'{"deleted": true, "Name": "caf\\u00e9 \\u20ac"}]}')
    write("convert", "json-every-type", b"\x04" + b'{"records": [{"Name": "n", "Small": -5, "Count": 70000, '
          b'"Single": 0.1, "Real": "-Infinity", "Money": "12.3456", "When": "2000-01-01 12:00:00", '
          b'"Byte": 255, "Clipling": "x"}, {"When": 36526.123, "Single": "0x7FC01234", "deleted": true}]}')
    write("convert", "csv-editor", b'\x01Name,Clipling\r\nhello,"echo ""hi""\r\nexit"\r\nsecond,\r\n')
    write("convert", "csv-every-type",
          b"\x05Small,Single,Money,When,Byte,Name\r\n1,1.5,-3.25,2020-02-29,7,x\r\n,,,,,\r\n")
    write("convert", "csv-truncate-replace", b"\x19Name,Clipling\r\n" + b"x" * 40 + ",snow \u2603\r\n".encode())
    write("convert", "markdown", b"\x02# hello\n\n````\n```inner```\nline\n````\n")
    write("convert", "text", b"\x03echo hi\nexit\n")

    for transcript in sorted((HERE.parent / "tests" / "transcripts").glob("*.tsh")):
        lines = [l for l in transcript.read_text(encoding="latin-1").splitlines()
                 if l and not l.startswith(("  ", "#", "!"))]
        write("shell", transcript.stem, "\n".join(lines).encode("latin-1") + b"\n")


if __name__ == "__main__":
    main()
