#!/usr/bin/env python3
"""Cross-checks lalrgen's automaton against bison's for the same grammar.

The grammar file is rewritten as a bison grammar, bison -v writes its report,
lalrgen writes its own (-v), and the two automata are compared state by state
after matching states by their kernel items: the state count, every state's
shifts, explicit reductions, default rule and gotos, and the conflicts.

Bison is a test-only tool: without it the check reports itself skipped
(exit status 77).

Usage: bison_check.py LALRGEN GRAMMAR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


def skip_block(text, i):
    """The index after the '}' that closes the '{' at text[i], past C++
    string and character literals and comments."""
    depth = 0
    while i < len(text):
        c = text[i]
        if c in "\"'":
            i += 1
            while i < len(text) and text[i] not in (c, "\n"):
                i += 2 if text[i] == "\\" else 1
            i += 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2) + 2
        else:
            depth += c == "{"
            depth -= c == "}"
            i += 1
            if depth == 0:
                return i
    raise ValueError("unclosed block")


def grammar_lines(grammar_path):
    """The grammar's lines as lists of words, without comments, actions and
    %include blocks (a block may span lines)."""
    text = open(grammar_path, encoding="latin-1").read()
    lines, words, i = [], [], 0
    token = re.compile(r"'\\?.'|\[\w+\]|[^\s:#'{\[]+|:")
    while i < len(text):
        c = text[i]
        if c == "\n":
            lines.append(words)
            words = []
            i += 1
        elif c in " \t\r":
            i += 1
        elif c == "#":
            while i < len(text) and text[i] != "\n":
                i += 1
        elif c == "{":
            i = skip_block(text, i)
        else:
            m = token.match(text, i)
            words.append(m.group(0))
            i = m.end()
    lines.append(words)
    return [w for w in lines if w]


def to_bison(grammar_path):
    """The grammar as bison input, with the conflict count it declares."""
    head = ["%define lr.type lalr\n"]
    rules = []
    expected = 0
    in_rules = False
    for words in grammar_lines(grammar_path):
        if in_rules:
            right = [w for w in words[2:] if w != "%errok" and not w.startswith("[")]
            rules.append((words[0], right))
        elif words[0] == "%token":
            if not words[1].startswith("'"):
                head.append("%%token %s %s\n" % (words[1], words[2]))
        elif words[0] == "%start":
            head.append("%%start %s\n" % words[1])
        elif words[0] == "%shift":
            expected += 1
        elif words[0] == "%%":
            in_rules = True
    head.append("%%expect %d\n%%%%\n" % expected)
    for left, right in rules:
        head.append("%s : %s ;\n" % (left, " ".join(right) if right else "%empty"))
    return "".join(head)


def empty_state():
    return {"kernel": [], "shift": {}, "reduce": {}, "default": None,
            "goto": {}, "conflicts": set(), "final": False}


def read_bison(path):
    states = {}
    cur = None
    for line in open(path, encoding="utf-8"):
        m = re.match(r"^State (\d+)$", line)
        if m:
            cur = states.setdefault(int(m.group(1)), empty_state())
            continue
        if cur is None:
            continue
        m = re.match(r"^\s+(\d+) (?:\S+:|\s*\|)(.*)$", line)
        if m:
            right = m.group(2).split()
            dot = right.index("\u2022") if "\u2022" in right else right.index(".")
            cur["kernel"].append((int(m.group(1)), dot))
            continue
        m = re.match(r"^\s+(\S+)\s+shift, and go to state (\d+)$", line)
        if m:
            cur["shift"][m.group(1)] = int(m.group(2))
            continue
        m = re.match(r"^\s+(\S+)\s+go to state (\d+)$", line)
        if m:
            cur["goto"][m.group(1)] = int(m.group(2))
            continue
        m = re.match(r"^\s+(\S+)\s+reduce using rule (\d+)", line)
        if m:
            if m.group(1) == "$default":
                cur["default"] = int(m.group(2))
            else:
                cur["reduce"][m.group(1)] = int(m.group(2))
            continue
        m = re.match(r"^\s+(\S+)\s+\[reduce using rule (\d+)", line)
        if m:
            cur["conflicts"].add((m.group(1), int(m.group(2))))
            continue
        if re.match(r"^\s+\$default\s+accept$", line):
            cur["final"] = True
    return states


def read_lalrgen(path):
    states = {}
    cur = None
    for line in open(path, encoding="latin-1"):
        words = line.split()
        if not words:
            continue
        if words[0] == "state":
            cur = states.setdefault(int(words[1]), empty_state())
        elif cur is None:
            continue
        elif words[0] == "item":
            cur["kernel"].append((int(words[1]), int(words[2])))
        elif words[0] == "final":
            cur["final"] = True
        elif words[0] == "shift":
            cur["shift"][words[1]] = int(words[2])
        elif words[0] == "reduce":
            cur["reduce"][words[1]] = int(words[2])
        elif words[0] == "default":
            cur["default"] = int(words[1])
        elif words[0] == "goto":
            cur["goto"][words[1]] = int(words[2])
        elif words[0] == "conflict":
            # The shift won; the rules after the kind lost.
            for rule in words[3:]:
                cur["conflicts"].add((words[1], int(rule)))
    return states


def compare(bison, ours):
    problems = []
    if len(bison) != len(ours):
        problems.append("bison has %d states, lalrgen %d" % (len(bison), len(ours)))
    by_kernel = {tuple(sorted(s["kernel"])): n for n, s in ours.items()}
    to_ours = {}
    for n, s in bison.items():
        k = tuple(sorted(s["kernel"]))
        if k not in by_kernel:
            problems.append("bison state %d %s has no match" % (n, k))
        else:
            to_ours[n] = by_kernel[k]
    if problems:
        return problems
    for n, b in sorted(bison.items()):
        o = ours[to_ours[n]]
        where = "bison state %d (lalrgen %d)" % (n, to_ours[n])
        shifts = {t: to_ours[s] for t, s in b["shift"].items()}
        gotos = {t: to_ours[s] for t, s in b["goto"].items()}
        for what, want, got in (("shifts", shifts, o["shift"]), ("gotos", gotos, o["goto"]),
                                ("reductions", b["reduce"], o["reduce"]),
                                ("default", b["default"], o["default"]),
                                ("conflicts", b["conflicts"], o["conflicts"]),
                                ("final", b["final"], o["final"])):
            if want != got:
                problems.append("%s: %s differ: bison %s, lalrgen %s" % (where, what, want, got))
    return problems


def main():
    lalrgen, grammar = sys.argv[1], sys.argv[2]
    if shutil.which("bison") is None:
        print("bison is not installed: cross-check skipped")
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="bison-check-") as work:
        y = os.path.join(work, "grammar.y")
        with open(y, "w") as f:
            f.write(to_bison(grammar))
        run = subprocess.run(["bison", "-v", "-o", os.path.join(work, "grammar.c"), y],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("bison failed:\n" + run.stderr)
            return 1
        report = os.path.join(work, "lalrgen.report")
        run = subprocess.run([lalrgen, grammar, os.path.join(work, "tables.h"), "-v", report],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("lalrgen failed:\n" + run.stdout + run.stderr)
            return 1
        bison = read_bison(os.path.join(work, "grammar.output"))
        ours = read_lalrgen(report)
    problems = compare(bison, ours)
    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d states agree with bison's" % len(ours))
    return 0


if __name__ == "__main__":
    sys.exit(main())
