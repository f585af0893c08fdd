#!/usr/bin/env python3
"""Hostile environments and inputs for uvoc, uvl and exe2ub.

  - outputs on a full device (/dev/full) and on a full file system (a small
    tmpfs in a mount namespace of its own, as root), for the output file
    and for the compiler's intermediate file;
  - outputs in a folder without write permission (an earlier output there
    that could be written in place is refused too: no result could replace
    it whole), and unreadable inputs (run as the user nobody when this runs
    as root, since root may write anywhere);
  - an output that is not a plain file and an error run: it is neither
    deleted nor replaced;
  - inputs that are folders, empty, or cut short (at every length of the
    first bytes, where the headers are, and at lengths spread over the rest);
  - memory: the peak of a run does not grow with the size of the input.

Every run of the sanitized programs must end with status 0 or 1 (never a
signal or a sanitizer report), and a refusal must be one of the programs'
messages.  Checks that need root or a tool the machine lacks are skipped
and said so.

Usage: limits.py SANITIZED_BINDIR PLAIN_BINDIR
Ends with the line "N passed, N failed, N skipped"; status 1 on a failure.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import genprog  # noqa: E402

SAN_ENV = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:abort_on_error=0",
               UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
RUN_TIMEOUT = 120
# Memory: a run on an input this many times larger may peak at most this
# much higher (kilobytes) than the run on the small one, and no run may
# pass the ceiling: the programs hold fixed tables and pool blocks.
GROWTH = 8
RSS_SLACK_KB = 512
RSS_CEILING_KB = 16 * 1024
# Truncation: how many cut points of a source are tried.
SOURCE_CUTS = 150
MODULE_CUTS = 200

passed = failed = skipped = 0


def report(ok, what, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok    %s" % what)
    else:
        failed += 1
        print("FAIL  %s%s" % (what, ("\n      " + detail.replace("\n", "\n      ")) if detail else ""))


def skip(what, why):
    global skipped
    skipped += 1
    print("skip  %s (%s)" % (what, why))


def run(argv, cwd, env=SAN_ENV, prefix=()):
    return subprocess.run(list(prefix) + argv, cwd=cwd, capture_output=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=RUN_TIMEOUT)


def clean_end(r):
    """No signal, no sanitizer report, status 0 or 1."""
    err = r.stderr.decode("latin-1")
    return r.returncode in (0, 1) and "Sanitizer" not in err and "runtime error" not in err


def text(r):
    return (r.stdout + r.stderr).decode("latin-1")


def program(seed, size=2):
    rng = genprog.random.Random(seed)
    return genprog.Gen(rng, size).gen_file().encode("latin-1")


def module_of(plain, work, source, name):
    """The C module of a source, made with the stand-in assembler."""
    with open(os.path.join(work, name + ".u"), "wb") as f:
        f.write(source)
    if run([os.path.join(plain, "uvoc"), name + ".u"], work).returncode != 0:
        return None
    if run([os.path.join(plain, "uvas"), name + ".ua"], work).returncode != 0:
        return None
    with open(os.path.join(work, name + ".o"), "rb") as f:
        return f.read()


def mz(image, extra_paras=2):
    """An MZ executable of a 2-paragraph header without relocations."""
    size = 32 + len(image)
    pages, last = (size + 511) // 512, size % 512
    words = [last, pages, 0, 2, extra_paras, 0xFFFF, 0, 0x100, 0, 0, 0, 0x1C, 0]
    header = b"MZ" + b"".join(w.to_bytes(2, "little") for w in words)
    return header + bytes(4) + image


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# ---- full devices and file systems ----

def check_full(san, plain, work):
    big = program(11, 3)
    write(os.path.join(work, "big.u"), big)
    r = run([os.path.join(san, "uvoc"), "-o", "/dev/full", "big.u"], work)
    report(clean_end(r) and r.returncode == 1 and "fatal error : out of disk space" in text(r),
           "uvoc: output on /dev/full", text(r)[-300:])
    mod = module_of(plain, work, program(12, 1), "m")
    if mod is None:
        report(False, "a generated program compiles and assembles")
        return
    write(os.path.join(work, "m.o"), mod)
    r = run([os.path.join(san, "uvl"), "-o", "/dev/full", "m.o"], work)
    report(clean_end(r) and r.returncode == 1 and "error : out of disk space" in text(r)
           and os.path.exists("/dev/full"), "uvl: output on /dev/full", text(r)[-300:])
    write(os.path.join(work, "p.exe"), mz(bytes(range(256)) * 8))
    r = run([os.path.join(san, "exe2ub"), "p.exe", "/dev/full"], work)
    report(clean_end(r) and r.returncode == 1 and "File write error '/dev/full'" in text(r),
           "exe2ub: output on /dev/full", text(r)[-300:])
    check_small_fs(san, work, big, mod)


def in_small_fs(script, work):
    """Runs a shell script in a mount namespace of its own in which the
    folder "small" of work is a tmpfs of 16K and /tmp one of 16K."""
    wrapped = ("mount -t tmpfs -o size=16k tmpfs small && mount -t tmpfs -o size=16k tmpfs /tmp && "
               + script)
    return run(["unshare", "-m", "sh", "-c", wrapped], work)


def check_small_fs(san, work, big, mod):
    if os.geteuid() != 0 or not shutil.which("unshare"):
        skip("full file systems", "needs root and unshare")
        return
    os.makedirs(os.path.join(work, "small"), exist_ok=True)
    probe = in_small_fs("true", work)
    if probe.returncode != 0:
        skip("full file systems", "no tmpfs mount: " + probe.stderr.decode()[:80])
        return
    # The programs are run from the work folder by relative names: the
    # tmpfs mounted over /tmp would hide a build that lives below /tmp.
    for name in ("uvoc", "uvl"):
        shutil.copy(os.path.join(san, name), os.path.join(work, name + "-san"))
    uvoc, uvl = "./uvoc-san", "./uvl-san"
    # The output fills its file system; /tmp (the intermediate file) is free.
    # No output is left, nor its temporary file.
    r = in_small_fs("umount /tmp; %s -o small/big.ua big.u; echo status $?; ls -a small" % uvoc, work)
    out = text(r)
    report("fatal error : out of disk space" in out and "status 1" in out and "big.ua" not in out
           and "$$uvoc$$" not in out and "Sanitizer" not in out,
           "uvoc: output on a full file system", out[-300:])
    # The intermediate file fills /tmp.  The compiler holds two megabytes
    # of code in memory before it writes any of it there: this program's
    # code is several times that.
    write(os.path.join(work, "spill.u"),
          b"int x;\nint main(void)\n{\n" + b"\tx = x + 1;\n" * 120000 + b"\treturn 0;\n}\n")
    r = in_small_fs("%s -o out.ua spill.u; echo status $?" % uvoc, work)
    out = text(r)
    report("fatal error : out of disk space for compiler intermediate file" in out
           and "status 1" in out and "Sanitizer" not in out,
           "uvoc: intermediate file on a full file system", out[-300:])
    # The loader's image does not fit: no executable is left, nor its
    # temporary file.
    write(os.path.join(work, "m.o"), mod)
    r = in_small_fs("dd if=/dev/zero of=small/fill bs=1k count=15 2>/dev/null; "
                    "%s -o small/m.ux m.o; echo status $?; ls -a small" % uvl, work)
    out = text(r)
    report("error : out of disk space" in out and "status 1" in out and "m.ux" not in out
           and "$$uvl$$" not in out and "Sanitizer" not in out,
           "uvl: output on a full file system", out[-300:])


# ---- permissions ----

def check_permissions(san, work):
    prefix = ()
    if os.geteuid() == 0:
        if not shutil.which("setpriv"):
            skip("folders without write permission", "root without setpriv")
            return
        prefix = ("setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups")
    os.chmod(work, 0o755)
    ro = os.path.join(work, "ro")
    os.makedirs(ro, exist_ok=True)
    write(os.path.join(ro, "prog.u"), b"int main(void)\n{\n\treturn 0;\n}\n")
    write(os.path.join(ro, "m.o"), b"C\x00\x00\x00\x00")
    write(os.path.join(ro, "p.exe"), mz(b"\x01" * 64))
    # Earlier outputs that anyone may write, in the folder that takes no
    # new file: the result could only be written over them in place.
    earlier = {"old.ua": b"; earlier\n", "old.ux": b"C1 earlier", "old.ub": b"earlier"}
    for name, data in earlier.items():
        write(os.path.join(ro, name), data)
    secret = os.path.join(work, "secret.u")
    write(secret, b"int x;\n")
    for p in (ro, os.path.join(ro, "prog.u"), os.path.join(ro, "m.o"), os.path.join(ro, "p.exe")):
        os.chmod(p, 0o755 if os.path.isdir(p) else 0o644)
    for name in earlier:
        os.chmod(os.path.join(ro, name), 0o666)
    os.chmod(ro, 0o555)
    os.chmod(secret, 0o000)
    uvoc, uvl, exe2ub = (os.path.join(san, p) for p in ("uvoc", "uvl", "exe2ub"))
    cases = [
        ("uvoc: default output in a folder without write permission", [uvoc, "prog.u"], ro,
         "fatal error : can not open file 'prog.ua'"),
        ("uvoc: -o into a folder without write permission", [uvoc, "-o", "ro/x.ua", "ro/prog.u"], work,
         "fatal error : can not open file 'ro/x.ua'"),
        ("uvoc: unreadable source", [uvoc, "secret.u"], work, "fatal error : can not open file 'secret.u'"),
        ("uvl: -o into a folder without write permission", [uvl, "-o", "ro/x.ux", "ro/m.o"], work,
         "fatal error : can not open file"),
        ("uvl: default output in a folder without write permission", [uvl, "m.o"], ro,
         "fatal error : can not open file"),
        ("exe2ub: output in a folder without write permission", [exe2ub, "ro/p.exe", "ro/p.ub"], work,
         "Cannot open 'ro/p.ub'"),
        ("exe2ub: unreadable input", [exe2ub, "secret.u", "x.ub"], work, "Cannot open 'secret.u'"),
        ("uvoc: an earlier output in a folder without write permission",
         [uvoc, "-o", "ro/old.ua", "ro/prog.u"], work, "fatal error : can not open file 'ro/old.ua'"),
        ("uvl: an earlier output in a folder without write permission",
         [uvl, "-o", "ro/old.ux", "ro/m.o"], work, "fatal error : can not open file 'ro/old.ux'"),
        ("exe2ub: an earlier output in a folder without write permission",
         [exe2ub, "ro/p.exe", "ro/old.ub"], work, "Cannot open 'ro/old.ub'"),
    ]
    listing = sorted(["m.o", "p.exe", "prog.u"] + list(earlier))
    try:
        for what, argv, cwd, want in cases:
            r = run(argv, cwd, prefix=prefix)
            kept = all(open(os.path.join(ro, n), "rb").read() == d for n, d in earlier.items())
            report(clean_end(r) and r.returncode == 1 and want in text(r)
                   and sorted(os.listdir(ro)) == listing and kept, what, text(r)[-300:])
    finally:
        os.chmod(ro, 0o755)
        os.chmod(secret, 0o644)


# ---- outputs that are no plain files ----

def check_device_output(san, work):
    """An error run must not delete an output that is a device."""
    if os.geteuid() != 0:
        skip("error run with a device as output", "making a device needs root")
        return
    dev = os.path.join(work, "null")
    write(os.path.join(work, "bad.u"), b"int main(void)\n{\n\treturn x;\n}\n")
    write(os.path.join(work, "nomain.o"), b"C\x01\x00\x00\x00\x00")
    for what, argv in (("uvoc", [os.path.join(san, "uvoc"), "-o", "null", "bad.u"]),
                       ("uvl", [os.path.join(san, "uvl"), "-o", "null", "nomain.o"])):
        if os.path.lexists(dev):
            os.remove(dev)
        os.mknod(dev, 0o666 | 0o020000, os.makedev(1, 3))
        r = run(argv, work)
        report(clean_end(r) and r.returncode == 1 and os.path.exists(dev),
               "%s: an error run leaves a device output in place" % what, text(r)[-300:])
    if os.path.lexists(dev):
        os.remove(dev)


# ---- folders, empty and cut inputs ----

def check_inputs(san, plain, work):
    uvoc, uvl, exe2ub = (os.path.join(san, p) for p in ("uvoc", "uvl", "exe2ub"))
    os.makedirs(os.path.join(work, "dir.u"), exist_ok=True)
    os.makedirs(os.path.join(work, "dir.o"), exist_ok=True)
    write(os.path.join(work, "empty.u"), b"")
    write(os.path.join(work, "empty.o"), b"")
    write(os.path.join(work, "empty.exe"), b"")
    write(os.path.join(work, "list"), b"dir.o\n")
    cases = [
        ("uvoc: source is a folder", [uvoc, "dir.u"], 1, "fatal error : can not open file 'dir.u'"),
        ("uvoc: output is a folder", [uvoc, "-o", "dir.o", "empty.u"], 1,
         "fatal error : can not open file 'dir.o'"),
        ("uvoc: empty source", [uvoc, "-o", "e.ua", "empty.u"], 0, "empty.u"),
        ("uvl: module is a folder", [uvl, "-o", "x.ux", "dir.o"], 1, "fatal error : can not open file 'dir.o'"),
        ("uvl: module in a response file is a folder", [uvl, "-o", "x.ux", "@list"], 1,
         "fatal error : can not open file 'dir.o'"),
        ("uvl: response file is a folder", [uvl, "-o", "x.ux", "@dir.o"], 1,
         "fatal error : can not open file 'dir.o'"),
        ("uvl: empty module", [uvl, "-o", "x.ux", "empty.o"], 1, "fatal error : invalid object module"),
        ("exe2ub: input is a folder", [exe2ub, "dir.u", "x.ub"], 1, "Invalid exe file 'dir.u'"),
        ("exe2ub: output is a folder", [exe2ub, "empty.exe", "dir.o"], 1, "Cannot open 'dir.o'"),
        ("exe2ub: empty input", [exe2ub, "empty.exe", "x.ub"], 1, "Invalid exe file 'empty.exe'"),
    ]
    for what, argv, status, want in cases:
        r = run(argv, work)
        report(clean_end(r) and r.returncode == status and want in text(r), what, text(r)[-300:])
    check_cuts(uvoc, uvl, exe2ub, plain, work)


def cut_points(size):
    """Every length up to MODULE_CUTS, and as many spread over the rest."""
    if size <= 2 * MODULE_CUTS:
        return list(range(size))
    step = (size - MODULE_CUTS) // MODULE_CUTS + 1
    return list(range(MODULE_CUTS)) + list(range(MODULE_CUTS, size, step))


def check_cuts(uvoc, uvl, exe2ub, plain, work):
    source = program(21, 2)
    main = module_of(plain, work, source, "whole")
    lib = module_of(plain, work, program(22, 1).replace(b"int main(void)", b"int main2(void)"), "lib")
    if main is None or lib is None:
        report(False, "generated programs compile and assemble")
        return
    t_module = (b"T1" + (10 + 4 + 36 * 2).to_bytes(4, "little") + (14).to_bytes(4, "little")
                + b"\xb0\xb1\xb2\xb3" + b"main".ljust(32, b"\0") + b"\x0a\x00\x00\x00" + bytes(36))
    bad = []
    for name, data, argv in (("uvl C module", main, [uvl, "-o", "cut.ux", "lib.o", "cut.o"]),
                             ("uvl T module", t_module, [uvl, "-o", "cut.ux", "cut.o"]),
                             ("exe2ub", mz(bytes(range(256)) * 3), [exe2ub, "cut.o", "cut.ub"])):
        write(os.path.join(work, "lib.o"), lib)
        for n in cut_points(len(data)):
            write(os.path.join(work, "cut.o"), data[:n])
            r = run(argv, work)
            if not clean_end(r):
                bad.append("%s cut at %d: %s" % (name, n, text(r)[-200:]))
        report(not bad, "%s cut at %d lengths" % (name, len(cut_points(len(data)))), "\n".join(bad[:3]))
        bad = []
    step = max(1, len(source) // SOURCE_CUTS)
    for n in range(0, len(source), step):
        write(os.path.join(work, "cut.u"), source[:n])
        r = run([uvoc, "-o", "cut.ua", "cut.u"], work)
        if not clean_end(r):
            bad.append("source cut at %d: %s" % (n, text(r)[-200:]))
    report(not bad, "uvoc: source cut at %d places" % len(range(0, len(source), step)), "\n".join(bad[:3]))


# ---- memory ----

def peak_kb(argv, cwd):
    """The peak resident size of one run, in kilobytes, as GNU time tells
    it (a child forked from Python would start at Python's own size)."""
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, cwd=cwd, capture_output=True,
                       timeout=RUN_TIMEOUT)
    return int(r.stderr.decode().strip().splitlines()[-1])


