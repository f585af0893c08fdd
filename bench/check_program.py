#!/usr/bin/env python3
"""Checks that the benchmark's program stays what the benchmark needs: uvoc
compiles it without a message, and so do the C compilers found on the path.

    check_program.py BIN_FOLDER WORK_FOLDER
"""

import os
import shutil
import subprocess
import sys

FRACTION = "0.2"  # enough for every kind of function and statement


def main():
    bin_dir, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    here = os.path.dirname(os.path.abspath(__file__))
    source = os.path.join(work, "check.u")
    subprocess.run([sys.executable, os.path.join(here, "genbench.py"), "--fraction", FRACTION, "-o", source],
                   check=True)
    run = subprocess.run([os.path.join(bin_dir, "uvoc"), "-o", os.path.join(work, "check.ua"), source],
                         capture_output=True, text=True)
    expected = source + "\n"  # the source name alone: no message
    failures = []
    if run.returncode != 0 or run.stdout != expected or run.stderr:
        failures.append("uvoc: status %d\n%s%s" % (run.returncode, run.stdout, run.stderr))
    c_source = os.path.join(work, "check.c")
    shutil.copyfile(source, c_source)
    for compiler in (["gcc", "-O0", "-S"], ["tcc", "-c"]):
        if not shutil.which(compiler[0]):
            continue
        out = os.path.join(work, "check." + ("s" if compiler[0] == "gcc" else "o"))
        run = subprocess.run(compiler + [c_source, "-o", out], capture_output=True, text=True)
        if run.returncode != 0 or run.stdout or run.stderr:
            failures.append("%s: status %d\n%s%s" % (" ".join(compiler), run.returncode, run.stdout, run.stderr))
    for f in failures:
        print(f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
