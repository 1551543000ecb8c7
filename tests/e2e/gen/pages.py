#!/usr/bin/env python3
"""Builds the end-to-end fixtures of -page (prefix page-): the complete page
that a browser opens, with -active, -sorted, -full, timing, odd names, one
player, sixteen and forty players, an empty list, and -page beside -html.

Run it from anywhere: python3 tests/e2e/gen/pages.py [root]   (root: the
folder the fixture folders go to, by default tests/e2e/fixtures)

Each fixture holds the console output byte for byte (expect/stdout), the
.htm and .dat files byte for byte where they are asked for (expect/files/),
and for the page itself a JSON file of the figures it must show
(expect/page/<path of the page>, read by tests/e2e/page_check.py; its format
is described there). The console, the files and the page's figures come from
the shared model of a run (model.py), which follows the documented rules of
gibtal; the program itself is never run.
A few figures of each case are also written down here by hand, as a check
of the model.

Text is handled as in model.py: a str with one character per byte
(latin-1).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import (CFG_EMPTY, CFG_HEADER, as_bytes, clear_fixtures, crlf,  # noqa: E402
                    fixture_dir, page_text, use_root, write_file, write_fixture)
from model import run  # noqa: E402

PREFIX = "page-"


def check_page_text():
    assert page_text("\t") == "\u25cb"
    assert page_text("\x01\x02\x7f\x00") == "\u263a\u263b\u2302\u2400"
    assert page_text("\x81\xe1\xff") == "\u00fc\u00df\u00a0"
    assert page_text('<&>"') == '<&>"'


# ---------------------------------------------------------------------------
# Expected console, files and page figures
# ---------------------------------------------------------------------------

def expectations(input_name, args, m):
    """The console and the .dat and .htm files of the model's run m, and the
    figures of its page."""
    base = input_name[:-3] if len(input_name) > 3 else ""
    assert "-page" in set(args[1:])
    assert m["stdout"].endswith(b"Writing HTML Page:- " + as_bytes(base) + b"html\r\n")
    files = {rel: data for rel, data in m["files"].items() if rel != "tmp.out"}
    return m["stdout"], files, {base + "html": m["page"]}, m["sel"], m["sub"]


def case(name, args, log_lines, cfg=CFG_EMPTY, check=None):
    """Writes fixture page-NAME for a run with args on the log; check gets
    the reported players and matrix for the hand-worked figures."""
    assert name.startswith(PREFIX)
    input_name = args[0]
    log = crlf(log_lines)
    m = run(log, cfg, args)
    stdout, files, pages, players, matrix = expectations(input_name, args, m)
    if check:
        check(m, players, matrix, pages)
    write_fixture(name, args, {input_name: log, "gibtal.cfg": cfg}, stdout,
                  files, unchanged=[input_name])
    for rel, page in pages.items():
        write_file(fixture_dir(name, "expect", "page", rel),
                   page_json(page))


def page_json(page):
    """The expected figures as JSON text (ASCII), one table row a line."""
    parts = []
    for key, value in page.items():
        if isinstance(value, list) and value and isinstance(value[0], list):
            rows = ",\n".join("  " + json.dumps(r) for r in value)
            parts.append(' "%s": [\n%s\n ]' % (key, rows))
        else:
            parts.append(' "%s": %s' % (key, json.dumps(value)))
    text = "{\n" + ",\n".join(parts) + "\n}\n"
    assert json.loads(text) == page
    return text


def figures(players):
    """(name, frags, deaths, suicides, rank, eff) of each player."""
    return [(q.name, q.frags, q.deaths, q.suic, q.rank, q.eff) for q in players]


# ---------------------------------------------------------------------------
# The fixtures
# ---------------------------------------------------------------------------

def timing_case():
    log = [
        "Al joined at 30",
        "Bo joined at 20",
        "Cy joined at 100",
        "Di joined at 250",
        "Ed joined at 0",
        "Bo was nailed by Alx",
        "Cy was gibbed by Al's rocket",
        "Bo fell to his death",
        "Al chewed on Cy's boomstick",
        "Cy left at 106",
        "Al rides Di's rocket",
        "Di was nailed by Ed",
        "Bo left at 1520",
        "Al left at 630",
        "Ed left at 3725",
    ]
    cfg = CFG_HEADER + b"\r\n; a misspelt name\r\nAlx\xacAl\r\n"

    def check(m, players, matrix, pages):
        assert m["timing"] and m["changes"] == 1
        assert figures(players) == [("Al", 2, 2, 0, 0, 50), ("Bo", -1, 1, 1, -2, 0),
                                    ("Cy", 1, 1, 0, 0, 50), ("Di", 1, 1, 0, 0, 50),
                                    ("Ed", 1, 0, 0, 1, 100)]
        rows = pages["match.html"]["players"]
        assert [r[6:] for r in rows] == [
            ["10m 0s", "0.2"], ["25m 0s", "-0.0"], ["6s", "10.0"],
            ["Error: Time TOO long?", "-0.2"], ["1h 2m 5s", "0.0"]]
        assert matrix[0] == [0, 1, 1, 0, 0] and matrix[1][1] == 1
    # page-timing: join and leave lines: eight columns, game time texts
    # (m s, s, h m s, the error text) and frags per minute unpadded (0.2,
    # -0.0, 10.0, -0.2, 0.0); a name repaired by the name-fix file
    case("page-timing", ["match.log", "-page"], log, cfg, check)


BASIC_LOG = [
    "Bob was nailed by Al",
    "You got the Super Nailgun",
    "Al chewed on Bob's boomstick",
    "Carl rides Al's rocket",
    "Bob accepts Carl's shaft",
    "Carl fell to his death",
    "Bob was ax-murdered by Al",
]


def plain_case():
    def check(m, players, matrix, pages):
        assert not m["timing"]
        assert figures(players) == [("Bob", 1, 3, 0, -2, 25), ("Al", 3, 1, 0, 2, 75),
                                    ("Carl", 0, 1, 1, -1, 0)]
        assert matrix == [[0, 1, 0], [2, 0, 1], [1, 0, 1]]
        assert pages["game.html"]["players"][2] == ["Carl", "0", "1", "1", "-1", "0"]
    # page-no-timing: no join line: six columns, "No extended timing info
    # found"; a 0-frag bar of height 0; shades 0.50 and 1.00
    case("page-no-timing", ["game.log", "-page"], BASIC_LOG, check=check)


FULL_LOG = [
    "Al joined at 30",
    "Bob joined at 45",
    "Carl joined at 100",
    "Bob was punctured by Al",
    "Carl was gibbed by Al's grenade",
    "Al ate 2 loads of Bob's buckshot",
    "Bob was telefragged by Carl",
    "Carl smokes Bob's pipe",
    "Al accepts Carl's shaft",
    "Carl was ax-murdered by Bob",
    "Carl left at 145",
    "Bob died",
    "Bob left at 285",
    "Al left at 630",
]


def full_case():
    def check(m, players, matrix, pages):
        assert figures(players) == [("Al", 2, 2, 0, 0, 50), ("Bob", 2, 2, 1, 0, 50),
                                    ("Carl", 2, 3, 0, -1, 40)]
        page = pages["match.html"]
        assert len(page["players_head"]) == 22
        # Bob killed with the shotgun, the pipe and the axe, died by nailgun
        # and telefrag
        assert page["players"][1] == ["Bob", "2", "2", "1", "0", "50", "4m 0s",
                                      "0.5", "1", "1", "0", "0", "0", "0", "1",
                                      "0", "0", "1", "0", "0", "1", "0"]
    # page-full: -full with timing: 22 columns, the seven kill and the seven
    # death counters after the game time and frags per minute
    case("page-full", ["match.log", "-page", "-full"], FULL_LOG, check=check)


def active_chat_case():
    log = [
        "Lee was nailed by Max",
        "Lee: hi",
        "Max: gg",
        "Max rides Lee's rocket",
        "Ned left at 300",
        "Ozz entered the game",
        "Lee: rematch?",
        "Max was nailed by Lee",
    ]

    def check(m, players, matrix, pages):
        assert [q.name for q in m["players"]] == ["Lee", "Lee:", "Max:", "Max",
                                                  "Ned", "Ozz"]
        assert not m["timing"]
        assert figures(players) == [("Lee", 2, 1, 0, 1, 67), ("Max", 1, 2, 0, -1, 33),
                                    ("Ned", 0, 0, 0, 0, 0)]
        assert matrix == [[0, 2, 0], [1, 0, 0], [0, 0, 0]]
    # page-active-chat: -active: the chat speakers "Lee:" and "Max:" and the
    # idle Ozz are left out of the page (and of the text report), Ned, named
    # only by a leave line in a run without timing, stays; "Players found:"
    # still lists all six
    case("page-active-chat", ["chat.log", "-page", "-active"], log, check=check)


def sorted_case():
    log = [
        "Ann was nailed by Ben",
        "Ben was nailed by Ann",
        "Cat was nailed by Ben",
        "Dan was nailed by Cat",
        "Eve died",
        "Fox was nailed by Dan",
        "Ann was nailed by Dan",
        "Cat was nailed by Ann",
        "Eve was nailed by Ben",
        "Fox was nailed by Cat",
        "Ben was nailed by Dan",
    ]

    def check(m, players, matrix, pages):
        assert [q.name for q in m["players"]] == ["Ann", "Ben", "Cat", "Dan",
                                                  "Eve", "Fox"]
        assert [(q.name, q.frags) for q in players] == [
            ("Ben", 3), ("Dan", 3), ("Ann", 2), ("Cat", 2), ("Fox", 0), ("Eve", -1)]
        # rows and columns in the sorted order: Ben killed Ann, Cat and Eve
        assert matrix[0] == [0, 0, 1, 1, 0, 1]
        assert matrix[5] == [0, 0, 0, 0, 0, 1]
    # page-sorted-ties: -sorted: players by frags, ties (3, 3 and 2, 2) in
    # the order found; the chart and the matrix (rows and columns) follow
    case("page-sorted-ties", ["ties.log", "-page", "-sorted"], log, check=check)


def negative_case():
    log = [
        "Hal fell to his death",
        "Hal died",
        "Hal blew up",
        "Ivy was nailed by Gus",
        "Jay was nailed by Gus",
        "Hal was nailed by Gus",
        "Jay was ax-murdered by Ivy",
        "Ivy sucks it down",
        "Jay tried to leave",
        "Ivy was nailed by Gus",
        "Gus entered the game",
    ]

    def check(m, players, matrix, pages):
        assert figures(players) == [("Hal", -3, 1, 3, -4, 150), ("Ivy", 0, 2, 1, -2, 0),
                                    ("Jay", -1, 2, 1, -3, -100), ("Gus", 4, 0, 0, 4, 100)]
        assert pages["neg.html"]["bars"] == [["Hal", -3], ["Ivy", 0], ["Jay", -1],
                                             ["Gus", 4]]
        assert max(map(max, matrix)) == 3 and matrix[0][0] == 3
    # page-negative: negative frags drawn below the axis (-3, -1), a bar of
    # 0, one of 4 above; three suicides on the diagonal are the largest cell
    # (shades 0.33, 0.67, 1.00)
    case("page-negative", ["neg.log", "-page"], log, check=check)


def names_case():
    mu = "M\x81ller\t\xe1\x7f"
    log = [
        'Lord<X> was nailed by R&D"Q"',
        'R&D"Q" accepts ' + mu + "'s discharge",
        mu + " was gibbed by Lord<X>'s rocket",
        "Zo\xffe was nailed by Lord<X>",
        "Zo\xffe was nailed by Lord<X>",
    ]

    def check(m, players, matrix, pages):
        assert [q.name for q in players] == ["Lord<X>", 'R&D"Q"', mu, "Zo\xffe"]
        page = pages["logs/R&D.html"]
        assert page["input"] == "logs/R&D.log"
        assert page["matrix_names"] == ["Lord<X>", 'R&D"Q"',
                                        "M\u00fcller\u25cb\u00df\u2302",
                                        "Zo\u00a0e"]
        assert matrix[0] == [0, 0, 1, 2]
    # page-names: names with < > & " (escaped, read back as the characters),
    # bytes above 127 as their code page 437 characters (0xFF a no-break
    # space), a tab and byte 127 as their pictures; the input name with a
    # folder and an ampersand; the page goes next to the input log
    case("page-names", ["logs/R&D.log", "-page"], log, check=check)


def one_player_case():
    log = ["Uno joined at 10", "Uno died", "Uno left at 70"]

    def check(m, players, matrix, pages):
        assert figures(players) == [("Uno", -1, 0, 1, -1, 100)]
        assert matrix == [[1]]
        assert pages["solo.html"]["players"] == [
            ["Uno", "-1", "0", "1", "-1", "100", "1m 0s", "-1.0"]]
    # page-one-player: a single player whose only event is a suicide: one
    # row, one negative bar, a one-cell matrix on the diagonal at 1.00
    case("page-one-player", ["solo.log", "-page"], log, check=check)


SIXTEEN = ["Ranger", "Gibber", "Vortex", "Sledge", "Morgoth", "Shambler",
           "Vore", "Fiend", "Zombie_King", "Ogre", "Enforcer", "Scrag",
           "Chthon", "Shub", "Knight", "Death_Knight"]


def sixteen_case():
    log = []
    for i, victim in enumerate(SIXTEEN):
        killer = SIXTEEN[(i + 1) % 16]
        log += ["%s was nailed by %s" % (victim, killer)] * (1 + i % 3)
        log.append("%s rides %s's rocket" % (killer, SIXTEEN[(i + 5) % 16]))
    for i in range(0, 16, 4):
        log.append("%s fell to his death" % SIXTEEN[i])

    def check(m, players, matrix, pages):
        assert [q.name for q in players] == SIXTEEN
        assert len(matrix) == 16 and max(map(max, matrix)) == 3
        # Ranger was nailed once by Gibber; Gibber twice by Vortex
        assert matrix[1][0] == 1 and matrix[2][1] == 2 and matrix[3][2] == 3
        assert matrix[0][0] == 1
    # page-16-players: sixteen players: sixteen rows, bars and matrix rows
    # and columns, shades 0.33, 0.67 and 1.00
    case("page-16-players", ["big.log", "-page"], log, check=check)


# Forty players, some of them with long names: the longest is cut short in
# its chart label on the page, which the table and the matrix show whole.
FORTY = SIXTEEN + [
    "Xx_The_Unbelievably_Long_Named_Gibmaster_xX", "Spawn", "Rotfish",
    "Tarbaby", "Lavaman", "Quadzilla", "Rocket_Rider_From_The_Deep_Pits",
    "Axe", "Nailer", "Pentagram_Holder", "Bob", "Wizard_Of_The_Slipgate",
    "Tele", "Gib", "Frag_Machine_9000", "Lurker", "Zerk", "Camper_On_The_RL",
    "Dm3", "Ringo", "Moxie", "Hex_Of_The_Eighth_Circle", "Wolf", "Yo"]
assert len(FORTY) == 40 and len(set(FORTY)) == 40


def forty_case():
    n = len(FORTY)
    log = []
    for i, victim in enumerate(FORTY):
        killer = FORTY[(i + 1) % n]
        log += ["%s was nailed by %s" % (victim, killer)] * (1 + i % 4)
        log.append("%s rides %s's rocket" % (killer, FORTY[(i + 7) % n]))
    for i in range(0, n, 5):
        log += ["%s fell to his death" % FORTY[i]] * 6

    def check(m, players, matrix, pages):
        assert [q.name for q in players] == FORTY
        assert len(matrix) == 40 and max(map(max, matrix)) == 6
        # Xx_... (16) was nailed once by Spawn (17) and fell six times
        assert matrix[17][16] == 1 and matrix[16][16] == 0
        assert matrix[0][0] == 6 and matrix[1][0] == 1 and matrix[4][3] == 4
        # Ranger: nailed Yo four times, Camper_On_The_RL rode his rocket;
        # nailed by Gibber, rode Vore's rocket; fell six times
        ranger = players[0]
        assert (ranger.frags, ranger.deaths, ranger.suic) == (4 + 1 - 6, 2, 6)
        assert pages["forty.html"]["bars"][16] == [FORTY[16], players[16].frags]
    # page-40-players: forty players, long names among them: forty rows,
    # bars and matrix rows and columns; six suicides are the largest cell
    case("page-40-players", ["forty.log", "-page"], log, check=check)


def active_empty_case():
    log = ["Lee: hi", "Max: anyone?", "Ozz entered the game", "Lee: bye"]

    def check(m, players, matrix, pages):
        assert [q.name for q in m["players"]] == ["Lee:", "Max:", "Ozz"]
        assert players == [] and matrix == []
        page = pages["idle.html"]
        assert page["players"] == [] and page["bars"] == [] and page["matrix"] == []
    # page-active-empty: -active when nobody took part: the text report and
    # the page keep their headings, with no player rows, no bar and an empty
    # matrix
    case("page-active-empty", ["idle.log", "-page", "-active"], log, check=check)


def with_html_case():
    def check(m, players, matrix, pages):
        assert m["timing"] and len(players) == 3
    # page-with-html: -page beside -html and -comma: the .dat, the .htm
    # (byte for byte as without -page) and the page, announced in that order
    case("page-with-html", ["cup.log", "-page", "-html", "-comma"], FULL_LOG,
         check=check)


def main():
    use_root(sys.argv)
    check_page_text()
    clear_fixtures(PREFIX)
    timing_case()
    plain_case()
    full_case()
    active_chat_case()
    sorted_case()
    negative_case()
    names_case()
    one_player_case()
    sixteen_case()
    forty_case()
    active_empty_case()
    with_html_case()


if __name__ == "__main__":
    main()
