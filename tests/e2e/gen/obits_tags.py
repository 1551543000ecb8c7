#!/usr/bin/env python3
"""Builds the end-to-end fixtures of the option words -obits and -tags
(folders obits-* and tags-*; only those are deleted and rewritten).

The table of the 18 further obituary rows, their booking (the teamkill
included) and the first-byte rule of -tags are modelled here a second time,
on purpose: this is an independent model of the documented rules, kept
apart from the program's own tables, so that the fixtures check the
program against the documents and not against itself.

Run it from anywhere: python3 tests/e2e/gen/obits_tags.py [FIXTURES]
(FIXTURES defaults to tests/e2e/fixtures).

Every expected byte is written down here from the documented behaviour of
gibtal; the program itself is never run. Each fixture's figures are worked
out by hand (the p(...) rows, the teamkills, the matrices, which players the
reports list and in which order); the model works out the same run on its
own, and the script stops unless the two agree. The console texts, the
text and .dat layouts and the 32 rows of the older table come from
common.py, the .htm layout from reports.py, the JSON and page helpers from
options.py and pages.py.

Text is handled as str holding one character per byte (latin-1).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import model as run_model  # noqa: E402
import front  # noqa: E402
import options  # noqa: E402
import pages  # noqa: E402
import reports  # noqa: E402
from common import (BANNER, CFG_EMPTY, NO_TIMING, OBITUARIES, TIMING,  # noqa: E402
                    WEAPONS, Figures, bad_line, clean, copy_end, copy_start,
                    crlf, crlf_lines, dat_report, drop_tail, duration,
                    efficiency, find_players, first_pass_trace, good_line,
                    key_trace, match_obituary, name_pairs, nth_word,
                    players_found, read_lines, run_start, text_report,
                    write_file, write_fixture, zero_matrix)

PREFIXES = ("obits-", "tags-")
p = reports.p          # a hand-worked row: p(name, frags, deaths, ...)
latin = run_model.latin

# ---------------------------------------------------------------------------
# The 18 further rows, tried before the 32 with -obits: the phrase, the
# words that make the key (a key word past the line's last word is empty,
# so a row that takes in the word after its last phrase word matches only
# where the line ends), the kind, the weapon class (a blank: no counter),
# where the victim and the killer (or the player) stand: (word, characters
# dropped from its end).
# ---------------------------------------------------------------------------

W1 = (1, 1)            # word 1 less 1
EXTRA = [
    ("was telefragged by Satan's power", (2, 3, 4, 6, 7, 8), "SUICIDE", " ", None, W1),
    ("Satan's power deflects telefrag", (1, 2, 3, 5, 6), "SUICIDE", " ", None, (4, 3)),
    ("was brutalized by quad rocket", (2, 3, 4, 6, 7), "KILL", "R", W1, (5, 3)),
    ("was smeared by quad rocket", (2, 3, 4, 6, 7), "KILL", "R", W1, (5, 3)),
    ("rips a new one", (2, 4, 5, 6, 7), "KILL", "R", (3, 1), W1),
    ("squishes", (2, 4), "KILL", " ", (3, 0), W1),
    ("discharges into the water.", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("discharges into the slime", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("discharges into the lava", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("electrocutes himself.", (2, 3), "SUICIDE", " ", None, W1),
    ("suicides", (2, 3), "SUICIDE", " ", None, W1),
    ("visits the Volcano God", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("was zapped", (2, 3, 4), "SUICIDE", " ", None, W1),
    ("mows down a teammate", (2, 3, 4, 5, 6), "TEAMKILL", None, None, W1),
    ("checks his glasses", (2, 3, 4, 5), "TEAMKILL", None, None, W1),
    ("gets a frag for the other team", (2, 3, 4, 5, 6, 7, 8, 9), "TEAMKILL", None, None, W1),
    ("loses another friend", (2, 3, 4, 5), "TEAMKILL", None, None, W1),
    ("squished a teammate", (2, 3, 4, 5), "TEAMKILL", None, None, W1),
]
assert len(EXTRA) == 18
# no phrase of the 18 is one of the 32
assert not {r[0] for r in EXTRA} & {r[0] for r in OBITUARIES}


def words9(line):
    """[None, word 1, ..., word 9] of a cleaned line."""
    return [None] + [nth_word(line, n) for n in range(1, 10)]


def cut(words, at):
    word, n = at
    return drop_tail(words[word], n) if n else words[word]


# The row of the game's kill command ("suicides"), which takes two frags.
KILL_COMMAND = 11


def match_extra(words):
    """The first of the 18 rows that these words9() make, as (row from 1,
    kind, weapon, killer or player, victim), or None."""
    for row, (phrase, keys, kind, weapon, victim_at, killer_at) in enumerate(EXTRA, 1):
        if "".join(words[k] for k in keys).rstrip(" ") != phrase:
            continue
        killer = cut(words, killer_at)
        victim = cut(words, victim_at) if victim_at else killer
        return row, kind, weapon, killer, victim
    return None


def may_begin(line, tags, gold=False):
    """The first-byte rule of the copy: a letter, and with -tags also the
    bytes 33 to 64, 91 to 96, 123 to 126 and 128 to 255; with gold also
    the game's gold brackets and digits, 16 to 27."""
    b = ord(line[0])
    return (65 <= b <= 90 or 97 <= b <= 122
            or tags and (33 <= b <= 64 or 91 <= b <= 96 or 123 <= b <= 126 or b >= 128
                         or gold and 16 <= b <= 27))


