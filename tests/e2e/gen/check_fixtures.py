#!/usr/bin/env python3
"""Checks that the fixture scripts of this folder write tests/e2e/fixtures
and tests/e2e/pending byte for byte.

The scripts are found by one rule: every gen/*.py that defines a main() at
its top level, but common.py, model.py and this checker. A script whose
top level sets WRITES = "pending" writes fixtures of a feature yet to be
built, into tests/e2e/pending (which ctest does not run); the others write
tests/e2e/fixtures. Each one is run as

    python3 gen/<script>.py <root>

from tests/e2e, into an empty temporary root of its own (the scripts run at
the same time). The trees they write together must be the fixtures folder
exactly: every fixture folder made by one script and one only, no file or
folder missing or extra, every file with the same bytes and the same
executable bit, every symbolic link with the same target, every folder
(empty ones included) where the fixtures have one. The same holds for the
pending scripts and tests/e2e/pending, whose README.md is no fixture.

Usage: python3 tests/e2e/gen/check_fixtures.py [--fixtures DIR] [--pending DIR] [--keep DIR]
  --fixtures DIR  the tree to compare with (default tests/e2e/fixtures)
  --pending DIR   the tree of pending fixtures (default tests/e2e/pending)
  --keep DIR      write the scripts' roots under DIR (DIR/<tree>/<script>/) and
                  keep them, instead of in a temporary folder
Exit status 0 when everything agrees, 1 otherwise (every difference is
listed on standard error).
"""

import argparse
import ast
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

GEN = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.dirname(GEN)
NOT_SCRIPTS = {"common.py", "model.py", os.path.basename(__file__)}


def writes(tree):
    """"pending" for a script whose top level sets WRITES = "pending", else
    "fixtures"."""
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(isinstance(t, ast.Name) and t.id == "WRITES"
                                                for t in node.targets):
            if isinstance(node.value, ast.Constant) and node.value.value == "pending":
                return "pending"
    return "fixtures"


def scripts(tree_name="fixtures"):
    """The fixture scripts that write this tree ("fixtures" or "pending"):
    gen/*.py with a top-level main(), in name order."""
    found = []
    for name in sorted(os.listdir(GEN)):
        if not name.endswith(".py") or name in NOT_SCRIPTS:
            continue
        with open(os.path.join(GEN, name), "rb") as f:
            tree = ast.parse(f.read(), name)
        if any(isinstance(node, ast.FunctionDef) and node.name == "main" for node in tree.body) \
                and writes(tree) == tree_name:
            found.append(name)
    return found


def run(script, root):
    """Runs one script into root; returns (script, status, its output)."""
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    done = subprocess.run([sys.executable, os.path.join("gen", script), root], cwd=E2E, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return script, done.returncode, done.stdout.decode("utf-8", "replace")


def entries(top):
    """Every entry under top by its relative path (with / between names):
    ("dir",), ("link", target) or ("file", executable, bytes). Links are not
    followed."""
    out = {}
    for folder, dirs, files in os.walk(top):
        for name in dirs + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, top).replace(os.sep, "/")
            if os.path.islink(path):
                out[rel] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                out[rel] = ("dir",)
            else:
                with open(path, "rb") as f:
                    out[rel] = ("file", os.access(path, os.X_OK), f.read())
        dirs[:] = [d for d in dirs if not os.path.islink(os.path.join(folder, d))]
    return out


def describe(entry):
    if entry[0] == "file":
        return "a file of %d bytes%s" % (len(entry[2]), ", executable" if entry[1] else "")
    if entry[0] == "link":
        return "a link to %s" % entry[1]
    return "a folder"


def first_difference(a, b):
    i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
    return "first difference at byte %d:\n      fixture %r\n      written %r" % (
        i, a[max(0, i - 30):i + 30], b[max(0, i - 30):i + 30])


def compare(want, got, maker):
    """The differences between the fixtures (want) and the written tree
    (got) as lines; maker names the script of each top-level folder."""
    problems = []
    for rel in sorted(set(want) | set(got)):
        top = rel.split("/")[0]
        by = " (%s)" % maker[top] if top in maker else ""
        if rel not in got:
            if "/" not in rel:
                problems.append("%s: no script writes this fixture" % rel)
            elif top in maker:
                problems.append("%s%s: missing (the fixture has %s)" % (rel, by, describe(want[rel])))
        elif rel not in want:
            if "/" not in rel:
                problems.append("%s%s: written, but no such fixture" % (rel, by))
            elif top in want:
                problems.append("%s%s: written (%s), but not in the fixture"
                                % (rel, by, describe(got[rel])))
        elif want[rel] != got[rel]:
            w, g = want[rel], got[rel]
            if w[0] == g[0] == "file" and w[2] == g[2]:
                why = "the executable bit differs"
            elif w[0] == g[0] == "file":
                why = first_difference(w[2], g[2])
            else:
                why = "the fixture has %s, the script wrote %s" % (describe(w), describe(g))
            problems.append("%s%s: %s" % (rel, by, why))
    return problems


def check(fixtures, work, tree_name="fixtures"):
    names = scripts(tree_name)
    if not names:
        return ["no fixture script found in %s" % GEN] if tree_name == "fixtures" else []
    roots = {s: os.path.join(work, os.path.splitext(s)[0]) for s in names}
    for root in roots.values():
        if os.path.exists(root):
            raise SystemExit("%s exists already: give --keep an empty folder" % root)
    with ThreadPoolExecutor(max_workers=len(names)) as pool:
        results = list(pool.map(lambda s: run(s, roots[s]), names))
    problems, got, maker = [], {}, {}
    for script, status, output in results:
        if status != 0:
            problems.append("%s stopped with status %d:\n%s" % (script, status, output.rstrip()))
            continue
        tree = entries(roots[script]) if os.path.isdir(roots[script]) else {}
        for rel, entry in tree.items():
            top = rel.split("/")[0]
            if maker.setdefault(top, script) != script:
                if "/" not in rel:
                    problems.append("%s: written by both %s and %s" % (rel, maker[top], script))
                continue
            got[rel] = entry
    want = entries(fixtures) if os.path.isdir(fixtures) else {}
    if tree_name == "pending":
        want.pop("README.md", None)
    for script, status, _ in results:
        if status == 0 and script not in maker.values():
            problems.append("%s: wrote no fixture" % script)
    print("%d scripts, %d fixture folders written, %d in %s"
          % (len(names), len(set(maker)), sum(1 for r in want if "/" not in r), fixtures),
          flush=True)
    return problems + compare(want, got, maker)


def main():
    parser = argparse.ArgumentParser(description="Checks that gen/*.py write the fixtures byte for byte.")
    parser.add_argument("--fixtures", default=os.path.join(E2E, "fixtures"))
    parser.add_argument("--pending", default=os.path.join(E2E, "pending"))
    parser.add_argument("--keep", help="write the scripts' roots under this folder and keep them")
    args = parser.parse_args()
    trees = [("fixtures", os.path.abspath(args.fixtures)),
             ("pending", os.path.abspath(args.pending))]

    def check_all(work):
        problems = []
        for tree_name, top in trees:
            os.makedirs(os.path.join(work, tree_name))
            problems += check(top, os.path.join(work, tree_name), tree_name)
        return problems

    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        problems = check_all(os.path.abspath(args.keep))
    else:
        with tempfile.TemporaryDirectory(prefix="gibtal-fixtures-") as work:
            problems = check_all(work)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print("%d differences: the scripts in gen/ do not write the fixtures" % len(problems),
              file=sys.stderr)
        return 1
    print("every fixture byte is written by the scripts in gen/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
