#!/usr/bin/env python3
"""What the programs leave under their output names: a run that is killed,
fails, or meets another run on the same output never leaves a partial or
mixed result, and the results of successful runs are whole.

Each group below is a table of cases; a case prints "ok" or "FAIL" and why.
The kills are made at known points: the compiler, the loader and the
converter read an input through a FIFO, so they wait there, their output
begun, until the test has done what it wants.

Usage: check.py BINDIR GROUP...   (GROUP: a name below, or "all")
Status 1 when a case fails.
"""
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(os.path.dirname(HERE), "golden")
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(GOLDEN, "uvl"))
sys.path.insert(0, os.path.join(GOLDEN, "exe2ub"))
import mzgen  # noqa: E402
import objmod  # noqa: E402

RUN_TIMEOUT = 120
# How long a run may take to reach the point a case waits for; reaching it
# takes a few milliseconds.
WAIT_LIMIT = 60
EARLIER = b"; an earlier result, longer than any of this run's\n" * 20000

BIN = None
failures = 0


def report(ok, what, detail=""):
    global failures
    if not ok:
        failures += 1
    print("%s  %s%s" % ("ok  " if ok else "FAIL", what, ("\n      " + detail) if detail and not ok else ""))


def prog(name):
    return os.path.join(BIN, name)


def run(argv, cwd, prefix=()):
    r = subprocess.run(list(prefix) + argv, cwd=cwd, capture_output=True, stdin=subprocess.DEVNULL,
                       timeout=RUN_TIMEOUT)
    return r.returncode, (r.stdout + r.stderr).decode("latin-1")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def temporaries(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("$$"))


def workdir():
    return tempfile.mkdtemp(prefix="uvo-outputs-")


def wait_for(condition, proc):
    """Waits until condition() holds, while proc runs; False when proc ends
    first or the limit passes."""
    deadline = time.monotonic() + WAIT_LIMIT
    while time.monotonic() < deadline:
        if condition():
            return True
        if proc.poll() is not None:
            return condition()
        time.sleep(0.005)
    return False


def open_fifo_writer(path, proc):
    """Opens the FIFO for writing once the program has opened it for
    reading; None when the program ends first."""
    deadline = time.monotonic() + WAIT_LIMIT
    while time.monotonic() < deadline:
        try:
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            if proc.poll() is not None:
                return None
            time.sleep(0.005)
            continue
        os.set_blocking(fd, True)
        return os.fdopen(fd, "wb")
    return None


def start(argv, cwd):
    return subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT)


def finish(proc):
    out = proc.communicate(timeout=RUN_TIMEOUT)[0]
    return proc.returncode, out.decode("latin-1")


# ---- inputs ----

def big_head():
    """The head of a program whose data stream outgrows the compiler's
    buffer: the compiler has written part of its output when it has read
    this much."""
    values = ", ".join(str(n) for n in range(1000))
    return "".join("int t%d[] = {%s};\n" % (k, values) for k in range(40)).encode()


BIG_TAIL = b"int main(void)\n{\n\treturn t0[1];\n}\n"
SMALL = b"int main(void)\n{\n\treturn 1;\n}\n"


def has_data(folder, skip):
    """Whether a file of folder (not one of skip) holds a data stream of
    64K or more: the compiler has written that much of its output."""
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if name in skip or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            head = f.read(65536)
        if head.startswith(b"; data section\n") and len(head) == 65536:
            return True
    return False


def exe_image(main, modules):
    """The loader's executable: magic, fixed start, the modules."""
    return b"C1" + bytes(128) + b"\x11" + objmod.u32(main) + b"\x58" + modules


def mz_file(image_size, extra_paras, header_paras=2, tail=b""):
    size = header_paras * 16 + image_size
    pages, last = (size + 511) // 512, size % 512
    header = mzgen.header(last_page=last, pages=pages, relocs=0, header_paras=header_paras,
                          min_extra=extra_paras)
    return header + mzgen.header_tail(header_paras * 16 - 28) + mzgen.image(image_size) + tail


def raw_image(image_size, extra_paras):
    """What exe2ub makes of mz_file: the image, its length at offset 2, the
    extra memory as zeros."""
    m = image_size + extra_paras * 16
    img = mzgen.image(image_size)
    return img[:2] + bytes([m & 0xFF, m >> 8]) + img[4:] + bytes(extra_paras * 16)


# ---- 1: a killed compiler run ----

