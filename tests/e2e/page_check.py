#!/usr/bin/env python3
"""Checks a page written by gibtal -page against the figures it must show.

Usage: python3 page_check.py <expected.json> <actual.html>
Exit status 0 when the page matches; otherwise every difference is printed,
one per line, and the status is 1 (2 for a bad command line or an expected
file that cannot be read).

Only Python's standard library is used: the page is parsed with html.parser
(character references converted), so every text below is compared as the
parsed text, with blanks, tabs and line ends at either end of an element's
text ignored (only those: U+00A0 counts as text).

Expected file: one JSON object with these members (every text is the text a
reader sees, names already turned from their bytes into characters):

  {
    "input": "logs/game.log",        text of the #input span
    "timing": true,                  true: #timing reads "Extended timing
                                     info used", false: "No extended timing
                                     info found"
    "players_head": ["Player", "Frags", ...],
                                     texts of the th cells of #players thead
    "players": [["Al", "2", "1", "0", "1", "67", "10m 0s", "0.2"], ...],
                                     one list per tbody row: the texts of its
                                     cells, the name (a th scope="row") first
    "bars": [["Al", 2], ...],        one [name, frags] per g.bar of the
                                     chart, in order
    "matrix_names": ["Al", ...],     the victims' names in the #matrix thead
                                     (after the empty corner cell), also the
                                     killers' names of its tbody rows
    "matrix": [[0, 1], [2, 0]],      the counts, one list per killer row
    "titles": ["\u2192Al", ...],    optional (a page of -names, whose names
                                     are shown in their plain form): the
                                     byte form of each name, in the order
                                     of "players"; the title attribute of
                                     its row's name cell, of its column's
                                     and its row's name cell in #matrix,
                                     and the one <title> child of its
                                     g.bar
    "maps": [                        optional (a page of -maps): one entry
      {"title": "dm4",               per map section, K counting from 1
       "players_head": [...],        texts of the th cells of the thead of
       "players": [[...], ...],      #map-K-players, its tbody rows, the
       "matrix_names": [...],        names and counts of #map-K-matrix, as
       "matrix": [[...], ...],       for #players and #matrix
       "titles": [...],              optional, as above for the map's tables
       "winners": [true, ...],       optional: per row of #map-K-players
                                     whether it is a winner's: class
                                     "winner" on its tr and its name cell's
                                     text ending in a star (U+2605); no
                                     other row has either
       "span": "20:00:00 to ..."}    optional: the text between the map's
                                     heading and the box of its players
                                     table ("" for none)
    ]
  }

What is checked besides those figures: the file is UTF-8 and every line ends
with CR LF; it opens with <!DOCTYPE html>; <html lang="en">; in the head
<meta charset="utf-8"> within the first 1024 bytes, the viewport meta, the
Content-Security-Policy meta with exactly the policy below (before any
style or script), a non-empty
<title>, exactly one <style>; no src, href (or similar) attribute, CSS url()
or @import that leaves the page (only "#..." and "data:" are allowed), no
meta refresh; the parts stand in the order heading, #timing, #players,
#chart, #matrix, each id used once; each table sits in a box of its own and
the style sheet has overflow-x:auto.

Chart: one line.axis with y1 == y2; per g.bar exactly one rect (x, y,
width, height plain numbers, width above 0), one text.name and one
text.value (the frags as an integer). The text.name is the name, or for a
name of more than LABEL_MAX characters its first LABEL_MAX - 1 characters
and an ellipsis (U+2026), the bar then holding a <title> of the whole name. A bar of frags > 0 stands on the axis
(y + height == axis y), one of frags < 0 hangs from it (y == axis y), both
with a height above 0; a bar of 0 frags has height 0. Heights are
proportional to |frags|. Positions are compared within TOL user units and
heights within TOL plus REL of the height, so that coordinates printed with
a few decimals pass.

Map sections (none when "maps" is missing or empty): after #matrix, for
each K in order, a heading (h1 to h6) after the section before it whose
text holds the title and, besides the title, the number K; then the table
#map-K-players and the table #map-K-matrix, checked as #players and
#matrix are, except that the map's matrix needs no caption and no class
"suicide" (its shading is relative to the largest count of that map). No
other id begins with "map-". With "span", the text of the elements after
the heading and before the box of #map-K-players (the heading's own text
and that box aside) is the span.

Titles (with "titles"): each name cell (th) of the player tables and the
matrices has exactly the expected title attribute, and each g.bar exactly
one <title> child holding it; the label of a bar cut short is then only
checked against the name shown.

Matrix: a non-empty caption; the corner cell empty; class "suicide" on the
diagonal cells and on no other cell; a cell above 0 has exactly
style="background-color:rgba(R,G,B,A)" (R, G, B whole numbers 0 to 255, A
with two decimals) where A is count / max rounded to two decimals, max the
largest count off the diagonal for a cell off it and the largest count on
the diagonal for a cell on it (at an exact tie of the third decimal either
neighbour is accepted), the diagonal in a colour of its own: no cell on it
has the colour of a cell off it; a cell of 0 has no style attribute.
"""

