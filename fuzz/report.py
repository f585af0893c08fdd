#!/usr/bin/env python3
"""Sums up a fuzzing campaign of run.sh and replays what it found.

For each program: the executions of all its jobs (from AFL++'s
fuzzer_stats), the crashes and hangs they saved, and the sanitizer reports
seen when each saved input is run again through the same command line
(AFL++ keeps it in the job's cmdline file), this time with symbolized
reports.  The details of every finding follow the table.

Usage: report.py OUTDIR BINDIR PROGRAM...
Exit status 1 when anything was found.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPLAY_TIMEOUT = 20
SANITIZER = re.compile(rb"(ERROR: AddressSanitizer: [\w-]+|runtime error: .*|ERROR: LeakSanitizer|"
                       rb"ERROR: [\w]+Sanitizer: [\w-]+)")


def stats(job):
    values = {}
    try:
        with open(os.path.join(job, "fuzzer_stats")) as f:
            for line in f:
                key, _, value = line.partition(":")
                values[key.strip()] = value.strip()
    except FileNotFoundError:
        pass
    return values


def replay(job, path):
    """What running the input again shows: a sanitizer report, a signal,
    a time-out, or a clean end."""
    with open(os.path.join(job, "cmdline")) as f:
        argv = [line.rstrip("\n") for line in f if line.strip()]
    env = dict(os.environ,
               ASAN_OPTIONS="symbolize=1:detect_leaks=0:abort_on_error=0",
               UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:symbolize=1")
    with tempfile.TemporaryDirectory(prefix="replay-") as work:
        # Under a plain name with an extension: AFL++'s names hold ':', which the programs
        # read as a drive separator.
        plain = os.path.join(work, "input.cur")
        shutil.copyfile(path, plain)
        argv = [plain if a == "@@" else a for a in argv]
        try:
            run = subprocess.run(argv, cwd=work, capture_output=True, env=env,
                                 stdin=subprocess.DEVNULL, timeout=REPLAY_TIMEOUT)
        except subprocess.TimeoutExpired:
            return "no end within %ds" % REPLAY_TIMEOUT, False, b""
    found = SANITIZER.search(run.stderr)
    if found:
        return found.group(1).decode("latin-1", "replace")[:120], True, run.stderr
    if run.returncode < 0:
        return "signal %d" % -run.returncode, False, run.stderr
    return "status %d on replay" % run.returncode, False, run.stderr


def main():
    outdir, _, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    rows, details = [], []
    bad = False
    for prog in programs:
        execs = crashes = hangs = reports = 0
        jobs = sorted(glob.glob(os.path.join(outdir, prog, prog + "*")))
        for job in jobs:
            s = stats(job)
            execs += int(s.get("execs_done", 0))
            for kind in ("crashes", "hangs"):
                for path in sorted(glob.glob(os.path.join(job, kind, "id:*"))):
                    what, is_report, stderr = replay(job, path)
                    if kind == "crashes":
                        crashes += 1
                    else:
                        hangs += 1
                    reports += is_report
                    details.append("%s %s: %s\n  %s" % (prog, kind[:-1] if kind == "hangs" else "crash",
                                                        path, what))
                    frames = [l for l in stderr.decode("latin-1", "replace").splitlines()
                              if re.match(r"\s+#\d+ ", l)][:6]
                    details.extend("    " + l.strip() for l in frames)
        rows.append((prog, len(jobs), execs, crashes, hangs, reports))
        bad = bad or crashes or hangs or reports
    print("%-8s %5s %12s %8s %6s %18s" % ("program", "jobs", "executions", "crashes", "hangs",
                                          "sanitizer reports"))
    for r in rows:
        print("%-8s %5d %12d %8d %6d %18d" % r)
    print("%-8s %5d %12d %8d %6d %18d" % (("total",) + tuple(sum(r[i] for r in rows)
                                                            for i in range(1, 6))))
    for d in details:
        print(d)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
