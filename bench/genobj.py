#!/usr/bin/env python3
"""Writes inputs for timing the loader and the image converter.

    genobj.py modules DIR     many C modules and a response file DIR/all.rsp
    genobj.py exe FILE        an MZ executable with the largest image exe2ub takes

The modules fill the loader's tables: together their images take nearly the
whole 65280-byte image, they define as many names as the symbol table holds,
and each refers to names of modules before it (resolved at once) and after it
(waiting in the reference table until their module comes).  Module 0 defines
main.  Every module links cleanly: each reference names a defined symbol.
"""

import os
import struct
import sys

IMAGE_LIMIT = 65280  # bytes of the loader's image
MODULES_START = 134  # where the loader places the first module
SYMBOL_LIMIT = 6656  # entries of the loader's symbol table (the last one refused)
PREDEFINED = 8  # names the loader defines itself
REFERENCE_LIMIT = 4096  # entries of the loader's reference table (the last one refused)
NAME_FIELD = 32  # bytes of a name field
MODULE_COUNT = 400
MODULE_SIZE = (IMAGE_LIMIT - MODULES_START) // MODULE_COUNT
PUBLICS_EACH = (SYMBOL_LIMIT - 1 - PREDEFINED) // MODULE_COUNT
BACK_REFS = 6  # references to names of earlier modules, per module
AHEAD_REFS = 6  # references to names of later modules, per module
AHEAD_DISTANCE = 5  # how many modules ahead a forward reference looks
PLACES_EACH = 3  # patched places per record
WORD = 4

# The waiting references at any time: the forward ones of the last few modules.
assert AHEAD_REFS * AHEAD_DISTANCE < REFERENCE_LIMIT
assert MODULE_COUNT * PUBLICS_EACH + PREDEFINED < SYMBOL_LIMIT


def name_field(name):
    data = name.encode("ascii")
    assert len(data) < NAME_FIELD
    return data + b"\0" * (NAME_FIELD - len(data))


def public_name(module, k):
    return "main" if (module, k) == (0, 0) else "m%d_sym%d" % (module, k)


def places(seed):
    """PLACES_EACH word offsets inside a module, spread by the seed."""
    slots = MODULE_SIZE // WORD
    return [((seed * 7 + i * 13) % slots) * WORD for i in range(PLACES_EACH)]


def records(tag, name, value, offsets):
    out = bytes([tag])
    if name is not None:
        out += name_field(name)
    if value is not None:
        out += struct.pack("<I", value)
    out += struct.pack("<I", len(offsets))
    return out + b"".join(struct.pack("<I", o) for o in offsets)


def module(m):
    image = bytes((m * 31 + i) & 0xFF for i in range(MODULE_SIZE))
    # Addends start at 0, as an assembler writes them.
    image = bytearray(image)
    for seed in range(PUBLICS_EACH + BACK_REFS + AHEAD_REFS + 1):
        for o in places(m + seed):
            image[o:o + WORD] = b"\0" * WORD
    out = bytearray(b"C" + struct.pack("<I", MODULE_SIZE) + image)
    for k in range(PUBLICS_EACH):
        out += records(ord("P"), public_name(m, k), (k * WORD) % MODULE_SIZE, places(m + k))
    seed = PUBLICS_EACH
    for r in range(BACK_REFS):
        if m > 0:
            target = (m * 17 + r * 101) % m
            out += records(ord("E"), public_name(target, (m + r) % PUBLICS_EACH), None, places(m + seed + r))
    seed += BACK_REFS
    for r in range(AHEAD_REFS):
        target = m + 1 + r % AHEAD_DISTANCE
        if target < MODULE_COUNT:
            out += records(ord("N"), public_name(target, (m * 3 + r) % PUBLICS_EACH), None, places(m + seed + r))
    out += records(ord("S"), None, MODULE_SIZE // 2, places(m + seed + AHEAD_REFS))
    return bytes(out)


def write_modules(folder):
    os.makedirs(folder, exist_ok=True)
    names = []
    for m in range(MODULE_COUNT):
        name = os.path.join(folder, "m%d.o" % m)
        with open(name, "wb") as f:
            f.write(module(m))
        names.append(name)
    with open(os.path.join(folder, "all.rsp"), "w", newline="\n") as f:
        for i in range(0, len(names), 8):
            f.write(" ".join(names[i:i + 8]) + "\n")


# The converter computes sizes in 16 bits: image and extra memory stay below 64K.
EXE_HEADER_PARAGRAPHS = 2
EXE_PAGES = 127
EXE_LAST_PAGE = 500
EXE_EXTRA_PARAGRAPHS = 32


def write_exe(name):
    header_size = EXE_HEADER_PARAGRAPHS * 16
    image_size = (EXE_PAGES - 1) * 512 + EXE_LAST_PAGE - header_size
    assert image_size + EXE_EXTRA_PARAGRAPHS * 16 < 65536
    header = struct.pack("<2sHHHHH", b"MZ", EXE_LAST_PAGE, EXE_PAGES, 0, EXE_HEADER_PARAGRAPHS,
                         EXE_EXTRA_PARAGRAPHS)
    header += b"\0" * (header_size - len(header))
    image = bytes((i * 7 + 3) & 0xFF for i in range(image_size))
    with open(name, "wb") as f:
        f.write(header + image)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("modules", "exe"):
        sys.exit("usage: genobj.py modules DIR | exe FILE")
    if sys.argv[1] == "modules":
        write_modules(sys.argv[2])
    else:
        write_exe(sys.argv[2])


if __name__ == "__main__":
    main()
