#!/usr/bin/env python3
"""A program of three modules and two headers built by make with uvcc -c
-MD: the first make builds everything, a second does nothing, and a
changed header rebuilds exactly the modules that include it (and the
link).  Usage: make_deps.py BINDIR"""
import os
import sys
import time

from harness import check, finish, read, run, system_path, work_folder, write

MAKEFILE = """\
OBJS = main.o table.o words.o

prog.ux: $(OBJS)
\tuvcc -o $@ $(OBJS)

%.o: %.u
\tuvcc -c -MD -o $@ $<

-include $(OBJS:.o=.d)
"""

TABLE_H = """\
/* A table of counts, kept by table.u. */
#define TABLE_SIZE 8
void count(int n);
int counted(int n);
"""

WORDS_H = """\
int word_count(char *s);
"""

MAIN_U = """\
#include "table.h"
#include "words.h"
intern int printf(char *fmt, ...);

int main(void)
{
\tint i;

\tfor (i = 0; i < 20; i++)
\t\tcount(i % 3);
\tprintf("%d %d %d %d\\n", counted(0), counted(1), counted(2), TABLE_SIZE);
\tprintf("%d\\n", word_count("the quick  brown fox"));
\treturn 0;
}
"""

TABLE_U = """\
#include "table.h"

int counts[TABLE_SIZE];

void count(int n)
{
\tcounts[n % TABLE_SIZE]++;
}

int counted(int n)
{
\treturn counts[n % TABLE_SIZE];
}
"""

WORDS_U = """\
#include "words.h"

int word_count(char *s)
{
\tint n;
\tint inside;

\tn = 0;
\tinside = 0;
\tfor (; *s; s++) {
\t\tif (*s == ' ') {
\t\t\tinside = 0;
\t\t} else if (!inside) {
\t\t\tinside = 1;
\t\t\tn++;
\t\t}
\t}
\treturn n;
}
"""


def main():
    bindir = os.path.abspath(sys.argv[1])
    env = dict(os.environ, PATH=bindir + os.pathsep + system_path())
    with work_folder() as work:
        for name, text in (("Makefile", MAKEFILE), ("table.h", TABLE_H), ("words.h", WORDS_H),
                           ("main.u", MAIN_U), ("table.u", TABLE_U), ("words.u", WORDS_U)):
            write(os.path.join(work, name), text)

        def make():
            r = run(["make", "--no-print-directory"], work, env)
            check(r.returncode == 0, "make failed:\n" + r.stdout + r.stderr)
            return [line for line in r.stdout.splitlines() if line.startswith("uvcc")]

        def touch_after_outputs(name):
            # The times are set apart by far more than any file system's
            # grain: inputs well in the past, outputs later, the changed
            # header between them and now.
            now = time.time()
            for f in os.listdir(work):
                t = now - 100 if f.endswith((".o", ".ux", ".d")) else now - 200
                os.utime(os.path.join(work, f), (t, t))
            os.utime(os.path.join(work, name), (now - 50, now - 50))

        first = make()
        check(first == ["uvcc -c -MD -o main.o main.u", "uvcc -c -MD -o table.o table.u",
                        "uvcc -c -MD -o words.o words.u", "uvcc -o prog.ux main.o table.o words.o"],
              "first make ran %r" % first)
        check(read(os.path.join(work, "main.d")) == "main.o: main.u table.h words.h\n",
              "main.d holds %r" % read(os.path.join(work, "main.d")))
        check(read(os.path.join(work, "table.d")) == "table.o: table.u table.h\n", "table.d")
        check(read(os.path.join(work, "words.d")) == "words.o: words.u words.h\n", "words.d")
        r = run([os.path.join(bindir, "uvm"), "prog.ux"], work)
        check(r.stdout == "7 7 6 8\n4\n" and r.returncode == 0, "prog.ux printed %r" % r.stdout)

        check(make() == [], "a second make rebuilt something")

        touch_after_outputs("table.h")
        again = make()
        check(again == ["uvcc -c -MD -o main.o main.u", "uvcc -c -MD -o table.o table.u",
                        "uvcc -o prog.ux main.o table.o words.o"],
              "after table.h changed make ran %r" % again)

        touch_after_outputs("words.h")
        again = make()
        check(again == ["uvcc -c -MD -o main.o main.u", "uvcc -c -MD -o words.o words.u",
                        "uvcc -o prog.ux main.o table.o words.o"],
              "after words.h changed make ran %r" % again)

        # A header that changes the program: the rebuilt image shows it.
        write(os.path.join(work, "table.h"), TABLE_H.replace("TABLE_SIZE 8", "TABLE_SIZE 2"))
        touch_after_outputs("table.h")
        make()
        r = run([os.path.join(bindir, "uvm"), "prog.ux"], work)
        check(r.stdout == "13 7 13 2\n4\n", "prog.ux after the change printed %r" % r.stdout)
    finish()


if __name__ == "__main__":
    main()
