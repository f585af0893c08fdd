#!/usr/bin/env python3
"""Makes the seed corpora of the fuzzers from the test cases.

Every case folder under tests/golden and tests/e2e (a folder holding a cmd
file) gives its input files: the files of in/, and those its gen script
writes.  They are sorted by the program that reads them:

  uvoc    sources: the files a uvoc case or an end-to-end case compiles
  uvl     object modules: the files of uvl cases, and the modules that the
          stand-in assembler makes from every ".ua" text of the cases
  exe2ub  MZ executables: the input files of exe2ub cases

plus, for uvoc, the programs of the generator (genprog.py), every fourth
with mistakes in it.  Identical files
are kept once, and files above MAX_SEED bytes are left out, since the
fuzzer works best on small inputs.

Usage: seeds.py REPO BINDIR OUTDIR [GENERATED]
  writes OUTDIR/uvoc, OUTDIR/uvl and OUTDIR/exe2ub; GENERATED (default 200)
  is the number of generated programs.
"""
import hashlib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

MAX_SEED = 64 * 1024
PROGRAMS = ("uvoc", "uvl", "exe2ub")


def case_dirs(repo):
    for top in ("tests/golden", "tests/e2e"):
        for root, dirs, files in os.walk(os.path.join(repo, top)):
            dirs.sort()
            if "cmd" in files:
                yield root


def case_files(case, work):
    """Fills work with the case's inputs; returns their paths."""
    src = os.path.join(case, "in")
    if os.path.isdir(src):
        shutil.copytree(src, work, dirs_exist_ok=True, symlinks=True)
    gen = os.path.join(case, "gen")
    if os.path.exists(gen):
        subprocess.run([sys.executable, gen], cwd=work, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    found = []
    for root, _, files in os.walk(work):
        for name in sorted(files):
            path = os.path.join(root, name)
            if os.path.isfile(path) and not os.path.islink(path):
                found.append(path)
    return found


def reader_of(case, path):
    """The program whose seed the file is, or None."""
    with open(os.path.join(case, "cmd")) as f:
        words = shlex.split(f.read())
    prog = words[0] if words else ""
    if prog in ("uvorun", "uvcc", "uvoc"):
        return "uvoc" if not path.endswith((".ua", ".txt")) else None
    if prog in ("uvl", "exe2ub"):
        return prog
    return None


class Corpus:
    def __init__(self, outdir):
        self.outdir = outdir
        self.seen = set()
        self.count = dict.fromkeys(PROGRAMS, 0)
        for prog in PROGRAMS:
            os.makedirs(os.path.join(outdir, prog), exist_ok=True)

    def add(self, prog, data, hint):
        if not data or len(data) > MAX_SEED:
            return
        digest = hashlib.sha1(data).hexdigest()
        if (prog, digest) in self.seen:
            return
        self.seen.add((prog, digest))
        name = "%04d-%s" % (self.count[prog], hint[:40].replace("/", "_"))
        with open(os.path.join(self.outdir, prog, name), "wb") as f:
            f.write(data)
        self.count[prog] += 1


def assemble(bindir, text, work):
    """The C module the stand-in assembler makes from a ".ua" text."""
    uvas = os.path.join(bindir, "uvas")
    if not os.path.exists(uvas):
        return None
    src = os.path.join(work, "seed.ua")
    with open(src, "wb") as f:
        f.write(text)
    run = subprocess.run([uvas, src], cwd=work, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    obj = os.path.join(work, "seed.o")
    if run.returncode != 0 or not os.path.exists(obj):
        return None
    with open(obj, "rb") as f:
        return f.read()


def main():
    repo, bindir, outdir = (os.path.abspath(a) for a in sys.argv[1:4])
    generated = int(sys.argv[4]) if len(sys.argv) > 4 else 200
    corpus = Corpus(outdir)
    texts = []
    for case in case_dirs(repo):
        hint = os.path.relpath(case, repo).replace("tests/", "")
        with tempfile.TemporaryDirectory(prefix="seed-") as work:
            for path in case_files(case, work):
                with open(path, "rb") as f:
                    data = f.read()
                prog = reader_of(case, path)
                if prog:
                    corpus.add(prog, data, hint)
                if path.endswith(".ua"):
                    texts.append((data, hint))
        out = os.path.join(case, "out")
        if os.path.isdir(out):
            for root, _, files in os.walk(out):
                for name in files:
                    if name.endswith(".ua"):
                        with open(os.path.join(root, name), "rb") as f:
                            texts.append((f.read(), hint))
    with tempfile.TemporaryDirectory(prefix="seed-") as work:
        for text, hint in texts:
            module = assemble(bindir, text, work)
            if module:
                corpus.add("uvl", module, "asm-" + hint)
    here = os.path.dirname(os.path.abspath(__file__))
    for seed in range(generated):
        # Every fourth program carries mistakes, for the error paths.
        faults = ["--faults", str(1 + seed % 7)] if seed % 4 == 3 else []
        run = subprocess.run([sys.executable, os.path.join(here, "genprog.py"),
                              "--seed", str(seed), "--size", str(1 + seed % 4)] + faults,
                             capture_output=True)
        if run.returncode == 0:
            corpus.add("uvoc", run.stdout, "gen-%d" % seed)
    for prog in PROGRAMS:
        print("%-7s %d seeds" % (prog, corpus.count[prog]))


if __name__ == "__main__":
    main()
