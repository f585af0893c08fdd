#!/usr/bin/env python3
"""Writes a large program in the common subset of C and uvo, for timing compilers.

    genbench.py [--fraction F] [--seed S] [-o FILE]

The program has no preprocessor lines, declares only at file scope and at the
head of each function body, and uses int, char, pointers, arrays, structs and a
union.  Every statement form that C and uvo share appears (expression, compound,
empty, if, if-else, while, do, for in its forms, switch with case and default,
break, continue, return, goto and labels), and every operator.  The same text
is accepted by uvoc without a message, by tcc -c and by gcc -O0 -S.

The file-scope names fill the compiler's global symbol table: the globals
first, then as many functions as the remaining names allow, each calling
functions defined before it (so no prototypes are needed and old-style
declarations never meet C23's reading of "()").  The function kinds keep the
parameter and type counts inside the compiler's 832-entry prototype and type
tables; the generator checks both budgets.

--fraction keeps the first part of the functions (the globals stay), so the
half and the quarter of a program are prefixes of the whole, with the same text
per function: time measured on them shows how the compiler grows with input.
"""

import argparse
import random
import re
import sys

GLOBAL_NAME_LIMIT = 512  # entries of the compiler's file-scope symbol table
PROTO_LIMIT = 832  # prototype entries: a head per function and one per parameter
TYPE_LIMIT = 832  # file-scope type entries
PREBUILT_TYPES = 4  # pointers to int, char and void, and the char array
LINES_WANTED = 15000  # length of the whole program, about
INDENT = "    "
MAX_DEPTH = 3  # nesting of statements inside a function body
SWITCH_CASES = (3, 6)  # cases per switch, fewest and most

# File-scope declarations: (text, names declared, file-scope types made).
GLOBALS = [
    ("struct rec { int id; int val; char tag; char name[12]; int vals[4]; struct rec *next; };", 0, 4),
    ("struct pair { int x; int y; };", 0, 1),
    ("union cell { int i; char c[4]; };", 0, 2),
    ("typedef int word;", 1, 0),
    ("int g_i0;", 1, 0),
    ("int g_i1 = 1;", 1, 0),
    ("int g_i2 = -2;", 1, 0),
    ("int g_i3 = 0x7f;", 1, 0),
    ("int g_i4 = 017;", 1, 0),
    ("int g_i5;", 1, 0),
    ("char g_c0 = 'a';", 1, 0),
    ("char g_c1;", 1, 0),
    ("int g_arr[64];", 1, 1),
    ("char g_buf[128];", 1, 1),
    ("int g_tab[8] = { 1, 2, 3, 0x10, 017, 'a', -5, 7 };", 1, 1),
    ("char g_name[] = \"bench\";", 1, 1),
    ("struct rec g_recs[16];", 1, 1),
    ("struct rec *g_head;", 1, 1),
    ("struct rec g_first = { 1, 2, 'x', \"first\", { 1, 2, 3, 4 }, 0 };", 1, 0),
    ("struct pair g_pairs[2][2] = { { { 1, 2 }, { 3, 4 } }, { { 5, 6 }, { 7, 8 } } };", 1, 2),
    ("int *g_ip;", 1, 1),
    ("char *g_text;", 1, 1),
    ("union cell g_u;", 1, 0),
    ("static int g_s0;", 1, 0),
    ("static int g_s1 = 9;", 1, 0),
    ("extern int g_ext;", 1, 0),
]

# Function kinds: (name prefix, return type, parameters, file-scope types made
# beyond the function type itself, storage class).  The cycle below averages
# about 0.64 parameters per function, which keeps the prototype table inside
# its limit when the functions fill the symbol table.
KINDS = {
    "i0": ("int", [], 0, ""),
    "v0": ("void", [], 0, ""),
    "s0": ("int", [], 0, "static "),
    "i1": ("int", [("int", "a")], 0, ""),
    "c1": ("char", [("int", "a")], 0, ""),
    "p1": ("char *", [("int", "a")], 1, ""),
    "r1": ("int", [("struct rec *", "q")], 1, ""),
    "i2": ("int", [("int", "a"), ("char *", "s")], 1, ""),
}
KIND_CYCLE = ["i0", "i1", "v0", "i2", "i0", "r1", "c1", "s0", "i1", "p1", "v0"]