def is_noise(line, tags, gold=False):
    return (line == "" or common.as_bytes(line)[:8] in common.NOISE
            or not may_begin(line, tags, gold))


assert all(is_noise(x, False) == common.is_noise(x) for x in
           ["", "You got it", "Al", "[Al", "\x80Al", " Al", "1Al", "~Al", "@Al"])


# ---------------------------------------------------------------------------
# The model of a run
# ---------------------------------------------------------------------------


def book(c, names, matrix, event):
    """Books an event (kind, weapon, killer or player, victim) into counts c
    and the matrix (rows and columns in names order)."""
    _, kind, weapon, killer, victim = event
    ki = names.index(killer) if killer in c else None
    vi = names.index(victim) if victim in c else None
    if kind == "KILL":
        if ki is not None:
            c[killer]["frags"] += 1
            if weapon in WEAPONS:
                c[killer]["kills"][WEAPONS.index(weapon)] += 1
            else:
                c[killer]["squish"] += 1
        if vi is not None:
            c[victim]["deaths"] += 1
            if weapon in WEAPONS:
                c[victim]["dths"][WEAPONS.index(weapon)] += 1
        if ki is not None and vi is not None:
            matrix[ki][vi] += 1
    elif kind == "SUICIDE":
        if ki is not None:
            c[killer]["frags"] -= 1
            c[killer]["suic"] += 1
            matrix[ki][ki] += 1
    elif ki is not None:
        c[killer]["frags"] -= 1
        c[killer]["tk"] += 1


def model(log, cfg, args):
    """Runs the documented rules over a log and a name-fix file (str of one
    character a byte) for these arguments. Returns the whole standard
    output, the files, the JSON document and page figures, and what the
    reports were made of."""
    input_name = args[0] if args and args[0] else "qconsole.log"
    opts = set(args[1:])
    debug, obits, tags = "-debug" in opts, "-obits" in opts, "-tags" in opts
    base = input_name[:-3] if len(input_name) > 3 else ""
    out = [crlf(BANNER)]

    pairs = name_pairs(cfg)
    if debug:
        for n, l in enumerate(read_lines(cfg)[1:], 2):
            if l and not l.startswith(";"):
                s = l.find("\xac")
                out.append(common.cfg_trace(n, l, *((l[:s], l[s + 1:]) if s >= 0 else ("", l))))
    out.append(copy_start(input_name, len(pairs)))

    kept, changes = [], 0
    for lineno, line in enumerate(read_lines(log), 1):
        as_read = line
        line, made = run_model.traced_repair(line, pairs, lineno, debug, out)
        changes += made
        if is_noise(as_read, tags, True):
            if debug:
                out.append(bad_line(line, as_read))
        else:
            if debug:
                out.append(good_line(line))
            kept.append(line)
    out.append(copy_end(changes))

    names = find_players(kept)
    assert len(names) < 256
    if debug:
        out.append(first_pass_trace(kept))
    out.append(players_found(names))

    c = {nm: dict(frags=0, deaths=0, suic=0, tk=0, squish=0, kills=[0] * 7,
                  dths=[0] * 7, join=0, leave=0) for nm in names}
    named = set()
    matrix = zero_matrix(len(names))
    timing, tln = False, len(kept)
    for raw in kept:
        line = clean(raw)
        words = words9(line)
        tln += 1
        for form, field, msg in (("joined ", "join", "Error: Getting Timing 1"),
                                 ("left ", "leave", "Error: Getting Timing 2")):
            if words[2] == form and words[3] == "at ":
                timing = timing or form == "joined "
                nm = drop_tail(words[1], 1)
                if nm in c:
                    named.add(nm)
                    v = run_model.number(words[4])
                    if v is None:
                        out.append(crlf_lines(msg))
                    else:
                        c[nm][field] = v
        if debug:
            out.append(key_trace(raw))
        event = match_extra(words) if obits else None
        kill_command = event is not None and event[0] == KILL_COMMAND
        if event is None:
            event = match_obituary(words[:8])
            if event and debug and 15 <= event[0] <= 24:
                out.append(crlf_lines("%d: Suicide: %s ->%s<-"
                                      % (tln, event[3], OBITUARIES[event[0] - 1][0])))
        if event is None:
            continue
        book(c, names, matrix, event)
        if kill_command and event[3] in c:
            c[event[3]]["frags"] -= 1          # the kill command takes two frags
    out.append(TIMING if timing else NO_TIMING)

    players = []
    for nm in names:
        x = c[nm]
        f, d = x["frags"], x["deaths"]
        gt = x["leave"] - x["join"]
        fpm = f / gt * 60.0 if timing and gt != 0 else 0.0
        players.append(Figures(nm, f, d, x["suic"], f - d, efficiency(f, d),
                               tuple(x["kills"]), tuple(x["dths"]), gt,
                               duration(gt), common.rjust(common.one_decimal(fpm), 4).decode("latin-1")))
    teamkills = {nm: c[nm]["tk"] for nm in names}

    def took_part(i):
        x = c[names[i]]
        return (sum(x["kills"]) + x["squish"] + x["deaths"] + x["suic"] + x["tk"] > 0
                or names[i] in named)

    shown = list(range(len(names)))
    if "-active" in opts:
        shown = [i for i in shown if took_part(i)]
    if "-sorted" in opts:
        shown = sorted(shown, key=lambda i: -players[i].frags)
    sel = [players[i] for i in shown]
    sub = [[matrix[i][j] for j in shown] for i in shown]

    files, doc, page = reports(out, opts, base, input_name, timing, sel, sub, kept,
                               teamkills if obits else None)
    return dict(stdout=b"".join(out), files=files, doc=doc, page=page,
                players=players, teamkills=teamkills, matrix=matrix,
                timing=timing, shown=[names[i] for i in shown], kept=kept,
                changes=changes, fixes=len(pairs), base=base)


