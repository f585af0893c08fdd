#!/usr/bin/env python3
"""Runs one golden case: a folder of plain files.

  cmd      the command line: a program of the build (uvoc, uvl, exe2ub, or a
           stand-in) and its argument words, split as a shell would split them
  in/      files copied into an empty work folder before the run
  gen      optional Python script run in the work folder before the command;
           it makes binary inputs (object modules, MZ files) byte by byte
  before   optional commands, one a line (split as cmd is), run one by one
           in the work folder after gen with the build's bin folder first
           on PATH; each must succeed (the steps of an earlier run)
  stdout   what the run must print on standard output (absent: nothing)
  stderr   what it must print on standard error (absent: nothing)
  status   its exit status (absent: 0)
  out/     files the work folder must hold afterwards, byte for byte
  absent   names (one a line) that must not exist afterwards
  README   optional, never read by the run: what the case shows, and how its
           expected output follows by hand from the rules (the uvl and
           exe2ub cases derive every byte of their out/ files there)

Every case also checks that the run leaves no temporary output file (a
name beginning with "$$") that was not there before it.

In stdout, stderr and the files of out/, @WORK@ stands for the work
folder's path (symbolic links resolved), which a run may name.

Usage: run_case.py BINDIR CASEDIR
"""
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile


def read(path, default=b""):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return default


def show_diff(what, want, got):
    print(f"--- {what} differs")
    for line in difflib.unified_diff(
        want.decode("latin-1").splitlines(True),
        got.decode("latin-1").splitlines(True),
        "expected",
        "actual",
    ):
        sys.stdout.write(line if line.endswith("\n") else line + "\n")


def temporary_names(work):
    """The names below work that begin with "$$", as the programs name the
    temporary files of their outputs."""
    found = set()
    for root, dirs, files in os.walk(work):
        for name in dirs + files:
            if name.startswith("$$"):
                found.add(os.path.relpath(os.path.join(root, name), work))
    return found


def main():
    bindir, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    words = shlex.split(read(os.path.join(case, "cmd")).decode())
    if not words:
        print("empty cmd")
        return 1
    prog = os.path.join(bindir, words[0])
    if not os.path.exists(prog):
        print(f"no such program {prog}")
        return 1
    ok = True
    with tempfile.TemporaryDirectory(prefix="golden-") as work:
        src = os.path.join(case, "in")
        if os.path.isdir(src):
            shutil.copytree(src, work, dirs_exist_ok=True)
        gen = os.path.join(case, "gen")
        if os.path.exists(gen):
            subprocess.run([sys.executable, gen], cwd=work, check=True)
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""))
        for line in read(os.path.join(case, "before")).decode().splitlines():
            step = shlex.split(line)
            if not step:
                continue
            done = subprocess.run(step, cwd=work, capture_output=True, env=env,
                                  stdin=subprocess.DEVNULL, timeout=60)
            if done.returncode != 0:
                print(f"--- before: {line} ended with {done.returncode}")
                sys.stdout.write(done.stdout.decode("latin-1") + done.stderr.decode("latin-1"))
                print("FAILED")
                return 1
        place = os.path.realpath(work).encode()
        temps_before = temporary_names(work)
        run = subprocess.run([prog] + words[1:], cwd=work, capture_output=True, env=env,
                             stdin=subprocess.DEVNULL, timeout=60)
        for name, got in (("stdout", run.stdout), ("stderr", run.stderr)):
            want = read(os.path.join(case, name)).replace(b"@WORK@", place)
            if want != got:
                show_diff(name, want, got)
                ok = False
        want_status = int(read(os.path.join(case, "status"), b"0").strip() or 0)
        if run.returncode != want_status:
            print(f"--- status {run.returncode}, expected {want_status}")
            ok = False
        outdir = os.path.join(case, "out")
        if os.path.isdir(outdir):
            for root, _, files in os.walk(outdir):
                for name in files:
                    rel = os.path.relpath(os.path.join(root, name), outdir)
                    got_path = os.path.join(work, rel)
                    if not os.path.exists(got_path):
                        print(f"--- {rel} was not written")
                        ok = False
                        continue
                    want = read(os.path.join(root, name)).replace(b"@WORK@", place)
                    got = read(got_path)
                    if want != got:
                        show_diff(rel, want, got)
                        ok = False
        for rel in sorted(temporary_names(work) - temps_before):
            print(f"--- temporary file {rel} was left")
            ok = False
        for rel in read(os.path.join(case, "absent")).decode().split():
            if os.path.lexists(os.path.join(work, rel)):
                print(f"--- {rel} exists but must not")
                ok = False
    print("ok" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