import json
import re
import sys
from html.parser import HTMLParser

CSP = ("default-src 'none'; style-src 'unsafe-inline'; "
       "script-src 'unsafe-inline'; img-src data:")
VIEWPORT = "width=device-width, initial-scale=1"
TIMING_TEXT = {True: "Extended timing info used",
               False: "No extended timing info found"}
LABEL_MAX = 20
ELLIPSIS = "\u2026"
STAR = "\u2605"
TOL = 0.06
REL = 0.002
ASCII_SPACE = " \t\n\r\f"

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
        "meta", "param", "source", "track", "wbr"}
# elements whose start closes an open <p>
CLOSES_P = {"address", "article", "aside", "blockquote", "details", "div",
            "dl", "fieldset", "figcaption", "figure", "footer", "form", "h1",
            "h2", "h3", "h4", "h5", "h6", "header", "hr", "main", "nav", "ol",
            "p", "pre", "section", "table", "ul", "svg"}
URL_ATTRS = {"src", "href", "xlink:href", "action", "formaction", "poster",
             "data", "background", "manifest", "ping", "cite", "longdesc",
             "codebase", "archive", "profile", "icon", "dynsrc", "lowsrc"}
NUMBER = re.compile(r"[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?")
SHADE = re.compile(r"\s*background-color\s*:\s*rgba\(\s*(\d{1,3})\s*,\s*"
                   r"(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d\.\d\d)\s*\)\s*;?\s*")


class Node:
    def __init__(self, tag, attrs, parent, pos):
        self.tag = tag
        self.attrs = attrs
        self.parent = parent
        self.children = []
        self.pos = pos          # (line, column) of the start tag
        self.order = 0          # place in document order

    def text(self):
        parts = []

        def walk(n):
            for c in n.children:
                if isinstance(c, str):
                    parts.append(c)
                else:
                    walk(c)
        walk(self)
        return "".join(parts).strip(ASCII_SPACE)

    def classes(self):
        return (self.attrs.get("class") or "").split()

    def descendants(self):
        for c in self.children:
            if isinstance(c, Node):
                yield c
                yield from c.descendants()

    def find(self, tag=None, cls=None):
        return [n for n in self.descendants()
                if (tag is None or n.tag == tag)
                and (cls is None or cls in n.classes())]

    def kids(self, tag=None):
        return [c for c in self.children if isinstance(c, Node)
                and (tag is None or c.tag == tag)]

    def has_ancestor_node(self, node):
        n = self.parent
        while n is not None:
            if n is node:
                return True
            n = n.parent
        return False

    def has_ancestor(self, tag):
        n = self.parent
        while n is not None:
            if n.tag == tag:
                return True
            n = n.parent
        return False


