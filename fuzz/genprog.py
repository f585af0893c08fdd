#!/usr/bin/env python3
"""Writes a random valid uvo program on standard output.

The program uses every construct of the language: structs and unions
(nested, self-referring, untagged, defined inside declarations), typedefs,
arrays of several dimensions, pointers to pointers, to arrays and to
functions, reference parameters, "..." prototypes, static and extern
objects and functions, intern routines, initializers of every form, every
statement (if/else, while, do, for, foreach, switch with integer and address
selectors, wait with case and timeout labels, break, continue, return, goto
and labels), every operator, casts, sizeof, string and character constants
with escapes, constants in every base, comments, line directives and
pragmas, with deep nesting, long statements and many declarations.

Valid means that uvoc accepts it without an error (warnings may come).
The program is also safe to run: loops count down dedicated counters, every
function call spends one unit of a global fuel, divisors and shift counts
are masked into range, array indices are masked into their bounds, every
pointer holds the address of a live object of its type before it is read,
a pointer kept in a global object only ever holds a global address, and
what the program cannot run on the stand-in machine (a wait statement needs
a script for recvl) is guarded by a global that stays 0.  At its end main
prints a checksum of what it computed.

With --faults N the program gets N mistakes of random kinds (undefined
names, type errors, syntax errors, operator declarations, limits), so that
the error paths run over a program that is otherwise rich.

Usage: genprog.py [--seed N] [--size 1..5] [--faults N] [--dos]
"""
import argparse
import random
import sys

INT = ("int",)
CHAR = ("char",)
VOID = ("void",)

# What one program may hold, well inside the compiler's tables: names of
# file scope, locals of one function, nesting of statements and of
# expressions, statements per list.
MAX_GLOBAL_NAMES = 300
MAX_LOCALS = 60
COUNTER_LIMIT = 4
FUEL = 400
# Objects looked at for one l-value.
LVALUE_SAMPLE = 16
# Type entries that one function body may make, roughly: every use of an
# object that is no int or char, every member, subscript, indirection and
# address makes one in the compiler's local type table (832 entries).
TYPE_BUDGET = 250


def ptr(t):
    return ("ptr", t)


def arr(t, n):
    return ("arr", t, n)


def func(ret, params, variadic=False):
    return ("func", ret, tuple(params), variadic)


def is_integral(t):
    return t in (INT, CHAR)


def is_ptr(t):
    return t[0] == "ptr"


def is_obj_ptr(t):
    return t[0] == "ptr" and t[1] != VOID and t[1][0] != "func"


def is_struct(t):
    return t[0] == "struct"


# The type of the function pointers: int (*)(int), whose targets call nothing.
LEAF_PTR = ("ptr", ("func", INT, (INT,), False))


def decay(t):
    return ptr(t[1]) if t[0] == "arr" else t


class Struct:
    def __init__(self, sid, kind, tag):
        self.sid = sid
        self.kind = kind  # "struct" or "union"
        self.tag = tag  # None for an untagged one
        self.members = []  # (name, type)


class Var:
    """A named object: its type and whether it lives for the whole run.
    Loop counters are no objects of this kind: nothing but their loops
    reads or writes them."""

    def __init__(self, name, t, lasting, ref=False, sized_by_init=False):
        self.name = name
        self.t = t
        self.lasting = lasting
        self.ref = ref
        self.sized_by_init = sized_by_init


class Func:
    def __init__(self, name, ret, params, variadic, static, index):
        self.name = name
        self.ret = ret
        self.params = params  # list of (name, type, by_reference)
        self.variadic = variadic
        self.static = static
        self.index = index
        self.defined = False

    def type(self):
        return func(self.ret, [("ref", t) if r else t for _, t, r in self.params], self.variadic)


class Expr:
    """Text, type and whether it is an l-value.  For an l-value, lasting
    tells that its storage surely lives for the whole run and local that it
    surely lies in the current frame; for a pointer value, lasting tells
    that what it points at surely lives for the whole run.  The rule that
    keeps every pointer valid: storage that may be lasting only ever holds
    lasting pointers."""

    def __init__(self, text, t, lvalue=False, lasting=True, local=False, array=False):
        self.text = text
        self.t = t
        self.lvalue = lvalue
        self.lasting = lasting
        self.local = local
        self.array = array  # an array's name standing for its first element


