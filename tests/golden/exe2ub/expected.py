"""Writes the expected outputs of the exe2ub cases that convert, worked out
by hand: the load image, its bytes 2 and 3 replaced by the length M
(little-endian), then the extra memory as zeros.

Run it from this folder after changing mzgen.image; the outputs are
committed, so the tests never run it.
"""
import os
import sys

sys.dont_write_bytecode = True
from mzgen import header, header_tail, image, write


def expect(case, name, data):
    os.makedirs(os.path.join(case, "out"), exist_ok=True)
    write(os.path.join(case, "out", name), data)


# I = (2 - 1) * 512 + 100 - 32 = 580, X = 4 * 16 = 64, M = 644 = 0x0284.
expect("worked_example", "prog.ub", image(580)[:2] + b"\x84\x02" + image(580)[4:] + bytes(64))

# I = 2 * 512 - 32 = 992, X = 64, M = 1056 = 0x0420.
expect("last_page_zero", "prog.ub", image(992)[:2] + b"\x20\x04" + image(992)[4:] + bytes(64))

# I = 47 - 32 = 15, X = 4095 * 16 = 65520, M = 65535 = 0xFFFF.
expect("largest_output", "prog.ub", image(15)[:2] + b"\xff\xff" + image(15)[4:] + bytes(65520))

# I = 200 - 160 = 40, X = 10 * 16 = 160, M = 200 = 0x00C8; none of the 132
# header bytes read past the first 28 shows in the zeros.
expect("header_longer_than_image", "prog.ub",
       image(40)[:2] + b"\xc8\x00" + image(40)[4:] + bytes(160))

# Refused: both names of the input keep its bytes.
small = header(last_page=47, pages=1, relocs=0, header_paras=2, min_extra=0) + header_tail(4) + image(15)
expect("output_is_input", "prog.exe", small)
expect("output_is_input", "alias.exe", small)
