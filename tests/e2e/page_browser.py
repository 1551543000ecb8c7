#!/usr/bin/env python3
"""Opens the pages of the -page fixtures in headless Chromium.

Usage: python3 page_browser.py --gibtal <program> --fixtures <fixtures folder>

For every fixture folder that has expect/page/, the fixture's in/ folder is
copied into a fresh scratch folder and the program is run there with the
fixture's arguments (the file args, one per line). Each page named under
expect/page/ (same relative path in the scratch folder; the file there holds
the expected figures, see page_check.py) is then loaded by Chromium with
--dump-dom, and the DOM the browser built must hold #players and #matrix with
as many tbody rows, and the svg #chart with as many g.bar, as expected. The
browser's console must show no refused load (Content-Security-Policy) and no
uncaught script error.

Then each page is laid out at a phone's size and at a desktop's (WINDOWS):
a copy of it, with the script page_layout_probe.js added at the end of its
body, is loaded in a frame of that size (headless Chromium makes no window
narrower than 500 pixels, a frame can be), and the problems that the script
finds
(see its head: the page scrolling sideways, a clipped heading cell, a chart
text outside the chart, the matrix's heading row or name column out of view
once its box is scrolled to the far corner) are failures.

Chromium is the program named by $CHROMIUM, else "chromium" on PATH. When
there is none, one line says the browser check is skipped and the exit
status is 77 (the skip code of ctest), or 1 when GIBTAL_REQUIRE_BROWSER=1.
Exit status 0 when every page passes, else 1.
"""

import argparse
import html
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import page_check  # noqa: E402

SKIP = 77
FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--enable-logging=stderr", "--v=0"]
PROGRAM_TIMEOUT = 60
# (width, height) of the windows the pages are laid out in: a phone, a desktop
WINDOWS = ((390, 844), (1366, 768))
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_layout_probe.js")
PROBE_OUT = re.compile(r'<pre id="layout-probe">(.*?)</pre>', re.S)
# The page that holds a probed page in a frame of the window's size, and
# keeps the probe's message.
FRAME = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>body{margin:0}iframe{border:0}</style></head>
<body><pre id="layout-probe"></pre>
<script>window.addEventListener("message", function (e) {
  document.getElementById("layout-probe").textContent = e.data; });</script>