def reports(out, opts, base, input_name, timing, sel, sub, kept, teamkills, time_width=8,
            console=None):
    """The text report on `out` (its game time in time_width; console: the
    rows it shows, where they differ from those of the files), then the
    files that the option words ask for: (files, JSON document or None,
    page figures or None). `teamkills` is None without -obits."""
    full = "-full" in opts
    out.append(text_report(sel if console is None else console, sub, timing, full, time_width))
    files, doc, page = {"tmp.out": crlf(kept)}, None, None
    if "-comma" in opts:
        out.append(crlf_lines("Writing Comma-delimited Output File:- " + base + "dat"))
        files[base + "dat"] = dat_report(sel, timing)
    if "-html" in opts:
        out.append(crlf_lines("Writing HTML Output File:- " + base + "htm"))
        files[base + "htm"] = crlf(common.htm_lines(sel, sub, timing, full))
    if "-json" in opts:
        out.append(crlf_lines("Writing JSON Output File:- " + base + "json"))
        doc = json_doc(input_name, timing, sel, sub, teamkills)
    if "-page" in opts:
        out.append(crlf_lines("Writing HTML Page:- " + base + "html"))
        page = page_figures(input_name, timing, full, sel, sub, teamkills)
    return files, doc, page


def with_teamkills(o, count):
    """A JSON player object with "teamkills" right after "suicides"."""
    items = list(o.items())
    at = [k for k, _ in items].index("suicides") + 1
    return dict(items[:at] + [("teamkills", count)] + items[at:])


def json_doc(input_name, timing, players, matrix, teamkills):
    """The JSON document; with -obits every player object has "teamkills"
    right after "suicides"."""
    objs = []
    for q in players:
        o = common.json_player(q, timing)
        if teamkills is not None:
            o = with_teamkills(o, teamkills[q.name])
        objs.append(o)
    return {"input": common.jtext(input_name), "timing": timing,
            "players": objs, "frag_matrix": [list(r) for r in matrix]}


def page_figures(input_name, timing, full, players, matrix, teamkills):
    """The figures a reader sees on the page; with -obits a Teamkills
    column right after Suicides."""
    head = pages.HEAD[:4] + (["Teamkills"] if teamkills is not None else []) + pages.HEAD[4:]
    head += (pages.HEAD_TIMING if timing else []) + (pages.HEAD_FULL if full else [])
    rows = []
    for q in players:
        row = [pages.page_text(q.name), str(q.frags), str(q.deaths), str(q.suic)]
        if teamkills is not None:
            row.append(str(teamkills[q.name]))
        row += [str(q.rank), str(q.eff)]
        if timing:
            row += [q.gtext, q.fpm.strip(" ")]
        if full:
            row += [str(v) for v in q.kills + q.dths]
        assert len(row) == len(head)
        rows.append(row)
    return {"input": pages.page_text(input_name), "timing": timing,
            "players_head": head, "players": rows,
            "bars": [[pages.page_text(q.name), q.frags] for q in players],
            "matrix_names": [pages.page_text(q.name) for q in players],
            "matrix": matrix}


# ---------------------------------------------------------------------------
# Writing fixtures
# ---------------------------------------------------------------------------

MADE = []


