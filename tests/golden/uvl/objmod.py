"""Object modules for the loader's golden cases, byte by byte.

Every number is little-endian.

C module:  'C', image size S (4 bytes), S image bytes, then records:
  ext  'E' (or 'N'), name (32 bytes), count n (4), n offsets (4 each)
  pub  'P', name (32), value v (4), count n (4), n offsets (4 each)
  fix  'S', value v (4), count n (4), n offsets (4 each)
T module:  'T', form '1' or '2', size S (4, header included), name table
  offset X (4, from the module's first byte), then the S - 10 body bytes.
  Form 1 entries: name (32), value (2), 2 unused bytes; a zero name ends.
  Form 2 entries: name offset (2), value (2), 2 unused; an empty name ends.

A gen script finds this file from its own path:

    import os, sys
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from objmod import *

The expected executable of a case is worked out by hand in its README from
the bytes these make; a change here changes what those READMEs say.
"""
import os
import struct

T_HEADER = 10


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def name32(name):
    b = name.encode("latin-1")
    assert len(b) < 32, name
    return b + bytes(32 - len(b))


def words(*values):
    """Image bytes made of 32-bit words (the addends of patched places)."""
    return b"".join(u32(v) for v in values)


def c_module(image, *records):
    return b"C" + u32(len(image)) + bytes(image) + b"".join(records)


def ext(name, *offsets, tag=b"E"):
    return tag + name32(name) + u32(len(offsets)) + b"".join(u32(o) for o in offsets)


def pub(name, value, *offsets):
    return b"P" + name32(name) + u32(value) + u32(len(offsets)) + b"".join(u32(o) for o in offsets)


def fix(value, *offsets):
    return b"S" + u32(value) + u32(len(offsets)) + b"".join(u32(o) for o in offsets)


def t_header(form, size, table):
    return b"T" + form + u32(size) + u32(table)


def t_named(code, entries):
    """Form 1: code at offset 10, then the table: (name, value) entries and
    a closing entry of 36 zero bytes."""
    table = b"".join(name32(n) + u16(v) + bytes(2) for n, v in entries) + bytes(36)
    body = bytes(code) + table
    return t_header(b"1", T_HEADER + len(body), T_HEADER + len(code)) + body


def t_offsets(code, entries):
    """Form 2: code at offset 10, the table, then the names it points at;
    the closing entry points at an empty name behind the others."""
    x = T_HEADER + len(code)
    names_at = x + 6 * (len(entries) + 1)
    table, names = b"", b""
    for n, v in entries:
        table += u16(names_at + len(names)) + u16(v) + bytes(2)
        names += n.encode("latin-1") + b"\0"
    table += u16(names_at + len(names)) + u16(0) + bytes(2)
    names += b"\0"
    body = bytes(code) + table + names
    return t_header(b"2", T_HEADER + len(body), x) + body


def write(path, data):
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