<iframe style="width:%dpx;height:%dpx" src="%s"></iframe></body></html>
"""
BROWSER_TIMEOUT = 120


def find_chromium():
    name = os.environ.get("CHROMIUM") or "chromium"
    if os.sep in name:
        return name if os.access(name, os.X_OK) else None
    return shutil.which(name)


def read_args(fixture):
    """The arguments of a fixture: one per line; a missing or empty file
    means none; the last line end is optional; an empty line is an empty
    argument."""
    try:
        with open(os.path.join(fixture, "args"), "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    if not data:
        return []
    if data.endswith(b"\n"):
        data = data[:-1]
    return data.split(b"\n")


def read_run(fixture):
    """cwd, mkdir and env keys of the fixture's run file."""
    cwd, mkdirs, env = None, [], {}
    try:
        with open(os.path.join(fixture, "run"), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return cwd, mkdirs, env
    for line in lines:
        key, _, value = line.partition("=")
        if key == "cwd":
            cwd = value
        elif key == "mkdir":
            mkdirs.append(value)
        elif key == "env":
            k, _, v = value.partition("=")
            env[k] = v
    return cwd, mkdirs, env


def expected_pages(fixture):
    root = os.path.join(fixture, "expect", "page")
    out = []
    for d, _, files in os.walk(root):
        for f in files:
            path = os.path.join(d, f)
            out.append((os.path.relpath(path, root), path))
    return sorted(out)


def dump_dom(chromium, page, window=None):
    """Loads `page` and returns the browser's status, the DOM and its log.
    With `window` (width, height), the window is that large and the DOM is
    taken once the page's frames have had a few seconds to settle."""
    with tempfile.TemporaryDirectory(prefix="page-browser-profile-") as profile:
        cmd = [chromium] + FLAGS + ["--user-data-dir=" + profile]
        if window is not None:
            cmd += ["--window-size=%d,%d" % window, "--virtual-time-budget=5000"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            cmd.append("--no-sandbox")
        cmd += ["--dump-dom", pathlib.Path(os.path.abspath(page)).as_uri()]
        r = subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=BROWSER_TIMEOUT)
    return r.returncode, r.stdout.decode("utf-8", "replace"), \
        r.stderr.decode("utf-8", "replace")


def check_dom(expected, dom, log):
    """Differences between the browser's DOM and the expected counts."""
    diffs = []
    b = page_check.parse(dom)

    def one(ident, tag):
        ns = [n for n in b.all if n.attrs.get("id") == ident and n.tag == tag]
        if len(ns) != 1:
            diffs.append("%d <%s id=%s> in the DOM, expected one" % (len(ns), tag, ident))
            return None
        return ns[0]

    for ident, want in (("players", len(expected["players"])),
                        ("matrix", len(expected["matrix"]))):
        t = one(ident, "table")
        if t is not None:
            rows = [tr for body in t.kids("tbody") for tr in body.kids("tr")]
            if len(rows) != want:
                diffs.append("#%s: %d tbody rows in the DOM, expected %d"
                             % (ident, len(rows), want))
    svg = one("chart", "svg")
    if svg is not None:
        bars = svg.find("g", "bar")
        if len(bars) != len(expected["bars"]):
            diffs.append("#chart: %d g.bar in the DOM, expected %d"
                         % (len(bars), len(expected["bars"])))
    for line in log.splitlines():
        if ":CONSOLE" in line and ("Content Security Policy" in line
                                   or "Uncaught" in line):
            diffs.append("browser console: " + line.strip())
    return diffs


def check_layout(chromium, page, window):
    """The problems that the layout probe finds in `page` laid out in a
    window of the size `window`."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    with open(PROBE, encoding="utf-8") as f:
        probe = f.read()
    end = text.rfind("</body>")
    if end < 0:
        return ["no </body> to add the layout probe before"]
    probed = page + ".layout.html"
    with open(probed, "w", encoding="utf-8", newline="") as f:
        f.write(text[:end] + "<script>\r\n" + probe + "</script>\r\n" + text[end:])
    frame = page + ".frame.html"
    with open(frame, "w", encoding="utf-8") as f:
        f.write(FRAME % (window + (html.escape(urllib.parse.quote(os.path.basename(probed))),)))
    rc, dom, _ = dump_dom(chromium, frame, (window[0] + 40, window[1] + 40))
    found = PROBE_OUT.search(dom)
    if rc != 0 or found is None or not found.group(1):
        return ["the layout probe gave nothing (browser status %d)" % rc]
    return json.loads(html.unescape(found.group(1)))


def run_fixture(program, chromium, fixture):
    """Returns (pages checked, list of failures)."""
    name = os.path.basename(fixture)
    failures = []
    pages = expected_pages(fixture)
    with tempfile.TemporaryDirectory(prefix="page-browser-") as scratch:
        src = os.path.join(fixture, "in")
        work = os.path.join(scratch, "w")
        if os.path.isdir(src):
            shutil.copytree(src, work, symlinks=True)
        else:
            os.makedirs(work)
        cwd, mkdirs, env = read_run(fixture)
        for d in mkdirs:
            os.makedirs(os.path.join(work, d), exist_ok=True)
        run_env = dict(os.environ)
        run_env.update(env)
        try:
            r = subprocess.run([program] + read_args(fixture),
                               cwd=os.path.join(work, cwd) if cwd else work,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=run_env,
                               timeout=PROGRAM_TIMEOUT)
            status = r.returncode
        except (OSError, subprocess.TimeoutExpired) as err:
            return 0, ["%s: the program did not run: %s" % (name, err)]
        for rel, exp_path in pages:
            where = "%s: %s" % (name, rel)
            with open(exp_path, encoding="utf-8") as f:
                expected = json.load(f)
            page = os.path.join(work, rel)
            if not os.path.isfile(page):
                failures.append("%s: no page written (exit status %d)" % (where, status))
                continue
            try:
                rc, dom, log = dump_dom(chromium, page)
            except (OSError, subprocess.TimeoutExpired) as err:
                failures.append("%s: the browser did not run: %s" % (where, err))
                continue
            if rc != 0 or not dom.strip():
                failures.append("%s: the browser ended with status %d and %d bytes "
                                "of DOM" % (where, rc, len(dom)))
                continue
            failures += ["%s: %s" % (where, d) for d in check_dom(expected, dom, log)]
            for window in WINDOWS:
                try:
                    problems = check_layout(chromium, page, window)
                except (OSError, subprocess.TimeoutExpired, ValueError) as err:
                    problems = ["the layout probe did not run: %s" % err]
                failures += ["%s at %dx%d: %s" % ((where,) + window + (p,))
                             for p in problems]
    return len(pages), failures


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--gibtal", required=True, help="the program to run")
    ap.add_argument("--fixtures", required=True, help="the fixtures folder")
    a = ap.parse_args(argv[1:])
    chromium = find_chromium()
    if chromium is None:
        if os.environ.get("GIBTAL_REQUIRE_BROWSER") == "1":
            print("page browser check: no chromium found (CHROMIUM or PATH), "
                  "and GIBTAL_REQUIRE_BROWSER=1: failed")
            return 1
        print("page browser check skipped: no chromium found (set CHROMIUM or "
              "put chromium on PATH)")
        return SKIP
    program = os.path.abspath(a.gibtal)
    fixtures = sorted(os.path.join(a.fixtures, d) for d in os.listdir(a.fixtures)
                      if os.path.isdir(os.path.join(a.fixtures, d, "expect", "page")))
    if not fixtures:
        print("page browser check: no fixture with expect/page/ in " + a.fixtures)
        return 1
    total, failures = 0, []
    for fixture in fixtures:
        n, f = run_fixture(program, chromium, fixture)
        total += n
        failures += f
        print("%-24s %s" % (os.path.basename(fixture), "ok" if not f else "FAILED"))
    for f in failures:
        print(f)
    print("page browser check: %d pages of %d fixtures, %d failures"
          % (total, len(fixtures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