def case(name, args, log_lines, players, matrix, order, teamkills=None,
         timing=False, cfg=CFG_EMPTY, fixes=0, changes=0, kept=None,
         sub=None, hand_stdout=True, json_hand=None):
    """One run worked out by hand: every player found with its figures and
    teamkills (only those above 0 given), the frag matrix in the order
    found, the reported players in their order; kept, when given, the lines
    of tmp.out. The model must agree with all of it. Without -debug the
    console is laid out once more from the hand figures and must equal the
    model's."""
    assert name.startswith(PREFIXES) and name not in MADE, name
    MADE.append(name)
    cfg = latin(cfg) if isinstance(cfg, bytes) else cfg
    log = crlf(log_lines)
    m = model(latin(log), cfg, args)
    assert m["players"] == players, (name, [x for x in zip(m["players"], players) if x[0] != x[1]])
    tk = {q.name: (teamkills or {}).get(q.name, 0) for q in players}
    assert m["teamkills"] == tk, (name, m["teamkills"])
    assert m["matrix"] == matrix, (name, m["matrix"])
    assert m["timing"] == timing, name
    assert m["shown"] == order, (name, m["shown"])
    assert (m["fixes"], m["changes"]) == (fixes, changes), (name, m["fixes"], m["changes"])
    if kept is not None:
        assert m["kept"] == kept, (name, m["kept"])
    by = {q.name: i for i, q in enumerate(players)}
    sel = [players[by[nm]] for nm in order]
    in_order = [[matrix[by[a]][by[b]] for b in order] for a in order]
    if sub is not None:
        assert sub == in_order, (name, in_order)
    input_name = args[0]
    base = m["base"]
    opts = set(args[1:])
    if hand_stdout:
        assert "-debug" not in opts
        stdout = (run_start(input_name, fixes) + copy_end(changes)
                  + players_found([q.name for q in players])
                  + (TIMING if timing else NO_TIMING)
                  + text_report(sel, in_order, timing, "-full" in opts))
        for word, ext, what in (("-comma", "dat", "Comma-delimited Output File"),
                                ("-html", "htm", "HTML Output File"),
                                ("-json", "json", "JSON Output File"),
                                ("-page", "html", "HTML Page")):
            if word in opts:
                stdout += crlf_lines("Writing %s:- %s%s" % (what, base, ext))
        assert stdout == m["stdout"], (name, options.first_difference(stdout, m["stdout"]))
    if json_hand is not None:
        assert options.same_json(json_hand, m["doc"]), (name, m["doc"])
    absent = [base + ext for word, ext in (("-comma", "dat"), ("-html", "htm"),
                                           ("-json", "json"), ("-page", "html"))
              if word not in opts]
    write_fixture(name, args, {input_name: log, "gibtal.cfg": cfg}, m["stdout"],
                  files=m["files"], absent=absent, unchanged=[input_name])
    root = os.path.join(common.ROOT, name, "expect")
    if m["doc"] is not None:
        write_file(os.path.join(root, "json", base + "json"), options.json_file(m["doc"]))
    if m["page"] is not None:
        write_file(os.path.join(root, "page", base + "html"), pages.page_json(m["page"]))
    return m


# ---------------------------------------------------------------------------
# -obits: the 18 rows, each with a line that matches and its near misses
# ---------------------------------------------------------------------------

# (line, the row of the 18 it makes with -obits or None, the row of the 32
# it makes or None); each row's lines begin with a player of its own, so
# that every player's counters show one row.
ROWS_LOG = [
    ("Ann was telefragged by Bob's Satan's power", 1, 4),
    ("Ann was telefragged by Bob's Satan's power again", None, 4),  # a word more
    ("Ann was telefragged by Satan's power", None, 4),              # a word less
    ("Ann was telefragged by Bob's satan's power", None, 4),        # a letter's case
    ("Bea is here", None, None),
    ("Satan's power deflects Bea's telefrag", 2, None),
    ("Satan's power deflects Bea's telefrag again", None, None),
    ("Satan's power deflects telefrag", None, None),
    ("satan's power deflects Bea's telefrag", None, None),          # word 1 is in the key
    ("Cid was brutalized by Dan's quad rocket", 3, None),
    ("Cid was brutalized by Dan's quad rocket at last", 3, None),   # words after are free
    ("Cid was brutalized by quad rocket", None, None),
    ("Cid was brutalized by Dan's Quad rocket", None, None),
    ("Dan was smeared by Cid's quad rocket", 4, None),
    ("Dan was smeared by quad rocket", None, None),
    ("Dan was Smeared by Cid's quad rocket", None, None),
    ("Eve rips Fay a new one", 5, None),
    ("Eve rips Fay a new one again", None, None),
    ("Eve rips Fay new one", None, None),
    ("Eve Rips Fay a new one", None, None),
    ("Eve rips Zed a new one", 5, None),                            # no such victim
    ("Fay squishes Eve", 6, None),
    ("Fay squishes Eve now", None, None),
    ("Fay Squishes Eve", None, None),
    ("Fay squishes", 6, None),                                      # no third word
    ("Fay squishes Zed", 6, None),                                  # no such victim
    ("Gus discharges into the water.", 7, None),
    ("Gus discharges into the water. Glug", 7, None),
    ("Gus discharges into the water", None, 15),                    # the older row
    ("Gus Discharges into the water.", None, None),
    ("Hal discharges into the slime", 8, None),
    ("Hal discharges into slime", None, None),
    ("Hal discharges into the Slime", None, None),
    ("Ike discharges into the lava", 9, None),
    ("Ike discharges into lava", None, None),
    ("Ike discharges into the Lava", None, None),
    ("Jim electrocutes himself.", 10, None),
    ("Jim electrocutes himself", None, None),
    ("Jim Electrocutes himself.", None, None),
    ("Kit suicides", 11, None),
    ("Kit suicides now", None, None),
    ("Kit Suicides", None, None),
    ("Lou visits the Volcano God", 12, None),
    ("Lou visits the Volcano God again", 12, None),
    ("Lou visits the volcano God", None, None),
    ("Lou visits Volcano God", None, None),
    ("Max was zapped", 13, None),
    ("Max was zapped again", None, None),
    ("Max was Zapped", None, None),
    ("Max zapped", None, None),
    ("Ned mows down a teammate", 14, None),
    ("Ned mows down a teammate again", None, None),
    ("Ned mows down teammate", None, None),
    ("Ned Mows down a teammate", None, None),
    ("Oz checks his glasses", 15, None),
    ("Oz checks his glasses again", None, None),
    ("Oz checks glasses", None, None),
    ("Oz checks his Glasses", None, None),
    ("Pam gets a frag for the other team", 16, None),
    ("Pam gets a frag for the other team now", None, None),          # word 9
    ("Pam gets a frag for the team", None, None),
    ("Pam gets a frag for the other Team", None, None),
    ("Quy loses another friend", 17, None),
    ("Quy loses another friend today", None, None),
    ("Quy loses friend", None, None),
    ("Quy loses another Friend", None, None),
    ("Rex squished a teammate", 18, None),
    ("Rex squished a teammate too", None, None),
    ("Rex squished teammate", None, None),
    ("Rex Squished a teammate", None, None),
]
# every one of the 18 rows has a line that it matches
assert sorted({e for _, e, _ in ROWS_LOG if e}) == list(range(1, 19))
for text, extra, older in ROWS_LOG:
    w = words9(clean(text))
    got_extra = match_extra(w)
    got_older = match_obituary(w[:8])
    assert (got_extra[0] if got_extra else None) == extra, text
    assert (got_older[0] if got_older else None) == older, text

