#!/usr/bin/env python3
"""Builds the end-to-end fixtures of the option words -active, -sorted,
-json and -stamps (folders opt-* under tests/e2e/fixtures; only those are
deleted and rewritten).

Run it from anywhere: python3 tests/e2e/gen/options.py [root]   (root: the
folder the fixture folders go to, by default tests/e2e/fixtures)

Every expected byte is written down here from the documented behaviour of
gibtal; the program itself is never run. Each fixture's figures are worked
out by hand (the p(...) rows, the matrices, who took part and in which order
the reports list the players, the -debug traces); the shared model of a run
(model.py: stamp removal, name repair with its traces, the noise filter,
both passes, the figures, which players the reports list and in which
order) works out the same run on its own, and the script stops unless the
two agree byte for byte. The console texts and the layouts of the reports
come from common.py.

A JSON report is not fixed byte for byte (its indentation is free): the
fixture holds the expected document in expect/json/<path>, and
tests/e2e/json_check.py compares it with what the program wrote.

Text is handled as str holding one character per byte (latin-1), so code
page 437 bytes such as 0xC9 or 0xAC are written "\\xc9" or "\\xac".
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import (BANNER, CFG_EMPTY, LABELS, MORE_OPTIONS, NO_TIMING,  # noqa: E402
                    TIMING, USAGE, WEAPON_KEYS, as_bytes, at, bad_line, cfg_trace,
                    clear_fixtures, copy_end, copy_start, crlf, crlf_lines, dat_report,
                    first_pass_trace, fixture_dir, good_line, hand_figures, htm_lines,
                    json_doc, jtext, pass2_debug, players_found, run_start, t1, t2, t3to6,
                    text_report, unjtext, use_root, write_file, write_fixture)
from model import latin, run, strip_stamp  # noqa: E402

PREFIX = "opt-"
p = hand_figures       # a hand-worked row: p(name, frags, deaths, ...)


# ---------------------------------------------------------------------------
# The JSON report
# ---------------------------------------------------------------------------

def same_json(a, b):
    """Equal as documents, member order and the text of numbers included
    (0.0 == -0.0 and 1 == True in Python, not in the report)."""
    return json.dumps(a) == json.dumps(b)


def json_file(doc):
    """An expected JSON document as the fixture keeps it (any layout will
    do: the checker compares documents, not bytes)."""
    return json.dumps(doc, ensure_ascii=False, indent=2).encode("utf-8") + b"\n"


# ---------------------------------------------------------------------------
# Writing fixtures
# ---------------------------------------------------------------------------

MADE = []


def fixture(name, args, inputs, stdout, jsons=None, **kw):
    """A fixture folder (common.write_fixture), with the expected JSON
    documents in expect/json/<path>."""
    assert name.startswith(PREFIX) and name not in MADE, name
    MADE.append(name)
    write_fixture(name, args, inputs, stdout, **kw)
    for rel, doc in (jsons or {}).items():
        write_file(fixture_dir(name, "expect", "json", rel),
                   json_file(doc))


def first_difference(a, b):
    i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]),
             min(len(a), len(b)))
    return "at byte %d:\n hand  %r\n model %r" % (i, a[max(0, i - 60):i + 60],
                                                  b[max(0, i - 60):i + 60])


def case(name, args, log_lines, players, matrix, timing, order, sub=None,
         cfg=CFG_EMPTY, messages=(), tmp=None, stdout=None, fixes=0,
         changes=0, json_hand=None):
    """One run worked out by hand: every player found with its figures, the
    frag matrix in the order found, whether timing was found, the reported
    players in their order (and the matrix in that order). The model must
    agree with all of it; the expected bytes are then laid out from the hand
    figures."""
    log = crlf(log_lines)
    m = run(log, cfg, args)
    assert m["players"] == players, (name, m["players"])
    assert m["matrix"] == matrix, (name, m["matrix"])
    assert m["timing"] == timing, name
    assert m["shown"] == order, (name, m["shown"])
    assert (m["fixes"], m["changes"]) == (fixes, changes), name
    by = {q.name: i for i, q in enumerate(players)}
    assert len(by) == len(players)
    sel = [players[by[nm]] for nm in order]
    in_order = [[matrix[by[a]][by[b]] for b in order] for a in order]
    if sub is not None:
        assert sub == in_order, name
    input_name = args[0] if args[0] else "qconsole.log"
    base = input_name[:-3] if len(input_name) > 3 else ""
    opts = set(args[1:])
    full = "-full" in opts
    if stdout is None:
        stdout = (run_start(input_name, fixes) + copy_end(changes)
                  + players_found([q.name for q in players]) + crlf(messages)
                  + (TIMING if timing else NO_TIMING)
                  + text_report(sel, in_order, timing, full))
        for word, ext, what in (("-comma", "dat", "Comma-delimited Output File"),
                                ("-html", "htm", "HTML Output File"),
                                ("-json", "json", "JSON Output File")):
            if word in opts:
                stdout += crlf_lines("Writing %s:- %s%s" % (what, base, ext))
    assert stdout == m["stdout"], (name, first_difference(stdout, m["stdout"]))
    files = {"tmp.out": crlf(log_lines if tmp is None else tmp)}
    if "-comma" in opts:
        files[base + "dat"] = dat_report(sel, timing)
    if "-html" in opts:
        files[base + "htm"] = crlf(htm_lines(sel, in_order, timing, full))
    assert files == m["files"], (name, sorted(files), sorted(m["files"]))
    jsons = {}
    if "-json" in opts:
        doc = json_doc(input_name, timing, sel, in_order)
        assert same_json(doc, m["doc"]), name
        if json_hand is not None:
            assert same_json(json_hand, doc), name
        jsons[base + "json"] = doc
    absent = [base + ext for word, ext in (("-comma", "dat"), ("-html", "htm"),
                                           ("-json", "json"), (None, "html"))
              if word not in opts]
    fixture(name, args, {input_name: log, "gibtal.cfg": cfg}, stdout,
            files=files, jsons=jsons, absent=absent, unchanged=[input_name])
    return m


# ---------------------------------------------------------------------------
# -active: only the players who took part
# ---------------------------------------------------------------------------

def active_fixtures():
    log = [
        "Lee: hi all",
        "Joe joined at 10",
        "Ann joined at 20",
        "Bob joined at 25",
        "Bob was nailed by Ann",
        "Kim entered the game",
        "Ann rides Bob's rocket",
        "Max: gg",
        "Bob was ax-murdered by Max:",
        "Joe left at 70",
        "Cy left at soon",
        "Bob left at 325",
        "Ann left at 620",
    ]
    players = [
        p("Lee:", 0, 0, 0, 0, 0),                       # chat only: no part
        p("Joe", 0, 0, 0, 0, 0, gtime=60, gtext="1m 0s"),  # joined and left
        p("Ann", 1, 1, 0, 0, 50, kills="N", dths="R",
          gtime=600, gtext="10m 0s", fpm=" 0.1"),
        p("Bob", 1, 2, 0, -1, 33, kills="R", dths="NA",
          gtime=300, gtext="5m 0s", fpm=" 0.2"),
        p("Kim", 0, 0, 0, 0, 0),                        # no part
        p("Max:", 1, 0, 0, 1, 100, kills="A"),          # a chat word, booked
        p("Cy", 0, 0, 0, 0, 0),                         # a leave line, no number
    ]
    matrix = [[0] * 7 for _ in range(7)]
    matrix[2][3] = matrix[3][2] = matrix[5][3] = 1
    order = ["Joe", "Ann", "Bob", "Max:", "Cy"]
    # opt-active: -active with the text report, .dat, .htm and .json, with
    # timing: the chat word "Lee:" and a player with no event are left out of
    # every report (the "Players found:" list still has all seven); a player
    # who only joined and left, the chat word "Max:" booked as a killer and a
    # player named by a leave line whose reading is no number are kept; the
    # matrix has only their rows and columns
    case("opt-active", ["game.log", "-active", "-comma", "-html", "-json"],
         log, players, matrix, True, order,
         sub=[[0, 0, 0, 0, 0],
              [0, 0, 1, 0, 0],
              [0, 1, 0, 0, 0],
              [0, 0, 1, 0, 0],
              [0, 0, 0, 0, 0]],
         messages=["Error: Getting Timing 2"])

    log = [
        "Dan left at 300",
        "Eve: anyone here?",
        "Jo entered the game",
        "Fred was nailed by Gil",
        "Gil burst into flames",
        "Hal entered the game",
        "Fred chewed on Jo's boomstick",
        "Ivy was telefragged by Zed",
        "Eve: lag",
    ]
    players = [
        p("Dan", 0, 0, 0, 0, 0, gtime=300, gtext="5m 0s"),  # a leave line alone
        p("Eve:", 0, 0, 0, 0, 0),
        p("Jo", 1, 0, 0, 1, 100, kills="S"),
        p("Fred", 0, 2, 0, -2, 0, dths="NS"),
        p("Gil", 0, 0, 1, 0, 0, kills="N"),     # 0 frags, 0 deaths, a suicide
        p("Hal", 0, 0, 0, 0, 0),
        p("Ivy", 0, 1, 0, -1, 0, dths="T"),  # killed by a non-player
    ]
    matrix = [[0] * 7 for _ in range(7)]
    matrix[2][3] = matrix[4][3] = matrix[4][4] = 1
    # opt-active-full: -active with -full and -html, no timing: a leave line
    # alone takes part although the run has no timing; a player whose only
    # figures are a kill and a suicide (0 frags, 0 deaths), one only killed
    # by a name that is no player; the statistics block and the HTML
    # statistic rows have only their columns
    case("opt-active-full", ["game.log", "-active", "-full", "-html"],
         log, players, matrix, False, ["Dan", "Jo", "Fred", "Gil", "Ivy"],
         sub=[[0, 0, 0, 0, 0],
              [0, 0, 1, 0, 0],
              [0, 0, 0, 0, 0],
              [0, 0, 1, 1, 0],
              [0, 0, 0, 0, 0]])

    log = [
        "Lee: hi all",
        "Kim entered the game",
        "Ann joined the game",
        "Server: restarting",
        "Lee: bye",
    ]
    players = [p("Lee:", 0, 0, 0, 0, 0), p("Kim", 0, 0, 0, 0, 0),
               p("Ann", 0, 0, 0, 0, 0), p("Server:", 0, 0, 0, 0, 0)]
    matrix = [[0] * 4 for _ in range(4)]
    # opt-active-none: no player took part: the text report keeps its
    # heading, the empty line and the matrix heading lines (the column line
    # is its twelve blanks alone); the .dat file is announced, created and
    # empty; the .htm tables keep their heading rows; the JSON document has
    # empty "players" and "frag_matrix"
    m = case("opt-active-none", ["game.log", "-active", "-comma", "-html", "-json"],
             log, players, matrix, False, [],
             json_hand={"input": "game.log", "timing": False, "players": [],
                        "frag_matrix": []})
    tail = m["stdout"].split(b"No extended timing info found...\r\n\r\n")[1]
    assert tail == (b"Player               frags  deaths  suicides  rank   eff%\r\n"
                    b"\r\n        Victim\r\nKiller\r\n" + b" " * 12 + b"\r\n"
                    b"Writing Comma-delimited Output File:- game.dat\r\n"
                    b"Writing HTML Output File:- game.htm\r\n"
                    b"Writing JSON Output File:- game.json\r\n")
    assert m["files"]["game.dat"] == b""
    page = m["files"]["game.htm"].split(b"\r\n")
    assert page[7:11] == [b"<TR><TH></TR>", b"</TABLE><BR><BR>", b"", b""]
    assert page[13] == (b"<TR><TH>Player<TH>Frags<TH>Deaths<TH>Suicides"
                        b"<TH>Rank<TH>Efficiency%</TR>")
    assert page[14] == b"</TABLE><BR><BR>"
    # opt-active-none-full: the same with -full and -html: every statistic
    # row of the text report and of the page keeps its label and nothing
    # after it
    m = case("opt-active-none-full", ["game.log", "-active", "-full", "-html"],
             log, players, matrix, False, [])
    tail = m["stdout"].split(b"No extended timing info found...\r\n\r\n")[1]
    assert tail == (b"        Victim\r\nKiller\r\n" + b" " * 12 + b"\r\n\r\n"
                    + crlf(LABELS[:20])
                    + b"\r\nWriting HTML Output File:- game.htm\r\n")
    page = m["files"]["game.htm"].split(b"\r\n")
    assert page[13:34] == [b"<TR><TH>" + as_bytes(l) + b"</TR>" for l in LABELS[:20]] \
        + [b"</TABLE><BR><BR>"]


# ---------------------------------------------------------------------------
# -sorted: players in frags order
# ---------------------------------------------------------------------------

def sorted_fixtures():
    log = [
        "Al was nailed by Bo",
        "Bo was nailed by Di",
        "Cy fell to his death",
        "Di rides Bo's rocket",
        "Ed was ax-murdered by Di",
        "Fa died",
        "Gus was nailed by Al",
        "Cy was nailed by Gus",
        "Ed eats Bo's pineapple",
        "Fa accepts Di's shaft",
    ]
    players = [
        p("Al", 1, 1, 0, 0, 50, kills="N", dths="N"),
        p("Bo", 3, 1, 0, 2, 75, kills="NRR", dths="N"),
        p("Cy", -1, 1, 1, -2, 0, dths="N"),
        p("Di", 3, 1, 0, 2, 75, kills="NAL", dths="R"),
        p("Ed", 0, 2, 0, -2, 0, dths="AR"),
        p("Fa", -1, 1, 1, -2, 0, dths="L"),
        p("Gus", 1, 1, 0, 0, 50, kills="N", dths="N"),
    ]
    matrix = [[0, 0, 0, 0, 0, 0, 1],
              [1, 0, 0, 1, 1, 0, 0],
              [0, 0, 1, 0, 0, 0, 0],
              [0, 1, 0, 0, 1, 1, 0],
              [0, 0, 0, 0, 0, 0, 0],
              [0, 0, 0, 0, 0, 1, 0],
              [0, 0, 1, 0, 0, 0, 0]]
    # by frags, equal frags in the order found: Bo before Di (3), Al before
    # Gus (1), Cy before Fa (-1); by rank Ed (0 frags, rank -2) would come
    # after Cy, here it comes before
    order = ["Bo", "Di", "Al", "Gus", "Ed", "Cy", "Fa"]
    # opt-sorted: -sorted with the text report, .dat, .htm and .json (the
    # option words given in another order: the console still announces
    # .dat, .htm, .json in that order): ties keep the order found, negative
    # frags last, the matrix rows and columns in the same order; "Players
    # found:" keeps the order of discovery
    case("opt-sorted", ["game.log", "-json", "-html", "-sorted", "-comma"],
         log, players, matrix, False, order,
         sub=[[0, 1, 1, 0, 1, 0, 0],
              [1, 0, 0, 0, 1, 0, 1],
              [0, 0, 0, 1, 0, 0, 0],
              [0, 0, 0, 0, 0, 1, 0],
              [0, 0, 0, 0, 0, 0, 0],
              [0, 0, 0, 0, 0, 1, 0],
              [0, 0, 0, 0, 0, 0, 1]])

    log = [
        "Ann joined at 0",
        "Ben joined at 30",
        "Cat joined at 60",
        "Ben was nailed by Cat",
        "Ann was gibbed by Cat's rocket",
        "Cat was nailed by Ben",
        "Ann fell to his death",
        "Ben left at 630",
        "Cat left at 660",
        "Ann left at 300",
    ]
    players = [
        p("Ann", -1, 1, 1, -2, 0, dths="R", gtime=300, gtext="5m 0s",
          fpm="-0.2"),
        p("Ben", 1, 1, 0, 0, 50, kills="N", dths="N", gtime=600,
          gtext="10m 0s", fpm=" 0.1"),
        p("Cat", 2, 1, 0, 1, 67, kills="NR", dths="N", gtime=600,
          gtext="10m 0s", fpm=" 0.2"),
    ]
    matrix = [[1, 0, 0],
              [0, 0, 1],
              [1, 1, 0]]
    # opt-sorted-full: -sorted with -full, -html and -json, with timing: the
    # statistics block (Time and Frags/Min rows included), the HTML
    # statistic rows and the JSON players in frags order, the reverse of the
    # order found
    case("opt-sorted-full", ["game.log", "-sorted", "-full", "-html", "-json"],
         log, players, matrix, True, ["Cat", "Ben", "Ann"],
         sub=[[0, 1, 1],
              [1, 0, 0],
              [0, 0, 1]])


def active_sorted_fixture():
    log = [
        "Lee: hi",
        "Tom died",
        "Una joined at 5",
        "Vic was nailed by Una",
        "Kim entered the game",
        "Wes rides Vic's rocket",
        "Xan: gg",
        "Una left at 185",
    ]
    players = [
        p("Lee:", 0, 0, 0, 0, 0),
        p("Tom", -1, 0, 1, -1, 100),
        p("Una", 1, 0, 0, 1, 100, kills="N", gtime=180, gtext="3m 0s",
          fpm=" 0.3"),
        p("Vic", 1, 1, 0, 0, 50, kills="R", dths="N"),
        p("Kim", 0, 0, 0, 0, 0),
        p("Wes", 0, 1, 0, -1, 0, dths="R"),
        p("Xan:", 0, 0, 0, 0, 0),
    ]
    matrix = [[0] * 7 for _ in range(7)]
    matrix[1][1] = matrix[2][3] = matrix[3][5] = 1
    # opt-active-sorted: -active and -sorted with the text report, .dat,
    # .htm and .json: only the players who took part, sorted by frags
    # (Lee:, Kim and Xan: have 0 frags like Wes but are left out)
    case("opt-active-sorted",
         ["game.log", "-sorted", "-active", "-comma", "-html", "-json"],
         log, players, matrix, True, ["Una", "Vic", "Wes", "Tom"],
         sub=[[0, 1, 0, 0],
              [0, 0, 1, 0],
              [0, 0, 0, 0],
              [0, 0, 0, 1]])

# ---------------------------------------------------------------------------
# -json: a JSON report
# ---------------------------------------------------------------------------

ERR = "Error: Time TOO long?"


def zeros7(**counts):
    return dict({k: 0 for k in WEAPON_KEYS}, **counts)


def json_fixtures():
    # Bob kills Ann with axe 1, nailgun 2, lightning 3, pipe 4 times; Ann
    # kills Bob with shotgun 1, rocket 2, telefrag 3 times: every weapon key
    # holds a count of its own
    log = (["Ann was ax-murdered by Bob",
            "Bob chewed on Ann's boomstick",
            "Ann was nailed by Bob",
            "Ann was punctured by Bob",
            "Bob was gibbed by Ann's rocket",
            "Bob was gibbed by Ann's grenade",
            "Ann accepts Bob's shaft",
            "Ann accepts Bob's discharge",
            "Ann accepts Bob's shaft"]
           + ["Bob was telefragged by Ann"] * 3
           + ["Ann smokes Bob's pipe", "Ann was gibbed by Bob's pipe"] * 2
           + ["Cid sucks it down"])
    players = [
        p("Ann", 6, 10, 0, -4, 38, kills="SRRTTT", dths="ANNLLLPPPP"),  # 37.5
        p("Bob", 10, 6, 0, 4, 63, kills="ANNLLLPPPP", dths="SRRTTT"),  # 62.5
        p("Cid", -1, 0, 1, -1, 100),  # -1 / (-1 + 0)
    ]
    matrix = [[0, 6, 0], [10, 0, 0], [0, 0, 1]]
    hand = {
        "input": "logs/day1.log",
        "timing": False,
        "players": [
            {"name": "Ann", "frags": 6, "deaths": 10, "suicides": 0,
             "rank": -4, "efficiency": 38,
             "kills": zeros7(shotgun=1, rocket=2, telefrag=3),
             "deaths_by": zeros7(axe=1, nailgun=2, lightning=3, pipe=4),
             "game_time": None, "frags_per_minute": None},
            {"name": "Bob", "frags": 10, "deaths": 6, "suicides": 0,
             "rank": 4, "efficiency": 63,
             "kills": zeros7(axe=1, nailgun=2, lightning=3, pipe=4),
             "deaths_by": zeros7(shotgun=1, rocket=2, telefrag=3),
             "game_time": None, "frags_per_minute": None},
            {"name": "Cid", "frags": -1, "deaths": 0, "suicides": 1,
             "rank": -1, "efficiency": 100,
             "kills": zeros7(), "deaths_by": zeros7(),
             "game_time": None, "frags_per_minute": None},
        ],
        "frag_matrix": [[0, 6, 0], [10, 0, 0], [0, 0, 1]],
    }
    assert list(hand["players"][0]) == [
        "name", "frags", "deaths", "suicides", "rank", "efficiency", "kills",
        "deaths_by", "game_time", "frags_per_minute"]
    # opt-json-no-timing: every member of the document without timing
    # ("game_time" and "frags_per_minute" null), each weapon key with its
    # own count, an input log in a sub-folder: the JSON report goes next to
    # it (logs/day1.json) and "input" is the name as given, path included
    case("opt-json-no-timing", ["logs/day1.log", "-json"], log, players,
         matrix, False, ["Ann", "Bob", "Cid"], json_hand=hand)

    log = [
        "Hal joined at 20",
        "Ivy joined at 20",
        "Jo joined at 100",
        "Kim was nailed by Hal",
        "Lou joined at 250",
        "Mo joined at 0",
        "Nan joined at 50",
        "Ivy was nailed by Jo",
        "Jo was ax-murdered by Mo",
        "Jo left at 106",
        "Ivy was nailed by Hal",
        "Ivy tried to leave",
        "Lou was nailed by Kim",
        "Mo was nailed by Lou",
        "Hal was nailed by Mo",
        "Ivy was nailed by Hal",
        "Hal left at 420",
        "Ivy left at 1520",
        "Mo left at 10000",
    ]
    players = [
        # 3 frags in 400 s: the double is 0.44999999999999996 -> 0.4
        p("Hal", 3, 1, 0, 2, 75, kills="NNN", dths="N", gtime=400,
          gtext="6m 40s", fpm=" 0.4"),
        # -1 frag in 1500 s: -0.04 -> -0.0
        p("Ivy", -1, 3, 1, -4, -50, dths="NNN", gtime=1500, gtext="25m 0s",
          fpm="-0.0"),
        # 1 frag in 6 s: 10.0
        p("Jo", 1, 1, 0, 0, 50, kills="N", dths="A", gtime=6, gtext="6s",
          fpm="10.0"),
        # neither a join nor a leave line: 0 s and 0.0
        p("Kim", 1, 1, 0, 0, 50, kills="N", dths="N"),
        # joined at 250 and never left: -250 s, 1 / -250 * 60 = -0.24
        p("Lou", 1, 1, 0, 0, 50, kills="N", dths="N", gtime=-250, gtext=ERR,
          fpm="-0.2"),
        # 10000 s is too long for the text, not for "game_time"
        p("Mo", 2, 1, 0, 1, 67, kills="AN", dths="N", gtime=10000, gtext=ERR,
          fpm=" 0.0"),
        # 0 frags over -50 s: a zero of negative sign, written 0.0
        p("Nan", 0, 0, 0, 0, 0, gtime=-50, gtext=ERR, fpm=" 0.0"),
    ]
    matrix = [[0, 2, 0, 1, 0, 0, 0],
              [0, 1, 0, 0, 0, 0, 0],
              [0, 1, 0, 0, 0, 0, 0],
              [0, 0, 0, 0, 1, 0, 0],
              [0, 0, 0, 0, 0, 1, 0],
              [1, 0, 1, 0, 0, 0, 0],
              [0, 0, 0, 0, 0, 0, 0]]
    m = case("opt-json-timing", ["", "-json"], log, players, matrix, True,
             [q.name for q in players])
    # opt-json-timing: an empty first argument reads qconsole.log and writes
    # qconsole.json; with timing "game_time" is the whole number of seconds
    # (also -250 and 10000, where the text says "Error: Time TOO long?") and
    # "frags_per_minute" the report's one-decimal figure as a number: 0.4,
    # -0.0, 10.0, 0.0 (a zero game time, and 0 frags over a negative one),
    # -0.2
    doc = m["doc"]
    assert doc["input"] == "qconsole.log" and doc["timing"] is True
    got = [(q["name"], q["game_time"], json.dumps(q["frags_per_minute"]))
           for q in doc["players"]]
    assert got == [("Hal", 400, "0.4"), ("Ivy", 1500, "-0.0"),
                   ("Jo", 6, "10.0"), ("Kim", 0, "0.0"), ("Lou", -250, "-0.2"),
                   ("Mo", 10000, "0.0"), ("Nan", -50, "0.0")], got
    assert same_json(doc["players"][5], {
        "name": "Mo", "frags": 2, "deaths": 1, "suicides": 0, "rank": 1,
        "efficiency": 67, "kills": zeros7(axe=1, nailgun=1),
        "deaths_by": zeros7(nailgun=1), "game_time": 10000,
        "frags_per_minute": 0.0})
    assert b"             Mo       2       1       0       1      67" \
        b"Error: Time TOO long?   0.0\r\n" in m["stdout"]

    # Names that need JSON escapes or are not ASCII: < > & " \ a tab / and
    # byte 127; bytes 128 to 255 (the code page 437 characters, byte 255 is
    # U+00A0); control bytes, the NUL byte included
    n1 = 'Q<>&"\\\t/\x7f'
    n2 = "H" + "".join(chr(c) for c in range(128, 192))
    n3 = "I" + "".join(chr(c) for c in range(192, 256))
    n4 = "C\x00\x01\x08\x0b\x0c\x1b\x1f"
    assert len(n1) == 9 and len(n4) == 8
    names = [n1, n2, n3, n4]
    assert jtext(n1) == n1 and jtext(n4) == n4
    assert jtext("\x80\x82\xac\xc9\xcd\xe1\xff") == \
        "\u00c7\u00e9\u00bc\u2554\u2550\u00df\u00a0"
    assert len(set(jtext(n2[1:] + n3[1:]))) == 128
    for nm in names:
        # parsed back and mapped back, every byte of the name returns
        assert unjtext(json.loads(json.dumps(jtext(nm)))) == nm
        assert unjtext(json.loads(json.dumps(jtext(nm), ensure_ascii=False))) == nm
    log = [n1 + " was nailed by " + n2,
           n2 + " was nailed by " + n3,
           n3 + " was nailed by " + n4,
           n4 + " was nailed by " + n1,
           n1 + " died"]
    assert all(len(l) <= 255 for l in log)
    players = [p(n1, 0, 1, 1, -1, 0, kills="N", dths="N")] + \
        [p(nm, 1, 1, 0, 0, 50, kills="N", dths="N") for nm in names[1:]]
    matrix = [[1, 0, 0, 1], [1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0]]
    # opt-json-names: names with < > & " \ a tab, /, byte 127, control bytes
    # and every byte from 128 to 255 come out of the JSON document as the
    # characters that give every byte back (the text report keeps the raw
    # bytes)
    m = case("opt-json-names", ["names.log", "-json"], log, players, matrix,
             False, names)
    assert [unjtext(q["name"]) for q in m["doc"]["players"]] == names

    log = ["Al was nailed by Bo", "Bo died"]
    m = run(crlf(log), CFG_EMPTY, ["game.log", "-comma", "-html", "-json"])
    stdout = m["stdout"] + b"Error: cannot create game.json: Is a directory\r\n"
    assert stdout.endswith(b"Writing Comma-delimited Output File:- game.dat\r\n"
                           b"Writing HTML Output File:- game.htm\r\n"
                           b"Writing JSON Output File:- game.json\r\n"
                           b"Error: cannot create game.json: Is a directory\r\n")
    assert m["files"]["game.dat"] == (
        b"Al,0,1,-1,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0\r\n"
        b"Bo,0,0,0,0,1,0,0,1,0,0,0,0,0,0,0,0,0,0,0\r\n")
    # opt-json-create-fails: a folder named game.json: the JSON line is
    # printed after the .dat and .htm lines and before the file is created;
    # creating it fails: status 2, the reports written before it stay
    fixture("opt-json-create-fails", ["game.log", "-comma", "-html", "-json"],
            {"game.log": crlf(log), "gibtal.cfg": CFG_EMPTY}, stdout,
            status=2, files=m["files"], run=["mkdir=game.json"],
            unchanged=["game.log"])


def clash_fixtures():
    log = crlf(["Al was nailed by Bo"])
    inputs = {"game.log": log, "gibtal.cfg": CFG_EMPTY}

    def stop(report):
        return run_start("game.log") + crlf_lines(
            "Report file <%s> would overwrite the input file, execution "
            "aborted" % report)

    # opt-json-clash: game.json is a link to the input log: with -json the
    # run stops right after "Writing Temp File:- tmp.out" (status 1) and
    # creates nothing, not even tmp.out
    fixture("opt-json-clash", ["game.log", "-comma", "-html", "-json"], inputs,
            stop("game.json"), status=1, run=["symlink=game.json:game.log"],
            absent=["tmp.out", "game.dat", "game.htm"], unchanged=["game.log"])
    # opt-json-clash-after-htm: game.htm and game.json both link to the
    # input log: the .htm report is checked first, so its name is the one
    # printed
    fixture("opt-json-clash-after-htm", ["game.log", "-json", "-html"], inputs,
            stop("game.htm"), status=1,
            run=["symlink=game.htm:game.log", "symlink=game.json:game.log"],
            absent=["tmp.out"], unchanged=["game.log"])


# ---------------------------------------------------------------------------
# -stamps: lines that begin with a time stamp
# ---------------------------------------------------------------------------

def stamp_fixtures():
    long_in = "[21:15:00] Bob says " + "x" * 280
    long_out = "Bob says " + "x" * 235
    assert len(long_in) == 300 and len(long_out) == 255 - 11
    log = [
        "2024-11-05 21:13:06 Ann joined at 10",
        "[2024-11-05 21:13:07] Bob joined at 12",
        "[21:13:08] Bob was nailed by Ann",
        "[21:13] Ann rides Bob's rocket",
        "[21:14] ",
        long_in,
        "Bob fell to his death",
        "[21:20:00] Ann left at 610",
        "[2024-11-05 21:20:01] Bob left at 312",
    ]
    tmp = ["Ann joined at 10", "Bob joined at 12", "Bob was nailed by Ann",
           "Ann rides Bob's rocket", long_out, "Bob fell to his death",
           "Ann left at 610", "Bob left at 312"]
    players = [
        p("Ann", 1, 1, 0, 0, 50, kills="N", dths="R", gtime=600,
          gtext="10m 0s", fpm=" 0.1"),
        p("Bob", 0, 1, 1, -1, 0, kills="R", dths="N", gtime=300,
          gtext="5m 0s", fpm=" 0.0"),
    ]
    # opt-stamps-forms: each of the four stamp forms removed with its blank
    # (join and leave lines too, so the run has timing); a stamp with its
    # blank and nothing after it leaves an empty line, which is dropped; a
    # 300-byte line is cut to 255 bytes before its 11-byte stamp goes, so
    # tmp.out holds 244 bytes of it; a line without a stamp stays as it is
    case("opt-stamps-forms", ["game.log", "-stamps"], log, players,
         [[0, 1], [1, 1]], True, ["Ann", "Bob"], tmp=tmp)

    lines = [
        ("[21:13:06] Ann died", "Ann died", True),
        ("[21:13]Ann died", None, False),             # no blank after it
        ("[2l:13] Ann died", None, False),            # a letter for a digit
        ("[21:13]  Ann died", None, False),           # two blanks
        ("[21:13]\tAnn died", None, False),           # a tab
        ("[21:13] ", "", False),                      # the stamp alone
        ("[21:13] [21:14] Ann died", "[21:14] Ann died", False),  # one only
        ("2024-11-05 21:13:06 You got the Nailgun", "You got the Nailgun",
         False),                                      # noise after the stamp
        ("2024-11-05 21:13:0\xfd Ann died", None, False),  # not an ASCII digit
        ("[2024-11-05 21:13:06] Bob was nailed by Ann", "Bob was nailed by Ann",
         True),
        ("2024-11-05 21:13:06 Ann fell to his death", "Ann fell to his death",
         True),
        ("[21:14] Bob blew up", "Bob blew up", True),
    ]
    for raw, after, _ in lines:
        assert strip_stamp(raw) == (raw if after is None else after), raw
    trace = b"".join(good_line(after) if keep else
                     bad_line(raw if after is None else after,
                               raw if after is None else after)
                     for raw, after, keep in lines)
    assert b"Bad line =====>[21:13]  Ann died<====>[21:13] \r\n" in trace
    assert b"Bad line =====>[21:14] Ann died<====>[21:14] \r\n" in trace
    assert b"Bad line =====>You got the Nailgun<====>You got \r\n" in trace
    assert b"Bad line =====><====>\r\n" in trace
    kept = [after for _, after, keep in lines if keep]
    players = [p("Ann", -1, 0, 2, -1, 100, kills="N"),
               p("Bob", -1, 1, 1, -2, 0, dths="N")]
    matrix = [[2, 1], [0, 1]]
    stdout = (run_start("game.log") + trace + copy_end(0)
              + first_pass_trace(["Ann", "Bob", "Ann", "Bob"])
              + players_found(["Ann", "Bob"])
              + pass2_debug(["died", "was nailed by ", "fell to his "])
              + crlf_lines("7: Suicide: Ann ->fell to his death<-")
              + pass2_debug(["blew up"]) + NO_TIMING
              + text_report(players, matrix, False, False))
    # opt-stamps-debug: -stamps with -debug: the "Good line" and "Bad line"
    # traces show each line without its stamp, and the first 8 bytes of the
    # "Bad line" trace are taken after it; near misses keep their line as it
    # is (no blank after the stamp, a letter for a digit, two blanks, a tab,
    # a byte above 127 for a digit) and only one stamp is removed
    case("opt-stamps-debug", ["game.log", "-stamps", "-debug"],
         [raw for raw, _, _ in lines], players, matrix, False,
         ["Ann", "Bob"], tmp=kept, stdout=stdout)

    cfg = ["GIBTAL_CONFIG_FILE", "[21:13] Bobb\xacBob", "Al\xacAlan"]
    log = ["[21:13] Bobb was nailed by Al",
           "[21:13] [21:13] Bobb died",
           "[21:14] Al fell to his death"]
    l1, l2, l3 = "Bobb was nailed by Al", "[21:13] Bobb died", "Al fell to his death"
    assert [strip_stamp(l) for l in log] == [l1, l2, l3]
    assert (at(l1, "Al"), at(l2, "[21:13] Bobb"), at(l3, "Al")) \
        == (20, 1, 1)
    trace = (t1(1, "Al", l1) + t2([(20, 2)])
             + t3to6(1, l1, 2, "Al", "Alan", 20, "Bobb was nailed by ",
                           "Bobb was nailed by Alan")
             + good_line("Bobb was nailed by Alan")
             + t1(2, "[21:13] Bobb", l2) + t2([(1, 1)])
             + t3to6(1, l2, 1, "[21:13] Bobb", "Bob", 1, " died", "Bob died")
             + bad_line("Bob died", l2)
             + t1(3, "Al", l3) + t2([(1, 2)])
             + t3to6(1, l3, 2, "Al", "Alan", 1, " fell to his death",
                           "Alan fell to his death")
             + good_line("Alan fell to his death"))
    assert b"Bad line =====>Bob died<====>[21:13] \r\n" in trace
    players = [p("Bobb", 0, 1, 0, -1, 0, dths="N"),
               p("Alan", 0, 0, 1, 0, 0, kills="N")]
    matrix = [[0, 0], [1, 1]]
    stdout = (crlf(BANNER)
              + cfg_trace(2, "[21:13] Bobb\xacBob", "[21:13] Bobb", "Bob")
              + cfg_trace(3, "Al\xacAlan", "Al", "Alan")
              + copy_start("game.log", 2) + trace + copy_end(3)
              + first_pass_trace(["Bobb", "Alan"])
              + players_found(["Bobb", "Alan"])
              + pass2_debug(["was nailed by ", "fell to his "])
              + crlf_lines("4: Suicide: Alan ->fell to his death<-")
              + NO_TIMING
              + text_report(players, matrix, False, False))
    assert stdout.startswith(crlf(BANNER) + b"2 : 16 13 [21:13] Bobb\xacBob ->")
    # opt-stamps-repair-debug: -stamps with name repair and -debug:
    # gibtal.cfg keeps its "[21:13] " (stamps are taken only from the log);
    # the repair sees the line without its stamp (Al found at 20, not 28);
    # after one stamp is gone a name that begins with "[21:13] " is
    # repaired, and the line is still dropped, its first 8 bytes taken
    # before the repair
    case("opt-stamps-repair-debug", ["game.log", "-stamps", "-debug"], log,
         players, matrix, False, ["Bobb", "Alan"],
         cfg=crlf(cfg), tmp=["Bobb was nailed by Alan",
                                 "Alan fell to his death"],
         stdout=stdout, fixes=2, changes=3)


# ---------------------------------------------------------------------------
# The help screen
# ---------------------------------------------------------------------------

def help_fixture():
    # the lines of the new option words: an empty line, the heading, one
    # line a word, 9 blanks before each word, the colons in one column
    more = [latin(l) for l in MORE_OPTIONS]
    assert more[:2] == ["", "More options:"] and len(more) == 13
    assert [l.split()[0] for l in more[2:]] == ["-json", "-page", "-active", "-sorted", "-stamps",
                                                "-tags", "-obits", "-clock", "-maps", "-names",
                                                "-today"]
    assert [len(l) - len(l.lstrip(" ")) for l in more[2:]] == [9] * 11
    assert len({l.index(":") for l in more[2:]}) == 1
    # opt-help-with-option-word: "--help -json" shows the usage screen and
    # the lines of the new option words, and nothing else; no file is made
    fixture("opt-help-with-option-word", ["--help", "-json"],
            {"gibtal.cfg": CFG_EMPTY}, crlf(BANNER + USAGE + MORE_OPTIONS),
            absent=["tmp.out"])


def main():
    use_root(sys.argv)
    clear_fixtures(PREFIX)
    active_fixtures()
    sorted_fixtures()
    active_sorted_fixture()
    json_fixtures()
    clash_fixtures()
    stamp_fixtures()
    help_fixture()
    print("%d fixtures written:" % len(MADE))
    for name in MADE:
        print("  " + name)


if __name__ == "__main__":
    main()