INT_LOCALS = ["i", "j", "k", "n"]
INT_GLOBALS = ["g_i0", "g_i1", "g_i2", "g_i3", "g_i4", "g_i5", "g_s0", "g_s1"]
ARITH_OPS = ["+", "-", "*", "&", "|", "^"]
COMPARE_OPS = ["==", "!=", "<", ">", "<=", ">="]
ASSIGN_OPS = ["=", "+=", "-=", "*=", "&=", "|=", "^=", "<<=", ">>="]
WORDS = ["alpha", "beta", "gamma", "delta", "tab\\t", "nl\\n", "q\\'", "x\\x41", "oct\\101", ""]


class Func:
    def __init__(self, index, kind):
        self.index = index
        self.kind = kind
        ret, params, extra_types, storage = KINDS[kind]
        self.ret = ret
        self.params = params
        self.extra_types = extra_types
        self.storage = storage
        self.name = "f%d_%s" % (index, kind)


class Body:
    """One function body being written: its lines, locals and labels."""

    def __init__(self, rng, func, earlier):
        self.rng = rng
        self.func = func
        self.earlier = earlier
        self.lines = []
        self.labels = 0
        self.ints = list(INT_LOCALS)
        if any(name == "a" for _, name in func.params):
            self.ints.append("a")

    def put(self, depth, text):
        self.lines.append(INDENT * depth + text)

    # -- expressions ------------------------------------------------------

    def index(self, mask):
        r = self.rng.random()
        if r < 0.4:
            return "%s & %d" % (self.rng.choice(self.ints), mask)
        if r < 0.7:
            return str(self.rng.randrange(mask + 1))
        return "(%s + %d) & %d" % (self.rng.choice(self.ints), self.rng.randrange(1, 9), mask)

    def int_leaf(self):
        rng = self.rng
        r = rng.randrange(24)
        if r < 5:
            return rng.choice(self.ints)
        if r < 7:
            return rng.choice(INT_GLOBALS)
        if r == 7:
            return str(rng.randrange(1000))
        if r == 8:
            return "0x%x" % rng.randrange(4096)
        if r == 9:
            return "0%o" % rng.randrange(1, 512)
        if r == 10:
            return "'%s'" % rng.choice("abcxyz09")
        if r == 11:
            return "g_arr[%s]" % self.index(63)
        if r == 12:
            return "g_tab[%s]" % self.index(7)
        if r == 13:
            return "loc.vals[%s]" % self.index(3)
        if r == 14:
            return rng.choice(["r->val", "r->id", "r->next->id", "loc.id", "g_first.val"])
        if r == 15:
            return "g_recs[%s].%s" % (self.index(15), rng.choice(["val", "id"]))
        if r == 16:
            return rng.choice(["*ip", "ip[%s]" % self.index(7), "*(ip + %d)" % rng.randrange(4)])
        if r == 17:
            return rng.choice(["u.i", "g_u.i", "g_pairs[%s][1].x" % self.index(1), "w"])
        if r == 18:
            return self.char_leaf()
        if r == 19:
            # As int: C's sizeof is unsigned and long.
            return "(int)" + rng.choice(["sizeof(struct rec)", "sizeof loc", "sizeof(int)", "sizeof(char *)",
                               "sizeof(union cell)", "sizeof g_arr"])
        if r == 20:
            return "(p - buf)"
        if r == 21 and self.func.kind == "r1":
            return rng.choice(["q->val", "q->vals[%s]" % self.index(3)])
        if r == 21 and self.func.kind == "i2":
            return "s[%s]" % self.index(3)
        call = self.call_expr(want_value=True)
        return call if call else rng.choice(self.ints)

    def char_leaf(self):
        rng = self.rng
        return rng.choice([
            "c", "buf[%s]" % self.index(15), "*p", "p[%s]" % self.index(3),
            "g_buf[%s]" % self.index(127), "g_name[%s]" % self.index(3), "r->tag",
            "r->name[%s]" % self.index(7), "u.c[%s]" % self.index(3), "g_c0",
        ])

    def char_value(self):
        """A value that fits a char."""
        rng = self.rng
        return rng.choice(["'%s'" % rng.choice("abcxyz09"), str(rng.randrange(128)), self.char_leaf(),
                           "%s + 1" % self.char_leaf(), "(char)%s" % self.int_operand(1)])

    def int_expr(self, depth):
        rng = self.rng
        if depth <= 0:
            return self.int_leaf()
        r = rng.randrange(20)
        sub = depth - 1
        if r < 6:
            return "%s %s %s" % (self.int_operand(sub), rng.choice(ARITH_OPS), self.int_operand(sub))
        if r < 8:
            return "%s %s %s" % (self.int_operand(sub), rng.choice(COMPARE_OPS), self.int_operand(sub))
        if r == 8:
            return "%s %s %d" % (self.int_operand(sub), rng.choice(["/", "%"]), rng.randrange(1, 10))
        if r == 9:
            return "%s %s %d" % (self.int_operand(sub), rng.choice(["<<", ">>"]), rng.randrange(8))
        if r == 10:
            return "%s / (%s | 1)" % (self.int_operand(sub), rng.choice(self.ints))
        if r == 11:
            return "%s %s %s" % (self.cond(sub), rng.choice(["&&", "||"]), self.cond(sub))
        if r == 12:
            return "%s%s" % (rng.choice(["-", "~", "!", "+"]), self.int_operand(sub))
        if r == 13:
            return "(%s ? %s : %s)" % (self.cond(sub), self.int_expr(sub), self.int_expr(sub))
        if r == 14:
            return "(%s)%s" % (rng.choice(["int", "char", "word"]), self.int_operand(sub))
        if r == 15:
            v = rng.choice(INT_LOCALS)
            return rng.choice(["%s++", "%s--", "++%s", "--%s"]) % v
        if r == 16:
            return "(%s = %s)" % (rng.choice(INT_LOCALS), self.int_expr(sub))
        if r == 17:
            return "(%s, %s)" % (rng.choice(INT_LOCALS) + "++", self.int_expr(sub))
        return self.int_leaf()

    def int_operand(self, depth):
        e = self.int_expr(depth)
        return e if depth <= 0 else "(%s)" % e

    def cond(self, depth):
        rng = self.rng
        r = rng.randrange(8)
        if r < 4:
            return "%s %s %s" % (self.int_operand(depth - 1), rng.choice(COMPARE_OPS), self.int_operand(depth - 1))
        if r == 4:
            return rng.choice(["r != 0", "p != 0", "r->next != 0", "*p", "ip != g_arr"])
        if r == 5:
            return "!%s" % rng.choice(self.ints)
        return self.int_operand(max(depth - 1, 0))

    def args_for(self, callee):
        args = []
        for ptype, _ in callee.params:
            if ptype == "int":
                args.append(self.int_expr(self.rng.randrange(2)))
            elif ptype == "char *":
                args.append(self.rng.choice(["p", "buf", "g_buf", "g_name", "\"%s\"" % self.rng.choice(WORDS)]))
            else:
                args.append(self.rng.choice(["r", "g_head", "&g_recs[%s]" % self.index(15), "&loc"]))
        return ", ".join(args)

    def call_expr(self, want_value):
        """A call of an earlier function, or None when there is none to call."""
        pool = [f for f in self.earlier if not want_value or f.ret in ("int", "char")]
        if not pool:
            return None
        # Mostly recent functions, some from anywhere before.
        if self.rng.random() < 0.6:
            pool = pool[-12:]
        callee = self.rng.choice(pool)
        return "%s(%s)" % (callee.name, self.args_for(callee))

    # -- statements -------------------------------------------------------

    def lvalue(self):
        rng = self.rng
        return rng.choice([
            rng.choice(INT_LOCALS), rng.choice(INT_LOCALS), rng.choice(INT_GLOBALS),
            "g_arr[%s]" % self.index(63), "loc.vals[%s]" % self.index(3), "r->val",
            "*ip", "g_recs[%s].id" % self.index(15), "u.i", "w",
        ])

    def simple(self, depth):
        """An expression statement."""
        rng = self.rng
        r = rng.randrange(12)
        if r < 6:
            op = rng.choice(ASSIGN_OPS)
            # Shift counts stay below the width of int.
            value = self.index(7) if op in ("<<=", ">>=") else self.int_expr(rng.randrange(1, 4))
            self.put(depth, "%s %s %s;" % (self.lvalue(), op, value))
        elif r == 6:
            self.put(depth, "%s = %s;" % (rng.choice(["c", "buf[%s]" % self.index(15), "r->tag", "*p"]),
                                          self.char_value()))
        elif r == 7:
            self.put(depth, rng.choice(["%s++;", "%s--;", "++%s;", "--%s;"]) % rng.choice(INT_LOCALS))
        elif r == 8:
            self.put(depth, rng.choice([
                "p = buf + (%s);" % self.index(7), "p = g_buf;", "p = \"%s\";" % rng.choice(WORDS),
                "p++;", "p += %d;" % rng.randrange(1, 4), "p -= 1;", "ip = &g_arr[%s];" % self.index(63), "ip = g_arr + %d;" % rng.randrange(8),
                "r = &g_recs[%s];" % self.index(15), "r = r->next != 0 ? r->next : &g_first;",
                "g_text = p;", "g_ip = ip;", "r->next = g_head;", "g_head = r;",
            ]))
        elif r == 9:
            self.put(depth, "%s %s= %s;" % (rng.choice(INT_LOCALS), rng.choice(["/", "%"]), rng.randrange(1, 10)))
        else:
            call = self.call_expr(want_value=False)
            self.put(depth, (call if call else "n = n + 1") + ";")

    def block(self, depth, loops, count):
        self.put(depth - 1, "{")
        for _ in range(count):
            self.statement(depth, loops)
        self.put(depth - 1, "}")

    def sub_statement(self, depth, loops):
        """The body of an if, loop or switch arm: one statement or a block."""
        if depth < MAX_DEPTH and self.rng.random() < 0.55:
            self.block(depth + 1, loops, self.rng.randrange(1, 4))
        else:
            self.statement(depth + 1, loops, simple_only=True)

    def statement(self, depth, loops, simple_only=False):
        rng = self.rng
        if simple_only or depth >= MAX_DEPTH + 1:
            r = rng.randrange(10)
            if r == 0 and loops:
                self.put(depth, rng.choice(["break;", "continue;"]))
            elif r == 1:
                self.put(depth, ";")
            else:
                self.simple(depth)
            return
        r = rng.randrange(26)
        if r < 8:
            self.simple(depth)
        elif r < 10:
            self.put(depth, "if (%s)" % self.cond(2))
            self.sub_statement(depth, loops)
        elif r < 12:
            self.put(depth, "if (%s)" % self.cond(2))
            self.sub_statement(depth, loops)
            self.put(depth, "else")
            self.sub_statement(depth, loops)
        elif r == 12:
            self.put(depth, "if (%s)" % self.cond(1))
            self.sub_statement(depth, loops)
            self.put(depth, "else if (%s)" % self.cond(1))
            self.sub_statement(depth, loops)
            self.put(depth, "else")
            self.sub_statement(depth, loops)
        elif r == 13:
            v = rng.choice(INT_LOCALS)
            self.put(depth, "while (%s < %d) {" % (v, rng.randrange(2, 40)))
            self.statement(depth + 1, True)
            self.put(depth + 1, "%s++;" % v)
            self.put(depth, "}")
        elif r == 14:
            self.put(depth, "do")
            self.sub_statement(depth, True)
            self.put(depth, "while (%s-- > %d);" % (rng.choice(INT_LOCALS), rng.randrange(5)))
        elif r == 15:
            v = rng.choice(INT_LOCALS)
            self.put(depth, "for (%s = 0; %s < %d; %s++)" % (v, v, rng.randrange(2, 30), v))
            self.sub_statement(depth, True)
        elif r == 16:
            self.put(depth, rng.choice(["for (;;) {", "for (; %s;) {" % self.cond(1)]))
            self.statement(depth + 1, True)
            self.put(depth + 1, "if (%s)" % self.cond(1))
            self.put(depth + 2, "break;")
            self.put(depth, "}")
        elif r == 17:
            v = rng.choice(INT_LOCALS)
            self.put(depth, "for (; %s > 0; %s--)" % (v, v))
            self.sub_statement(depth, True)
        elif r == 18:
            self.put(depth, "for (p = buf; *p; p++)")
            self.put(depth + 1, "%s += *p;" % rng.choice(INT_LOCALS))
        elif r == 19:
            self.put(depth, "for (r = g_head; r != 0; r = r->next)")
            self.put(depth + 1, "%s += r->val;" % rng.choice(INT_LOCALS))
        elif r == 20:
            self.switch(depth, loops)
        elif r == 21:
            self.labels += 1
            label = "skip%d" % self.labels
            self.put(depth, "if (%s)" % self.cond(1))
            self.put(depth + 1, "goto %s;" % label)
            self.simple(depth)
            self.put(depth - 1, "%s:" % label)
            self.simple(depth)
        elif r == 22:
            self.labels += 1
            label = "again%d" % self.labels
            v = rng.choice(INT_LOCALS)
            self.put(depth - 1, "%s:" % label)
            self.put(depth, "%s++;" % v)
            self.put(depth, "if (%s < %d)" % (v, rng.randrange(3, 9)))
            self.put(depth + 1, "goto %s;" % label)
        elif r == 23:
            self.put(depth, "if (%s)" % self.cond(1))
            self.put(depth + 1, self.return_text())
        elif r == 24 and depth < MAX_DEPTH:
            self.block(depth + 1, loops, rng.randrange(1, 3))
        else:
            self.simple(depth)

    def switch(self, depth, loops):
        rng = self.rng
        # An arithmetic value: a comparison would make a switch on a truth value.
        self.put(depth, "switch (%s) {" % rng.choice([
            rng.choice(self.ints), "%s %s %d" % (self.int_leaf(), rng.choice("+-&"), rng.randrange(1, 16)),
            "%s - %s" % (self.int_operand(1), self.int_operand(1))]))
        values = rng.sample(range(-3, 40), rng.randrange(*SWITCH_CASES))
        for pos, v in enumerate(values):
            label = "'%s'" % chr(ord("a") + v) if 0 <= v < 26 and rng.random() < 0.2 else str(v)
            self.put(depth, "case %s:" % label)
            if pos + 1 < len(values) and rng.random() < 0.2:
                continue  # falls into the next case
            self.statement(depth + 1, loops)
            if rng.random() < 0.8:
                self.put(depth + 1, "break;")
        if rng.random() < 0.7:
            self.put(depth, "default:")
            self.statement(depth + 1, loops)
        self.put(depth, "}")

    def return_text(self):
        ret = self.func.ret
        if ret == "void":
            return "return;"
        if ret == "char":
            return "return c;"
        if ret == "char *":
            return self.rng.choice(["return p;", "return g_buf + (%s);" % self.index(63)])
        # An int operand first keeps the value int even when the rest is char.
        return "return %s + %s;" % (self.rng.choice(self.ints), self.int_operand(self.rng.randrange(3)))


