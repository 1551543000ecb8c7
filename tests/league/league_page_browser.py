#!/usr/bin/env python3
"""Opens the league's page in headless Chromium, as page_browser.py opens
the pages of gibtal.

Usage: python3 league_page_browser.py --league <program>

A league of sixteen players over twelve nights (names long and short, one
with characters of code page 437) is added in a scratch folder and its page
written. Chromium must build #standings with a row per player, #league-matrix
with a row per player and as many cells, #nights with a row per night and the
chart with a line per best-placed player (ten at most), show no refused load
and no script error, and lay the page out at 390 and at 1366 pixels with
none of the faults of page_layout_probe.js. The skip rules and statuses are
those of page_browser.py."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
sys.path.insert(0, here)

import page_browser  # noqa: E402
import page_check  # noqa: E402
import league_test  # noqa: E402

NAMES = ["Ranger", "Vortex", "Sledge", "Gibber", "Morgoth", "[LGF]Kat", "=DT=Bob",
         "AVeryLongPlayerNameIndeed", "\u2554Box\u2557", "Al", "Zed", "Quux", "Mo", "Lee",
         "Noname", "Ix"]


def nights():
    out = []
    for k in range(12):
        maps = []
        for m in range(3):
            players = [NAMES[(k + m + i) % len(NAMES)] for i in range(8 + (k + m) % 8)]
            n = len(players)
            matrix = [[(i * 3 + j + k + m) % 4 if i != j else (i + k) % 2 for j in range(n)]
                      for i in range(n)]
            ps = []
            for i, name in enumerate(players):
                kills = sum(matrix[i][j] for j in range(n) if j != i)
                deaths = sum(matrix[j][i] for j in range(n) if j != i)
                ps.append(league_test.player(name, kills - matrix[i][i], deaths, matrix[i][i]))
            maps.append(league_test.game(ps, matrix, "Map %d of night %d" % (m + 1, k + 1)))
        out.append(league_test.report(maps))
    return out


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--league", required=True)
    a = ap.parse_args(argv[1:])
    chromium = page_browser.find_chromium()
    if chromium is None:
        if os.environ.get("GIBTAL_REQUIRE_BROWSER") == "1":
            print("league page browser check: no chromium found, and "
                  "GIBTAL_REQUIRE_BROWSER=1: failed")
            return 1
        print("league page browser check skipped: no chromium found")
        return page_browser.SKIP
    failures = []
    work = tempfile.mkdtemp(prefix="league-page-")
    try:
        files = []
        for k, doc in enumerate(nights()):
            files.append("n%02d.json" % k)
            with open(os.path.join(work, files[-1]), "wb") as f:
                f.write(league_test.dump(doc))
        for args in (["add"] + files, ["page"]):
            r = subprocess.run([os.path.abspath(a.league)] + args, cwd=work,
                               capture_output=True, timeout=60)
            if r.returncode != 0:
                print("gibtal-league %s: status %d: %s" % (args[0], r.returncode, r.stderr))
                return 1
        page = os.path.join(work, "league.html")
        rc, dom, log = page_browser.dump_dom(chromium, page)
        if rc != 0 or not dom.strip():
            failures.append("the browser ended with status %d" % rc)
        else:
            b = page_check.parse(dom)
            players = len(NAMES)
            for ident, rows in (("standings", players), ("league-matrix", players),
                                ("nights", 12)):
                tables = [n for n in b.all if n.attrs.get("id") == ident and n.tag == "table"]
                if len(tables) != 1:
                    failures.append("%d #%s in the DOM, expected one" % (len(tables), ident))
                    continue
                got = [tr for body in tables[0].kids("tbody") for tr in body.kids("tr")]
                if len(got) != rows:
                    failures.append("#%s: %d rows, expected %d" % (ident, len(got), rows))
            lines = [n for n in b.all if n.tag == "polyline"]
            if len(lines) != 10:
                failures.append("#chart: %d lines, expected 10" % len(lines))
            for line in log.splitlines():
                if ":CONSOLE" in line and ("Content Security Policy" in line
                                           or "Uncaught" in line):
                    failures.append("browser console: " + line.strip())
            for window in page_browser.WINDOWS:
                failures += ["at %dx%d: %s" % (window + (p,))
                             for p in page_browser.check_layout(chromium, page, window)]
    finally:
        if failures:
            print("kept " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print(f)
    print("league page browser check: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
