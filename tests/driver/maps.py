#!/usr/bin/env python3
"""The maps beside modules and images: what uvas writes beside each module
(checked record by record against a hand-made .ua), the -n source, a failed
assembly that leaves neither module nor map; what uvcc writes beside the
objects (-c) and the image (each module's place, C and T modules, a map
beside a given object, a map that belongs to another module), the maps
that go with their modules, and the outputs that take none.
Usage: maps.py BINDIR"""
import os
import subprocess
import sys

from harness import check, finish, read, run, work_folder, write

# Addresses (module-relative) as uvas places them: &0 at 0 ('ab',0: 3
# bytes), count at 3 (4), &7 at 7 (dup 4); helper at 11: ent 11-13, lao
# 14-18, retA 19; main at 20: ent 20-22, then line 12: mst 23, cupA 24-28,
# purA 29, ldoI 30-34, fjp 35-39, ldca 40-44, mst 45, cuiV 46; @1 at 47:
# ujp 47-51; @2 at 52: ldcI 52-56, retI 57.
PROG_UA = """; data section
l\t&0
dC\t'ab',0
p\tcount
dI\t5
l\t&7
dC\tdup 4
; external definition
e\tother
;
; src/prog.u
;
; code section
l\thelper
\tent\t0
\tlao\t&0+1
\tretA
p\tmain
\tent\t0
; Line 12
\tmst
\tcupA\thelper
\tpurA
\tldoI\tcount
\tfjp\t@1
\tldca\thelper
\tmst
\tcuiV
l\t@1
\tujp\t@2
l\t@2
\tldcI\t0
\tretI
"""
PROG_RECORDS = """label 0 &0
data 0 C
object 3 count
data 3 I
label 7 &7
data 7 C dup
function 11 l helper
code 11
ref 14 lao &0+1
function 20 p main
line 23 12
ref 24 cupA helper
ref 30 ldoI count
ref 35 fjp @1
ref 40 ldca helper
ref 46 cuiV
label 47 @1
ref 47 ujp @2
label 52 @2
"""

MAIN_U = """extern int twice(int n);

int main(void)
{
\tint r;

\tr = twice(4);
\treturn r;
}
"""
LIB_U = """int twice(int n)
{
\tint r;

\tr = n + n;
#ifdef MORE
\tr = r + 0;
#endif
\treturn r;
}
"""


def fnv(data):
    """32-bit FNV-1a, the maps' checksum."""
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def file_line(path):
    with open(path, "rb") as f:
        data = f.read()
    return "file %d %d\n" % (len(data), fnv(data))


def t_module_exe(path):
    """An MZ executable whose 35-byte load image is a form-2 T module (the
    one of tests/e2e/tmodule)."""
    import struct
    image = b"T2" + struct.pack("<II", 0, 16) + bytes([0x01, 42, 0, 0, 0, 0x16])
    image += struct.pack("<HHH", 28, 10, 0) + struct.pack("<HHH", 34, 0, 0) + b"tfunc\0\0"
    header = struct.pack("<2sHHHHHHHHHHHHH", b"MZ", 67, 1, 0, 2, 0, 0xFFFF, 0, 0, 0, 0, 0, 28, 0)
    with open(path, "wb") as f:
        f.write(header + bytes(32 - len(header)) + image)