def check_killed():
    """The compiler is stopped while it waits for the rest of its source,
    part of its output written: the output name keeps the earlier file, and
    only a kill that cannot be caught leaves the temporary file."""
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL):
        what = "uvoc stopped by %s part-way" % signal.Signals(sig).name
        work = workdir()
        os.mkfifo(os.path.join(work, "prog.u"))
        write(os.path.join(work, "prog.ua"), EARLIER)
        proc = start([prog("uvoc"), "prog.u"], work)
        fifo = open_fifo_writer(os.path.join(work, "prog.u"), proc)
        if fifo is None:
            report(False, what, "never opened its source: " + finish(proc)[1])
            continue
        fifo.write(big_head())
        fifo.flush()
        reached = wait_for(lambda: has_data(work, {"prog.u", "prog.ua"}) or
                           read(os.path.join(work, "prog.ua"))[:14] == b"; data section", proc)
        proc.send_signal(sig)
        status, _ = finish(proc)
        fifo.close()
        left = temporaries(work)
        want_status = -signal.SIGKILL if sig == signal.SIGKILL else 1
        ok = (reached and status == want_status and read(os.path.join(work, "prog.ua")) == EARLIER
              and (left == [] or (sig == signal.SIGKILL and len(left) == 1)))
        report(ok, what, "reached %s, status %d, prog.ua %s, temporaries %s" % (
            reached, status, "kept" if read(os.path.join(work, "prog.ua")) == EARLIER else "changed",
            left))
        shutil.rmtree(work)


# ---- 1, 4: two runs on one output ----

def race(argv_a, fifo_name, head, tail, argv_b, begun, prepare):
    """Run A reads fifo_name and waits there with its output begun (begun()
    tells); run B then runs on the same output to its end; then A gets the
    rest of its input and ends.  Returns (work, status A, status B, text)."""
    work = workdir()
    prepare(work)
    os.mkfifo(os.path.join(work, fifo_name))
    proc = start(argv_a, work)
    fifo = open_fifo_writer(os.path.join(work, fifo_name), proc)
    if fifo is None:
        return work, None, None, "A never opened its input: " + finish(proc)[1]
    fifo.write(head)
    fifo.flush()
    if not wait_for(lambda: begun(work), proc):
        fifo.close()
        return work, None, None, "A never began its output: " + finish(proc)[1]
    status_b, text_b = run(argv_b, work)
    fifo.write(tail)
    fifo.close()
    status_a, text_a = finish(proc)
    return work, status_a, status_b, text_a + text_b


def check_concurrent():
    """Two runs on one output: what is left is exactly one run's whole
    result."""
    # The compiler: A's data is on disk when B runs.
    alone = workdir()
    write(os.path.join(alone, "a.u"), big_head() + BIG_TAIL)
    write(os.path.join(alone, "b.u"), SMALL)
    results = []
    for src in ("a.u", "b.u"):
        status, text = run([prog("uvoc"), "-o", "out.ua", src], alone)
        results.append(read(os.path.join(alone, "out.ua")) if status == 0 else None)
    shutil.rmtree(alone)
    work, sa, sb, text = race([prog("uvoc"), "-o", "out.ua", "a.u"], "a.u", big_head(), BIG_TAIL,
                              [prog("uvoc"), "-o", "out.ua", "b.u"],
                              lambda w: has_data(w, {"a.u", "b.u"}),
                              lambda w: write(os.path.join(w, "b.u"), SMALL))
    got = read(os.path.join(work, "out.ua"))
    report(None not in results and sa == 0 and sb == 0 and got in results
           and temporaries(work) == [],
           "uvoc: two runs on one output leave one whole result",
           "status %s %s, output %s: %s" % (sa, sb, "whole" if got in results else "mixed", text[-200:]))
    shutil.rmtree(work)

    # The converter: A has made its output and waits for its header; B,
    # larger, runs to its end.
    a_exe, b_exe = mz_file(40, 1), mz_file(3000, 4)
    work, sa, sb, text = race([prog("exe2ub"), "a.exe", "out.ub"], "a.exe", b"", a_exe,
                              [prog("exe2ub"), "b.exe", "out.ub"],
                              lambda w: set(os.listdir(w)) - {"a.exe", "b.exe"} != set(),
                              lambda w: write(os.path.join(w, "b.exe"), b_exe))
    got = read(os.path.join(work, "out.ub"))
    whole = got in (raw_image(40, 1), raw_image(3000, 4))
    report(sa == 0 and sb == 0 and whole and temporaries(work) == [],
           "exe2ub: two runs on one output leave one whole result",
           "status %s %s, output %s: %s" % (sa, sb, "whole" if whole else "mixed", text[-200:]))
    shutil.rmtree(work)

    # The loader: A has opened its output and waits for its module.
    a_mod = objmod.c_module(b"\x42", objmod.pub("main", 0))
    b_mod = objmod.c_module(bytes(range(200)), objmod.pub("main", 4))
    work, sa, sb, text = race([prog("uvl"), "-o", "out.ux", "a.o"], "a.o", b"", a_mod,
                              [prog("uvl"), "-o", "out.ux", "b.o"],
                              lambda w: set(os.listdir(w)) - {"a.o", "b.o"} != set(),
                              lambda w: write(os.path.join(w, "b.o"), b_mod))
    got = read(os.path.join(work, "out.ux"))
    whole = got in (exe_image(134, b"\x42"), exe_image(138, bytes(range(200))))
    report(sa == 0 and sb == 0 and whole and temporaries(work) == [],
           "uvl: two runs on one output leave one whole result",
           "status %s %s, output %s: %s" % (sa, sb, "whole" if whole else "mixed", text[-200:]))
    shutil.rmtree(work)