class Gen:
    def __init__(self, rng, size):
        self.r = rng
        self.size = size
        self.depth = min(2 + size // 2, 4)  # of expressions
        self.out = []
        self.structs = []
        self.typedefs = []  # (name, type)
        self.globals = []
        self.funcs = []
        self.leaves = []  # functions of type int(int) that call nothing
        self.spares = {}
        self.counter = 0
        self.global_names = 0
        self.cur = None
        self.func_start = 0

    # ---- names and small pieces ----

    def name(self, prefix):
        self.counter += 1
        return "%s%d" % (prefix, self.counter)

    def chance(self, p):
        return self.r.random() < p

    def pick(self, seq):
        return self.r.choice(seq)

    def int_literal(self, v):
        """v written in one of the bases, or as a character constant."""
        if v < 0:
            return "-" + self.int_literal(-v)
        form = self.r.randrange(6)
        if form == 0:
            return "0x%x" % v if self.chance(0.5) else "0X%X" % v
        if form == 1 and v != 0:
            return "0%o" % v
        if form == 2 and 32 <= v < 127 and chr(v) not in "'\\":
            return "'%s'" % chr(v)
        if form == 3 and v < 256:
            return self.pick(["'\\%o'" % v, "'\\x%x'" % v])
        return str(v)

    def small(self):
        return self.pick([0, 1, 2, 3, 4, 7, 8, 15, 16, 31, 100, 255, 1000, 65535, 65536,
                          2147483647, self.r.randrange(1, 50000)])

    ESCAPES = ["\\n", "\\t", "\\\\", "\\\"", "\\'", "\\a", "\\e", "\\101", "\\x41", "\\?",
               "\\177", "\\0"]
    PLAIN = "abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789_+-*/.,;:()[]{}<>=!~"

    def string_literal(self, max_bytes=12):
        """A literal of at most max_bytes characters (its NUL not counted)."""
        pieces = []
        size = 0
        for _ in range(self.r.randrange(max_bytes + 1)):
            if self.chance(1 / 12):
                piece, n = self.pick(self.ESCAPES), 1
                # An escape with digits must not run on into the next piece.
                if piece[-1].isdigit() or piece.endswith("x41"):
                    piece += self.pick("gkpsz _.;")
                    n = 2
            else:
                piece, n = self.pick(self.PLAIN), 1
            if size + n > max_bytes:
                break
            pieces.append(piece)
            size += n
        return '"%s"' % "".join(pieces)

    def comment(self):
        return self.pick(["/* %s */" % self.pick(["note", "a * b", "**", "x/y", "/ *", "--"]),
                          "/**/", "/* two\n   lines */", "/***/"])

    # ---- types and declarators ----

    def typedef_for(self, t):
        names = [n for n, tt in self.typedefs if tt == t]
        return self.pick(names) if names and self.chance(0.5) else None

    def base_text(self, t):
        if t == INT:
            return "int"
        if t == CHAR:
            return "char"
        if t == VOID:
            return "void"
        s = self.structs[t[1]]
        return "%s %s" % (s.kind, s.tag)

    def declare(self, t, inner, allow_typedef=True):
        """The declaration text of inner (a name, or "" for a type name) of
        type t."""
        td = self.typedef_for(t) if allow_typedef else None
        if td:
            return "%s%s%s" % (td, " " if inner else "", inner)
        k = t[0]
        if k == "ptr":
            base = t[1]
            if base[0] in ("arr", "func"):
                return self.declare(base, "(*%s)" % inner, allow_typedef)
            return self.declare(base, "*" + inner, allow_typedef)
        if k == "arr":
            return self.declare(t[1], "%s[%s]" % (inner, self.size_text(t[2])), allow_typedef)
        if k == "func":
            return self.declare(t[1], "%s(%s)" % (inner, self.param_types_text(t)), allow_typedef)
        base = self.base_text(t)
        return "%s%s%s" % (base, " " if inner else "", inner)

    def param_types_text(self, ft):
        params = list(ft[2])
        if not params:
            return "void"
        texts = [self.declare(p[1], "&") if p[0] == "ref" else self.declare(p, "") for p in params]
        if ft[3]:
            texts.append(self.pick(["...", ". . .", ".. ."]))
        return ", ".join(texts)

    def size_text(self, n):
        """A constant expression of value n."""
        forms = [str(n), "0x%x" % n, "(%d + 1)" % (n - 1)]
        if n % 2 == 0:
            forms.append("2 * %d" % (n // 2))
        if n & (n - 1) == 0:
            forms.append("1 << %d" % (n.bit_length() - 1))
        if n == 4:
            forms.append("sizeof(int)")
        if n == 1:
            forms.append("sizeof(char)")
        return self.pick(forms)

    def struct_body_text(self, s):
        sep = self.pick([" ", "\n\t"])
        lines = ["%s;" % self.declare(mt, mname) for mname, mt in s.members]
        if len(s.members) > 1 and self.chance(0.3):
            # Two members of one line, when they share a specifier.
            (n1, t1), (n2, t2) = s.members[0], s.members[1]
            if self.base_of(t1) == self.base_of(t2) and t1 == self.base_of(t1) == t2:
                lines[:2] = ["%s %s, %s;" % (self.base_text(t1), n1, n2)]
        head = s.kind + (" " + s.tag if s.tag else "")
        return "%s {%s%s%s}" % (head, sep, sep.join(lines), sep)

    def base_of(self, t):
        while t[0] in ("ptr", "arr", "func"):
            t = t[1]
        return t

    def tagged_structs(self):
        return [s for s in self.structs if s.tag is not None]

    def member_type(self, own_sid, depth):
        k = self.r.randrange(11)
        if k < 3:
            return INT
        if k == 3:
            return CHAR
        if k == 4:
            return arr(self.pick([INT, CHAR]), self.pick([1, 2, 4, 8]))
        if k == 5:
            return ptr(INT)
        if k == 6 and own_sid is not None:
            return ptr(("struct", own_sid))
        if k == 7:
            done = [s for s in self.tagged_structs() if s.sid != own_sid]
            if done and depth < 2:
                return ("struct", self.pick(done).sid)
        if k == 8:
            return ptr(CHAR)
        if k == 9:
            return arr(arr(INT, 2), 2)
        return INT

    def new_struct(self, tagged=True):
        s = Struct(len(self.structs), self.pick(["struct", "struct", "union"]),
                   self.name("s") if tagged else None)
        for _ in range(self.r.randrange(1, 3 + 2 * self.size)):
            s.members.append((self.name("m"), self.member_type(s.sid if tagged else None, 0)))
        self.structs.append(s)
        return s

    def object_type(self):
        """A type for a variable."""
        k = self.r.randrange(16)
        structs = self.tagged_structs()
        if k < 4:
            return INT
        if k < 6:
            return CHAR
        if k == 6:
            return ptr(self.pick([INT, CHAR]))
        if k == 7:
            return arr(self.pick([INT, CHAR]), self.pick([1, 2, 4, 8, 16]))
        if k == 8 and structs:
            return ("struct", self.pick(structs).sid)
        if k == 9 and structs:
            return ptr(("struct", self.pick(structs).sid))
        if k == 10:
            return ptr(ptr(INT))
        if k == 11:
            return arr(arr(self.pick([INT, CHAR]), self.pick([2, 4])), self.pick([2, 4]))
        if k == 12 and structs:
            return arr(("struct", self.pick(structs).sid), self.pick([2, 4]))
        if k == 13:
            return ptr(arr(INT, 4))
        if k == 14:
            return LEAF_PTR
        return INT

    # ---- output ----

    def emit(self, text):
        self.out.append(text)

    def emit_global(self, text):
        """A file-scope line in front of the function being written."""
        self.out.insert(self.func_start, text)
        self.func_start += 1

    # ---- file scope ----

    def gen_file(self):
        self.emit("/* generated program */")
        self.emit("intern int printf(char *fmt, ...);")
        if self.chance(0.5):
            self.emit("intern int recvl(int v, ...);")
        self.emit("int gsum;")
        self.emit("static int gfuel = %d;" % FUEL)
        self.emit("int gzero;")
        self.globals.append(Var("gsum", INT, True))
        self.gen_leaves()
        n_items = 4 + 6 * self.size
        for _ in range(n_items):
            k = self.r.randrange(10)
            if k < 2:
                self.gen_struct_def()
            elif k < 3:
                self.gen_typedef()
            elif k < 7:
                self.gen_global()
            elif k < 8:
                self.gen_prototype()
            else:
                self.gen_function()
            if self.chance(0.1):
                self.emit(self.pick(["#pragma pack", "#p any words", "#", "# @ \"gen.u\"",
                                     "#line @", "  #  line\t@", ";", self.comment()]))
        for _ in range(2 + self.size):
            self.gen_function()
        # Functions that were only declared get their bodies, then main.
        for f in list(self.funcs):
            if not f.defined:
                self.gen_function(f)
        self.gen_main()
        # Line directives name the line that follows them, so that the
        # messages keep pointing at the right lines.
        lines = "\n".join(self.out).split("\n")
        for i, line in enumerate(lines):
            if line.lstrip().startswith("#") and "@" in line:
                lines[i] = line.replace("@", str(i + 2))
        return "\n".join(lines) + "\n"

    def gen_leaves(self):
        """Two functions of type int(int) that call nothing: the targets of
        function pointers, so that a call through one never loops."""
        for _ in range(2):
            f = Func(self.name("f"), INT, [(self.name("a"), INT, False)], False, False, len(self.funcs))
            f.defined = True
            self.funcs.append(f)
            self.leaves.append(f)
            a = f.params[0][0]
            self.emit("int %s(int %s)\n{\n\treturn %s %s %s;\n}" % (f.name, a, a, self.pick(["+", "^", "-"]),
                                                                  self.int_literal(self.small())))
        # And one that calls itself, to a depth its argument bounds.
        f = Func(self.name("f"), INT, [(self.name("a"), INT, False)], False, False, len(self.funcs))
        f.defined = True
        self.funcs.append(f)
        a = f.params[0][0]
        self.emit("int %s(int %s)\n{\n\tif (%s <= 0)\n\t\treturn 1;\n\treturn %s(%s - 1) + %s;\n}"
                  % (f.name, a, a, f.name, a, a))
        self.recursive = f

    def gen_struct_def(self):
        if self.chance(0.2):
            # An untagged struct, defined in the declaration of its object.
            s = self.new_struct(tagged=False)
            name = self.name("g")
            self.emit("%s %s;" % (self.struct_body_text(s), name))
            self.globals.append(Var(name, ("struct", s.sid), True))
            self.global_names += 1
            return
        s = self.new_struct()
        if self.chance(0.2):
            # Defined inside the declaration of its first object.
            name = self.name("g")
            self.emit("%s %s;" % (self.struct_body_text(s), name))
            self.globals.append(Var(name, ("struct", s.sid), True))
            self.global_names += 1
        else:
            self.emit(self.struct_body_text(s) + ";")
        if self.chance(0.3):
            # The tag alone, and the same body again: both are silent.
            self.emit("%s %s;" % (s.kind, s.tag))

    def gen_typedef(self):
        t = self.object_type()
        if self.chance(0.2):
            t = LEAF_PTR
        name = self.name("t")
        self.emit("typedef %s;" % self.declare(t, name, allow_typedef=False))
        self.typedefs.append((name, t))

    def initializer(self, t, top=True):
        """A constant initializer for an object of type t, or None."""
        if is_integral(t):
            return self.const_int_text()
        if is_ptr(t):
            return "0"
        if t[0] == "arr":
            el, n = t[1], t[2]
            if el == CHAR and self.chance(0.6):
                return self.string_literal(n - 1)
            items = [self.initializer(el, False) for _ in range(self.r.randrange(1, n + 1))]
            if None in items:
                return None
            return "{ %s%s }" % (", ".join(items), self.pick(["", ","]))
        if is_struct(t):
            s = self.structs[t[1]]
            members = s.members[:1] if s.kind == "union" else s.members
            items = []
            for _, mt in members[: self.r.randrange(1, len(members) + 1)]:
                inner = self.initializer(mt, False)
                if inner is None:
                    break
                items.append(inner)
            return "{ %s }" % ", ".join(items) if items else None
        return None

    def const_int_text(self):
        k = self.r.randrange(7)
        v = self.small()
        if k == 0:
            return "%s + %s" % (self.int_literal(v), self.int_literal(self.small()))
        if k == 1:
            return "-%s" % self.int_literal(v)
        if k == 2:
            return "(%s << 2) | 1" % self.int_literal(v % 1000)
        if k == 3:
            return "sizeof(%s)" % self.pick(["int", "char", "char *", "int [3]", "int (*)(int)"])
        if k == 4:
            return "%s %s %s" % (self.int_literal(v), self.pick(["*", "/", "%", "&", "^", ">>"]),
                                 self.int_literal(self.r.randrange(1, 9)))
        return self.int_literal(v)

    def gen_global(self):
        if self.global_names > MAX_GLOBAL_NAMES:
            return
        cls = self.pick(["", "", "", "static ", "extern "])
        if self.chance(0.15):
            # A char array sized by its string.
            name = self.name("g")
            text = self.string_literal()
            self.emit("%schar %s[] = %s;" % (cls if cls != "extern " else "", name, text))
            self.globals.append(Var(name, arr(CHAR, literal_size(text)), True, sized_by_init=True))
            self.global_names += 1
            return
        t = self.object_type()
        names = [self.name("g") for _ in range(self.r.randrange(1, 2 + self.size))]
        inits = []
        for name in names:
            init = None
            if self.chance(0.5 if cls != "extern " else 0.2):
                init = self.initializer(t)
            inits.append(init)
        decls = [self.declare(t, n, allow_typedef=False) + (" = " + i if i else "")
                 for n, i in zip(names, inits)]
        base = self.declare(self.base_of(t), "", allow_typedef=False)
        rest = [d[len(base) + 1:] if d.startswith(base + " ") else None for d in decls]
        if all(rest) and self.chance(0.7):
            self.emit("%s%s %s;" % (cls, base, ", ".join(rest)))
        else:
            for d in decls:
                self.emit("%s%s;" % (cls, d))
        for name, init in zip(names, inits):
            self.globals.append(Var(name, t, True))
            self.global_names += 1
            if cls == "extern " and not init:
                # Defined further on, so that the program links.
                self.emit("%s;" % self.declare(t, name))

    def new_func(self):
        ret = self.pick([INT, INT, INT, CHAR, VOID, ptr(INT), ptr(CHAR)])
        params = []
        for _ in range(self.r.randrange(0, 2 + self.size)):
            k = self.r.randrange(10)
            if k < 4:
                params.append((self.name("a"), INT, False))
            elif k < 5:
                params.append((self.name("a"), CHAR, False))
            elif k < 7:
                params.append((self.name("a"), self.pick([INT, CHAR, ptr(INT)]), True))
            elif k < 8:
                params.append((self.name("a"), ptr(INT), False))
            elif k < 9 and self.tagged_structs():
                params.append((self.name("a"), ptr(("struct", self.pick(self.tagged_structs()).sid)), False))
            else:
                params.append((self.name("a"), ptr(CHAR), False))
        variadic = bool(params) and self.chance(0.15)
        f = Func(self.name("f"), ret, params, variadic, self.chance(0.2), len(self.funcs))
        f.empty_form = self.pick(["void", ""])
        f.implicit = ret == INT and not f.static and self.chance(0.15)
        self.funcs.append(f)
        self.global_names += 1
        return f

    def head_text(self, f, named=True, definition=False):
        ps = []
        for name, t, r in f.params:
            shown = name if named else ""
            if r:
                ps.append(self.declare(t, "&" + shown))
            elif definition and t == ptr(INT) and self.chance(0.3):
                ps.append("int %s[]" % shown)
            else:
                ps.append(self.declare(t, shown))
        if f.variadic:
            ps.append("...")
        if not ps:
            ps = [f.empty_form]
        inner = "%s(%s)" % (f.name, ", ".join(ps))
        if definition and f.implicit:
            return inner  # no specifier: the type is int
        return ("static " if f.static else "") + self.declare(f.ret, inner, allow_typedef=False)

    def gen_prototype(self):
        f = self.new_func()
        self.emit(self.head_text(f, named=self.chance(0.5)) + ";")

    def gen_main(self):
        f = Func("main", INT, [], False, False, len(self.funcs))
        self.gen_function(f, is_main=True)

    # ---- functions ----

    def gen_function(self, f=None, is_main=False):
        if f is None:
            f = self.new_func()
        f.defined = True
        self.cur = f
        self.locals = []
        self.hidden = set()
        self.local_typedef = None
        self.counters = []
        self.loop_budget = 64
        self.func_start = len(self.out)
        self.emit("int main(void)" if is_main else self.head_text(f, definition=True))
        self.emit("{")
        for name, t, r in f.params:
            self.locals.append(Var(name, t, False, ref=r))
        self.gen_locals()
        body = []
        self.cost = 0
        for _ in range(self.r.randrange(2, 4 + 3 * self.size)):
            body.append(self.statement(1, {"loop": False, "switch": None, "cont": False}))
        if is_main:
            body.append('printf("%d\\n", gsum);')
            body.append("return 0;")
        elif f.ret != VOID and self.chance(0.9):
            body.append(self.return_statement())
        # What runs first: the fuel test, then the pointers made valid.
        # Main makes the pointers of every global valid, also of those that
        # the statements above brought in.
        head = []
        if not is_main:
            zero = self.zero_value(f.ret)
            head.append("if (--gfuel < 0)\n\treturn%s;" % (" " + zero if zero else ""))
        head.extend(self.init_locals())
        if is_main:
            head = self.init_globals() + head
        for line in head + body:
            self.emit("\t" + line.replace("\n", "\n\t"))
        self.emit("}")

    def zero_value(self, t):
        """What a function returns when its fuel is spent: a caller may
        read through a pointer it gets, so that is a lasting address."""
        if t == VOID:
            return ""
        if is_ptr(t):
            return self.fresh_pointer(t, True).text
        return "0"

    def gen_locals(self):
        n = self.r.randrange(1, 3 + 3 * self.size)
        for _ in range(min(n, MAX_LOCALS)):
            k = self.r.randrange(12)
            if k == 0:
                # A block-scope static with its data.
                t = self.object_type()
                name = self.name("l")
                init = self.initializer(t)
                self.emit("\tstatic %s%s;" % (self.declare(t, name), " = " + init if init else ""))
                self.locals.append(Var(name, t, True))
            elif k == 1:
                gs = [g for g in self.globals if not g.sized_by_init and g.t[0] != "struct"
                      or g.t[0] == "struct" and self.structs[g.t[1]].tag]
                if gs:
                    g = self.pick(gs)
                    self.emit("\textern %s;" % self.declare(g.t, g.name))
            elif k == 2:
                # A function declared in a body.  With extern it is the
                # function of file scope; without, a local object of
                # function type (a warning), which this body must not use:
                # its name stands for a slot of the frame.
                g = self.pick(self.funcs[3:] or self.funcs[:1])
                if g.name in self.hidden or g.static:
                    continue
                if self.chance(0.5):
                    self.emit("\textern %s;" % self.head_text(g, named=False))
                else:
                    self.emit("\t%s;" % self.head_text(g, named=False))
                    self.hidden.add(g.name)
            elif k == 3:
                name = self.name("t")
                t = self.pick([INT, CHAR, ptr(INT)])
                self.emit("\ttypedef %s;" % self.declare(t, name, allow_typedef=False))
                self.local_typedef = (name, t)
            else:
                t = self.object_type()
                names = [self.name("l") for _ in range(self.r.randrange(1, 4))]
                decls = [self.declare(t, nm, allow_typedef=False) for nm in names]
                base = self.declare(self.base_of(t), "", allow_typedef=False)
                rest = [d[len(base) + 1:] if d.startswith(base + " ") else None for d in decls]
                if all(rest):
                    self.emit("\t%s%s %s;" % (self.pick(["", "", "auto "]), base, ", ".join(rest)))
                else:
                    for d in decls:
                        self.emit("\t%s;" % d)
                for nm in names:
                    self.locals.append(Var(nm, t, False))
        # Dedicated loop counters: nothing but their loops touches them.
        for _ in range(6):
            nm = self.name("c")
            self.emit("\tint %s;" % nm)
            self.counters.append(nm)

    # ---- making pointers valid ----

    def needs_init(self, t):
        if is_ptr(t):
            return True
        if t[0] == "arr":
            return self.needs_init(t[1])
        if is_struct(t):
            s = self.structs[t[1]]
            members = s.members[:1] if s.kind == "union" else s.members
            return any(self.needs_init(mt) for _, mt in members)
        return False

    def init_object(self, text, t, lasting, depth=0):
        """Statements that make every pointer inside the object valid (and
        give a scalar a first value)."""
        out = []
        if is_ptr(t):
            out.append("%s = %s;" % (text, self.fresh_pointer(t, lasting).text))
        elif t[0] == "arr":
            # Elements that hold pointers are reached by indices masked to
            # the first four.
            if self.needs_init(t[1]):
                for i in range(min(t[2], 4)):
                    out.extend(self.init_object("%s[%d]" % (text, i), t[1], lasting, depth + 1))
        elif is_struct(t):
            s = self.structs[t[1]]
            members = s.members[:1] if s.kind == "union" else s.members
            for mname, mt in members:
                if self.needs_init(mt):
                    out.extend(self.init_object("%s.%s" % (text, mname), mt, lasting, depth + 1))
        elif is_integral(t) and depth == 0:
            out.append("%s = %s;" % (text, self.int_literal(self.small() % 1000)))
        return out

    def init_globals(self):
        out = []
        done = 0
        # Making one pointer valid may bring in a new global: go on until
        # every global is done.
        while done < len(self.globals):
            g = self.globals[done]
            done += 1
            if self.needs_init(g.t):
                out.extend(self.init_object(g.name, g.t, True))
        return out

    def init_locals(self):
        out = []
        for v in self.locals:
            if v.name[0] == "l":
                out.extend(self.init_object(v.name, v.t, v.lasting))
        for c in self.counters:
            out.append("%s = 0;" % c)
        return out

    def fresh_pointer(self, t, lasting):
        """The address of an object of t's pointed-to type; a lasting one
        when lasting is set."""
        target = t[1]
        if target[0] == "func":
            return Expr(self.leaf_name(), t)
        if target == CHAR and self.chance(0.3):
            return Expr(self.string_literal(), t, lasting=True)
        if target[0] != "arr":
            cands = [v for v in self.visible() if v.t == target and (v.lasting or not lasting)]
            if cands and self.chance(0.8):
                v = self.pick(cands)
                return Expr("&" + v.name, t, lasting=v.lasting)
        arrays = [v for v in self.visible() if v.t[0] == "arr" and v.t[1] == target
                  and (v.lasting or not lasting)]
        if arrays:
            v = self.pick(arrays)
            return Expr(v.name, t, lasting=v.lasting, array=True)
        return Expr(self.spare_global(target), t, array=True)

    def leaf_name(self):
        return self.pick([f.name for f in self.leaves if f.name not in self.hidden])

    def spare_global(self, t):
        """An expression for the address of a global of type t made for
        the purpose."""
        if t not in self.spares:
            name = self.name("g")
            # An array, so that even an array type has an address.
            self.emit_global("%s;" % self.declare(arr(t, 1), name))
            self.spares[t] = name
            self.globals.append(Var(name, arr(t, 1), True))
            self.global_names += 1
        return self.spares[t]

    # ---- scopes and l-values ----

    def visible(self):
        return self.locals + self.globals

    def lvalues(self, pred, depth=2):
        """L-value expressions whose type satisfies pred, from a sample of
        the objects in scope."""
        out = []
        objects = self.visible()
        if len(objects) > LVALUE_SAMPLE:
            objects = self.r.sample(objects, LVALUE_SAMPLE)
        for v in objects:
            if v.t[0] == "func":
                continue
            root = Expr(v.name, v.t, lvalue=v.t[0] != "arr", lasting=v.lasting,
                        local=not v.lasting and not v.ref)
            for e in self.paths(root, depth):
                if e.lvalue and pred(e.t):
                    out.append(e)
        return out

    def paths(self, e, depth):
        """e and the l-values reached from it by subscripts, members and
        indirection."""
        yield e
        if depth <= 0:
            return
        t = e.t
        if t[0] == "arr":
            idx = self.index_text(t[2], self.needs_init(t[1]))
            form = self.r.randrange(4)
            base = self.paren(e.text)
            if form == 0 and t[1][0] != "arr":
                text = "*(%s + (%s))" % (base, idx)
            elif form == 1 and t[1][0] != "arr":
                text = "(%s)[%s]" % (idx, base)
            else:
                text = "%s[%s]" % (base, idx)
            yield from self.paths(Expr(text, t[1], lvalue=t[1][0] != "arr", lasting=e.lasting,
                                       local=e.local), depth - 1)
        elif is_struct(t):
            s = self.structs[t[1]]
            mname, mt = self.pick(s.members[:1] if s.kind == "union" else s.members)
            yield from self.paths(Expr("%s.%s" % (self.paren(e.text), mname), mt, lvalue=mt[0] != "arr",
                                       lasting=e.lasting, local=e.local), depth - 1)
        elif is_obj_ptr(t) and e.lvalue:
            # The pointer read from lasting storage points at lasting storage.
            target = t[1]
            if is_struct(target) and self.chance(0.7):
                s = self.structs[target[1]]
                mname, mt = self.pick(s.members[:1] if s.kind == "union" else s.members)
                text = "%s->%s" % (self.paren(e.text), mname)
                yield from self.paths(Expr(text, mt, lvalue=mt[0] != "arr", lasting=e.lasting),
                                      depth - 1)
            else:
                text = self.pick(["*%s" % self.paren(e.text), "%s[0]" % self.paren(e.text)])
                yield from self.paths(Expr(text, target, lvalue=target[0] != "arr",
                                           lasting=e.lasting), depth - 1)

    def paren(self, text):
        if all(c.isalnum() or c == "_" for c in text):
            return text
        return "(%s)" % text

    def index_text(self, n, first_only):
        if first_only:
            n = min(n, 4)
        if n == 1:
            return self.pick(["0", "%s & 0" % self.simple_int()])
        if n & (n - 1) == 0 and self.chance(0.7):
            return "%s & %d" % (self.simple_int(), n - 1)
        return self.int_literal(self.r.randrange(n))

    def simple_int(self):
        """A constant or an integral variable: what an index is made of."""
        names = [v.name for v in self.visible() if is_integral(v.t)]
        if names and self.chance(0.7):
            return self.pick(names)
        return self.int_literal(self.small())

    # ---- expressions ----

    def value_of(self, t, depth, lasting=False):
        """An expression whose value has type t (int, char or a pointer)."""
        if is_integral(t):
            return self.integral(depth)
        return self.pointer(t, depth, lasting)

    def wrap(self, e):
        if all(c.isalnum() or c in "_" for c in e.text):
            return e.text
        return "(%s)" % e.text

    def plain_pointer(self, t, depth, lasting=False):
        """A pointer value that is no array name: the operands of && and ||
        and the tested values are not turned into pointers."""
        e = self.pointer(t, depth, lasting)
        if e.array:
            e = Expr("%s + 0" % e.text, t, lasting=e.lasting)
        return e

    def integral(self, depth):
        if depth <= 0 or self.chance(0.15):
            return self.int_leaf()
        k = self.r.randrange(26)
        d = depth - 1
        I = lambda: self.wrap(self.integral(d))
        if k < 5:
            return Expr("%s %s %s" % (I(), self.pick(["+", "-", "*", "&", "|", "^"]), I()), INT)
        if k == 5:
            return Expr("%s %s ((%s & 7) + 1)" % (I(), self.pick(["/", "%"]), I()), INT)
        if k == 6:
            return Expr("%s %s (%s & 15)" % (I(), self.pick(["<<", ">>"]), I()), INT)
        if k == 7:
            return Expr("%s %s %s" % (I(), self.pick(["<", ">", "<=", ">=", "==", "!="]), I()), INT)
        if k == 8:
            pt = self.pick_pointer_type()
            a = self.wrap(self.pointer(pt, d))
            b = self.wrap(self.pointer(pt, d)) if self.chance(0.7) else self.pick(["0", "7"])
            if self.chance(0.3):
                a, b = b, a
            return Expr("%s %s %s" % (a, self.pick(["==", "!=", "<", ">=", ">", "<="]), b), INT)
        if k == 9:
            side = lambda: I() if self.chance(0.7) else self.wrap(self.plain_pointer(self.pick_pointer_type(), d))
            return Expr("%s %s %s" % (side(), self.pick(["&&", "||"]), side()), INT)
        if k == 10:
            return Expr("%s%s" % (self.pick(["-", "~", "!", "+"]), I()), INT)
        if k == 11:
            return Expr("%s ? %s : %s" % (I(), I(), I()), INT)
        if k == 12:
            casts = ["int", "char"] + [n for n, tt in self.typedefs if is_integral(tt)]
            return Expr("(%s)%s" % (self.pick(casts), I()), INT)
        if k == 13:
            return Expr("(int)%s" % self.wrap(self.pointer(self.pick_pointer_type(), d)), INT)
        if k == 14:
            return self.sizeof_expr(d)
        if k in (15, 16):
            return self.assignment(d)
        if k == 17:
            return self.incdec_int()
        if k in (18, 19):
            fs = [f for f in self.callable() if is_integral(f.ret)]
            return self.call_of(self.pick(fs), d)
        if k == 20:
            return Expr("(%s, %s)" % (self.integral(d).text, self.integral(d).text), INT)
        if k == 21:
            # A pointer difference inside one array.
            arrays = [v for v in self.visible() if v.t[0] == "arr" and v.t[2] & (v.t[2] - 1) == 0]
            if arrays:
                v = self.pick(arrays)
                return Expr("(%s + (%s & %d)) - %s" % (v.name, I(), v.t[2] - 1, v.name), INT)
        if k == 22:
            s = self.string_literal(3)
            return Expr("%s[%s & %d]" % (s, I(), literal_size(s) - 1 if literal_size(s) in (1, 2, 4) else 0),
                        CHAR)
        if k == 23:
            # A call through a function pointer.
            fps = self.lvalues(lambda t: t == LEAF_PTR, 1)
            if fps:
                fp = self.pick(fps)
                form = self.pick(["%s(%s)", "(*%s)(%s)"])
                return Expr(form % (self.paren(fp.text), self.integral(d).text), INT)
        if k == 24:
            return Expr("%s(%s & 7)" % (self.recursive.name, I()), INT)
        if k == 25:
            if self.local_typedef and self.local_typedef[1] == INT:
                return Expr("(%s)%s" % (self.local_typedef[0], I()), INT)
        return self.int_leaf()

    def int_leaf(self):
        if self.chance(0.4):
            return Expr(self.int_literal(self.small()), INT)
        cands = self.lvalues(is_integral)
        if cands:
            return self.pick(cands)
        return Expr(self.int_literal(self.small()), INT)

    def sizeof_expr(self, d):
        k = self.r.randrange(3)
        if k == 0:
            return Expr("sizeof(%s)" % self.declare(self.object_type(), ""), INT)
        cands = [v for v in self.visible() if not v.ref and v.t[0] != "func"]
        if k == 1 and cands:
            return Expr("sizeof %s" % self.pick(cands).name, INT)
        return Expr("sizeof(%s)" % self.integral(d).text, INT)

    def assignment(self, d):
        cands = self.lvalues(is_integral)
        if not cands:
            return self.int_leaf()
        lv = self.pick(cands).text
        I = lambda: self.wrap(self.integral(d))
        k = self.r.randrange(5)
        if k < 2:
            return Expr("%s = %s" % (lv, I()), INT)
        if k == 2:
            return Expr("%s %s %s" % (lv, self.pick(["+=", "-=", "*=", "&=", "|=", "^="]), I()), INT)
        if k == 3:
            return Expr("%s %s ((%s & 7) + 1)" % (lv, self.pick(["/=", "%="]), I()), INT)
        return Expr("%s %s (%s & 15)" % (lv, self.pick(["<<=", ">>="]), I()), INT)

    def incdec_int(self):
        cands = self.lvalues(is_integral)
        if not cands:
            return self.int_leaf()
        return Expr(self.pick(["%s++", "%s--", "++%s", "--%s"]) % self.paren(self.pick(cands).text), INT)

    def pick_pointer_type(self):
        types = [v.t for v in self.visible() if is_obj_ptr(v.t)]
        types += [decay(v.t) for v in self.visible() if v.t[0] == "arr"]
        return self.pick(types) if types else ptr(INT)

    def pointer(self, t, depth, lasting=False):
        """An expression of pointer type t pointing at a live object (a
        lasting one when lasting is set)."""
        if t == LEAF_PTR or t[1][0] == "func":
            return Expr(self.leaf_name(), t)
        k = self.r.randrange(10) if depth > 0 else 10
        d = depth - 1
        if k < 3:
            cands = [e for e in self.lvalues(lambda tt: tt == t) if e.lasting or not lasting]
            if cands:
                return Expr(self.pick(cands).text, t, lasting=True if lasting else False)
        if k == 3:
            cands = [e for e in self.lvalues(lambda tt: tt == t[1]) if e.lasting or not lasting]
            if cands:
                return Expr("&%s" % self.paren(self.pick(cands).text), t)
        if k == 4:
            arrays = [v for v in self.visible() if v.t[0] == "arr" and v.t[1] == t[1]
                      and (v.lasting or not lasting)]
            if arrays:
                v = self.pick(arrays)
                idx = self.index_text(v.t[2], self.needs_init(t[1]))
                forms = ["%s + (%s)" % (v.name, idx)]
                if t[1][0] != "arr":
                    forms.append("&%s[%s]" % (v.name, idx))
                return Expr(self.pick(forms), t)
        if k == 5:
            a, b = self.pointer(t, d, lasting), self.pointer(t, d, lasting)
            return Expr("%s ? %s : %s" % (self.wrap(self.integral(d)), self.wrap(a), self.wrap(b)), t)
        if k == 6:
            fs = [f for f in self.callable() if f.ret == t]
            if fs:
                return self.call_of(self.pick(fs), d)
        if k == 7:
            cands = [e for e in self.lvalues(lambda tt: tt == t, 1) if e.lasting or not lasting]
            if cands:
                e = self.paren(self.pick(cands).text)
                form = self.pick(["(%s++, --%s)", "(++%s, --%s)", "(%s += 2, %s -= 2)", "(%s--, ++%s)"])
                return Expr(form % (e, e), t)
        if k == 8:
            inner = self.pointer(t, d, lasting)
            return Expr("(%s)%s" % (self.declare(t, ""), self.wrap(inner)), t)
        if k == 9:
            inner = self.plain_pointer(t, d, lasting)
            return Expr("(%s, %s)" % (self.integral(d).text, inner.text), t)
        return self.fresh_pointer(t, lasting)

    def callable(self):
        """The functions the current one may call: those made before it, so
        that calls never go round in a circle and the stack stays small."""
        return [f for f in self.funcs if f.index < self.cur.index and f is not self.recursive
                and f.name not in self.hidden]

    def call_of(self, f, d):
        args = []
        for _, t, r in f.params:
            if r:
                cands = self.lvalues(lambda tt: tt == t)
                args.append(self.pick(cands).text if cands else "*" + self.spare_global(t))
            elif is_integral(t):
                args.append(self.integral(d).text)
            else:
                args.append(self.pointer(t, d).text)
        if f.variadic:
            args.extend(self.integral(d).text for _ in range(self.r.randrange(3)))
        name = "(*%s)" % f.name if self.chance(0.1) else f.name
        return Expr("%s(%s)" % (name, ", ".join(args)), f.ret)

    # ---- statements ----

    def statement(self, depth, ctx):
        if self.over_budget():
            return "gsum++;"
        d = depth + 1
        k = self.r.randrange(23)
        if depth > 2 + 2 * self.size or k < 6:
            return self.expression_statement()
        if k == 6:
            return self.compound(d, ctx)
        if k == 7:
            text = "if (%s)\n%s" % (self.condition(), self.indent(self.statement(d, ctx)))
            if self.chance(0.5):
                text += "\nelse\n%s" % self.indent(self.statement(d, ctx))
            return text
        if k in (8, 9, 10, 11):
            return self.loop(d)
        if k == 12:
            return self.foreach(d)
        if k == 13:
            return self.switch(d, ctx)
        if k == 14:
            # The machine's recvl needs a script: the wait is compiled, not run.
            return "if (gzero)\n%s" % self.indent(self.wait(d))
        if k == 15 and (ctx["loop"] or ctx["switch"]):
            return "break;"
        if k == 16 and ctx["cont"]:
            return "continue;"
        if k == 17:
            return self.return_statement()
        if k == 18:
            return self.goto_forward(d, ctx)
        if k == 19:
            return self.goto_back(d, ctx)
        if k == 20:
            return ";"
        if k == 21:
            return self.nest(ctx)
        return self.expression_statement()

    def indent(self, text):
        return "\t" + text.replace("\n", "\n\t")

    def over_budget(self):
        return self.cost > TYPE_BUDGET

    def charge(self, text):
        """Counts what a piece of code costs in the local type table."""
        self.cost += sum(text.count(c) for c in ("->", ".", "[", "*", "&", "(")) // 2
        return text

    def condition(self):
        if self.chance(0.2):
            return self.charge(self.plain_pointer(self.pick_pointer_type(), 2).text)
        return self.charge(self.integral(self.depth).text)

    def expression_statement(self):
        return self.charge(self.expression_statement_text())

    def expression_statement_text(self):
        k = self.r.randrange(9)
        depth = self.depth
        if k < 3:
            return "gsum += %s;" % self.wrap(self.integral(depth))
        if k == 3:
            return "%s;" % self.assignment(depth).text
        if k == 4:
            return "%s;" % self.call_of(self.pick(self.callable()), depth).text
        if k == 5:
            cands = self.lvalues(is_obj_ptr)
            if cands:
                lv = self.pick(cands)
                return "%s = %s;" % (lv.text, self.pointer(lv.t, 2, lasting=not lv.local).text)
        if k == 6:
            # A long statement: a chain of many terms.
            n = self.r.randrange(5, 20 + 30 * self.size)
            text = self.wrap(self.integral(1))
            for _ in range(n - 1):
                text += " %s %s" % (self.pick(["+", "-", "^", "|", "&"]), self.wrap(self.integral(1)))
                if self.cost + len(text) // 40 > TYPE_BUDGET:
                    break
            return "gsum = gsum + (%s);" % text
        if k == 7:
            # Deep nesting of parentheses.
            n = self.r.randrange(10, 60 + 60 * self.size)
            return "gsum += %s%s%s;" % ("(" * n, self.int_leaf().text, ")" * n)
        return "%s;" % self.incdec_int().text

    def nest(self, ctx):
        """Blocks and ifs nested deep."""
        n = self.r.randrange(5, 20 + 40 * self.size)
        opens = []
        for _ in range(n):
            opens.append(self.pick(["{", "if (%s) {" % self.int_leaf().text, "{ ;"]))
        return "%s %s %s" % (" ".join(opens), self.expression_statement(), "}" * n)

    def compound(self, d, ctx):
        inner = [self.statement(d, ctx) for _ in range(self.r.randrange(0, 3 + self.size))]
        if self.chance(0.3):
            inner.append(self.comment())
        return "{\n%s\n}" % "\n".join(self.indent(s) for s in inner)

    def loop(self, d):
        if not self.counters:
            return self.expression_statement()
        c = self.counters.pop()
        n = self.r.randrange(1, COUNTER_LIMIT + 1)
        if self.loop_budget < n:
            n = 1
        self.loop_budget //= n
        k = self.r.randrange(4)
        # In a do statement continue goes back to the top of the body, past
        # the test: the counter would never run down.
        body = self.statement(d, {"loop": True, "switch": None, "cont": k != 2})
        self.loop_budget *= n
        self.counters.append(c)
        if k == 0:
            return "for (%s = 0; %s < %d; %s++)\n%s" % (c, c, n, c, self.indent(body))
        if k == 1:
            return "{\n\t%s = %d;\n\twhile (%s-- > 0)\n%s\n}" % (c, n, c, self.indent(self.indent(body)))
        if k == 2:
            return "{\n\t%s = %d;\n\tdo\n%s\n\twhile (%s-- > 1);\n}" % (
                c, n, self.indent(self.indent(body)), c)
        return "for (%s = %d; %s; )\n{\n\t--%s;\n%s\n}" % (c, n, c, c, self.indent(body))

    def foreach(self, d):
        ctx = {"loop": True, "switch": None, "cont": True}
        if self.chance(0.25):
            cands = self.lvalues(lambda t: t == ptr(CHAR))
            if cands:
                lv = self.pick(cands)
                values = ", ".join(self.string_literal(5) for _ in range(self.r.randrange(1, 5)))
                return "foreach (%s = %s)\n%s" % (lv.text, values, self.indent(self.statement(d, ctx)))
        cands = self.lvalues(is_integral)
        if not cands:
            return self.expression_statement()
        values = ", ".join(self.const_int_text() for _ in range(self.r.randrange(1, 6)))
        return "foreach (%s = %s)\n%s" % (self.pick(cands).text, values, self.indent(self.statement(d, ctx)))

    def switch(self, d, ctx):
        if self.chance(0.25):
            sel = self.pointer(self.pick_pointer_type(), 2)
            kind = "ptr"
        else:
            sel = self.integral(2)
            kind = "int"
        inner_ctx = {"loop": ctx["loop"], "switch": kind, "cont": ctx["cont"]}
        parts = []
        had_default = False
        for _ in range(self.r.randrange(1, 4 + 2 * self.size)):
            if not had_default and self.chance(0.2):
                parts.append(self.pick(["default:", "default:", "timeout:"]))
                had_default = True
            elif kind == "int":
                parts.append("case %s:" % self.pick([self.const_int_text(), self.int_leaf().text]))
            else:
                parts.append("case %s:" % self.charge(self.pointer(self.pick_pointer_type(), 1).text))
            for _ in range(self.r.randrange(0, 3)):
                parts.append(self.indent(self.statement(d, inner_ctx)))
            if self.chance(0.6):
                parts.append("\tbreak;")
        if parts[-1].endswith(":"):
            parts.append("\t;")
        return "switch (%s)\n{\n%s\n}" % (self.charge(sel.text), "\n".join(parts))

    def wait(self, d):
        # A wait starts again on continue: continue stays out of its body.
        ctx = {"loop": True, "switch": "wait", "cont": False}
        parts = []
        had_timeout = False
        for _ in range(self.r.randrange(1, 4 + self.size)):
            if not had_timeout and self.chance(0.25):
                parts.append("timeout:")
                had_timeout = True
            else:
                parts.append("case %s:" % self.charge(self.pointer(self.pick_pointer_type(), 1).text))
            for _ in range(self.r.randrange(0, 3)):
                parts.append(self.indent(self.statement(d, ctx)))
            if self.chance(0.5):
                parts.append("\tbreak;")
        if parts[-1].endswith(":"):
            parts.append("\t;")
        return "wait (%s)\n{\n%s\n}" % (self.charge(self.integral(2).text), "\n".join(parts))

    def return_statement(self):
        f = self.cur
        if f.name == "main":
            return "gsum++;"
        if f.ret == VOID:
            return "return;"
        if is_ptr(f.ret):
            return "return %s;" % self.plain_pointer(f.ret, 2, lasting=True).text
        return "return %s;" % self.value_of(f.ret, 2, lasting=True).text

    def goto_forward(self, d, ctx):
        label = self.name("L")
        return "{\n\tif (%s)\n\t\tgoto %s;\n%s\n%s: ;\n}" % (
            self.integral(2).text, label, self.indent(self.statement(d, ctx)), label)

    def goto_back(self, d, ctx):
        if not self.counters:
            return ";"
        c = self.counters.pop()
        label = self.name("L")
        body = self.statement(d, ctx)
        self.counters.append(c)
        return "{\n\t%s = %d;\n%s:\n%s\n\tif (%s-- > 0)\n\t\tgoto %s;\n}" % (
            c, self.r.randrange(1, 3), label, self.indent(body), c, label)


def literal_size(text):
    """Bytes of a literal written by string_literal, its NUL included."""
    body = text[1:-1]
    n = i = 0
    while i < len(body):
        if body[i] == "\\":
            c = body[i + 1]
            if c in "01234567":
                j = i + 1
                while j < len(body) and j < i + 4 and body[j] in "01234567":
                    j += 1
                i = j
            elif c == "x":
                j = i + 2
                while j < len(body) and j < i + 4 and body[j] in "0123456789abcdefABCDEF":
                    j += 1
                i = j
            else:
                i += 2
        else:
            i += 1
        n += 1
    return n + 1


def add_faults(rng, text, n):
    """Puts n mistakes into a program's text, one line each."""
    lines = text.split("\n")
    faults = [
        "int operator + (int a, int b);",
        "int x = y;",
        "gsum = undefined_name;",
        "gsum = gsum +;",
        "struct nowhere v; v.m = 1;",
        "gsum = *gsum;",
        "char @ bad;",
        "int a[gsum];",
        "break;",
        "continue;",
        "goto nowhere;",
        "L: L: ;",
        "case 1: ;",
        "\"open string",
        "return &gsum;",
        "gsum = (struct s1)gsum;",
        "{ { { ( ( ( }",
        "static auto int z;",
        "int f(int a, int a);",
        "gsum = sizeof(void) + 1/0;",
    ]
    for _ in range(n):
        at = rng.randrange(len(lines) + 1)
        lines.insert(at, rng.choice(faults))
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description="Writes a random valid uvo program.")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--size", type=int, default=2, choices=range(1, 6))
    ap.add_argument("--faults", type=int, default=0)
    ap.add_argument("--dos", action="store_true", help="CR LF line ends")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    text = Gen(rng, args.size).gen_file()
    if args.faults:
        text = add_faults(rng, text, args.faults)
    if args.dos:
        text = text.replace("\n", "\r\n")
    sys.stdout.buffer.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