def main():
    bindir = os.path.abspath(sys.argv[1])
    uvas, uvcc = os.path.join(bindir, "uvas"), os.path.join(bindir, "uvcc")
    with work_folder() as work:
        work = os.path.realpath(work)
        write(os.path.join(work, "prog.ua"), PROG_UA)

        # uvas: the module's map, every record in the order of the text.
        r = run([uvas, "prog.ua"], work)
        check(r.returncode == 0, "uvas prog.ua said %r" % r.stdout)
        want = ("uvo module map 1\n" + file_line(os.path.join(work, "prog.o")) +
                "source src/prog.u\nfolder %s\n" % work + PROG_RECORDS)
        got = read(os.path.join(work, "prog.o.map"))
        check(got == want, "prog.o.map holds\n%s\nnot\n%s" % (got, want))

        # -n names the source; -o names the module, and the map follows it.
        r = run([uvas, "-n", "dir/my prog.u", "-o", "other.o", "prog.ua"], work)
        got = read(os.path.join(work, "other.o.map"))
        check(r.returncode == 0 and got.startswith("uvo module map 1\n" +
                                                   file_line(os.path.join(work, "other.o")) +
                                                   "source dir/my prog.u\nfolder "),
              "uvas -n wrote %r" % got)

        # A .ua without the code section's head names no source.
        write(os.path.join(work, "bare.ua"), "p\tmain\n\tldcI\t1\n\tretI\n")
        r = run([uvas, "bare.ua"], work)
        got = read(os.path.join(work, "bare.o.map"))
        want = ("uvo module map 1\n" + file_line(os.path.join(work, "bare.o")) +
                "folder %s\nfunction 0 p main\ncode 0\n" % work)
        check(got == want, "bare.o.map holds %r" % got)

        # Lines that make no bytes do not pile up: of line comments (or empty
        # data lines) in a row at one place, the last one stays.
        write(os.path.join(work, "rows.ua"),
              "l\t&0\ndC\tdup 0\ndC\tdup 0\ndI\t7\np\tmain\n; Line 1\n; Line 2\n; Line 3\n"
              "\tldcI\t1\n\tretI\n")
        r = run([uvas, "rows.ua"], work)
        got = read(os.path.join(work, "rows.o.map"))
        want = ("uvo module map 1\n" + file_line(os.path.join(work, "rows.o")) +
                "folder %s\nlabel 0 &0\ndata 0 I\nfunction 4 p main\nline 4 3\ncode 4\n" % work)
        check(got == want, "rows.o.map holds %r" % got)

        # A failed assembly leaves neither the module nor its map.
        write(os.path.join(work, "bad.ua"), "p\tmain\n\tnope\n")
        write(os.path.join(work, "bad.o"), "old")
        write(os.path.join(work, "bad.o.map"), "old")
        r = run([uvas, "bad.ua"], work)
        check(r.returncode == 1 and not os.path.exists(os.path.join(work, "bad.o")) and
              not os.path.exists(os.path.join(work, "bad.o.map")),
              "a failed uvas left %r" % sorted(os.listdir(work)))
        # The map's name may not be the input's.
        write(os.path.join(work, "x.o.map"), PROG_UA)
        r = run([uvas, "-o", "x.o", "x.o.map"], work)
        check(r.returncode == 1 and r.stdout == "uvas : output 'x.o.map' is the input file\n" and
              read(os.path.join(work, "x.o.map")) == PROG_UA, "uvas over its input: %r" % r.stdout)
        check(not any(f.startswith(".uvo-") for f in os.listdir(work)), "uvas left a temporary file")

        # uvcc -c: the map names the user's source.
        write(os.path.join(work, "src/main.u"), MAIN_U)
        write(os.path.join(work, "lib.u"), LIB_U)
        r = run([uvcc, "-c", "src/main.u", "lib.u"], work)
        check(r.returncode == 0, "uvcc -c said %r" % r.stderr)
        got = read(os.path.join(work, "main.o.map"))
        check(got.startswith("uvo module map 1\n" + file_line(os.path.join(work, "main.o")) +
                             "source src/main.u\nfolder %s\n" % work), "main.o.map holds %r" % got)

        # uvcc -c of a .ua: the map names the source of its head.
        r = run([uvcc, "-c", "-o", "fromua.o", "prog.ua"], work)
        got = read(os.path.join(work, "fromua.o.map"))
        check(r.returncode == 0 and got == "uvo module map 1\n" + file_line(
            os.path.join(work, "fromua.o")) + "source src/prog.u\nfolder %s\n" % work + PROG_RECORDS,
              "uvcc -c prog.ua: fromua.o.map holds %r" % got)

        # The image's map: main.o at 134 (its map beside it), lib.o after
        # it, the T module of tm.exe at the next multiple of 16.
        t_module_exe(os.path.join(work, "tm.exe"))
        r = run([uvcc, "-o", "prog.ux", "main.o", "lib.o", "tm.exe"], work)
        check(r.returncode == 0 and r.stderr == "", "linking said %r" % r.stderr)

        def module_part(name):
            text = read(os.path.join(work, name))
            return text[text.index("\n", text.index("\n") + 1) + 1:]

        def module_size(name):
            with open(os.path.join(work, name), "rb") as f:
                return int.from_bytes(f.read(5)[1:], "little")

        main_size, lib_size = module_size("main.o"), module_size("lib.o")
        lib_base = 134 + main_size
        t_base = (lib_base + lib_size + 15) // 16 * 16
        want = ("uvo image map 1\n" + file_line(os.path.join(work, "prog.ux")) +
                "module 134 %d main.o\n" % main_size + module_part("main.o.map") +
                "module %d %d lib.o\n" % (lib_base, lib_size) + module_part("lib.o.map") +
                "module %d 35 tm.exe\n" % t_base)
        got = read(os.path.join(work, "prog.ux.map"))
        check(got == want, "prog.ux.map holds\n%s\nnot\n%s" % (got, want))

        # A map that belongs to another module is left out, with a warning.
        os.rename(os.path.join(work, "lib.o.map"), os.path.join(work, "keep.map"))
        r = run([uvcc, "-c", "-DMORE", "lib.u"], work)
        check(r.returncode == 0, "uvcc -c -DMORE lib.u said %r" % r.stderr)
        lib_size = module_size("lib.o")
        check(lib_size > 0, "lib.o is empty")
        os.rename(os.path.join(work, "keep.map"), os.path.join(work, "lib.o.map"))
        r = run([uvcc, "-o", "prog.ux", "main.o", "lib.o"], work)
        check(r.returncode == 0 and r.stderr == "uvcc: warning: the map 'lib.o.map' is not used: "
              "it belongs to another file\n", "a foreign map: %r" % r.stderr)
        tail = "module %d %d lib.o\n" % (lib_base, lib_size)
        got = read(os.path.join(work, "prog.ux.map"))
        check(got.endswith(tail), "the foreign map's records were used:\n" + got)
        # Without its map, a module tells only its size.
        os.remove(os.path.join(work, "lib.o.map"))
        r = run([uvcc, "-o", "prog.ux", "main.o", "lib.o"], work)
        got = read(os.path.join(work, "prog.ux.map"))
        check(r.stderr == "" and got.endswith(tail), "a module without a map: %r %r" % (r.stderr, got))

        # A T module made with -c takes an older module's map away.
        write(os.path.join(work, "t.o.map"), "an older module's map\n")
        r = run([uvcc, "-c", "-o", "t.o", "tm.exe"], work)
        check(r.returncode == 0 and not os.path.exists(os.path.join(work, "t.o.map")),
              "uvcc -c tm.exe left t.o.map")
        # A failed link leaves no map of an older image.
        write(os.path.join(work, "broken.u"), "int main(void) { return missing(); }\n")
        write(os.path.join(work, "broken.ux.map"), "old\n")
        r = run([uvcc, "broken.u"], work)
        check(r.returncode == 1 and not os.path.exists(os.path.join(work, "broken.ux.map")),
              "a failed link left broken.ux.map")
        # A device as the output takes no map beside it.
        before = os.path.exists("/dev/null.map")
        r = run([uvcc, "-o", "/dev/null", "main.o", "lib.o"], work)
        r2 = run([uvcc, "-c", "-o", "/dev/null", "lib.u"], work)
        r3 = run([uvas, "-o", "/dev/null", "prog.ua"], work)
        check(r.returncode == 0 and r2.returncode == 0 and r3.returncode == 0 and
              os.path.exists("/dev/null.map") == before, "an output /dev/null: %r %r %r" %
              (r.stderr, r2.stderr, r3.stdout))
        check(not any(f.startswith(".uvo-") for f in os.listdir(work)), "a temporary file was left")
    finish()


if __name__ == "__main__":
    main()