ROWS_NAMES = ["Ann", "Bea", "Satan's", "satan's", "Cid", "Dan", "Eve", "Fay",
              "Gus", "Hal", "Ike", "Jim", "Kit", "Lou", "Max", "Ned", "Oz",
              "Pam", "Quy", "Rex"]


def rows_matrix(cells):
    ix = {n: i for i, n in enumerate(ROWS_NAMES)}
    m = zero_matrix(len(ROWS_NAMES))
    for (a, b), n in cells.items():
        m[ix[a]][ix[b]] = n
    return m


def rows_fixtures():
    log = [t for t, _, _ in ROWS_LOG]
    idle = lambda n: p(n, 0, 0, 0, 0, 0)  # noqa: E731
    one_suicide = lambda n: p(n, -1, 0, 1, -1, 100)  # noqa: E731  -1 / (-1 + 0)
    players = [
        # E1 books a suicide; its three near misses are telefrags of row 4
        # by "Bob's " or "Satan's ", no player: three deaths
        p("Ann", -1, 3, 1, -4, -50, dths="TTT"),
        one_suicide("Bea"),                     # E2: word 4 less 3
        idle("Satan's"), idle("satan's"),
        p("Cid", 1, 2, 0, -1, 33, kills="R", dths="RR"),
        p("Dan", 2, 1, 0, 1, 67, kills="RR", dths="R"),
        # E5 twice (one victim no player), E6's death has no weapon counter
        p("Eve", 2, 1, 0, 1, 67, kills="RR"),
        # E6 three times (Eve, an empty victim, no player): no weapon counter
        p("Fay", 3, 1, 0, 2, 75, dths="R"),
        p("Gus", -3, 0, 3, -3, 100),            # E7 twice, row 15 once
        one_suicide("Hal"), one_suicide("Ike"), one_suicide("Jim"),
        p("Kit", -2, 0, 1, -2, 100),            # E11: the kill command takes two frags
        p("Lou", -2, 0, 2, -2, 100),
        one_suicide("Max"),
    ] + [p(n, -1, 0, 0, -1, 100) for n in ("Ned", "Oz", "Pam", "Quy", "Rex")]  # a teamkill
    teamkills = {n: 1 for n in ("Ned", "Oz", "Pam", "Quy", "Rex")}
    matrix = rows_matrix({("Ann", "Ann"): 1, ("Bea", "Bea"): 1,
                          ("Dan", "Cid"): 2, ("Cid", "Dan"): 1,
                          ("Eve", "Fay"): 1, ("Fay", "Eve"): 1,
                          ("Gus", "Gus"): 3, ("Hal", "Hal"): 1,
                          ("Ike", "Ike"): 1, ("Jim", "Jim"): 1,
                          ("Kit", "Kit"): 1, ("Lou", "Lou"): 2,
                          ("Max", "Max"): 1})
    # obits-rows: -obits -json on a table of the 18 rows, each with a line it
    # matches and near misses (a word more where the line must end, a word
    # less, a letter's case): every counter in the JSON ("teamkills" after
    # "suicides"), E1 before row 4, word 1 in the key of E2, words up to 9
    # (E16), E5 and E6 killer first with the victim found and not found, E6
    # without a third word, E7 beside row 15, a teamkill costing a frag
    m = case("obits-rows", ["game.log", "-obits", "-json"], log, players, matrix,
             ROWS_NAMES, teamkills=teamkills)
    keys = list(m["doc"]["players"][0])
    assert keys[keys.index("suicides") + 1] == "teamkills", keys
    assert m["doc"]["players"][ROWS_NAMES.index("Pam")]["teamkills"] == 1
    assert m["doc"]["players"][ROWS_NAMES.index("Fay")]["kills"] == options.zeros7()

    players = [p("Ann", 0, 4, 0, -4, 0, dths="TTTT")] \
        + [idle(n) for n in ROWS_NAMES[1:8]] \
        + [one_suicide("Gus")] + [idle(n) for n in ROWS_NAMES[9:]]
    matrix = rows_matrix({("Gus", "Gus"): 1})
    # obits-rows-without: the same log without -obits: the 18 rows book
    # nothing; E1 is a telefrag of row 4 (death of Ann by the killer
    # "Bob's ", no player), the wording without a full stop a suicide of
    # row 15; the JSON has no "teamkills"
    m = case("obits-rows-without", ["game.log", "-json"], log, players, matrix,
             ROWS_NAMES)
    assert "teamkills" not in m["doc"]["players"][0]


