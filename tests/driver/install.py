#!/usr/bin/env python3
"""cmake --install of the build to a temporary prefix installs every
program, the headers and a manual page for each program; a program is then
built and run with only the installed copy (PATH holding the prefix's bin
and the system's folders), through a symbolic link to the installed uvcc
from another folder, and after the whole prefix has been moved.
Usage: install.py BUILDDIR SOURCEDIR"""
import os
import shutil
import subprocess
import sys

from harness import check, finish, read, run, system_path, work_folder, write

PROGRAMS = ["uvoc", "uvl", "exe2ub", "uvas", "uvm", "uvlist", "uvocpp", "uvorun", "uvcc"]

# The header is the test's own: a program of its own folder, found with -I.
GREET_H = 'intern int printf(char *fmt, ...);\n#define WHO "installed"\n'
HELLO_U = '#include "greet.h"\n\nint main(void)\n{\n\tprintf("hello from the %s copy\\n", WHO);\n' \
          '\treturn 7;\n}\n'


def main():
    build, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with work_folder() as work:
        prefix = os.path.join(work, "prefix")
        r = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True,
                           text=True)
        check(r.returncode == 0, "cmake --install failed:\n" + r.stdout + r.stderr)
        for prog in PROGRAMS:
            path = os.path.join(prefix, "bin", prog)
            check(os.path.isfile(path) and os.access(path, os.X_OK), "bin/%s not installed" % prog)
            check(os.path.isfile(os.path.join(prefix, "share/man/man1", prog + ".1")),
                  "man1/%s.1 not installed" % prog)
        headers = os.path.join(source, "standin/include")
        wanted = sorted(f for f in os.listdir(headers) if f.endswith(".h")) if os.path.isdir(headers) else []
        include = os.path.join(prefix, "lib/uvo/include")
        got = sorted(f for f in os.listdir(include) if f.endswith(".h")) if os.path.isdir(include) else []
        check(got == wanted, "lib/uvo/include holds %r, standin/include %r" % (got, wanted))
        for h in got:
            check(read(os.path.join(include, h)) == read(os.path.join(headers, h)), h + " differs")

        user = os.path.join(work, "user")
        write(os.path.join(user, "inc/greet.h"), GREET_H)
        write(os.path.join(user, "hello.u"), HELLO_U)
        env = dict(os.environ, PATH=os.path.join(prefix, "bin") + os.pathsep + system_path())

        def builds_and_runs(uvcc, env, what):
            for f in ("hello.ux", "hello.o"):
                if os.path.exists(os.path.join(user, f)):
                    os.remove(os.path.join(user, f))
            r = run([uvcc, "-Iinc", "-c", "hello.u"], user, env)
            check(r.returncode == 0 and r.stderr == "", "%s: uvcc -c said %r" % (what, r.stderr))
            r = run([uvcc, "hello.o"], user, env)
            check(r.returncode == 0 and os.path.exists(os.path.join(user, "hello.ux")),
                  "%s: linking said %r" % (what, r.stderr))
            r = run(["uvm", "hello.ux"], user, env)
            check(r.stdout == "hello from the installed copy\n" and r.returncode == 7,
                  "%s: the image printed %r, status %d" % (what, r.stdout, r.returncode))

        builds_and_runs("uvcc", env, "uvcc on PATH")
        r = run(["uvorun", "-Iinc", "hello.u"], user, env)
        check(r.stdout == "hello from the installed copy\n" and r.returncode == 7,
              "uvorun printed %r %r" % (r.stdout, r.stderr))

        # Through a link (and a link to the link) in another folder, with
        # none of the programs on PATH.
        links = os.path.join(work, "elsewhere")
        os.mkdir(links)
        os.symlink(os.path.join(prefix, "bin/uvcc"), os.path.join(links, "cc-link"))
        os.symlink(os.path.join(links, "cc-link"), os.path.join(links, "cc-link-link"))
        bare = dict(os.environ, PATH=system_path())
        for name in ("cc-link", "cc-link-link"):
            r = run([os.path.join(links, name), "-Iinc", "-o", "linked.ux", "hello.u"], user, bare)
            check(r.returncode == 0, "%s: said %r" % (name, r.stderr))
            r = run([os.path.join(prefix, "bin/uvm"), "linked.ux"], user)
            check(r.stdout == "hello from the installed copy\n", "%s: the image printed %r" % (name, r.stdout))
        r = run([os.path.relpath(os.path.join(links, "cc-link"), user), "-Iinc", "-c", "hello.u"], user, bare)
        check(r.returncode == 0, "a relative link: said %r" % r.stderr)

        # The prefix moved elsewhere: the copy finds its parts beside itself.
        moved = os.path.join(work, "moved")
        shutil.move(prefix, moved)
        env = dict(os.environ, PATH=os.path.join(moved, "bin") + os.pathsep + system_path())
        builds_and_runs("uvcc", env, "the moved copy")
    finish()


if __name__ == "__main__":
    main()
