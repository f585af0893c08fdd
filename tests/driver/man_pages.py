#!/usr/bin/env python3
"""Every program has a manual page that groff renders without a warning,
whose NAME line names the program, and whose SYNOPSIS shows every option
of the program's own usage text.  Usage: man_pages.py BINDIR MANDIR"""
import os
import re
import shutil
import subprocess
import sys

from harness import check, finish

PROGRAMS = ["uvoc", "uvl", "exe2ub", "uvcc", "uvorun", "uvas", "uvm", "uvlist", "uvocpp"]


def main():
    bindir, mandir = sys.argv[1], sys.argv[2]
    for prog in PROGRAMS:
        page = os.path.join(mandir, prog + ".1")
        if not os.path.exists(page):
            check(False, "no page " + page)
            continue
        r = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", "-ww", page], capture_output=True,
                           text=True)
        check(r.returncode == 0 and r.stderr == "", "%s: groff said %r" % (page, r.stderr))
        text = r.stdout
        check(re.search(r"^NAME\n +%s - \S" % re.escape(prog), text, re.M) is not None,
              "%s: NAME does not name %s" % (page, prog))
        synopsis = text[text.find("SYNOPSIS"):text.find("DESCRIPTION")]
        usage = subprocess.run([os.path.join(bindir, prog)], capture_output=True, text=True,
                               stdin=subprocess.DEVNULL).stderr
        usage = usage[usage.find("usage:"):]
        for option in re.findall(r"(?<![\w-])-[A-Za-z]+", usage):
            check(re.search(r"(?<![\w-])%s(?![A-Za-z])" % re.escape(option), synopsis) is not None,
                  "%s: the SYNOPSIS lacks %s" % (page, option))
        # man shows it as it stands, where man is installed.
        if shutil.which("man"):
            r = subprocess.run(["man", "-l", page], capture_output=True, text=True,
                               env=dict(os.environ, MANPAGER="cat", PAGER="cat"))
            check(r.returncode == 0 and prog in r.stdout, "%s: man -l failed: %r" % (page, r.stderr))
    finish()


if __name__ == "__main__":
    main()