class TreeBuilder(HTMLParser):
    """A small tolerant tree builder: void elements, self-closing tags, and
    the implied ends of p, tr, td, th and li."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#document", {}, None, (0, 0))
        self.stack = [self.root]
        self.all = []
        self.doctype = None
        self.decls = []

    def _open(self, tag, attrs, void):
        cur = self.stack[-1]
        if tag in CLOSES_P:
            self._close_implied({"p"}, stop={"table", "svg", "div", "body"})
        if tag in ("td", "th"):
            self._close_implied({"td", "th"}, stop={"tr", "table"})
        if tag == "tr":
            self._close_implied({"tr", "td", "th"}, stop={"table", "thead",
                                                          "tbody", "tfoot"})
        if tag == "li":
            self._close_implied({"li"}, stop={"ul", "ol"})
        cur = self.stack[-1]
        d = {}
        for k, v in attrs:
            if k not in d:
                d[k] = v if v is not None else ""
        n = Node(tag, d, cur, self.getpos())
        n.order = len(self.all)
        self.all.append(n)
        cur.children.append(n)
        if not void:
            self.stack.append(n)

    def _close_implied(self, tags, stop):
        for i in range(len(self.stack) - 1, 0, -1):
            t = self.stack[i].tag
            if t in tags:
                del self.stack[i:]
                return
            if t in stop:
                return

    def handle_starttag(self, tag, attrs):
        self._open(tag, attrs, tag in VOID)

    def handle_startendtag(self, tag, attrs):
        self._open(tag, attrs, True)

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, 0, -1):
            if self.stack[i].tag == tag:
                del self.stack[i:]
                return

    def handle_data(self, data):
        self.stack[-1].children.append(data)

    def handle_decl(self, decl):
        self.decls.append(decl)


def parse(text):
    b = TreeBuilder()
    b.feed(text)
    b.close()
    return b


def number(s):
    if s is None or not NUMBER.fullmatch(s.strip(ASCII_SPACE)):
        return None
    return float(s)


def near(a, b, rel=0.0):
    return abs(a - b) <= TOL + rel * max(abs(a), abs(b))


def external(url):
    u = url.strip(ASCII_SPACE + "'\"")
    return not (u.startswith("#") or u.lower().startswith("data:"))


def css_problems(css, where):
    out = []
    for m in re.finditer(r"url\(\s*([^)]*)\)", css, re.I):
        if external(m.group(1)):
            out.append("%s: url(%s) points outside the page" % (where, m.group(1)))
    if re.search(r"@import", css, re.I):
        out.append("%s: @import" % where)
    return out


class Checker:
    def __init__(self, expected, data):
        self.e = expected
        self.data = data
        self.diffs = []

    def diff(self, msg):
        self.diffs.append(msg)

    def same(self, what, got, want):
        if got != want:
            self.diff("%s: got %r, expected %r" % (what, got, want))
            return False
        return True

    # -- the document as a whole ----------------------------------------

    def run(self):
        try:
            text = self.data.decode("utf-8")
        except UnicodeDecodeError as err:
            self.diff("not valid UTF-8: %s" % err)
            return self.diffs
        self.line_ends()
        if not re.match(r"<!DOCTYPE html>", text, re.I):
            self.diff("the file does not begin with <!DOCTYPE html>: %r"
                      % text[:30])
        b = parse(text)
        self.tree = b
        self.document(b, text)
        self.references(b)
        parts = self.parts(b)
        if parts is None:
            return self.diffs
        h1, span, timing, players, chart, matrix = parts
        self.same("#input text", span.text(), self.e["input"])
        self.same("#timing text", timing.text(), TIMING_TEXT[self.e["timing"]])
        self.players(players)
        self.chart(chart)
        self.matrix(matrix)
        self.maps(b, matrix)
        return self.diffs

    def line_ends(self):
        d = self.data
        lone_lf = len(re.findall(rb"(?<!\r)\n", d))
        lone_cr = len(re.findall(rb"\r(?!\n)", d))
        if lone_lf or lone_cr:
            self.diff("line ends: %d LF without CR, %d CR without LF"
                      % (lone_lf, lone_cr))
        if not d.endswith(b"\r\n"):
            self.diff("the last line does not end with CR LF")

    def document(self, b, text):
        roots = b.root.kids()
        if len(roots) != 1 or roots[0].tag != "html":
            self.diff("the document is not one <html> element: %s"
                      % [r.tag for r in roots])
            html = b.root.find("html")
            html = html[0] if html else None
        else:
            html = roots[0]
        if html is not None:
            self.same("<html lang>", html.attrs.get("lang"), "en")
        heads = b.root.find("head")
        if len(heads) != 1:
            self.diff("%d head elements" % len(heads))
            return
        head = heads[0]
        metas = head.find("meta")
        charset = [m for m in metas if "charset" in m.attrs]
        if len(charset) != 1 or charset[0].attrs["charset"].lower() != "utf-8":
            self.diff("head: meta charset: %s"
                      % [m.attrs.get("charset") for m in charset])
        elif not re.search(r'<meta\s+charset\s*=\s*"?utf-8',
                           self.data[:1024].decode("utf-8", "replace"), re.I):
            self.diff("meta charset is not within the first 1024 bytes")
        vp = [m for m in metas if m.attrs.get("name") == "viewport"]
        if len(vp) != 1 or vp[0].attrs.get("content") != VIEWPORT:
            self.diff("head: viewport meta: %s"
                      % [m.attrs.get("content") for m in vp])
        csp = [m for m in b.root.find("meta")
               if (m.attrs.get("http-equiv") or "").lower()
               == "content-security-policy"]
        if len(csp) != 1 or csp[0].attrs.get("content") != CSP \
                or csp[0] not in metas:
            self.diff("Content-Security-Policy meta: %s"
                      % [m.attrs.get("content") for m in csp])
        elif any(n.order < csp[0].order for n in b.all
                 if n.tag in ("style", "script")):
            self.diff("a style or script comes before the "
                      "Content-Security-Policy meta")
        for m in b.root.find("meta"):
            if (m.attrs.get("http-equiv") or "").lower() == "refresh":
                self.diff("meta refresh")
        titles = head.find("title")
        if len(titles) != 1 or not titles[0].text():
            self.diff("head: title: %s" % [t.text() for t in titles])
        styles = b.root.find("style")
        if len(styles) != 1:
            self.diff("%d style elements, expected one" % len(styles))
        css = " ".join(s.text() for s in styles) + " " + " ".join(
            n.attrs.get("style") or "" for n in b.all)
        if not re.search(r"overflow-x\s*:\s*auto", css):
            self.diff("no overflow-x:auto in the style")
        for t in b.root.find("table"):
            if t.parent is None or t.parent.tag in ("body", "html", "#document"):
                self.diff("table %s is not inside a box of its own"
                          % t.attrs.get("id"))

    def references(self, b):
        for n in b.all:
            for k, v in n.attrs.items():
                if k in URL_ATTRS and external(v):
                    self.diff("<%s %s=%r> points outside the page" % (n.tag, k, v))
                elif k in ("srcset", "imagesrcset"):
                    for cand in v.split(","):
                        u = cand.strip(ASCII_SPACE).split(" ")[0]
                        if u and external(u):
                            self.diff("<%s %s=%r> points outside the page"
                                      % (n.tag, k, v))
                elif k == "style":
                    self.diffs += css_problems(v, "style of <%s>" % n.tag)
            if n.tag == "style":
                self.diffs += css_problems(n.text(), "<style>")

    def parts(self, b):
        found = {}
        for ident, tag in (("input", "span"), ("timing", "p"),
                           ("players", "table"), ("chart", "svg"),
                           ("matrix", "table")):
            ns = [n for n in b.all if n.attrs.get("id") == ident]
            if len(ns) != 1:
                self.diff("%d elements with id %s, expected one" % (len(ns), ident))
                return None
            if ns[0].tag != tag:
                self.diff("#%s is a <%s>, expected <%s>" % (ident, ns[0].tag, tag))
                return None
            found[ident] = ns[0]
        span = found["input"]
        h1 = span.parent
        while h1 is not None and h1.tag != "h1":
            h1 = h1.parent
        if h1 is None:
            self.diff("#input is not inside an h1")
            return None
        seq = [h1, found["timing"], found["players"], found["chart"],
               found["matrix"]]
        if [n.order for n in seq] != sorted(n.order for n in seq):
            self.diff("the parts are not in the order heading, #timing, "
                      "#players, #chart, #matrix")
        return (h1, span, found["timing"], found["players"], found["chart"],
                found["matrix"])

    # -- the three figures ----------------------------------------------

    def sections(self, table, name):
        heads = table.kids("thead")
        bodies = table.kids("tbody")
        if len(heads) != 1 or len(bodies) != 1:
            self.diff("#%s: %d thead and %d tbody, expected one each"
                      % (name, len(heads), len(bodies)))
            return None, None
        hrows = heads[0].kids("tr")
        if len(hrows) != 1:
            self.diff("#%s: %d rows in thead, expected one" % (name, len(hrows)))
            return None, None
        cells = hrows[0].kids()
        if any(c.tag != "th" for c in cells):
            self.diff("#%s: the heading row holds %s, expected th only"
                      % (name, [c.tag for c in cells]))
        others = [c.tag for c in bodies[0].kids() if c.tag != "tr"]
        if others:
            self.diff("#%s: tbody holds %s" % (name, others))
        return cells, bodies[0].kids("tr")

    def row_cells(self, name, i, tr):
        cells = tr.kids()
        if not cells:
            self.diff("#%s row %d: no cells" % (name, i + 1))
            return None
        first = cells[0]
        if first.tag != "th" or first.attrs.get("scope") != "row":
            self.diff("#%s row %d: the first cell is <%s scope=%r>, expected "
                      "<th scope=\"row\">" % (name, i + 1, first.tag,
                                              first.attrs.get("scope")))
        bad = [c.tag for c in cells[1:] if c.tag != "td"]
        if bad:
            self.diff("#%s row %d: cells after the name are %s, expected td"
                      % (name, i + 1, bad))
        return cells

    def players(self, table, name="players", e=None):
        e = self.e if e is None else e
        head, rows = self.sections(table, name)
        if head is None:
            return
        self.same("#%s heading" % name, [c.text() for c in head],
                  e["players_head"])
        want = e["players"]
        if not self.same("#%s: number of rows" % name, len(rows), len(want)):
            return
        winners = e.get("winners")
        for i, (tr, w) in enumerate(zip(rows, want)):
            cells = self.row_cells(name, i, tr)
            if cells is not None:
                self.same("#%s row %d" % (name, i + 1),
                          [c.text() for c in cells], w)
                self.title("#%s row %d name cell" % (name, i + 1), cells[0], e, i)
            if winners is not None and i < len(winners):
                self.winner("#%s row %d" % (name, i + 1), tr, cells, winners[i])

    def title(self, where, cell, e, i):
        """With "titles": the cell's title attribute is the i-th of them."""
        titles = e.get("titles")
        if titles is not None:
            self.same(where + ": title", cell.attrs.get("title"),
                      titles[i] if i < len(titles) else None)

    def winner(self, where, tr, cells, won):
        """A winner's row has class winner and a star after the name; no
        other row has either."""
        if ("winner" in tr.classes()) != won:
            self.diff("%s: class winner %s" % (where, "missing on a winner's row" if won
                                                else "on a row that is no winner's"))
        star = cells is not None and cells[0].text().endswith(STAR)
        if star != won:
            self.diff("%s: the star after the name %s" % (where, "missing on a winner's row"
                                                          if won else "on a row that is no "
                                                          "winner's"))

    def chart(self, svg):
        axes = svg.find("line", "axis")
        if len(axes) != 1:
            self.diff("chart: %d line.axis, expected one" % len(axes))
            return
        ax = axes[0]
        y1, y2 = number(ax.attrs.get("y1")), number(ax.attrs.get("y2"))
        for k in ("x1", "y1", "x2", "y2"):
            if number(ax.attrs.get(k)) is None:
                self.diff("chart axis: %s=%r is not a plain number"
                          % (k, ax.attrs.get(k)))
                return
        if y1 != y2:
            self.diff("chart axis is not horizontal: y1=%s y2=%s" % (y1, y2))
            return
        axis_y = y1
        bars = svg.find("g", "bar")
        want = self.e["bars"]
        if not self.same("chart: number of g.bar", len(bars), len(want)):
            return
        scale = None   # height per frag, from the bar of most |frags|
        ref = max((abs(f) for _, f in want), default=0)
        heights = []
        for i, (g, (wname, frags)) in enumerate(zip(bars, want)):
            where = "chart bar %d (%s)" % (i + 1, wname)
            rects = g.find("rect")
            names = g.find("text", "name")
            values = g.find("text", "value")
            if len(rects) != 1 or len(names) != 1 or len(values) != 1:
                self.diff("%s: %d rect, %d text.name, %d text.value, expected "
                          "one each" % (where, len(rects), len(names), len(values)))
                heights.append(None)
                continue
            label = names[0].text()
            titles = [t.text() for t in g.kids("title")]
            cut = label != wname and len(wname) > LABEL_MAX \
                and label == wname[:LABEL_MAX - 1] + ELLIPSIS
            if "titles" in self.e:
                # the title holds the name's bytes, whatever the label shows
                want_title = self.e["titles"][i] if i < len(self.e["titles"]) else None
                self.same(where + ": title", titles, [want_title])
            elif cut:
                self.same(where + ": title of the name cut short", titles, [wname])
            if not cut:
                self.same(where + ": name", label, wname)
            self.same(where + ": value", values[0].text(), str(frags))
            r = rects[0]
            geo = {k: number(r.attrs.get(k)) for k in ("x", "y", "width", "height")}
            bad = [k for k, v in geo.items() if v is None]
            if bad:
                self.diff("%s: rect %s not plain numbers: %s"
                          % (where, bad, {k: r.attrs.get(k) for k in bad}))
                heights.append(None)
                continue
            y, h = geo["y"], geo["height"]
            if geo["width"] <= 0:
                self.diff("%s: width %s" % (where, geo["width"]))
            if frags > 0:
                if h <= 0 or not near(y + h, axis_y):
                    self.diff("%s: frags %d: y %s + height %s should be the "
                              "axis y %s, height above 0" % (where, frags, y, h, axis_y))
            elif frags < 0:
                if h <= 0 or not near(y, axis_y):
                    self.diff("%s: frags %d: y %s should be the axis y %s, "
                              "height %s above 0" % (where, frags, y, axis_y, h))
            elif abs(h) > 1e-9:
                self.diff("%s: frags 0: height %s, expected 0" % (where, h))
            heights.append(h)
            if frags != 0 and abs(frags) == ref and scale is None and h > 0:
                scale = h / abs(frags)
        if scale is None:
            return
        for i, (h, (wname, frags)) in enumerate(zip(heights, want)):
            if h is None or frags == 0:
                continue
            if not near(h, scale * abs(frags), REL):
                self.diff("chart bar %d (%s): height %s is not proportional "
                          "to %d frags (expected about %.3f)"
                          % (i + 1, wname, h, frags, scale * abs(frags)))

    def matrix(self, table, name="matrix", e=None):
        whole = e is None
        e = self.e if whole else e
        caps = table.kids("caption")
        if whole and (len(caps) != 1 or not caps[0].text()):
            self.diff("#matrix: caption %s" % [c.text() for c in caps])
        head, rows = self.sections(table, name)
        if head is None:
            return
        names = e["matrix_names"]
        counts = e["matrix"]
        htexts = [c.text() for c in head]
        if not htexts or htexts[0] != "":
            self.diff("#%s: the corner cell is not empty: %r"
                      % (name, htexts[:1]))
        self.same("#%s heading names" % name, htexts[1:], names)
        for j, c in enumerate(head[1:]):
            self.title("#%s column %d heading" % (name, j + 1), c, e, j)
        if not self.same("#%s: number of rows" % name, len(rows), len(counts)):
            return
        # The cells off the diagonal are shaded by the largest of them, the
        # diagonal's by the largest suicide count, in a colour of its own.
        top_off = max((c for i, row in enumerate(counts) for j, c in enumerate(row)
                       if i != j), default=0)
        top_diag = max((row[i] for i, row in enumerate(counts) if i < len(row)), default=0)
        colours = {True: set(), False: set()}
        for i, (tr, wrow) in enumerate(zip(rows, counts)):
            cells = self.row_cells(name, i, tr)
            if cells is None:
                continue
            self.same("#%s row %d killer" % (name, i + 1), cells[0].text(),
                      names[i] if i < len(names) else None)
            self.title("#%s row %d killer" % (name, i + 1), cells[0], e, i)
            tds = cells[1:]
            if not self.same("#%s row %d: number of cells" % (name, i + 1),
                             len(tds), len(wrow)):
                continue
            for j, (td, want) in enumerate(zip(tds, wrow)):
                where = "#%s cell [%d][%d]" % (name, i + 1, j + 1)
                self.same(where + " text", td.text(), str(want))
                sui = "suicide" in td.classes()
                if whole and sui != (i == j):
                    self.diff("%s: class suicide %s" % (where,
                              "present off the diagonal" if sui
                              else "missing on the diagonal"))
                style = td.attrs.get("style")
                if want == 0:
                    if style is not None:
                        self.diff("%s: count 0 has style %r" % (where, style))
                    continue
                m = SHADE.fullmatch(style or "")
                if not m:
                    self.diff("%s: style %r, expected background-color:"
                              "rgba(R,G,B,A)" % (where, style))
                    continue
                if any(int(m.group(k)) > 255 for k in (1, 2, 3)):
                    self.diff("%s: colour out of range: %r" % (where, style))
                top = top_diag if i == j else top_off
                colours[i == j].add(m.group(1, 2, 3))
                alpha, exact = float(m.group(4)), want / top
                if abs(alpha - exact) > 0.005 + 1e-9:
                    self.diff("%s: alpha %s, expected %.2f (%d of %d)"
                              % (where, m.group(4), round(exact, 2), want, top))
        if colours[True] & colours[False]:
            self.diff("#%s: the diagonal shares a colour with the cells off it" % name)


    def maps(self, b, after):
        want = self.e.get("maps") or []
        ids = set()
        prev = after
        for k, m in enumerate(want, 1):
            tables = []
            for ident in ("map-%d-players" % k, "map-%d-matrix" % k):
                ids.add(ident)
                ns = [n for n in b.all if n.attrs.get("id") == ident]
                if len(ns) != 1 or ns[0].tag != "table":
                    self.diff("%d elements with id %s, expected one table"
                              % (len(ns), ident))
                    return
                tables.append(ns[0])
            ptab, mtab = tables
            if not prev.order < ptab.order < mtab.order:
                self.diff("map %d: #map-%d-players and #map-%d-matrix do not "
                          "follow the section before them in order" % (k, k, k))
                return
            heads = [n for n in b.all if n.tag in ("h1", "h2", "h3", "h4", "h5", "h6")
                     and prev.order < n.order < ptab.order
                     and not n.has_ancestor("table")]
            if not heads:
                self.diff("map %d: no heading before #map-%d-players" % (k, k))
            else:
                text = heads[-1].text()
                title = m["title"]
                if title and title not in text:
                    self.diff("map %d heading %r does not hold the title %r"
                              % (k, text, title))
                rest = text.replace(title, "", 1) if title else text
                if not re.search(r"(?<![0-9])%d(?![0-9])" % k, rest):
                    self.diff("map %d heading %r does not hold its number"
                              % (k, text))
                if "span" in m:
                    self.same("map %d span under the heading" % k,
                              self.between(b, heads[-1], ptab), m["span"])
            self.players(ptab, "map-%d-players" % k, m)
            self.matrix(mtab, "map-%d-matrix" % k, m)
            prev = mtab
        for n in b.all:
            ident = n.attrs.get("id") or ""
            if ident.startswith("map-") and ident not in ids:
                self.diff("id %s: no such map section expected" % ident)

    @staticmethod
    def between(b, heading, table):
        """The text of the elements after heading and before the box that
        holds table, outside both: the outermost of them, joined by one
        blank."""
        box = table
        while box.parent is not None and box.parent.tag == "div":
            box = box.parent
        inside = [n for n in b.all if heading.order < n.order < box.order
                  and not n.has_ancestor_node(heading) and not box.has_ancestor_node(n)]
        tops = [n for n in inside if n.parent not in inside]
        return " ".join(t for t in (n.text() for n in tops) if t)


def check(expected, data):
    return Checker(expected, data).run()


def main(argv):
    if len(argv) != 3:
        print("usage: page_check.py <expected.json> <actual.html>")
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            expected = json.load(f)
    except (OSError, ValueError) as err:
        print("cannot read %s: %s" % (argv[1], err))
        return 2
    try:
        with open(argv[2], "rb") as f:
            data = f.read()
    except OSError as err:
        print("cannot read %s: %s" % (argv[2], err))
        return 1
    diffs = check(expected, data)
    for d in diffs:
        print("%s: %s" % (argv[2], d))
    return 1 if diffs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
