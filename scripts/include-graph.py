#!/usr/bin/env python3
"""The include graph of the compiler's stages, and the check that keeps it.

Every stage of the compiler (uvoc/) has one header, named for the stage,
and every .cpp file belongs to one stage and includes its header: foo.cpp
belongs to foo.h when there is one, otherwise to the header whose head
comment names it on its "Files:" line.  driver.cpp, the program's main,
has no header.  uvoc.h (the shared records) and limits.h (the limits)
belong to no stage and include no stage's header.  The parse driver
includes the rule actions lalrgen writes from uvoc.grammar, so the
includes of the grammar's %include block are the parser's.

A stage includes another when any of its files includes that stage's
header.  The graph runs from the driver down through the stages; a cycle
(stages that reach each other through their includes) would tie them into
one, and none is allowed: docs/architecture.md tells how each place where
two stages once reached each other was untied.

  include-graph.py [--check] [UVOC_DIR]

prints each stage with the stages it includes, lowest first, then the
cycles.  With --check it prints only what breaks the rules above and exits
1 when something does.
"""
import os
import re
import sys

SHARED = {"uvoc.h", "limits.h"}
PROGRAM = "driver.cpp"
GENERATED = {"parse_tables.h": "parse.h", "parse_actions.h": "parse.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includes_of(text):
    return INCLUDE.findall(text)


def head_comment(text):
    lines = []
    for line in text.splitlines():
        if not line.startswith("//"):
            break
        lines.append(line[2:].strip())
    return " ".join(lines)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def stages_of(folder, problems):
    """Maps each .cpp file to its stage's header."""
    files = sorted(os.listdir(folder))
    headers = [f for f in files if f.endswith(".h")]
    sources = [f for f in files if f.endswith(".cpp")]
    listed = {}
    for h in headers:
        m = re.search(r"Files: (.*?)\.(?:\s|$)", head_comment(read(os.path.join(folder, h))))
        if not m:
            continue
        for cpp in re.findall(r"\b([a-z_]+\.cpp)\b", m.group(1)):
            if cpp in listed:
                problems.append(f"{cpp} is listed by both {listed[cpp]} and {h}")
            listed[cpp] = h
    stage = {}
    for cpp in sources:
        own = cpp[: -len(".cpp")] + ".h"
        if cpp == PROGRAM:
            stage[cpp] = None
        elif own in headers and own not in SHARED:
            stage[cpp] = own
            if cpp in listed and listed[cpp] != own:
                problems.append(f"{cpp} has a header of its own but is listed by {listed[cpp]}")
        elif cpp in listed:
            stage[cpp] = listed[cpp]
        else:
            problems.append(f"{cpp} belongs to no stage: no {own}, and no header lists it")
    for cpp, h in listed.items():
        if cpp not in sources:
            problems.append(f"{h} lists {cpp}, which is not there")
    return headers, stage


def graph(folder, problems):
    """The stages (named by their headers, "driver" for the program) and, for
    each, the set of stages it includes."""
    headers, stage = stages_of(folder, problems)
    grammar = read(os.path.join(folder, "uvoc.grammar"))
    block = re.search(r"^%include \{\n(.*?)^\}", grammar, re.S | re.M)
    grammar_includes = includes_of(block.group(1)) if block else []

    def node(header):
        return header[: -len(".h")]

    edges = {node(h): set() for h in headers if h not in SHARED}
    edges["driver"] = set()

    def add(frm, included, where):
        target = GENERATED.get(included, included)
        if target not in headers:
            return  # a header outside the compiler (common/, the system)
        if target in SHARED:
            return
        if frm is None:
            problems.append(f"{where}, shared, includes the stage header {included}")
            return
        if node(target) != frm:
            edges[frm].add(node(target))

    for h in headers:
        text = read(os.path.join(folder, h))
        frm = None if h in SHARED else node(h)
        for inc in includes_of(text):
            add(frm, inc, h)
    for cpp, h in stage.items():
        text = read(os.path.join(folder, cpp))
        incs = includes_of(text)
        frm = "driver" if h is None else node(h)
        if h is not None and h not in incs:
            problems.append(f"{cpp} does not include its stage's header {h}")
        if "parse_actions.h" in incs:
            incs = incs + grammar_includes
        for inc in incs:
            add(frm, inc, cpp)
    return edges


def cycles(edges):
    """The strongly connected components of more than one stage (Tarjan)."""
    index, low, on, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def levels(edges):
    """Each stage's height: 0 for a stage that includes none, otherwise one
    more than the highest it includes (cycles left out)."""
    height = {}

    def of(v, seen):
        if v in height:
            return height[v]
        if v in seen:
            return 0
        seen.add(v)
        h = 1 + max((of(w, seen) for w in edges[v]), default=-1)
        seen.discard(v)
        height[v] = h
        return h

    for v in edges:
        of(v, set())
    return height


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    folder = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "uvoc")
    problems = []
    edges = graph(folder, problems)
    found = cycles(edges)
    for c in found:
        problems.append("cycle: " + " ".join(c))
    if not check:
        height = levels(edges)
        for v in sorted(edges, key=lambda v: (height[v], v)):
            print(f"{v:8} -> {' '.join(sorted(edges[v]))}")
        print("cycles:", "none" if not found else "; ".join(" ".join(c) for c in found))
    for p in problems:
        print(p, file=sys.stderr if not check else sys.stdout)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