def check_memory(plain, work):
    if not os.path.exists("/usr/bin/time"):
        skip("memory bounds", "no /usr/bin/time")
        return
    uvoc, uvl = os.path.join(plain, "uvoc"), os.path.join(plain, "uvl")

    def body(n):
        stmt = b"\tx = x + 1; s = \"a string literal\"; { if (x) x--; }\n"
        return (b"int x;\nchar *s;\nint main(void)\n{\n" + stmt * n + b"\treturn 0;\n}\n"
                b"/* " + b"comment text " * n + b"*/\n")

    def fixups(n):
        # One image word, patched over and over: nothing is kept.
        return (b"C\x04\x00\x00\x00\x00\x00\x00\x00"
                + (b"S" + bytes(4) + (1).to_bytes(4, "little") + bytes(4)) * n
                + b"P" + b"main".ljust(32, b"\0") + bytes(8))

    for what, make, argv, ext in (("uvoc", body, [uvoc, "-o", "mem.ua", "mem.u"], ".u"),
                                  ("uvl", fixups, [uvl, "-o", "mem.ux", "mem.o"], ".o")):
        small_n = 20000
        write(os.path.join(work, "mem" + ext), make(small_n))
        small = peak_kb(argv, work)
        write(os.path.join(work, "mem" + ext), make(small_n * GROWTH))
        large = peak_kb(argv, work)
        size = os.path.getsize(os.path.join(work, "mem" + ext))
        report(0 < small and large <= small + RSS_SLACK_KB and large <= RSS_CEILING_KB,
               "%s: memory stays bounded (peak %d KB, then %d KB for a %d KB input)"
               % (what, small, large, size // 1024))


def main():
    san, plain = (os.path.abspath(a) for a in sys.argv[1:3])
    with tempfile.TemporaryDirectory(prefix="uvo-limits-") as work:
        check_full(san, plain, work)
        check_permissions(san, work)
        check_device_output(san, work)
        check_inputs(san, plain, work)
        check_memory(plain, work)
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
