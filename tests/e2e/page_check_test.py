#!/usr/bin/env python3
"""Tests page_check.py itself: a page written here after the markup rules
of -page, from each expected file of the page fixtures, must pass, and each
of a list of faults put into such a page must be found.

Usage: python3 page_check_test.py [--write DIR]
  --write DIR  also writes the sample page of each fixture into DIR, at the
               path the fixture expects (for trying out page_browser.py)
Exit status 0 when every test passes, else 1.
"""

import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import page_check  # noqa: E402

FIXTURES = os.path.join(HERE, "fixtures")


def esc(s):
    return (s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def scales(matrix):
    """The largest count off the diagonal and the largest on it."""
    off = max([c for i, row in enumerate(matrix) for j, c in enumerate(row) if i != j] + [0])
    on = max([row[i] for i, row in enumerate(matrix)] + [0])
    return off, on


def titled(e, i):
    """The title attribute of the i-th name cell, with "titles"."""
    return ' title="%s"' % esc(e["titles"][i]) if "titles" in e else ""


def render(e):
    """A page for the expected figures e, following the markup rules."""
    n = len(e["bars"])
    top = max([abs(f) for _, f in e["bars"]] + [1])
    pos = max([f for _, f in e["bars"]] + [0])
    neg = max([-f for _, f in e["bars"]] + [0])
    unit = 160.0 / (pos + neg) if pos + neg else 1.0
    axis = 20 + pos * unit
    out = [
        "<!DOCTYPE html>",
        '<html lang="en">',
        "<head>",
        '<meta charset="utf-8">',
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
        '<meta http-equiv="Content-Security-Policy" content="%s">' % page_check.CSP,
        "<title>Frag statistics: %s</title>" % esc(e["input"]),
        "<style>body{font-family:sans-serif;margin:0 auto;max-width:60em}"
        ".box{overflow-x:auto}td{text-align:right}</style>",
        "</head>",
        "<body>",
        '<h1>Frag statistics of <span id="input">%s</span></h1>' % esc(e["input"]),
        '<p id="timing">%s</p>' % page_check.TIMING_TEXT[e["timing"]],
        '<div class="box"><table id="players">',
        "<thead><tr>" + "".join("<th>%s</th>" % esc(h) for h in e["players_head"])
        + "</tr></thead>",
        "<tbody>",
    ]
    for i, row in enumerate(e["players"]):
        out.append('<tr><th scope="row"%s>%s</th>' % (titled(e, i), esc(row[0]))
                   + "".join("<td>%s</td>" % esc(c) for c in row[1:]) + "</tr>")
    out += ["</tbody>", "</table></div>",
            '<svg id="chart" viewBox="0 0 %d 200" role="img">' % (40 * n + 20),
            '<line class="axis" x1="0" y1="%.2f" x2="%d" y2="%.2f"/>'
            % (axis, 40 * n + 20, axis)]
    for i, (name, f) in enumerate(e["bars"]):
        h = abs(f) * unit
        y = axis - h if f > 0 else axis
        # a long name cut short in its label, whole in the bar's title
        title, label = "", name
        if len(name) > page_check.LABEL_MAX:
            title = "<title>%s</title>" % esc(name)
            label = name[:page_check.LABEL_MAX - 1] + page_check.ELLIPSIS
        if "titles" in e:
            title = "<title>%s</title>" % esc(e["titles"][i])
        out.append('<g class="bar">%s<rect x="%d" y="%.2f" width="30" height="%.2f"/>'
                   '<text class="name" x="%d" y="195">%s</text>'
                   '<text class="value" x="%d" y="15">%d</text></g>'
                   % (title, 10 + 40 * i, y, h, 10 + 40 * i, esc(label), 10 + 40 * i, f))
    out += ["</svg>", '<div class="box"><table id="matrix">',
            "<caption>Frags: each row's player killed each column's player "
            "that often</caption>",
            "<thead><tr><th></th>"
            + "".join("<th%s>%s</th>" % (titled(e, j), esc(v))
                      for j, v in enumerate(e["matrix_names"]))
            + "</tr></thead>", "<tbody>"]
    big, own = scales(e["matrix"])
    for i, row in enumerate(e["matrix"]):
        cells = []
        for j, c in enumerate(row):
            attrs = ' class="suicide"' if i == j else ""
            if c > 0 and i == j:
                attrs += ' style="background-color:rgba(40,160,40,%.2f)"' % (c / own)
            elif c > 0:
                attrs += ' style="background-color:rgba(200,40,40,%.2f)"' % (c / big)
            cells.append("<td%s>%d</td>" % (attrs, c))
        out.append('<tr><th scope="row"%s>%s</th>%s</tr>'
                   % (titled(e, i), esc(e["matrix_names"][i]), "".join(cells)))
    out += ["</tbody>", "</table></div>"]
    for k, m in enumerate(e.get("maps") or [], 1):
        out += ["<h2>Map %d: %s</h2>" % (k, esc(m["title"]))]
        if m.get("span"):
            out += ['<p class="span">%s</p>' % esc(m["span"])]
        out += ['<div class="box"><table id="map-%d-players">' % k,
                "<thead><tr>" + "".join("<th>%s</th>" % esc(h) for h in m["players_head"])
                + "</tr></thead>", "<tbody>"]
        for i, row in enumerate(m["players"]):
            won = m.get("winners") and m["winners"][i]
            out.append('<tr%s><th scope="row"%s>%s</th>' % (' class="winner"' if won else "",
                                                            titled(m, i), esc(row[0]))
                       + "".join("<td>%s</td>" % esc(c) for c in row[1:]) + "</tr>")
        out += ["</tbody>", "</table></div>",
                '<div class="box"><table id="map-%d-matrix">' % k,
                "<thead><tr><th></th>"
                + "".join("<th%s>%s</th>" % (titled(m, j), esc(v))
                          for j, v in enumerate(m["matrix_names"]))
                + "</tr></thead>", "<tbody>"]
        big, own = scales(m["matrix"])
        for i, row in enumerate(m["matrix"]):
            cells = []
            for j, c in enumerate(row):
                colour, scale = ("40,160,40", own) if i == j else ("40,40,200", big)
                attrs = (' style="background-color:rgba(%s,%.2f)"' % (colour, c / scale)
                         if c else "")
                cells.append("<td%s>%d</td>" % (attrs, c))
            out.append('<tr><th scope="row"%s>%s</th>%s</tr>'
                       % (titled(m, i), esc(m["matrix_names"][i]), "".join(cells)))
        out += ["</tbody>", "</table></div>"]
    out += ["</body>", "</html>"]
    assert top >= 1
    return "".join(l + "\r\n" for l in out).encode("utf-8")


SAMPLE = {
    "input": "logs/a&b.log",
    "timing": True,
    "players_head": ["Player", "Frags", "Deaths", "Suicides", "Rank",
                     "Efficiency %", "Game time", "Frags/min"],
    "players": [["Lord<X>", "4", "1", "0", "3", "80", "10m 0s", "0.4"],
                ["M\u00fcller\u25cb", "-2", "2", "3", "-4", "200", "1m 0s", "-2.0"],
                ["Zo\u00a0e", "0", "3", "0", "-3", "0", "0s", "0.0"]],
    "bars": [["Lord<X>", 4], ["M\u00fcller\u25cb", -2], ["Zo\u00a0e", 0]],
    "matrix_names": ["Lord<X>", "M\u00fcller\u25cb", "Zo\u00a0e"],
    "matrix": [[0, 1, 3], [1, 3, 0], [0, 0, 0]],
}


# The sample with two map sections: the first map's largest cell is 2, the
# second's 1 (the whole log's is 3).
SAMPLE_MAPS = dict(SAMPLE, maps=[
    {"title": "The Slipgate Complex",
     "players_head": ["Player", "Frags", "Deaths", "Suicides", "Rank", "Efficiency %"],
     "players": [["Lord<X>", "3", "0", "0", "3", "100"],
                 ["M\u00fcller\u25cb", "-1", "2", "1", "-3", "-100"]],
     "matrix_names": ["Lord<X>", "M\u00fcller\u25cb"],
     "matrix": [[0, 2], [0, 1]]},
    {"title": "",
     "players_head": ["Player", "Frags", "Deaths", "Suicides", "Rank", "Efficiency %"],
     "players": [["Zo\u00a0e", "0", "1", "0", "-1", "0"]],
     "matrix_names": ["Zo\u00a0e"],
     "matrix": [[0]]}])


# The sample with maps as -names shows it: names in their plain form with
# their bytes in the titles, each map's winners marked with a star, the
# first map's span under its heading (the second has none).
STAR = page_check.STAR
SAMPLE_NAMES = dict(SAMPLE_MAPS, titles=["\u25baLord<X>\u25c4", "M\u00fcller\u25cb",
                                         "Zo\u00e1e"], maps=[
    dict(SAMPLE_MAPS["maps"][0],
         players=[["Lord<X>" + STAR] + SAMPLE_MAPS["maps"][0]["players"][0][1:],
                  SAMPLE_MAPS["maps"][0]["players"][1]],
         titles=["\u25baLord<X>\u25c4", "M\u00fcller\u25cb"], winners=[True, False],
         span="2024-11-05 21:00:01 to 2024-11-05 21:10:30"),
    dict(SAMPLE_MAPS["maps"][1],
         players=[["Zo\u00a0e" + STAR] + SAMPLE_MAPS["maps"][1]["players"][0][1:]],
         titles=["Zo\u00e1e"], winners=[True], span="")])


def sub(pattern, repl, count=1):
    """A fault: the first count matches of pattern replaced."""
    return lambda page: re.sub(pattern, repl, page, count=count, flags=re.S)


# (what the fault is, how it is made, text a difference must contain)
FAULTS = [
    ("no doctype", sub(r"<!DOCTYPE html>\r\n", ""), "DOCTYPE"),
    ("LF line ends", lambda p: p.replace("\r\n", "\n"), "line ends"),
    ("no charset", sub(r'<meta charset="utf-8">', ""), "charset"),
    ("other CSP", sub(r"img-src data:", "img-src *"), "Content-Security-Policy"),
    ("CSP after the style", lambda p: re.sub(
        r"(<meta http-equiv[^>]*>)\r\n(.*?)(<style>)", r"\2\3", p, flags=re.S)
        .replace("</style>", "</style>" + re.search(
            r"<meta http-equiv[^>]*>", p).group(0)), "before the"),
    ("no viewport", sub(r'<meta name="viewport"[^>]*>', ""), "viewport"),
    ("no title", sub(r"<title>.*?</title>", ""), "title"),
    ("two styles", sub(r"</style>", "</style><style>p{}</style>"), "style elements"),
    ("external stylesheet", sub(r"</head>", '<link rel="stylesheet" href="x.css"></head>'),
     "outside"),
    ("external image", sub(r"</h1>", '<img src="https://x.org/a.png"></h1>'), "outside"),
    ("css url", sub(r"\.box\{", ".box{background:url(bg.gif);"), "url("),
    ("css import", sub(r"<style>", "<style>@import 'x.css';"), "@import"),
    ("data url allowed, fragment allowed, svg href outside",
     sub(r"</svg>", '<a href="#players"><image href="data:image/png;base64,AA"/></a>'
         '<use href="other.svg#a"/></svg>'), "outside"),
    ("wrong lang", sub(r'lang="en"', 'lang="de"'), "lang"),
    ("input name", sub(r'(id="input">)logs/a&amp;b', r"\1logs/a&b;"), "#input"),
    ("timing text", sub(r"Extended timing info used", "Extended timing info used."),
     "#timing"),
    ("heading text", sub(r"<th>Frags/min</th>", "<th>Frags per min</th>"), "heading"),
    ("row cell", sub(r"<td>80</td>", "<td>81</td>"), "#players row 1"),
    ("name escaped twice", sub(r"Lord&lt;X&gt;", "Lord&amp;lt;X&amp;gt;"), "row 1"),
    ("name cell a td", sub(r'<tr><th scope="row">(Lord)', r"<tr><td>\1"), "first cell"),
    ("missing row", sub(r"<tr><th scope=\"row\">Zo.*?</tr>\r\n", ""), "number of rows"),
    ("no tbody", sub(r"<tbody>\r\n(.*?)</tbody>", r"\1", 1), "tbody"),
    ("table not boxed", sub(r'<div class="box">(<table id="players">)', r"\1"), "box"),
    ("no overflow", sub(r"overflow-x:auto", "overflow:hidden"), "overflow-x"),
    ("axis slanted", sub(r'y2="([0-9.]+)"', 'y2="7"'), "horizontal"),
    ("bar off the axis", sub(r'(<rect x="10" y=")([0-9.]+)', r"\g<1>1.5"), "axis y"),
    ("bar height in px", sub(r'height="([0-9.]+)"', r'height="\1px"'), "plain numbers"),
    ("negative bar above", sub(r'(<rect x="50" y=")([0-9.]+)', r"\g<1>20"), "axis y"),
    ("zero bar with height", sub(r'(<rect x="90" y="[0-9.]+" width="30" height=")0.00',
                                 r"\g<1>3"), "height"),
    ("heights not proportional", sub(r'height="53.33"', 'height="60.00"'),
     "proportional"),
    ("bar value", sub(r'(<text class="value"[^>]*>)4<', r"\g<1>+4<"), "value"),
    ("bar name", sub(r'(<text class="name"[^>]*>)Lord', r"\g<1>Lady"), "name"),
    ("missing bar", sub(r'<g class="bar">.*?</g>', ""), "g.bar"),
    ("two rects", sub(r'(<rect [^>]*/>)', r"\1\1"), "rect"),
    ("no caption", sub(r"<caption>.*?</caption>", ""), "caption"),
    ("corner not empty", sub(r"<th></th>", "<th>K/V</th>"), "corner"),
    ("matrix count", sub(r'(rgba\(200,40,40,1.00\)">)3<', r"\g<1>4<"), "text"),
    ("suicide off the diagonal", sub(r'<td style="background-color:rgba\(200,40,40,0.33\)">1',
                                     '<td class="suicide" style="background-color:'
                                     'rgba(200,40,40,0.33)">1'), "off the diagonal"),
    ("suicide missing", sub(r'<td class="suicide">0', "<td>0"), "missing on the diagonal"),
    ("alpha wrong", sub(r"0\.33\)", "0.34)"), "alpha"),
    ("alpha one decimal", sub(r"0\.33\)", "0.3)"), "style"),
    ("style on a zero cell", sub(r"<td>0</td>(<td>0</td><td class=\"suicide\">)",
                                 r'<td style="background-color:rgba(200,40,40,0.00)">'
                                 r"0</td>\1"), "count 0"),
    ("unshaded count", sub(r' style="background-color:rgba\(200,40,40,0.33\)"', ""),
     "style"),
    ("order", lambda p: p.replace('<p id="timing">Extended timing info used</p>\r\n', "")
     .replace("</body>", '<p id="timing">Extended timing info used</p></body>'), "order"),
    ("duplicate id", sub(r"</body>", '<div id="players"></div></body>'), "id players"),
    ("diagonal in the kills' colour", sub(r"rgba\(40,160,40,1\.00\)\">3", 'rgba(200,40,40,1.00)">3'),
     "colour"),
]


# Faults of the map sections, found in a page of SAMPLE_MAPS.
MAP_FAULTS = [
    ("no map section", sub(r"<h2>Map 2: </h2>.*?</table></div>\r\n.*?</table></div>\r\n", ""),
     "map-2-players"),
    ("extra map section", sub(r"</body>", '<table id="map-3-players"></table></body>'),
     "map-3-players"),
    ("map title", sub(r"Slipgate Complex", "Slipgate"), "title"),
    ("map number", sub(r"Map 1:", "Map:"), "number"),
    ("map before the matrix", lambda p: re.sub(
        r'(<div class="box"><table id="matrix">.*?</table></div>\r\n)'
        r'(<h2>Map 1.*?<table id="map-1-matrix">.*?</table></div>\r\n)',
        r"\2\1", p, flags=re.S), "order"),
    ("map row cell", sub(r"<td>-100</td>", "<td>-99</td>"), "#map-1-players row 2"),
    ("map shaded by the whole log", sub(r"rgba\(40,40,200,1\.00\)\">2", "rgba(40,40,200,0.67)\">2"),
     "alpha"),
    ("map diagonal on the kills' scale",
     sub(r"rgba\(40,160,40,1\.00\)\">1", 'rgba(40,160,40,0.50)">1'), "alpha"),
    ("map cell count", sub(r'(id="map-2-matrix">.*?<td>)0<', r"\g<1>1<"), "map-2-matrix"),
]


# Faults of what -names adds, found in a page of SAMPLE_NAMES.
NAME_FAULTS = [
    ("player row without its title", sub(r'(id="players">.*?<th scope="row") title="[^"]*"',
                                         r"\1"), "#players row 1 name cell: title"),
    ("player row titled with the plain form",
     sub(r'(id="players">.*?<th scope="row" title=")\u25baLord&lt;X&gt;\u25c4"',
         r'\1Lord&lt;X&gt;"'), "#players row 1 name cell: title"),
    ("bar without its title", sub(r'(<g class="bar">)<title>.*?</title>', r"\1"),
     "chart bar 1 (Lord<X>): title"),
    ("matrix column without its title",
     sub(r'(id="matrix">.*?<th></th><th) title="[^"]*"', r"\1"),
     "#matrix column 1 heading: title"),
    ("matrix row without its title",
     sub(r'(id="matrix">.*?<tbody>.*?<tr>.*?<tr><th scope="row") title="[^"]*"', r"\1"),
     "#matrix row 2 killer: title"),
    ("map row without its title", sub(r'(id="map-1-players">.*?<th scope="row") title="[^"]*"',
                                      r"\1"), "#map-1-players row 1 name cell: title"),
    ("map matrix column without its title",
     sub(r'(id="map-2-matrix">.*?<th></th><th) title="[^"]*"', r"\1"),
     "#map-2-matrix column 1 heading: title"),
    ("winner without its class", sub(r'<tr class="winner">', "<tr>"),
     "#map-1-players row 1: class winner missing"),
    ("class winner on another row",
     sub(r'(id="map-1-players">.*?</tr>\r\n)<tr>', r'\1<tr class="winner">'),
     "#map-1-players row 2: class winner on a row"),
    ("winner without its star", sub(r"Lord&lt;X&gt;\u2605", "Lord&lt;X&gt;"),
     "#map-1-players row 1: the star after the name missing"),
    ("star on another row", sub(r'(id="map-1-players">.*?</tr>\r\n<tr><th[^>]*>M\u00fcller'
                                r'\u25cb)', "\\1" + STAR),
     "#map-1-players row 2: the star after the name on a row"),
    ("no span", sub(r'<p class="span">.*?</p>\r\n', ""), "map 1 span"),
    ("other span", sub(r"21:10:30</p>", "21:10:31</p>"), "map 1 span"),
    ("span under the table", lambda p: re.sub(
        r'(<p class="span">.*?</p>\r\n)(<div class="box"><table id="map-1-players">.*?'
        r'</table></div>\r\n)', r"\2\1", p, count=1, flags=re.S), "map 1 span"),
    ("span where the map has none", sub(r"(<h2>Map 2: </h2>\r\n)", r"\1<p>00:00:00</p>\r\n"),
     "map 2 span"),
]


def find_faults(failures, what_page, expected, faults):
    """The page of the expected figures passes, and each fault put into it
    is found; returns the page."""
    good = render(expected).decode("utf-8")
    diffs = page_check.check(expected, good.encode("utf-8"))
    if diffs:
        failures.append("%s: %s" % (what_page, diffs))
        return good
    for what, make, needle in faults:
        bad = make(good)
        if bad == good:
            failures.append("fault %r: the page did not change" % what)
            continue
        diffs = page_check.check(expected, bad.encode("utf-8"))
        if not any(needle in d for d in diffs):
            failures.append("fault %r not found (%s)" % (what, diffs))
    return good


def test_faults(failures):
    good = find_faults(failures, "sample page", SAMPLE, FAULTS)
    good_maps = find_faults(failures, "sample page with maps", SAMPLE_MAPS, MAP_FAULTS)
    if not any("map-1-players" in d for d in page_check.check(SAMPLE, good_maps.encode("utf-8"))):
        failures.append("map sections accepted where none are expected")
    find_faults(failures, "sample page with -names", SAMPLE_NAMES, NAME_FAULTS)
    # a long name's label cut short: only with the whole name in a title,
    # and only after LABEL_MAX - 1 characters
    long_name = "Xx_The_Unbelievably_Long_Named_Gibmaster_xX"
    cut = dict(SAMPLE, bars=[[long_name, b[1]] for b in SAMPLE["bars"][:1]]
               + SAMPLE["bars"][1:])
    page = render(cut).decode("utf-8")
    if page_check.check(cut, page.encode("utf-8")):
        failures.append("label cut short with its title refused: %s"
                        % page_check.check(cut, page.encode("utf-8")))
    for what, bad, needle in (
            ("no title", re.sub(r"<title>Xx.*?</title>", "", page), "title"),
            ("other title", page.replace("<title>Xx_", "<title>Yy_"), "title"),
            ("cut too short", page.replace("Xx_The_Unbelievably\u2026",
                                           "Xx_The_Unbelievabl\u2026"), "name")):
        diffs = page_check.check(cut, bad.encode("utf-8"))
        if bad == page or not any(needle in d for d in diffs):
            failures.append("fault %r of a cut label not found (%s)" % (what, diffs))
    # bytes that are no UTF-8
    diffs = page_check.check(SAMPLE, good.encode("utf-8").replace(b"\xc3\xbc", b"\xfc"))
    if not any("UTF-8" in d for d in diffs):
        failures.append("fault 'latin-1 byte' not found (%s)" % diffs)
    # a tie of the third decimal: 1 of 8 may be shaded 0.12 or 0.13
    tie = dict(SAMPLE, matrix=[[0, 1, 8], [1, 3, 0], [0, 0, 0]])
    page = render(tie).decode("utf-8")
    for a in ("0.12", "0.13"):
        p = page.replace("rgba(200,40,40,0.12)", "rgba(200,40,40,%s)" % a)
        if page_check.check(tie, p.encode("utf-8")):
            failures.append("tie alpha %s refused" % a)
    p = page.replace("rgba(200,40,40,0.12)", "rgba(200,40,40,0.14)")
    if not page_check.check(tie, p.encode("utf-8")):
        failures.append("alpha 0.14 for 1 of 8 accepted")


def test_fixtures(failures, write_dir):
    pages = sorted(glob.glob(os.path.join(FIXTURES, "*", "expect", "page", "**",
                                          "*"), recursive=True))
    pages = [p for p in pages if os.path.isfile(p)]
    if not pages:
        failures.append("no expected page files under %s" % FIXTURES)
    for path in pages:
        with open(path, encoding="utf-8") as f:
            e = json.load(f)
        data = render(e)
        diffs = page_check.check(e, data)
        if diffs:
            failures.append("%s: %s" % (path, diffs))
        if write_dir:
            fixture = path.split(os.sep + "expect" + os.sep)[0]
            rel = os.path.relpath(path, os.path.join(fixture, "expect", "page"))
            out = os.path.join(write_dir, os.path.basename(fixture), rel)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, "wb") as f:
                f.write(data)


def main(argv):
    write_dir = None
    if len(argv) == 3 and argv[1] == "--write":
        write_dir = argv[2]
    elif len(argv) != 1:
        print(__doc__)
        return 1
    failures = []
    test_faults(failures)
    test_fixtures(failures, write_dir)
    for f in failures:
        print("FAIL: " + f)
    print("%d faults, %s: %s" % (len(FAULTS) + len(MAP_FAULTS) + len(NAME_FAULTS),
                                 "page checker",
                                 "ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