# ---------------------------------------------------------------------------
# -obits: repeated rests of lines
# ---------------------------------------------------------------------------

MEMO_LOG = [
    "Bob is here",
    "Al squishes Bob",
    "Carl squishes Bob",                        # the same rest, another killer
    "Al rips Bob a new one",
    "Carl rips Bob a new one",
    "Xatan's power deflects Bob's telefrag",    # no event ...
    "Satan's power deflects Bob's telefrag",    # ... the same rest: Bob's suicide
    "Satan's power deflects Carl's telefrag",   # Carl's suicide ...
    "Xatan's power deflects Carl's telefrag",   # ... the same rest: no event
    "Al mows down a teammate",
    "Carl mows down a teammate",
    "Al discharges into the water.",
    "Carl discharges into the water",           # row 15, with its trace
    "Al squishes Bob",
]


def memo_fixtures():
    players = [
        p("Bob", -1, 5, 1, -6, -25, dths="RR"),     # 5 deaths, a suicide
        p("Al", 1, 0, 1, 1, 100, kills="R"),        # 3 kills, a teamkill, a suicide
        p("Carl", -1, 0, 2, -1, 100, kills="R"),    # 2 kills, a teamkill, 2 suicides
        p("Xatan's", 0, 0, 0, 0, 0),
        p("Satan's", 0, 0, 0, 0, 0),
    ]
    matrix = [[1, 0, 0, 0, 0],
              [3, 1, 0, 0, 0],
              [2, 0, 2, 0, 0],
              [0, 0, 0, 0, 0],
              [0, 0, 0, 0, 0]]
    names = [q.name for q in players]
    tk = {"Al": 1, "Carl": 1}
    # obits-memo: lines whose rest after word 1 repeats: E6 and E5 with
    # another killer (word 1), E2 whose key holds word 1 (no event, then
    # an event for the same rest, and the other way round), teamkills and
    # suicides of two players with one rest
    case("obits-memo", ["game.log", "-obits"], MEMO_LOG, players, matrix, names,
         teamkills=tk)
    stdout = (run_start("game.log") + b"".join(good_line(x) for x in MEMO_LOG)
              + copy_end(0) + first_pass_trace(MEMO_LOG) + players_found(names)
              + b"".join(key_trace(x) for x in MEMO_LOG[:13])
              + crlf_lines("27: Suicide: Carl ->discharges into the water<-")
              + key_trace(MEMO_LOG[13]) + NO_TIMING
              + text_report(players, matrix, False, False))
    # obits-memo-debug: the same with -debug: the same figures; the 18 rows
    # write no trace line of their own (the E7 line none, the row 15 line
    # its suicide trace, numbered 14 + 13)
    m = case("obits-memo-debug", ["game.log", "-obits", "-debug"], MEMO_LOG,
             players, matrix, names, teamkills=tk, hand_stdout=False)
    assert m["stdout"] == stdout, options.first_difference(stdout, m["stdout"])


# ---------------------------------------------------------------------------
# -obits with the other option words and the reports
# ---------------------------------------------------------------------------

