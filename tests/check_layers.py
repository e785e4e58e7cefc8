#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that the folders of the tree stand in layers, as their includes show.

A folder is a library (or a program): the directory of its source files.
Every include of a header of another folder points down or sideways, which is
to say no folder reaches back to itself through the includes of the others:
no two folders include each other, directly or through a third. The toolkit-
free folders, whose code corvex-cli and the tests run without Qt, include no
Qt header, not even through the headers they include; the engine and the
display formatter include nothing of the platform layers either (but the
mark of translatable texts, a macro without code).

Tests (any tests/ folder), benchmarks and fuzz targets are not folders of the
layers: they may reach wherever they test.

    check_layers.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys

# Folders whose code builds and runs without Qt.
TOOLKIT_FREE = [
    "calc/engine",
    "calc/display/format",
    "calc/display/forms",
    "calc/shell/rules",
    "calc/cli",
    "install/infparse",
    "install/copy",
]
# Folders that use no platform layer: they include no platform header but the
# mark of translatable texts, which holds no code.
PLATFORM_FREE = ["calc/engine", "calc/display/format"]
PLATFORM_MARKS = {"platform/translations/translatable.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def listed(root):
    """The tree's C++ files: git's list, or outside a checkout the files below
    root but for build trees and hidden folders."""
    try:
        return subprocess.run(["git", "-C", root, "ls-files", "*.cpp", "*.h"],
                              check=True, capture_output=True, text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        found = []
        for here, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
            found += [os.path.relpath(os.path.join(here, n), root)
                      for n in names if n.endswith((".cpp", ".h"))]
        return found


def sources(root):
    out = listed(root)
    return [p for p in out
            if "tests" not in p.split("/") and p.split("/")[0] not in ("bench", "fuzz", "tests")]


def includes(root, path):
    """(line number, kind, target) of each include of a file; kind is " or <."""
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                found.append((number, m.group(1), m.group(2)))
    return found


def cycles(edges):
    """The strongly connected components of more than one folder (Tarjan)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return result


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    files = sources(root)
    known = set(files)
    failures = []

    # Folder edges, each with the first include that makes it.
    edges = {}
    for path in files:
        here = os.path.dirname(path)
        for number, kind, target in includes(root, path):
            if kind == '"' and "/" in target:
                there = os.path.dirname(target)
                if there != here:
                    edges.setdefault(here, {}).setdefault(there, f"{path}:{number}: {target}")
    for component in cycles(edges):
        failures.append("these folders reach each other through their includes: " +
                        ", ".join(component))
        for a in component:
            for b in component:
                if b in edges.get(a, {}):
                    failures.append(f"  {a} -> {b} ({edges[a][b]})")

    # What each file of a toolkit-free folder reaches, its own includes first.
    def reach(start):
        seen, todo, hits = set(), [start], []
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            for number, kind, target in includes(root, path):
                where = f"{path}:{number}: {target}"
                if kind == "<" and re.match(r"Q[A-Za-z]|qt", target):
                    hits.append(("Qt", where))
                elif kind == '"' and target in known:
                    if target.startswith("platform/") and target not in PLATFORM_MARKS:
                        hits.append(("platform", where))
                    todo.append(target)
        return hits

    for path in files:
        folder = os.path.dirname(path)
        if folder not in TOOLKIT_FREE:
            continue
        # The first include of each kind that a file reaches is enough to say.
        first = {}
        for what, where in reach(path):
            first.setdefault(what, where)
        if "Qt" in first:
            failures.append(f"{folder} is free of the toolkit, but {path} reaches Qt: {first['Qt']}")
        if "platform" in first and folder in PLATFORM_FREE:
            failures.append(
                f"{folder} uses no platform layer, but {path} reaches one: {first['platform']}")

    for line in failures:
        print(line, file=sys.stderr)
    if not failures:
        print(f"{len(files)} files in {len({os.path.dirname(p) for p in files})} folders: "
              "every include points down or sideways")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