# What sets up each local or parameter the statements leave alone.
SETUP_LINES = [
    ("i", "i = 0;"), ("j", "j = 1;"), ("k", "k = 2;"), ("n", "n = 0;"), ("w", "w = 0;"),
    ("c", "c = 'a';"), ("ip", "ip = &g_arr[1];"), ("loc", "loc.next = r;"), ("u", "u.i = 0;"),
    ("a", "g_i0 = a;"), ("s", "g_text = s;"),
]
SETUP_LINES_EXPECTED = 2  # setup lines a body needs, on average


def name_used(name, func):
    """Whether the function has this local or parameter."""
    return name not in ("a", "s") or any(n == name for _, n in func.params)


def name_used_in(name, text):
    """Whether the text mentions the name (a char constant such as 'a' is no mention)."""
    return re.search(r"(?<![\w'.>\\])%s(?![\w'])" % name, text) is not None


def write_function(out, func, earlier, seed, body_lines):
    rng = random.Random("%d/%d" % (seed, func.index))
    body = Body(rng, func, earlier)
    params = ", ".join("%s%s" % (t if t.endswith("*") else t + " ", n) for t, n in func.params)
    out.append("%s%s %s(%s)" % (func.storage, func.ret, func.name, params))
    out.append("{")
    body.put(1, "int i, j, k, n;")
    body.put(1, "word w;")
    body.put(1, "char c, buf[16], *p;")
    body.put(1, "int *ip;")
    body.put(1, "struct rec *r, loc;")
    body.put(1, "union cell u;")
    head = len(body.lines)
    body.put(1, "p = buf;")
    body.put(1, "r = %s;" % ("q" if func.kind == "r1" else "&g_recs[%d]" % rng.randrange(16)))
    while len(body.lines) < body_lines - 1 - SETUP_LINES_EXPECTED:
        body.statement(1, False)
    body.put(1, body.return_text() if func.ret != "void" else "g_i5 = n;")
    # A name the statements never mention is set up front, so that no local
    # or parameter is left unused.
    text = "\n".join(body.lines[head:])
    setup = [line for name, line in SETUP_LINES if name_used(name, func) and not name_used_in(name, text)]
    body.lines[head:head] = [INDENT + line for line in setup]
    out.extend(body.lines)
    out.append("}")