# ---- 2, 3, 4: failed runs ----

def check_failed():
    """A run that fails, by an error or a fatal error, leaves no file under
    the output name, whether or not one was there before, and no temporary
    file."""
    c_main = objmod.c_module(b"\x42", objmod.pub("main", 0))
    cases = [
        # (what, program and arguments, input files, output name, message)
        ("uvoc: a literal overflows the string store", ["uvoc", "prog.u"],
         {"prog.u": b'char *s;\nint main(void)\n{\n\ts = "' + b"x" * 1200 + b'";\n}\n'},
         "prog.ua", "fatal error : compiler limit : string buffer overflow"),
        ("uvoc: end of file inside a comment", ["uvoc", "-o", "out.ua", "prog.u"],
         {"prog.u": b"int x;\n/* open\n"}, "out.ua", "fatal error : unexpected EOF"),
        ("uvoc: an error", ["uvoc", "prog.u"],
         {"prog.u": b"int main(void)\n{\n\treturn x;\n}\n"}, "prog.ua", "error : 'x' : undefined"),
        ("uvl: a mistyped module name", ["uvl", "progg.o"], {"prog.o": c_main}, "progg.ux",
         "fatal error : can not open file 'progg.o'"),
        ("uvl: a library among the modules", ["uvl", "a.o", "lib.o"],
         {"a.o": c_main, "lib.o": b"L1" + bytes(30)}, "a.ux", "fatal error : library not supported"),
        ("uvl: -o and a missing module", ["uvl", "-o", "prog.x", "a.o", "none.o"], {"a.o": c_main},
         "prog.x", "fatal error : can not open file 'none.o'"),
        ("uvl: an unsolved name", ["uvl", "a.o"], {"a.o": objmod.c_module(b"\x42")}, "a.ux",
         "error : unsolved external 'main'"),
        ("exe2ub: a relocation entry", ["exe2ub", "prog.exe", "prog.ub"],
         {"prog.exe": mzgen.header(last_page=100, pages=2, relocs=1, header_paras=2, min_extra=4)
          + bytes(4) + mzgen.image(580)}, "prog.ub", "has relocation table"),
        ("exe2ub: not an MZ file", ["exe2ub", "prog.exe", "prog.ub"], {"prog.exe": b"ZM" + bytes(60)},
         "prog.ub", "Invalid exe file 'prog.exe'"),
        ("exe2ub: an image shorter than its header says", ["exe2ub", "prog.exe", "prog.ub"],
         {"prog.exe": mz_file(580, 4)[:300]}, "prog.ub", "File read error 'prog.exe'"),
    ]
    for what, argv, inputs, out, message in cases:
        for earlier in (None, EARLIER):
            work = workdir()
            for name, data in inputs.items():
                write(os.path.join(work, name), data)
            if earlier is not None:
                write(os.path.join(work, out), earlier)
            status, text = run([prog(argv[0])] + argv[1:], work)
            ok = status == 1 and message in text and read(os.path.join(work, out)) is None \
                and temporaries(work) == []
            report(ok, "%s%s" % (what, ", over an earlier output" if earlier else ""),
                   "status %d, %s %s, temporaries %s: %s" % (
                       status, out, "left" if read(os.path.join(work, out)) is not None else "absent",
                       temporaries(work), text[-200:]))
            shutil.rmtree(work)


