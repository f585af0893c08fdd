"""Helpers for the uvm-map-* and uvlist-* cases' gen scripts: an image
made byte by byte and a map beside it.

The image: the start sequence, then main at 134: ent 0 (134-136), ldcA 0
(137-141), indI 4 (142-144: it follows the null address), retI (145).
The good map's module covers 134 to 145 (12 bytes), and its line 3 starts
at 137 (module offset 3).  A map's file line holds the image file's size
and 32-bit FNV-1a checksum."""
import struct

GOOD_RECORDS = "module 134 12 prog.o\nsource prog.u\nfunction 0 p main\ncode 0\nline 3 3\n"


def image_file():
    image = bytearray(134)
    image[128] = 0x11
    image[129:133] = struct.pack("<I", 134)
    image[133] = 0x58
    image += bytes([0x14, 0, 0, 0x03, 0, 0, 0, 0, 0x24, 4, 0, 0x16])
    return b"C1" + bytes(image)


def fnv(data):
    h = 2166136261
    for c in data:
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    return h


def write(records=GOOD_RECORDS, file_line=None, raw=None, with_map=True):
    """prog.ux, and prog.ux.map: the raw bytes given, or the head, the file
    line (the image's own unless given) and the records."""
    data = image_file()
    with open("prog.ux", "wb") as f:
        f.write(data)
    if not with_map:
        return
    if raw is None:
        line = file_line if file_line is not None else "file %d %d" % (len(data), fnv(data))
        raw = ("uvo image map 1\n%s\n%s" % (line, records)).encode()
    with open("prog.ux.map", "wb") as f:
        f.write(raw)