def generate(fraction, seed):
    names = sum(n for _, n, _ in GLOBALS)
    count = GLOBAL_NAME_LIMIT - names
    funcs = [Func(i, KIND_CYCLE[i % len(KIND_CYCLE)]) for i in range(count)]
    protos = sum(1 + len(f.params) for f in funcs)
    types = PREBUILT_TYPES + sum(t for _, _, t in GLOBALS) + sum(1 + f.extra_types for f in funcs)
    if protos > PROTO_LIMIT or types > TYPE_LIMIT:
        sys.exit("genbench: %d prototype and %d type entries exceed the tables" % (protos, types))
    lines_each = (LINES_WANTED - len(GLOBALS)) / count
    keep = max(1, round(count * fraction))
    out = [text for text, _, _ in GLOBALS]
    for f in funcs[:keep]:
        # Each body makes up for the overshoot of the ones before it, so the
        # program ends near its length; the head and braces take three lines.
        end = len(GLOBALS) + (f.index + 1) * lines_each
        write_function(out, f, funcs[:f.index], seed, int(end - len(out)) - 3)
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description="Write a large program in the common subset of C and uvo.")
    ap.add_argument("--fraction", type=float, default=1.0, help="part of the functions to keep (default 1)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the choices (default 1)")
    ap.add_argument("-o", dest="output", help="output file (default: standard output)")
    args = ap.parse_args()
    if not 0 < args.fraction <= 1:
        sys.exit("genbench: --fraction must lie in (0, 1]")
    text = generate(args.fraction, args.seed)
    if args.output:
        with open(args.output, "w", newline="\n") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