# ---- 5: links ----

def program_runs():
    """For each program: a run that succeeds and one that fails, each with
    its inputs, output name, and the output the success makes."""
    c_main = objmod.c_module(b"\x42", objmod.pub("main", 0))
    return [
        ("uvoc", {"good.u": b"int x;\n", "bad.u": b"int main(void)\n{\n\treturn x;\n}\n"},
         lambda out: ["uvoc", "-o", out, "good.u"], lambda out: ["uvoc", "-o", out, "bad.u"],
         b"; data section\np\tx\ndI\t0\n; external definition\n;\n; good.u\n;\n; code section\n"),
        ("uvl", {"good.o": c_main, "bad.o": objmod.c_module(b"\x42")},
         lambda out: ["uvl", "-o", out, "good.o"], lambda out: ["uvl", "-o", out, "bad.o"],
         exe_image(134, b"\x42")),
        ("exe2ub", {"good.exe": mz_file(40, 1), "bad.exe": b"ZM" + bytes(60)},
         lambda out: ["exe2ub", "good.exe", out], lambda out: ["exe2ub", "bad.exe", out],
         raw_image(40, 1)),
    ]


def check_links():
    """An output name that is a symbolic link stays one, and the result
    replaces the file it leads to; a failed run never changes that file.  A
    failed run under one name of a file with two names leaves the other as
    it was."""
    for name, inputs, good, bad, result in program_runs():
        for kind in ("symbolic", "hard"):
            for runs_ok in (True, False):
                work = workdir()
                for n, data in inputs.items():
                    write(os.path.join(work, n), data)
                os.mkdir(os.path.join(work, "keep"))
                target = os.path.join(work, "keep", "target")
                write(target, EARLIER)
                if kind == "symbolic":
                    os.symlink("keep/target", os.path.join(work, "out"))
                else:
                    os.link(target, os.path.join(work, "out"))
                argv = (good if runs_ok else bad)("out")
                status, text = run([prog(argv[0])] + argv[1:], work)
                got = read(target)
                is_link = os.path.islink(os.path.join(work, "out"))
                if runs_ok and kind == "symbolic":
                    ok = status == 0 and got == result and is_link
                elif runs_ok:
                    ok = status == 0 and got == EARLIER and read(os.path.join(work, "out")) == result
                else:
                    ok = status == 1 and got == EARLIER
                ok = ok and temporaries(work) == [] and temporaries(os.path.join(work, "keep")) == []
                report(ok, "%s: a %s run through a %s link" % (name, "good" if runs_ok else "failed",
                                                              kind),
                       "status %d, the other file %s, out %s: %s" % (
                           status, "earlier" if got == EARLIER else "the result" if got == result
                           else "changed", "a symbolic link" if is_link else "no symbolic link",
                           text[-200:]))
                shutil.rmtree(work)


# ---- 6: outputs the user may not write ----

def check_write_protected():
    """An existing output of mode 0444 in a folder the user may write is
    refused with the program's open-failure message and stays as it was.
    Root may write it anyway, so the programs run as nobody then."""
    prefix = ()
    if os.geteuid() == 0:
        if not shutil.which("setpriv"):
            print("skip  write-protected outputs: root without setpriv")
            return
        prefix = ("setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups")
    messages = {"uvoc": "fatal error : can not open file 'out'", "uvl":
                "fatal error : can not open file 'out'", "exe2ub": "Cannot open 'out'"}
    for name, inputs, good, _, _ in program_runs():
        work = workdir()
        os.chmod(work, 0o777)
        for n, data in inputs.items():
            write(os.path.join(work, n), data)
            os.chmod(os.path.join(work, n), 0o644)
        out = os.path.join(work, "out")
        write(out, EARLIER)
        os.chmod(out, 0o444)
        argv = good("out")
        status, text = run([prog(argv[0])] + argv[1:], work, prefix)
        mode = stat.S_IMODE(os.stat(out).st_mode)
        ok = status == 1 and messages[name] in text and read(out) == EARLIER and mode == 0o444 \
            and temporaries(work) == []
        report(ok, "%s: a write-protected output is refused" % name,
               "status %d, output %s, mode %o: %s" % (
                   status, "kept" if read(out) == EARLIER else "replaced", mode, text[-200:]))
        shutil.rmtree(work)


# ---- 7: data labels ----

def data_labels(ua):
    return [line for line in ua.decode("latin-1").splitlines() if line.startswith("l\t&")]


