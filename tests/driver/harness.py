"""Helpers shared by the driver's scenario tests: each test is a script run
by CTest with the build's bin folder as its argument; it prints what went
wrong and ends with status 1 at the first failed check."""
import os
import subprocess
import sys
import tempfile

failures = []


def check(ok, what):
    """Records a failed check; the script goes on so that one run shows them all."""
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def finish():
    print("ok" if not failures else "%d checks failed" % len(failures))
    sys.exit(1 if failures else 0)


def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path) as f:
        return f.read()


def run(argv, cwd, env=None, stdin=subprocess.DEVNULL):
    return subprocess.run(argv, cwd=cwd, env=env, stdin=stdin, capture_output=True, text=True,
                          timeout=120)


def system_path():
    """The system's own folders, without the build's or an installed copy's."""
    return "/usr/local/bin:/usr/bin:/bin"


def work_folder():
    return tempfile.TemporaryDirectory(prefix="driver-")