def obits_pair_fixtures():
    log = ["Al was nailed by Bob",
           "Cy mows down a teammate",
           "Di squishes Zed",
           "Ed: hello",
           "Bob checks his glasses"]
    players = [p("Al", 0, 1, 0, -1, 0, dths="N"),
               p("Cy", -1, 0, 0, -1, 100),          # a teamkill only
               p("Di", 1, 0, 0, 1, 100),            # an E6 kill only: no counter
               p("Ed:", 0, 0, 0, 0, 0),
               p("Bob", 0, 0, 0, 0, 0, kills="N")]  # a kill and a teamkill
    matrix = zero_matrix(5)
    matrix[4][0] = 1
    # obits-active: -obits with -active and every report file: a player
    # whose only event is a teamkill and one whose only event is a kill of
    # E6 (no weapon counter) took part, the chat word did not; the text
    # report, .dat and .htm keep their layout with frags less the
    # teamkills; the JSON has "teamkills"
    case("obits-active", ["game.log", "-obits", "-active", "-comma", "-html", "-json"],
         log, players, matrix, ["Al", "Cy", "Di", "Bob"],
         teamkills={"Cy": 1, "Bob": 1},
         sub=[[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [1, 0, 0, 0]])

    log = ["Al was nailed by Bob",
           "Cy was nailed by Bob",
           "Bob loses another friend",
           "Bob gets a frag for the other team",
           "Cy rides Al's rocket"]
    players = [p("Al", 1, 1, 0, 0, 50, kills="R", dths="N"),
               p("Cy", 0, 2, 0, -2, 0, dths="NR"),
               p("Bob", 0, 0, 0, 0, 0, kills="NN")]
    matrix = [[0, 1, 0], [0, 0, 0], [1, 1, 0]]
    # obits-sorted: -obits with -sorted, -json and -page: two teamkills
    # take Bob from 2 frags to 0, so he comes after Al and, with equal
    # frags, after Cy who was found first; the page has a Teamkills column
    # after Suicides
    m = case("obits-sorted", ["game.log", "-obits", "-sorted", "-json", "-page"],
             log, players, matrix, ["Al", "Cy", "Bob"], teamkills={"Bob": 2},
             sub=[[0, 1, 0], [0, 0, 0], [1, 1, 0]])
    assert m["page"]["players_head"] == ["Player", "Frags", "Deaths", "Suicides",
                                         "Teamkills", "Rank", "Efficiency %"]
    assert m["page"]["players"][2] == ["Bob", "0", "0", "0", "2", "0", "0"]

    log = ["Al joined at 0",
           "Bob joined at 60",
           "Bob was nailed by Al",
           "Al mows down a teammate",
           "Bob squishes Al",
           "Al left at 600",
           "Bob left at 660"]
    players = [p("Al", 0, 1, 0, -1, 0, kills="N", gtime=600, gtext="10m 0s", fpm=" 0.0"),
               p("Bob", 1, 1, 0, 0, 50, dths="N", gtime=600, gtext="10m 0s", fpm=" 0.1")]
    matrix = [[0, 1], [1, 0]]
    # obits-page-full: -obits with -page and -full, with timing: the
    # Teamkills column stands after Suicides, before Rank, the game time,
    # the frags per minute and the fourteen weapon columns
    m = case("obits-page-full", ["game.log", "-obits", "-page", "-full"], log,
             players, matrix, ["Al", "Bob"], teamkills={"Al": 1}, timing=True)
    assert m["page"]["players"][0] == ["Al", "0", "1", "0", "1", "-1", "0", "10m 0s",
                                       "0.0"] + ["0", "0", "1"] + ["0"] * 11


# ---------------------------------------------------------------------------
# -tags: the first byte of a line
# ---------------------------------------------------------------------------

# (first byte, kept with -tags); without -tags only letters are kept
FIRST_BYTES = [(0, False), (1, False), (2, False), (31, False), (32, False),
               (33, True), (ord("0"), True), (ord("="), True), (ord("@"), True),
               (ord("["), True), (ord("`"), True), (ord("{"), True),
               (ord("~"), True), (127, False), (128, True), (255, True)]


def tags_fixtures():
    tag_lines = [chr(b) + "Tag was nailed by Al" for b, _ in FIRST_BYTES]
    log = tag_lines + ["--> client connected", "", "Al died"]
    for line, (b, keep) in zip(tag_lines, FIRST_BYTES):
        assert is_noise(line, True) != keep and is_noise(line, False)
    tagged = [chr(b) + "Tag" for b, keep in FIRST_BYTES if keep]
    assert len(tagged) == 10
    kept = [l for l, (_, keep) in zip(tag_lines, FIRST_BYTES) if keep] + ["Al died"]
    players = [p(n, 0, 1, 0, -1, 0, dths="N") for n in tagged] \
        + [p("Al", 9, 0, 1, 9, 100, kills="N" * 10)]
    matrix = zero_matrix(11)
    matrix[10] = [1] * 11
    trace = b"".join(good_line(l) if keep else bad_line(l, l)
                     for l, (_, keep) in zip(tag_lines, FIRST_BYTES)) \
        + bad_line("--> client connected", "--> client connected") + bad_line("", "") \
        + good_line("Al died")
    names = tagged + ["Al"]
    stdout = (run_start("game.log") + trace + copy_end(0) + first_pass_trace(kept)
              + players_found(names) + b"".join(key_trace(l) for l in kept)
              + NO_TIMING + text_report(players, matrix, False, False))
    assert b"Bad line =====>\x00Tag was nailed by Al<====>\x00Tag was\r\n" in stdout
    assert b"Good line =>\xffTag was nailed by Al<=\r\n" in stdout
    # tags-first-bytes: -tags with -debug on a table of first bytes (0, 1,
    # 2, 31, 32, 33, '0', '=', '@', '[', '`', '{', '~', 127, 128, 255, a
    # letter): the "Good line" and "Bad line" traces show which lines pass;
    # a noise prefix and an empty line are still dropped; the tagged names
    # become players and their deaths are booked
    m = case("tags-first-bytes", ["game.log", "-tags", "-debug"], log, players,
             matrix, names, kept=kept, hand_stdout=False)
    assert m["stdout"] == stdout, options.first_difference(stdout, m["stdout"])

    trace = b"".join(bad_line(l, l) for l in tag_lines) \
        + bad_line("--> client connected", "--> client connected") + bad_line("", "") \
        + good_line("Al died")
    stdout = (run_start("game.log") + trace + copy_end(0)
              + first_pass_trace(["Al died"]) + players_found(["Al"])
              + key_trace("Al died") + NO_TIMING
              + text_report([p("Al", -1, 0, 1, -1, 100)], [[1]], False, False))
    # tags-first-bytes-without: the same log without -tags: every line
    # whose first byte is no letter is dropped
    m = case("tags-first-bytes-without", ["game.log", "-debug"], log,
             [p("Al", -1, 0, 1, -1, 100)], [[1]], ["Al"], kept=["Al died"],
             hand_stdout=False)
    assert m["stdout"] == stdout, options.first_difference(stdout, m["stdout"])


TAGS_CFG = ["GIBTAL_CONFIG_FILE", "[LGF]Alx\xac[LGF]Al", "=DT=Bobb\xac=DT=Bob",
            "[LGF]Cy\xacCy"]
TAGS_LOG = ["[LGF]Alx was nailed by =DT=Bob",
            "=DT=Bobb rides [LGF]Al's rocket",
            "[LGF]Cy died",
            "Cy was nailed by [LGF]Alx",
            "[LGF]Alx was nailed by =DT=Bobb"]
TAGS_TMP = ["[LGF]Al was nailed by =DT=Bob",
            "=DT=Bob rides [LGF]Al's rocket",
            "Cy died",
            "Cy was nailed by [LGF]Al",
            "[LGF]Al was nailed by =DT=Bob"]


def tags_repair_fixtures():
    cfg = crlf(TAGS_CFG)
    players = [p("[LGF]Al", 2, 2, 0, 0, 50, kills="RN", dths="NN"),
               p("=DT=Bob", 2, 1, 0, 1, 67, kills="NN", dths="R"),
               p("Cy", -1, 1, 1, -2, 0, dths="N")]
    matrix = [[0, 1, 1], [2, 0, 0], [0, 0, 1]]
    names = [q.name for q in players]
    # tags-repair: -tags with name repair: misspelt tagged names are fixed
    # by gibtal.cfg (two in one line, the second moved by the first), the
    # fixed names are players; "[LGF]Cy died" passes on its first byte and
    # is repaired to "Cy died"
    case("tags-repair", ["game.log", "-tags"], TAGS_LOG, players, matrix, names,
         cfg=cfg, fixes=3, changes=6, kept=TAGS_TMP)

    l1, l2, l3, l4, l5 = TAGS_LOG
    assert common.at(l4, "[LGF]Alx") == 18 and common.at(l5, "=DT=Bobb") == 24
    trace = (front.t1(1, "[LGF]Alx", l1) + front.t2([(1, 1)])
             + front.t3to6(1, l1, 1, "[LGF]Alx", "[LGF]Al", 1, l1[8:], TAGS_TMP[0])
             + good_line(TAGS_TMP[0])
             + front.t1(2, "=DT=Bobb", l2) + front.t2([(1, 2)])
             + front.t3to6(1, l2, 2, "=DT=Bobb", "=DT=Bob", 1, l2[8:], TAGS_TMP[1])
             + good_line(TAGS_TMP[1])
             + front.t1(3, "[LGF]Cy", l3) + front.t2([(1, 3)])
             + front.t3to6(1, l3, 3, "[LGF]Cy", "Cy", 1, " died", "Cy died")
             + good_line("Cy died")
             + front.t1(4, "[LGF]Alx", l4) + front.t2([(18, 1)])
             + front.t3to6(1, l4, 1, "[LGF]Alx", "[LGF]Al", 18, "Cy was nailed by ",
                           TAGS_TMP[3])
             + good_line(TAGS_TMP[3])
             + front.t1(5, "[LGF]Alx", l5) + front.t2([(1, 1)])
             + front.t1(5, "=DT=Bobb", l5) + front.t2([(1, 1), (24, 2)])
             + front.t3to6(2, l5, 1, "[LGF]Alx", "[LGF]Al", 1, l5[8:],
                           "[LGF]Al was nailed by =DT=Bobb")
             + front.t3to6(2, "[LGF]Al was nailed by =DT=Bobb", 2, "=DT=Bobb",
                           "=DT=Bob", 23, "[LGF]Al was nailed by ", TAGS_TMP[4])
             + good_line(TAGS_TMP[4]))
    cfg_trace = (common.cfg_trace(2, TAGS_CFG[1], "[LGF]Alx", "[LGF]Al")
                 + common.cfg_trace(3, TAGS_CFG[2], "=DT=Bobb", "=DT=Bob")
                 + common.cfg_trace(4, TAGS_CFG[3], "[LGF]Cy", "Cy"))
    stdout = (crlf(BANNER) + cfg_trace + copy_start("game.log", 3) + trace + copy_end(6)
              + first_pass_trace(TAGS_TMP) + players_found(names)
              + b"".join(key_trace(l) for l in TAGS_TMP) + NO_TIMING
              + text_report(players, matrix, False, False))
    # tags-repair-debug: the same with -debug: the traces of gibtal.cfg,
    # of every repair and of every kept line, the first pass and the keys
    m = case("tags-repair-debug", ["game.log", "-tags", "-debug"], TAGS_LOG, players,
             matrix, names, cfg=cfg, fixes=3, changes=6, kept=TAGS_TMP,
             hand_stdout=False)
    assert m["stdout"] == stdout, options.first_difference(stdout, m["stdout"])

    # tags-repair-without: the same log without -tags (with -debug): the
    # tagged lines are repaired all the same (6 changes) and dropped, also
    # "[LGF]Cy died", whose repair begins with a letter; Cy dies by a
    # killer who is no player
    m = case("tags-repair-without", ["game.log", "-debug"], TAGS_LOG,
             [p("Cy", 0, 1, 0, -1, 0, dths="N")], [[0]], ["Cy"], cfg=cfg,
             fixes=3, changes=6, kept=[TAGS_TMP[3]], hand_stdout=False)
    assert b"Bad line =====>Cy died<====>[LGF]Cy \r\n" in m["stdout"]
    assert m["stdout"].count(b"Bad line") == 4


def main(argv):
    common.use_root(argv)
    common.clear_fixtures(PREFIXES)
    rows_fixtures()
    memo_fixtures()
    obits_pair_fixtures()
    tags_fixtures()
    tags_repair_fixtures()
    print("%d fixtures written:" % len(MADE))
    for name in MADE:
        print("  " + name)


if __name__ == "__main__":
    main(sys.argv)