def check_data_labels():
    """The 16-bit counter that numbers the data labels wraps: a label that
    would repeat a number already placed stops the run; one that lands on
    an unused number does not."""
    def statements(count, length):
        body = "".join('\tf("%s");\n' % ("x" * length) for _ in range(count))
        return ("int f(char *s);\nvoid g(void)\n{\n%s}\n" % body).encode()

    cases = [
        # (what, source, repeats): each literal advances the counter twice
        # by its size with its NUL.
        ("600 literals of 64 bytes: the 513th lands on the first's number",
         statements(600, 63), True),
        ("480 literals of 71 bytes: the counter wraps between the numbers",
         statements(480, 70), False),
        ("statics of 32767, 32767 and 2 bytes, then one more",
         b"static char a[32767];\nstatic char b[32767];\nstatic char c[2];\nstatic int d;\n", True),
        ("statics of 32767, 32233 and 1000 bytes, then one more",
         b"static char a[32767];\nstatic char b[32233];\nstatic char c[1000];\nstatic char d;\n",
         False),
    ]
    for what, source, repeats in cases:
        work = workdir()
        write(os.path.join(work, "prog.u"), source)
        status, text = run([prog("uvoc"), "prog.u"], work)
        ua = read(os.path.join(work, "prog.ua"))
        if repeats:
            ok = status == 1 and "fatal error : compiler limit : data label overflow" in text \
                and ua is None
        else:
            labels = data_labels(ua) if ua else []
            ok = status == 0 and labels and len(set(labels)) == len(labels)
        report(ok, what, "status %d: %s" % (status, text[-200:]))
        shutil.rmtree(work)


# ---- 8: the converter's zero memory ----

def check_zero_memory():
    """Header bytes read past the first 28 never show in the extra memory's
    zeros, however they compare with the load image."""
    for header_paras, image_size, extra_paras in ((10, 40, 10), (4, 8, 3), (2, 40, 1)):
        work = workdir()
        write(os.path.join(work, "p.exe"), mz_file(image_size, extra_paras, header_paras))
        status, text = run([prog("exe2ub"), "p.exe", "p.ub"], work)
        ok = status == 0 and read(os.path.join(work, "p.ub")) == raw_image(image_size, extra_paras)
        report(ok, "exe2ub: a %d-byte header over a %d-byte image" % (header_paras * 16, image_size),
               "status %d: %s" % (status, text[-200:]))
        shutil.rmtree(work)


# ---- 9: line numbers ----

def check_line_numbers():
    """Past line 32767 (and past 65535 by a line directive), messages and
    line comments show the line as it is."""
    cases = [
        ("an error on line 40003", b"void f(void)\n{\n" + b"\n" * 40000 + b"\ty = 1;\n}\n",
         "prog.u(40003) : error : 'y' : undefined"),
        ("an error on line 70000 of a directive", b'# 70000 "big.u"\nvoid f(void)\n{\n\ty = 1;\n}\n',
         "big.u(70002) : error : 'y' : undefined"),
        ("an error on line 100000", b"\n" * 99999 + b"int x = y;\n",
         "prog.u(100000) : error : 'y' : undefined"),
    ]
    for what, source, message in cases:
        work = workdir()
        write(os.path.join(work, "prog.u"), source)
        status, text = run([prog("uvoc"), "prog.u"], work)
        report(status == 1 and message + "\n" in text, "uvoc: " + what, text[-200:])
        shutil.rmtree(work)
    work = workdir()
    write(os.path.join(work, "prog.u"), b"int x;\nvoid f(void)\n{\n" + b"\n" * 40000 + b"\tx = 1;\n}\n")
    status, text = run([prog("uvoc"), "prog.u"], work)
    ua = read(os.path.join(work, "prog.ua")) or b""
    report(status == 0 and b"\n; Line 40004\n" in ua, "uvoc: the line comment of line 40004", text)
    shutil.rmtree(work)


GROUPS = {
    "killed": check_killed,
    "concurrent": check_concurrent,
    "failed": check_failed,
    "links": check_links,
    "write-protected": check_write_protected,
    "data-labels": check_data_labels,
    "zero-memory": check_zero_memory,
    "line-numbers": check_line_numbers,
}


def main():
    global BIN
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    BIN = os.path.abspath(sys.argv[1])
    names = list(GROUPS) if sys.argv[2:] == ["all"] else sys.argv[2:]
    for name in names:
        GROUPS[name]()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
