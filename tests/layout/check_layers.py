#!/usr/bin/env python3
"""Checks the layout of the source tree:

- every folder includes only from itself and the folders below it in the layer order;
- no include loop between units, inside a folder or across folders (a unit is a header with its
  sources and its accessible side: Foo.h, Foo.cpp, Foo.ui, Foo_p.h, Foo_posix.cpp, Foo_win.cpp,
  FooAccessible.h, FooAccessible.cpp: a widget installs its accessible interface, which reads the
  widget);
- code for one platform lives only in a unit's <unit>_posix.cpp or <unit>_win.cpp part;
- the engine uses no Qt;
- every folder of the tree is a row of the README's layout table, and every row is a folder.

    check_layers.py <source folder>      check the tree, print what is wrong, exit 1 if anything is
    check_layers.py --self-test          plant each kind of fault in a small tree and see it found
"""

import os
import re
import shutil
import sys
import tempfile

# Bottom to top; a folder may use itself and what comes before it in its own list.
ALLOWED = {
    "engine": [],
    "system": ["engine"],
    "metafile": ["system", "engine"],
    "dialogs": ["system", "engine"],
    "widgets": ["dialogs", "system", "engine"],
    "charts": ["widgets", "dialogs", "system", "engine"],
    "persons": ["widgets", "dialogs", "system", "engine"],
    "help": ["dialogs", "system", "engine"],
    "report": ["charts", "metafile", "persons", "widgets", "dialogs", "system", "engine"],
    "app": ["help", "report", "charts", "metafile", "persons", "widgets", "dialogs", "system", "engine"],
    "program": ["app", "help", "report", "charts", "metafile", "persons", "widgets", "dialogs", "system",
                "engine"],
    "harness": ["app", "help", "report", "charts", "metafile", "persons", "widgets", "dialogs", "system",
                "engine"],
    "bench": ["harness", "app", "help", "report", "charts", "metafile", "persons", "widgets", "dialogs",
              "system", "engine"],
}
# Tests may use every folder; their includes take part in the loop check.
EVERYTHING = ["tests"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"|<header>([a-z]+)/([^<]+)</header>')
PLATFORM_TEST = re.compile(r"^[ \t]*#[ \t]*(if|ifdef|ifndef|elif).*(Q_OS_|_WIN32)")
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<Q")
SOURCE = re.compile(r"\.(h|cpp|ui)$")
UNIT_SUFFIX = re.compile(r"(_p|_posix|_win|Accessible)?\.(h|cpp|ui)$")
TABLE_ROW = re.compile(r"^\|\s*`([A-Za-z0-9_.-]+)/`\s*\|")


def sources(root, folder):
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        dirs[:] = [d for d in dirs if d not in ("corpus",)]
        for name in sorted(files):
            if SOURCE.search(name):
                yield os.path.join(base, name)


def unit_of(rel):
    """report/Foo.h, Foo.cpp and FooAccessible.cpp are one unit: report/Foo."""
    return UNIT_SUFFIX.sub("", rel)


def find_loops(graph):
    """Every set of units that include each other round a loop (strongly connected components of
    more than one unit), each as a sorted list."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    loops = []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                loops.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(loops)


def readme_folders(root):
    """The folders the README's layout table names."""
    path = os.path.join(root, "README.md")
    if not os.path.exists(path):
        return None
    folders = set()
    in_layout = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
                continue
            m = in_layout and TABLE_ROW.match(line)
            if m:
                folders.add(m.group(1))
    return folders


def tree_folders(root):
    return {d for d in os.listdir(root)
            if os.path.isdir(os.path.join(root, d)) and not d.startswith(".") and not d.startswith("build")}


def check(root):
    failures = []
    graph = {}
    known = set(ALLOWED) | set(EVERYTHING)
    for folder in sorted(known):
        for path in sources(root, folder):
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            unit = unit_of(rel)
            graph.setdefault(unit, set())
            platform_part = re.search(r"_(posix|win)\.cpp$", rel) is not None
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.search(line)
                    if m:
                        used = m.group(1) or m.group(3)
                        header = m.group(2) or m.group(4)
                        if used in known:
                            if folder in ALLOWED and used != folder and used not in ALLOWED[folder]:
                                failures.append(f"{rel}:{number}: {folder} may not use {used}: {line.strip()}")
                            target = unit_of(f"{used}/{header}")
                            if target != unit:
                                graph[unit].add(target)
                    if not platform_part and folder != "tests" and PLATFORM_TEST.match(line):
                        failures.append(f"{rel}:{number}: platform test outside a _posix/_win part: {line.strip()}")
                    if folder == "engine" and QT_INCLUDE.match(line):
                        failures.append(f"{rel}:{number}: the engine uses no Qt: {line.strip()}")
    for loop in find_loops({u: {t for t in targets if t in graph} for u, targets in graph.items()}):
        failures.append("units that include each other: " + ", ".join(loop))

    listed = readme_folders(root)
    if listed is None:
        failures.append("README.md is missing")
    else:
        present = tree_folders(root)
        for folder in sorted(present - listed):
            failures.append(f"{folder}/ is not in the README's layout table")
        for folder in sorted(listed - present):
            failures.append(f"the README's layout table names {folder}/, which is not in the tree")
    return failures


def self_test():
    """Each planted fault must be found; the clean tree must pass."""
    clean = {
        "README.md": "## Layout\n\n| folder | what |\n|---|---|\n| `engine/` | e |\n| `system/` | s |\n"
                     "| `report/` | r |\n",
        "engine/Digits.h": "#pragma once\n",
        "engine/Digits.cpp": '#include "engine/Digits.h"\n',
        "system/Files.h": '#pragma once\n#include "engine/Digits.h"\n',
        "system/Files.cpp": '#include "system/Files.h"\n',
        "system/Files_posix.cpp": '#include "system/Files.h"\n#ifdef Q_OS_LINUX\n#endif\n',
        "report/Writer.h": '#pragma once\n#include "system/Files.h"\n',
        "report/Writer.cpp": '#include "report/Writer.h"\n#include "report/Picture.h"\n',
        "report/Picture.h": "#pragma once\n",
        "report/Picture.cpp": '#include "report/Picture.h"\n',
    }
    faults = {
        "an include loop inside a folder": {"report/Picture.cpp": '#include "report/Picture.h"\n'
                                                                   '#include "report/Writer.h"\n'},
        "an include loop across folders": {"engine/Digits.cpp": '#include "engine/Digits.h"\n'
                                                                 '#include "system/Files.h"\n'},
        "an include upwards": {"system/Files.cpp": '#include "system/Files.h"\n#include "report/Writer.h"\n'},
        "a platform test outside its part": {"report/Writer.cpp": '#include "report/Writer.h"\n#if defined(_WIN32)\n'
                                                                  '#endif\n'},
        "Qt in the engine": {"engine/Digits.cpp": '#include "engine/Digits.h"\n#include <QString>\n'},
        "a folder missing from the README": {"dialogs/Box.h": "#pragma once\n"},
        "a README row without its folder": {"README.md": clean["README.md"] + "| `widgets/` | w |\n"},
        "a form using a folder above": {"system/Box.ui": "<ui><customwidget><header>report/Writer.h</header>"
                                                        "</customwidget></ui>\n"},
    }

    def plant(files):
        root = tempfile.mkdtemp(prefix="numiva-layers-")
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    ok = True
    root = plant(clean)
    try:
        found = check(root)
        if found:
            print("self-test: the clean tree fails:\n  " + "\n  ".join(found))
            ok = False
    finally:
        shutil.rmtree(root)
    for name, change in faults.items():
        root = plant({**clean, **change})
        try:
            found = check(root)
            print(f"self-test: {name}: " + ("; ".join(found) if found else "NOT FOUND"))
            ok = ok and bool(found)
        finally:
            shutil.rmtree(root)
    return 0 if ok else 1


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    failures = check(argv[1])
    for failure in failures:
        print(failure)
    if not failures:
        print("layout: every include goes downwards, no include loop, every folder in the README")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
