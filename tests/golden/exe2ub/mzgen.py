"""Builds the MZ executables of the exe2ub cases, field by field.

A case's gen script finds this module one folder up and writes its input:

    import os, sys
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from mzgen import header, header_tail, image, write

The expected output of a case is worked out by hand in its README from the
bytes these make; a change here changes what those READMEs say.
"""
import struct


def header(last_page, pages, relocs, header_paras, min_extra, signature=b"MZ"):
    """The 28 header bytes the converter reads, 16-bit little-endian words."""
    words = [
        last_page,     # 2: bytes on the last page (0: a full page)
        pages,         # 4: 512-byte pages in the file, the header included
        relocs,        # 6: relocation entries
        header_paras,  # 8: header size in 16-byte paragraphs
        min_extra,     # 10: minimum extra paragraphs
        0xFFFF,        # 12: maximum extra paragraphs (ignored)
        0x0000,        # 14: initial SS (ignored)
        0x0100,        # 16: initial SP (ignored)
        0x0000,        # 18: checksum (ignored)
        0x0000,        # 20: initial IP (ignored)
        0x0000,        # 22: initial CS (ignored)
        0x001C,        # 24: relocation table offset (ignored)
        0x0000,        # 26: overlay number (ignored)
    ]
    return signature + struct.pack("<13H", *words)


def header_tail(size):
    """The header bytes behind the first 28: 'h', never part of an output."""
    return b"h" * size


def image(size):
    """A load image of numbered lines "0000\\n0001\\n...", cut to size, so a
    byte out of place shows in a readable diff."""
    text = "".join(f"{n:04d}\n" for n in range(size // 5 + 1))
    return text[:size].encode()


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)
