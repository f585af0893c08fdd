#!/usr/bin/env python3
"""Compiles and runs programs of the generator (genprog.py).

Each program must compile without an error in the sanitized build of
uvoc (and without a sanitizer report).  With --run it is then assembled by
the stand-in assembler, linked by uvl and run on the stand-in machine with
a step limit; the run must end with status 0.  A program that fails is
kept in the folder given with --keep, with what the failing step printed.

Usage: genrun.py [--run] [--keep DIR] [--first N] SANITIZED_BINDIR PLAIN_BINDIR COUNT
Ends with the line "N passed, N failed"; status 1 on a failure.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SAN_ENV = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="halt_on_error=1")
STEP_LIMIT = "100000000"
TIMEOUT = 120
RUN_SIZES = 3


def step(argv, work, env=None):
    try:
        r = subprocess.run(argv, cwd=work, capture_output=True, stdin=subprocess.DEVNULL,
                           env=env, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return False, "no end within %ds" % TIMEOUT
    out = (r.stdout + r.stderr).decode("latin-1")
    ok = r.returncode == 0 and "error :" not in out and "Sanitizer" not in out
    return ok, out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--run", action="store_true")
    ap.add_argument("--keep")
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("san")
    ap.add_argument("plain")
    ap.add_argument("count", type=int)
    args = ap.parse_args()
    san, plain = os.path.abspath(args.san), os.path.abspath(args.plain)
    passed = failed = 0
    for seed in range(args.first, args.first + args.count):
        # A run needs the program to fit the 64K image.
        size = 1 + seed % (RUN_SIZES if args.run else 5)
        with tempfile.TemporaryDirectory(prefix="genrun-") as work:
            src = os.path.join(work, "prog.u")
            with open(src, "wb") as f:
                f.write(subprocess.run([sys.executable, os.path.join(HERE, "genprog.py"), "--seed",
                                        str(seed), "--size", str(size)], capture_output=True,
                                       check=True).stdout)
            steps = [("compile", [os.path.join(san, "uvoc"), "prog.u"], SAN_ENV)]
            if args.run:
                steps += [("assemble", [os.path.join(plain, "uvas"), "prog.ua"], None),
                          ("link", [os.path.join(plain, "uvl"), "prog.o"], None),
                          ("run", [os.path.join(plain, "uvm"), "-l", STEP_LIMIT, "prog.ux"], None)]
            for what, argv, env in steps:
                ok, out = step(argv, work, env)
                if not ok:
                    break
            if ok:
                passed += 1
                continue
            failed += 1
            lines = [l for l in out.splitlines() if "warning :" not in l]
            print("FAIL  seed %d size %d: %s: %s" % (seed, size, what, " | ".join(lines[-3:])[:300]))
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                shutil.copy(src, os.path.join(args.keep, "seed%d.u" % seed))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
