#!/usr/bin/env python3
"""Writes the expected executables (the out/ files) of the loader's golden
cases.  Each value below is worked out by hand from the module the case's
gen script makes; nothing here runs the loader.  Run it again after
changing a case: python3 tests/golden/uvl/make_expected.py

An executable is "C1" and the image.  The image starts with eight zero
4-byte slots (stdin ... _osversion), 96 zero bytes, 0x11 at 128, main's
value at 129 to 132 and 0x58 at 133; the modules follow from 134.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def le32(v):
    return struct.pack("<I", v)


def exe(main, modules):
    start = bytes(128) + b"\x11" + le32(main) + b"\x58"
    return b"C1" + start + modules


def put(case, name, data):
    path = os.path.join(HERE, case, "out", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# obj: six bytes at 134, main = 134 + 2 = 136; the file is 2 + 134 + 6 bytes.
put("one-module", "obj.ux", exe(136, bytes([0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5])))

# a.o fills 134..140; the T module starts at 144 (141 rounded up to 16) and
# is 10 + 4 + 2 * 36 = 86 bytes long: its header (144..153) stays zero, code
# at 154, the entry for main at 158, the closing entry at 194; the image
# ends at 230.  main = 144 * 65536 + 10 = 0x0090000A.
put("c-then-t", "a.ux", exe(0x0090000A,
    bytes([1, 2, 3, 4, 5, 6, 7]) + bytes(3)
    + bytes(10) + bytes([0xB0, 0xB1, 0xB2, 0xB3])
    + b"main" + bytes(28) + b"\x0a\x00" + bytes(2)
    + bytes(36)))

# m.o at 134..145 (main = 134).  The T module starts at 160 (146 rounded up):
# code at 170, table at 172 (entries of 6 bytes: low, high, end), names at
# 190 ("low"), 194 ("high"), 199 (empty); 40 bytes, the image ends at 200.
#   low  = 160 * 65536 + 0x0020          = 0x00A00020
#   high = 160 * 65536 - 0x8000 (signed) = 0x009F8000  (high half 159)
# m.o's words: 0 + low, 0 + high, 1 + high.
put("t-values", "m.ux", exe(134,
    le32(0x00A00020) + le32(0x009F8000) + le32(0x009F8001)
    + bytes(14)
    + bytes(10) + b"\xc0\xc1"
    + bytes([190 - 160, 0, 0x20, 0x00, 0, 0])
    + bytes([194 - 160, 0, 0x00, 0x80, 0, 0])
    + bytes([199 - 160, 0, 0, 0, 0, 0])
    + b"low\0high\0\0"))

# a.o at 134 (8 bytes), b.o at 142 (4), c.o at 146 (8); x = 142 + 1 = 143,
# main = 142.  a.o and c.o: 16 + 143 = 159 and 0 + 143 = 143.  b.o's word:
# x (143) from its definition record plus 142 + 3 = 145 from its fixup, 288.
put("ref-before-after", "a.ux", exe(142,
    le32(159) + le32(143) + le32(288) + le32(159) + le32(143)))

# 65146 module bytes from 134 to 65279; the file is 65282 bytes.
put("image-full", "full.ux", exe(134, b"\x01" + bytes(65144) + b"\x5a"))

# The one-byte module of these cases: 0x42 at 134, main = 134.
for case, name in (("default-name-sub", "sub/a.ux"), ("o-separate", "prog.x"),
                   ("o-attached", "prog.x"), ("o-twice", "prog.x"),
                   ("long-response", "short.ux"),
                   ("long-default", "d" * 120 + "/" + "m" * 120 + ".ux")):
    put(case, name, exe(134, b"\x42"))

# a.o (2 bytes) at 134, b.o at 136 with main, c.o at 137.
put("response-two-lines", "a.ux", exe(136, b"\x01\x02\x03\x04"))

# Each of the 5000 names is 134 + 0 and is added once to the word at 134:
# 5000 * 134 = 670000 = 0x000A3930.
put("reuse-many", "a.ux", exe(134, le32(670000)))

# Nothing is patched: the module's zero word at 134.
put("most-labels", "a.ux", exe(134, bytes(4)))

# a.o at 134..145: word 134 = 8 + 134 + 4 (stdout) = 146, word 138 = main =
# 134, word 142 = 5 + t.  The T module goes to 160 (146 rounded up): its
# header 160..169 stays zero, code at 170, the entry for t at 172 and the
# closing entry at 208; the image ends at 244.  t = 160 * 65536 + 2.
put("high-halves", "a.ux", exe(134,
    le32(146) + le32(134) + le32(5 + 0x00A00002)
    + bytes(14)
    + bytes(10) + b"\xd0\xd1"
    + b"t" + bytes(31) + b"\x02\x00" + bytes(2)
    + bytes(36)))
