#!/usr/bin/env python3
"""A run stopped by SIGINT, SIGTERM or SIGHUP: the step running is stopped
too, the private folder goes, no output is left (an older one neither),
and the driver ends as the signal ends a program.  The preprocessor is a
stand-in that waits until it is stopped; uvorun is stopped while the
machine waits for input.  Usage: signals.py BINDIR"""
import os
import signal
import subprocess
import sys
import time

from harness import check, finish, system_path, work_folder, write

WAITING_CPP = """#!/bin/sh
# Tells that it runs, then waits to be stopped.
: > "$MARK"
exec sleep 600
"""

READER_U = "intern int getchar(void);\n\nint main(void)\n{\n\treturn getchar();\n}\n"


def wait_for(path, proc):
    """Waits until path exists (or the process has ended)."""
    while not os.path.exists(path) and proc.poll() is None:
        time.sleep(0.02)


def main():
    bindir = os.path.abspath(sys.argv[1])
    with work_folder() as work:
        tmp = os.path.join(work, "tmp")
        fake = os.path.join(work, "fake")
        os.mkdir(tmp)
        write(os.path.join(fake, "cpp"), WAITING_CPP)
        os.chmod(os.path.join(fake, "cpp"), 0o755)
        write(os.path.join(work, "prog.u"), READER_U)
        mark = os.path.join(work, "cpp-started")
        env = dict(os.environ, PATH=fake + os.pathsep + system_path(), TMPDIR=tmp, MARK=mark)

        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            name = signal.Signals(sig).name
            write(os.path.join(work, "prog.o"), "an older object\n")
            if os.path.exists(mark):
                os.remove(mark)
            p = subprocess.Popen([os.path.join(bindir, "uvcc"), "-c", "-MD", "prog.u"], cwd=work,
                                 env=env, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
            wait_for(mark, p)
            check(os.path.exists(mark), "%s: the preprocessor never started" % name)
            check(len(os.listdir(tmp)) == 1, "%s: no private folder while running" % name)
            p.send_signal(sig)
            p.communicate(timeout=60)
            check(p.returncode == -sig, "uvcc stopped by %s ended with %d" % (name, p.returncode))
            check(os.listdir(tmp) == [], "%s left %r in TMPDIR" % (name, os.listdir(tmp)))
            left = [f for f in os.listdir(work) if f.startswith("prog.") and f != "prog.u"]
            left += [f for f in os.listdir(work) if f.startswith(".uvo-")]
            check(left == [], "%s left %r" % (name, left))

        # uvorun, stopped while the program waits for its input.
        env = dict(os.environ, PATH=system_path(), TMPDIR=tmp)
        for sig in (signal.SIGTERM, signal.SIGINT):
            name = signal.Signals(sig).name
            p = subprocess.Popen([os.path.join(bindir, "uvorun"), "prog.u"], cwd=work, env=env,
                                 stdin=subprocess.PIPE, stderr=subprocess.PIPE)
            # The machine runs once the image is in the folder.
            while p.poll() is None and not any(
                    f.endswith(".ux") for d in os.listdir(tmp) for f in os.listdir(os.path.join(tmp, d))):
                time.sleep(0.02)
            p.send_signal(sig)
            p.communicate(timeout=60)
            check(p.returncode == -sig, "uvorun stopped by %s ended with %d" % (name, p.returncode))
            check(os.listdir(tmp) == [], "uvorun stopped by %s left %r" % (name, os.listdir(tmp)))

        # Given input, the same program ends with its own status.
        p = subprocess.run([os.path.join(bindir, "uvorun"), "prog.u"], cwd=work, env=env, input=b"A",
                           capture_output=True, timeout=60)
        check(p.returncode == 65, "uvorun with input ended with %d" % p.returncode)
    finish()


if __name__ == "__main__":
    main()
