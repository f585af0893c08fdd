#!/usr/bin/env python3
"""What a user sees of uvcc and uvorun: on each kind of failure the
messages name only the user's files, never the private folder; that folder
is gone after every run; -v shows each command and the steps' chatter; an
output that is a device is written into and stays.  Usage: messages.py BINDIR"""
import os
import re
import stat
import subprocess
import sys

from harness import check, finish, read, run, system_path, work_folder, write

FILES = {
    "src/main.u": '#include "defs.h"\nintern int puts(char *s);\n\nint main(void)\n{\n'
                  '\tint unused;\n\n\tputs(GREETING);\n\treturn 0;\n}\n',
    "src/defs.h": '#define GREETING "hello"\n',
    "src/syntax.u": "int main(void)\n{\n\treturn 1 +;\n}\n",
    "src/nomain.u": "int helper(void)\n{\n\treturn 2;\n}\n",
    "src/noheader.u": '#include "missing.h"\n',
    "src/twice.u": "int helper(void)\n{\n\treturn 3;\n}\n",
    "lib/bad.ua": "p\tmain\n\tbogus\n",
    "lib/junk.o": "not a module\n",
}

# (command after the program name, the texts the messages must hold)
FAILURES = [
    (["src/syntax.u"], ["src/syntax.u(3) : error : syntax error",
                        "uvcc: compiling src/syntax.u failed"]),
    (["src/noheader.u"], ["src/noheader.u:1", "missing.h",
                          "uvcc: preprocessing src/noheader.u failed"]),
    (["src/nomain.u"], ["nomain.o\n", "error : unsolved external 'main'", "uvcc: linking failed"]),
    (["src/nomain.u", "src/twice.u", "src/main.u", "-Isrc"],
     ["error : 'helper' redefined", "uvcc: linking failed"]),
    (["src/main.u", "-Isrc", "lib/junk.o"], ["lib/junk.o\n", "fatal error : invalid object module",
                                              "uvcc: linking failed"]),
    (["-c", "lib/bad.ua"], ["lib/bad.ua(2) : error : unknown instruction 'bogus'",
                            "uvcc: assembling lib/bad.ua failed"]),
]


def main():
    bindir = os.path.abspath(sys.argv[1])
    uvcc = os.path.join(bindir, "uvcc")
    with work_folder() as work:
        tmp = os.path.join(work, "tmp")
        os.mkdir(tmp)
        env = dict(os.environ, PATH=system_path(), TMPDIR=tmp)
        user = os.path.join(work, "user")
        for name, text in FILES.items():
            write(os.path.join(user, name), text)

        def no_private_folder(r, what):
            text = r.stdout + r.stderr
            check(tmp not in text and "uvcc." not in text, "%s names the private folder:\n%s" % (what, text))
            check(os.listdir(tmp) == [], "%s left %r in TMPDIR" % (what, os.listdir(tmp)))

        for args, wanted in FAILURES:
            r = run([uvcc] + args, user, env)
            what = "uvcc " + " ".join(args)
            check(r.returncode == 1, "%s: status %d" % (what, r.returncode))
            for w in wanted:
                check(w in r.stderr, "%s: %r not in\n%s" % (what, w, r.stderr))
            no_private_folder(r, what)
            check(not any(f.endswith((".ux", ".o")) for f in os.listdir(user)),
                  "%s left %r" % (what, os.listdir(user)))

        # A warning is shown by default, the chatter is not.
        r = run([uvcc, "-Isrc", "src/main.u"], user, env)
        check(r.returncode == 0 and r.stderr == "src/main.u(10) : warning : 'unused' : "
              "unreferenced local variable\n", "a run with a warning said %r" % r.stderr)
        no_private_folder(r, "uvcc src/main.u")
        r = run([os.path.join(bindir, "uvm"), "main.ux"], user)
        check(r.stdout == "hello\n", "main.ux printed %r" % r.stdout)

        # -v: every command as it was run, the compiler's source line as the
        # user's name, the loader's module lines.
        r = run([uvcc, "-v", "-Isrc", "-o", "v.ux", "src/main.u"], user, env)
        lines = r.stderr.splitlines()
        private = re.escape(tmp) + r"/uvcc\.[^/ ]+"
        patterns = [
            re.escape(bindir) + "/uvocpp -Isrc src/main.u " + private + "/main.u",
            "cd " + private + " && " + re.escape(bindir) + "/uvoc -o main.ua main.u",
            "src/main.u",
            re.escape("src/main.u(10) : warning : 'unused' : unreferenced local variable"),
            re.escape(bindir) + "/uvas -n src/main.u -o " + private + "/main.o " + private + "/main.ua",
            re.escape(bindir) + "/uvl -o " + private + "/main.ux " + private + "/main.o",
            "main.o",
        ]
        check(len(lines) == len(patterns) and all(re.fullmatch(p, l) for p, l in zip(patterns, lines)),
              "-v printed:\n" + r.stderr)
        check(os.listdir(tmp) == [], "-v left the private folder")

        # uvorun shows the warning too, then runs the program.
        r = run([os.path.join(bindir, "uvorun"), "-Isrc", "src/main.u"], user, env)
        check(r.stdout == "hello\n" and r.stderr.endswith("unreferenced local variable\n"),
              "uvorun said %r %r" % (r.stdout, r.stderr))
        no_private_folder(r, "uvorun src/main.u")

        # An output that is a device is written into and never replaced.
        r = run([uvcc, "-c", "-o", "/dev/null", "-MD", "-MF", "/dev/null", "-Isrc", "src/twice.u"],
                user, env)
        check(r.returncode == 1 and "two outputs named '/dev/null'" in r.stderr,
              "two outputs on /dev/null: %r" % r.stderr)
        r = run([uvcc, "-c", "-o", "/dev/null", "src/twice.u"], user, env)
        check(r.returncode == 0 and stat.S_ISCHR(os.stat("/dev/null").st_mode),
              "-o /dev/null: %d %r" % (r.returncode, r.stderr))
        r = run([uvcc, "-c", "-o", "/dev/null", "src/syntax.u"], user, env)
        check(r.returncode == 1 and stat.S_ISCHR(os.stat("/dev/null").st_mode),
              "a failed run with -o /dev/null")

        big = os.path.join(user, "src/big.u")
        write(big, "int x;\n" * 100000)
        # -E into a full device: a write that fails, even one that
        # goes past the stream's buffer, fails the run.
        if os.path.exists("/dev/full"):
            with open("/dev/full", "w") as full:
                r = subprocess.run([uvcc, "-E", "src/big.u"], cwd=user, env=env,
                                   stdout=full, stderr=subprocess.PIPE, text=True, timeout=120)
            check(r.returncode == 1 and r.stderr == "uvcc: can not write to standard output\n",
                  "-E into /dev/full: %d %r" % (r.returncode, r.stderr))
            check(os.listdir(tmp) == [], "-E into /dev/full left %r" % os.listdir(tmp))

        # -E into a pipe that is closed early: the run ends as cat would,
        # and its folder goes.
        p = subprocess.Popen([uvcc, "-E", "src/big.u"], cwd=user, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
        p.stdout.read(10)
        p.stdout.close()
        p.wait(timeout=120)
        check(p.returncode in (0, -13), "-E into a closed pipe ended with %d" % p.returncode)
        check(os.listdir(tmp) == [], "-E into a closed pipe left %r" % os.listdir(tmp))
    finish()


if __name__ == "__main__":
    main()
