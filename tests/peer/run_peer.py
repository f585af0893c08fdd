#!/usr/bin/env python3
"""Runs one peer program: a C program in the subset that C and uvo share,
which includes only the library's headers.  The host's C compiler builds it
against the host's C library (the peer); uvorun builds and runs it with the
uvo toolchain and the machine's library.  Both runs get the same input (the
file NAME.in beside NAME.c, if there is one) and must print the same bytes
and end with the same status.

Usage: run_peer.py BINDIR CC SOURCE
"""
import difflib
import os
import shutil
import subprocess
import sys
import tempfile


def run(words, stdin_path, cwd):
    with open(stdin_path or os.devnull, "rb") as stdin:
        return subprocess.run(words, cwd=cwd, stdin=stdin, capture_output=True, timeout=60)


def main():
    bindir, cc, source = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    base = os.path.splitext(os.path.basename(source))[0]
    input_path = os.path.splitext(source)[0] + ".in"
    if not os.path.exists(input_path):
        input_path = None
    with tempfile.TemporaryDirectory(prefix="peer-") as work:
        # Signed chars on every host, as on the machine.
        built = subprocess.run([cc, "-std=c99", "-fsigned-char", "-w", "-o",
                                os.path.join(work, base), source], capture_output=True)
        if built.returncode != 0:
            sys.stdout.write(built.stdout.decode() + built.stderr.decode())
            print("FAILED: the host compiler refused the program")
            return 1
        peer = run([os.path.join(work, base)], input_path, work)
        # uvorun takes a ".u" file as a source to preprocess and compile.
        shutil.copy(source, os.path.join(work, base + ".u"))
        uvo = run([os.path.join(bindir, "uvorun"), base + ".u"], input_path, work)
    ok = True
    if uvo.stdout != peer.stdout:
        print("--- output differs (peer, then uvo)")
        for line in difflib.unified_diff(peer.stdout.decode("latin-1").splitlines(True),
                                         uvo.stdout.decode("latin-1").splitlines(True),
                                         "peer", "uvo"):
            sys.stdout.write(line if line.endswith("\n") else line + "\n")
        ok = False
    if uvo.returncode != peer.returncode:
        print(f"--- status {uvo.returncode}, the peer's {peer.returncode}")
        ok = False
    if uvo.stderr:
        sys.stdout.write(uvo.stderr.decode("latin-1"))
        ok = False
    if not peer.stdout:
        print("--- the program printed nothing")
        ok = False
    print("ok" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
