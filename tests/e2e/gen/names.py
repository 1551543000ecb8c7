#!/usr/bin/env python3
"""Builds the end-to-end fixtures of -names and of what comes with it
(folders names-*), written from the documents before the program follows
names.

Run it from anywhere: python3 tests/e2e/gen/names.py [root]   (root: the
folder the fixture folders go to, by default tests/e2e/fixtures)

The run is the shared model of a run (model.py), whose Follow is what
-names does to a kept line (long names joined with byte 160, renames, the
bounds, the longest-first rule, the limits), with the rules that come with
-names (the game's own count of frags, game time in each map, the 12
columns of game time with -clock, two frags for "suicides", the gold
brackets and digits that may begin a line with -tags). Each case states its
key figures by hand and the script stops unless the model gives them;
nothing here runs gibtal.

Where the documents leave a byte open, the reading taken is said where
the case stands (look for "Reading:").

Text is handled as str holding one character per byte (latin-1).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import hints  # noqa: E402
import model  # noqa: E402
import options  # noqa: E402
import pages  # noqa: E402
import terminal as screen  # noqa: E402
from common import (BANNER, CFG_EMPTY, MORE_OPTIONS, USAGE, crlf,  # noqa: E402
                    jtext, plain, write_file, write_fixture)
from model import NBSP, Follow, limit_line  # noqa: E402

PREFIX = "names-"
MADE = []

# ---------------------------------------------------------------------------
# The steps of -names on a kept line
# ---------------------------------------------------------------------------

def _check_follow():
    f = Follow()
    assert f("Big Mo entered the game") == "Big\xa0Mo entered the game"
    assert f("Big Mo's rocket Big Mox xBig Mo Big Mo") == \
        "Big\xa0Mo's rocket Big Mox xBig Mo Big\xa0Mo"
    assert f("Kat renamed to Kitty") == "Kat renamed to Kitty"
    assert f("Kitty's Kittyx Kitty") == "Kat's Kittyx Kat"
    assert f("Kitty changed name to Kit") == "Kat changed name to Kit" and f.renames["Kit"] == "Kat"
    assert f("Al: Kit renamed to Zed") == "Al: Kat renamed to Zed" and "Zed" not in f.renames
    assert f("Zed renamed to was") == "Zed renamed to was" and "was" not in f.renames


_check_follow()

# ---------------------------------------------------------------------------
# A case: the model of the run, the figures stated by hand, the fixture
# ---------------------------------------------------------------------------


def case(name, args, log_lines, figures=None, order=None, stderr=(), maps=None, kept=None,
         terminal=False):
    """Writes fixture `name` for a run of args on the log game.log (with an
    empty gibtal.cfg). figures: {name: (frags, deaths, suicides, game
    time)} of players stated by hand (game time None where not checked);
    order: the names of the reported players; maps: for each listed map
    (title, banner line, [(name, frags, deaths, game time), ...]);
    kept: the lines of tmp.out. stderr: the lines of standard error. The
    model must give every one of them. With terminal, standard output is a
    UTF-8 terminal."""
    assert name.startswith(PREFIX) and name not in MADE, name
    MADE.append(name)
    log = crlf(log_lines)
    m = model.run(log, CFG_EMPTY, args, terminal=terminal)
    got_err = m["stderr"]
    assert got_err == list(stderr), (name, got_err)
    by = {q.name: q for q in m["players"]}
    for who, (f, d, s, gt) in (figures or {}).items():
        q = by[who]
        assert (q.frags, q.deaths, q.suic) == (f, d, s), (name, who, q)
        assert gt is None or q.gtime == gt, (name, who, q.gtime)
    if order is not None:
        assert m["shown"] == order, (name, m["shown"])
    if kept is not None:
        assert m["kept"] == kept, (name, m["kept"])
    if maps is not None:
        got = [(x["title"], x["line"], [(q.name, q.frags, q.deaths, q.gtime)
                                        for q, _ in x["players"]]) for x in m["maps"]]
        assert got == maps, (name, got)
    opts = set(args[1:])
    absent = [m["base"] + ext for word, ext in (("-comma", "dat"), ("-html", "htm"),
                                                ("-json", "json")) if word not in opts]
    write_fixture(name, args, {"game.log": log, "gibtal.cfg": CFG_EMPTY},
                  screen.shown(m["stdout"]) if terminal else m["stdout"],
                  files=m["files"], absent=absent, unchanged=["game.log"],
                  stderr=crlf(got_err) if got_err else None,
                  run=["stdout=pty", "env=LC_ALL=C.UTF-8"] if terminal else ())
    if m["doc"] is not None:
        write_file(common.fixture_dir(name, "expect", "json", m["base"] + "json"),
                   options.json_file(m["doc"]))
    if m["page"] is not None:
        write_file(common.fixture_dir(name, "expect", "page", m["base"] + "html"),
                   pages.page_json(m["page"]))
    return m


# ---------------------------------------------------------------------------
# A match of today in the game's own words
# ---------------------------------------------------------------------------

MO = "Big Mo"
CID = "\x10LGF\x11Cid"                      # a clan tag in the gold brackets
REX = "\x90\xd6\x91\xd2\xe5\xf8"            # "[V]Rex" in gold letters
assert plain(CID) == "[LGF]Cid" and plain(REX) == "[V]Rex"


def at(clock, text):
    return "[20:%s] %s" % (clock, text)


MATCH = [
    at("00:00", "VERSION 1.09 SERVER (30291 CRC)"),       # map 1, line 1
    at("00:00", "\x02The Slipgate Complex"),
    at("00:05", MO + " entered the game"),
    at("00:10", "Kat entered the game"),
    at("00:15", CID + " entered the game"),
    at("00:20", REX + " entered the game"),
    at("00:30", "\x01" + MO + ": hi all"),                # the game's chat line: dropped
    at("01:00", "Kat was nailed by " + MO),               # the long name at the line's end
    at("02:00", MO + " rides " + REX + "'s rocket"),      # and before an apostrophe
    at("03:00", CID + " was ax-murdered by Kat"),
    at("04:00", "Kat renamed to Kitty"),
    at("06:00", MO + " was gibbed by Kitty's rocket"),    # Kitty is Kat from now on
    at("07:00", CID + " suicides"),                       # the kill command: 2 frags
    at("08:00", "Kitty was punctured by " + REX),
    at("10:00", "VERSION 1.09 SERVER (30291 CRC)"),       # map 2, line 15
    at("10:00", "\x02The Abandoned Base"),
    at("11:00", "Bob entered the game"),
    at("12:00", "Bob was nailed by Kitty"),
    at("13:00", "Kitty was telefragged by " + MO),
    at("14:00", CID + " eats Bob's pineapple"),
    at("15:00", MO + " left the game with 2 frags"),
    at("16:00", "Kitty left the game with 3 frags"),
    at("17:00", CID + " left the game with -2 frags"),
    at("18:00", REX + " left the game with 2 frags"),
    at("20:00", "Bob left the game with 1 frags"),
]
JMO = "Big\xa0Mo"
# frags, deaths, suicides, game time: Kat (Kitty) 20:00:10 to 20:16:00,
# Big Mo 20:00:05 to 20:15:00, [LGF]Cid 20:00:15 to 20:17:00 (a kill
# command: -2), [V]Rex 20:00:20 to 20:18:00, Bob 20:11:00 to 20:20:00
MATCH_FIGURES = {JMO: (2, 2, 0, 895), "Kat": (3, 3, 0, 950), CID: (-2, 2, 1, 1005),
                 REX: (2, 0, 0, 1060), "Bob": (1, 1, 0, 540)}
MATCH_ORDER = ["Kat", JMO, REX, "Bob", CID]
# map 1 runs from 20:00:00 to 20:10:00, map 2 from there to 20:20:00; in
# each, its players by its own frags (equal frags in the order found)
MATCH_MAPS = [
    ("The Slipgate Complex", 1, [("Kat", 2, 2, 590), (REX, 2, 0, 580), (JMO, 1, 2, 595),
                                 (CID, -2, 1, 585)]),
    ("The Abandoned Base", 15, [(JMO, 1, 0, 300), ("Kat", 1, 1, 360), ("Bob", 1, 1, 540),
                                (CID, 0, 1, 420), (REX, 0, 0, 480)]),
]
LOST = 18          # the line "Bob was nailed by Kitty"
assert "Bob was nailed by Kitty" in MATCH[LOST - 1]


def match_fixtures():
    # names-match-today-json: -today -json on a two-map match of five
    # players in the game's own words: "Big Mo" (a name with a blank) is one
    # player, joined with byte 160 (JSON "Big\u00e1Mo", "plain_name" "Big
    # Mo"); "Kat renamed to Kitty" keeps one row, Kat, with the game time
    # of Kat's one session; a clan tag in the gold brackets 16 and 17 is
    # kept by -tags ("plain_name" "[LGF]Cid"); gold "[V]Rex" in bytes from
    # 128 up ("plain_name" "[V]Rex"); "[LGF]Cid suicides" takes two frags;
    # game time 12 wide; "game_time" and "frags_per_minute" in each map's
    # players, the sessions cut to the map's span; every player leaves with
    # the frags booked since its entering line, so standard error is silent
    m = case("names-match-today-json", ["game.log", "-today", "-json"], MATCH,
             MATCH_FIGURES, MATCH_ORDER, maps=MATCH_MAPS)
    mo = m["doc"]["players"][1]
    assert list(mo)[:3] == ["name", "plain_name", "frags"], list(mo)
    assert (mo["name"], mo["plain_name"]) == ("Big\u00e1Mo", "Big Mo")
    assert m["doc"]["players"][2]["name"] == jtext(REX) == "\u00c9\u2553\u00e6\u2565\u03c3\u00b0"
    assert m["kept"][7] == "Kat renamed to Kitty"
    assert m["kept"][8] == JMO + " was gibbed by Kat's rocket"
    assert m["kept"][-4] == "Kat left the game with 3 frags"
    assert b"frags  deaths  suicides  rank   eff%       gametime  frags/minc\r\n" in m["stdout"]
    # names-match-page: -today -page on the same match: each name in its
    # plain form ("Big Mo", "[LGF]Cid", "[V]Rex"), its bytes in the title
    # of each name cell and bar (byte 160 as \u00e1, the gold brackets as
    # the pictures of 16 and 17); each map's winners marked (map 1 has two,
    # Kat and [V]Rex with 2 frags; map 2 three with 1), and each map's
    # span under its heading, from the stamps without a date
    m = case("names-match-page", ["game.log", "-today", "-page"], MATCH, MATCH_FIGURES,
             MATCH_ORDER, maps=MATCH_MAPS)
    page = m["page"]
    assert page["players"][1][0] == "Big Mo" and page["titles"][1] == "Big\u00e1Mo"
    assert page["bars"][4] == ["[LGF]Cid", -2] and page["titles"][4] == "\u25baLGF\u25c4Cid"
    assert [x["span"] for x in page["maps"]] == ["20:00:00 to 20:10:00", "20:10:00 to 20:20:00"]
    assert [x["winners"] for x in page["maps"]] == [[True, True, False, False],
                                                    [True, True, True, False, False]]
    assert page["maps"][0]["players"][1][0] == "[V]Rex\u2605"
    # names-match-lost-line: the same match with "Bob was nailed by Kitty"
    # removed, -today: standard error names the one player whose count of
    # the game differs, in its plain form, with the booked figure and the
    # leaving line's number; standard output is the run's as ever
    lost = MATCH[:LOST - 1] + MATCH[LOST:]
    case("names-match-lost-line", ["game.log", "-today"], lost,
         dict(MATCH_FIGURES, Kat=(2, 3, 0, 950), Bob=(1, 0, 0, 540)),
         stderr=["Kat left the game with 3 frags, these figures give 2 (line 21)"])
    # names-match-without-names: the same match with the other seven words
    # of -today and not -names: the first-word rule: Big Mo is "Big", whom
    # no line books (so -active leaves him out), and his kills and deaths
    # are lost; Kitty is a player of its own, from the log's first reading
    # (its leaving line without an entering one), while Kat's session runs
    # to the last; no "plain_name"; no count compared (Kitty's leaving line
    # says 3, Kitty booked 1, and nothing is said)
    seven = ["-stamps", "-tags", "-obits", "-clock", "-maps", "-active", "-sorted"]
    # names-match-terminal: -today -full on the same match, standard
    # output a UTF-8 terminal: the names that the console shows (the
    # players found, the matrix, the -full block) in their plain form, the
    # "Time:" row 12 wide; tmp.out keeps every byte
    case("names-match-terminal", ["game.log", "-today", "-full"], MATCH, MATCH_FIGURES,
         MATCH_ORDER, terminal=True)
    m = case("names-match-without-names", ["game.log"] + seven + ["-json"], MATCH,
             {"Big": (0, 0, 0, 0), "Kat": (1, 1, 0, 1190), "Kitty": (1, 2, 0, 960),
              CID: (-2, 2, 1, 1005), REX: (1, 0, 0, 1060), "Bob": (1, 1, 0, 540)},
             ["Kat", REX, "Kitty", "Bob", CID])
    assert "plain_name" not in m["doc"]["players"][0]


OWN_COUNT_LOG = [
    "[10:00:00] Al entered the game",
    "[10:01:00] Bo was nailed by Al",
    "[10:02:00] Al left the game with 5 frags",          # 1 booked: said
    "[10:03:00] Al entered the game",                    # counted anew from here
    "[10:04:00] Al left the game with 0 frags",
    "[10:05:00] Bo left the game with 3 frags",          # never entered: not compared
    "[10:06:00] Cy entered the game",
    "[10:07:00] Cy left the game with 1234567890 frags", # ten digits: not compared
    "[10:08:00] Cy left the game with 2 frags now",      # goes on after "frags"
    "Cy left the game with 2 frags",                     # no reading
    "[10:09:00] Cy left the game with +1 frags",         # "+": not compared
    "[10:10:00] Cy left the game with -0 frags",         # by value: 0
    "[10:11:00] Cy left the game with 007 frags",        # by value 7, written as it stands
    "[10:12:00] Cy entered the game",
    "[10:13:00] Cy suicides",
    "[10:14:00] Cy left the game   with -2 frags",       # a run of blanks: the line cleaned
    "[10:15:00] " + REX + " entered the game",
    "[10:16:00] " + REX + " left the game with 1 frags",  # named in its plain form
    "[10:17:00] Dee timed out",                          # the other leaving forms: no count
]


def own_count_fixtures():
    # names-own-count: -names -clock -obits -tags: a table of leaving lines
    # compared with the frags booked since the player's last entering line
    # (a kill command counts -2): one line on standard error for each that
    # differs, in log order, N as the line writes it, the name in its plain
    # form; not compared: a player who never entered, N of ten digits or
    # with "+", a line going on after "frags", a line without a reading.
    # Reading: "by value" makes "-0" equal 0 and "007" equal 7; the words
    # of the line are read from the cleaned line, as the other leaving
    # forms are, so a run of blanks does not matter
    case("names-own-count", ["game.log", "-names", "-clock", "-obits", "-tags"],
         OWN_COUNT_LOG, {"Al": (1, 0, 0, None), "Bo": (0, 1, 0, None), "Cy": (-2, 0, 1, None)},
         stderr=["Al left the game with 5 frags, these figures give 1 (line 3)",
                 "Cy left the game with 007 frags, these figures give 0 (line 13)",
                 "[V]Rex left the game with 1 frags, these figures give 0 (line 18)"])


# ---------------------------------------------------------------------------
# Chat lines, bounds, the longest name first
# ---------------------------------------------------------------------------

CHAT_LOG = [
    "Kat entered the game",
    "Al: Kat renamed to Kitty",          # a chat line: no rename
    "Al: Big Mo entered the game",       # a chat line: no long name
    "Kitty was nailed by Kat",
    "Big Mo was nailed by Kat",
    "Kat: my name changed name to Zed: ok",
    "Zed was nailed by Kat",
]


def chat_fixtures():
    # names-chat-rename: -names -json: chat lines (": " before the phrase)
    # that read like a rename or an entering line change nothing: Kitty
    # and Kat stay two players, "Big" is the player of "Big Mo" (whose
    # line then books nothing), and Zed is Zed; tmp.out holds the lines as
    # they came
    case("names-chat-rename", ["game.log", "-names", "-json"], CHAT_LOG,
         {"Kat": (2, 0, 0, None), "Kitty": (0, 1, 0, None), "Big": (0, 0, 0, None),
          "Zed": (0, 1, 0, None)}, ["Kat", "Al:", "Kitty", "Big", "Kat:", "Zed"],
         kept=CHAT_LOG)


BOUNDS_LOG = [
    "Big Mo entered the game",
    "Big Mo Jr entered the game",
    "Big Mo Jr was nailed by Big Mo",     # the longest at one place: Big Mo Jr
    "Big Mo Jr rides Big Mo's rocket",    # an apostrophe ends a name
    "Big Mox was nailed by Big Mo",       # a letter after: no join
    "ABig Mo was nailed by Big Mo Jr",    # a letter before: no join
    "Big Mo.Jr was nailed by Big Mo",     # "." after: no join
    "Big Mo's Big Mo Jr Big Mo",
]
BOUNDS_KEPT = [
    "Big\xa0Mo entered the game",
    "Big\xa0Mo\xa0Jr entered the game",
    "Big\xa0Mo\xa0Jr was nailed by Big\xa0Mo",
    "Big\xa0Mo\xa0Jr rides Big\xa0Mo's rocket",
    "Big Mox was nailed by Big\xa0Mo",
    "ABig Mo was nailed by Big\xa0Mo\xa0Jr",
    "Big Mo.Jr was nailed by Big\xa0Mo",
    "Big\xa0Mo's Big\xa0Mo\xa0Jr Big\xa0Mo",
]
RENAMES_LOG = [
    ("Kat entered the game", None),
    ("Kat renamed to Kitty", None),
    ("Kittyx was nailed by Kitty", "Kittyx was nailed by Kat"),      # with the bounds
    ("Bob rides Kitty's rocket", "Bob rides Kat's rocket"),
    ("Kitty entered the game", "Kat entered the game"),              # enters as Kat
    ("Kitty changed name to Kit", "Kat changed name to Kit"),        # the other phrase
    ("Bob was nailed by Kit", "Bob was nailed by Kat"),
    ("Zed entered the game", None),
    ("Zed renamed to Kat", None),             # Kat is Zed's from now on ...
    ("Kat was nailed by Kitty", "Zed was nailed by Kat"),            # ... Kitty still Kat's
    ("Bob renamed to died", None),            # a word of the obituaries: no rename
    ("died was nailed by Bob", None),
    ("Bob renamed to Bob", None),             # no rename either
    ("Big Mo entered the game", "Big\xa0Mo entered the game"),
    ("Big Mo renamed to Mo Jo", "Big\xa0Mo renamed to Mo\xa0Jo"),  # long to long
    ("Kat was nailed by Mo Jo", "Zed was nailed by Big\xa0Mo"),
]


def bounds_fixtures():
    # names-bounds: -names -json: where "Big Mo" and "Big Mo Jr" begin at
    # one place the longer is joined; a name is joined at the line's start
    # or after a blank, up to the line's end, a blank or an apostrophe, and
    # not where a letter or "." touches it (Big Mox, ABig Mo, Big Mo.Jr); a
    # rename with the same bounds (Kittyx stays); "Big Mo renamed to Mo Jo"
    # keeps the long name Mo Jo for Big Mo. tmp.out holds the lines as the
    # renames left them (a line of a name not joined books nothing)
    case("names-bounds", ["game.log", "-names", "-json"], BOUNDS_LOG,
         {JMO: (2, 0, 0, None), "Big\xa0Mo\xa0Jr": (0, 2, 0, None),
          "Big": (0, 0, 0, None), "ABig": (0, 0, 0, None)},
         kept=BOUNDS_KEPT)
    # names-renames: -names -json: a rename maps the new name to the first
    # one, with the bounds of the joins (Kittyx stays), also in an entering
    # line and through a second rename ("changed name to"); a name that a
    # second player takes is that player's from then on (Kat is Zed's,
    # while Kitty stays the first player's: one replacement, no chain); a
    # word of the obituaries, or the same name, is no rename; a long name
    # renamed to a long name. tmp.out holds the lines as renamed
    case("names-renames", ["game.log", "-names", "-json"], [a for a, _ in RENAMES_LOG],
         {"Kat": (4, 0, 0, None), "Kittyx": (0, 1, 0, None), "Bob": (1, 2, 0, None),
          "Zed": (0, 2, 0, None), "died": (0, 1, 0, None), JMO: (1, 0, 0, None)},
         ["Kat", "Kittyx", "Bob", "Zed", "died", JMO],
         kept=[a if b is None else b for a, b in RENAMES_LOG])


# ---------------------------------------------------------------------------
# The limits
# ---------------------------------------------------------------------------

def limit_fixtures():
    many = ["P %02d entered the game" % k for k in range(1, 66)]
    # names-limit-65: -names: 64 long names are followed; the 65th, "P 65",
    # is not (its lines keep the first-word rule: "P", and the kill by
    # "P 65" is booked on nobody) and standard error says so once; a name
    # with a blank of 33 bytes after it says nothing more
    long33 = "A" * 16 + " " + "B" * 16
    log = many + ["P 64 was nailed by P 01", "P 01 was nailed by P 65",
                  long33 + " entered the game"]
    case("names-limit-65", ["game.log", "-names"], log,
         {"P\xa001": (1, 1, 0, None), "P\xa064": (0, 1, 0, None), "P": (0, 0, 0, None),
          "A" * 16: (0, 0, 0, None)},
         stderr=[limit_line("P 65")])
    # names-limit-32: -names: a long name of 32 bytes is followed; one of
    # 33 is not, and gives the line with the name as the line holds it
    # (the gold "[" of byte 16 written as the byte); only once in the run
    n32 = "Ann " + "n" * 28
    n33 = "\x10Bo " + "o" * 29
    assert len(n32) == 32 and len(n33) == 33
    log = [n32 + " entered the game", n33 + " entered the game",
           "Zed was nailed by " + n32, "Zed was nailed by " + n33,
           "Cy Cy" + "y" * 30 + " entered the game"]
    case("names-limit-32", ["game.log", "-names", "-tags"], log,
         {n32.replace(" ", NBSP): (1, 0, 0, None), "\x10Bo": (0, 0, 0, None),
          "Zed": (0, 2, 0, None), "Cy": (0, 0, 0, None)},
         stderr=[limit_line(n33)])


# ---------------------------------------------------------------------------
# Time in each map, without -names
# ---------------------------------------------------------------------------

MAP_TIME_LOG = [
    "[10:00:00] VERSION 1.09 SERVER (1 CRC)",       # map 1: 10:00:00 to 10:10:00
    "[10:00:00] \x02dm1",
    "[10:00:10] Al entered the game",
    "[10:01:00] Bo entered the game",
    "[10:05:00] Bo was nailed by Al",
    "[10:10:00] VERSION 1.09 SERVER (1 CRC)",       # map 2: to the reading of map 4
    "\x02dm2",
    "Al was nailed by Bo",
    "VERSION 1.09 SERVER (1 CRC)",                  # map 3: no reading, an empty span
    "Bo was nailed by Al",
    "VERSION 1.09 SERVER (1 CRC)",                  # map 4: nobody takes part
    "[10:20:00] You got the Nailgun",
    "VERSION 1.09 SERVER (1 CRC)",                  # map 5: 10:30:00 to the last reading
    "[10:30:00] Al was nailed by Bo",
    "[10:40:00] Al left the game with 0 frags",
    "[10:45:00] Bo left the game",
]


def map_time_fixtures():
    # names-map-time: -clock -maps -json, no -names: each map's players
    # have "game_time" and "frags_per_minute" from their sessions cut to
    # the map's span: from the map's first reading to the first reading of
    # a later map (map 3 has none, so map 2 runs to map 4's, which is not
    # listed), the last map to the log's last reading; a map without a
    # reading gives 0 and 0.0. Without -names "Al left the game with 0
    # frags" is not compared with Al's 2
    case("names-map-time", ["game.log", "-clock", "-maps", "-json"], MAP_TIME_LOG,
         {"Al": (2, 2, 0, 2390), "Bo": (2, 2, 0, 2640)}, ["Al", "Bo"],
         maps=[("dm1", 1, [("Al", 1, 0, 590), ("Bo", 0, 1, 540)]),
               ("dm2", 6, [("Al", 0, 1, 600), ("Bo", 1, 0, 600)]),
               ("", 9, [("Al", 1, 0, 0), ("Bo", 0, 1, 0)]),
               ("", 13, [("Al", 0, 1, 600), ("Bo", 1, 0, 900)])])


# ---------------------------------------------------------------------------
# The amendments without -names
# ---------------------------------------------------------------------------

HOUR_LOG = [
    "[20:00:00] Al entered the game",
    "[20:10:00] Al was nailed by Bo",
    "[20:20:00] Bo was nailed by Al",
    "[21:05:10] Al left the game",
]


def amendment_fixtures():
    # names-clock-hour: -clock: a game time of an hour or more stays out of
    # the efficiency: game time 12 wide, the heading four blanks longer
    # ("    50    1h 5m 10s   0.0"; it once read "501h 5m 10s")
    m = case("names-clock-hour", ["game.log", "-clock"], HOUR_LOG,
             {"Al": (1, 1, 0, 3910), "Bo": (1, 1, 0, 3910)})
    assert b"      50   1h 5m 10s   0.0\r\n" in m["stdout"]
    # names-clock-hour-full: the same with -full: the "Time:" row's figures
    # right-aligned in 12
    m = case("names-clock-hour-full", ["game.log", "-clock", "-full"], HOUR_LOG)
    assert b"Time:           1h 5m 10s   1h 5m 10s\r\n" in m["stdout"]
    # names-kill-command: -obits -json: "suicides" takes two frags (and is
    # one suicide, the diagonal cell); a line going on after it is none
    case("names-kill-command", ["game.log", "-obits", "-json"],
         ["Cid was nailed by Al", "Cid suicides", "Al suicides now"],
         {"Cid": (-2, 1, 1, None), "Al": (1, 0, 0, None)})


def hint_fixtures():
    """The lines of standard error that -names comes with, on runs without
    it (standard output and files as hints.py has them)."""
    log = b"[2026-12-19 21:00:05] Ann hello\r\n"
    status, stdout, files = hints.run_of([b"game.log"], log)
    # names-hint-today: a stamped log read without -stamps, -clock and
    # -today gives no player: the hint names -today
    fixture("names-hint-today", ["game.log"], {"game.log": log, "gibtal.cfg": CFG_EMPTY},
            stdout, files, status,
            [b"The lines of <game.log> begin with time stamps: try -today"], run=[])
    # names-cannot-read-link: an input log that exists as a link but cannot
    # be opened: "Input file doesn't exist" and, on standard error, why.
    # Reading: a link to nothing exists (as the hint of a missing
    # gibtal.cfg counts links), and the system's text for its failed open
    # is that of ENOENT. "Permission denied" needs a run as a user other
    # than root, which the runner cannot give: not a fixture here.
    status, stdout, files = hints.run_of([b"q.log"], b"")
    fixture("names-cannot-read-link", ["q.log"], {"gibtal.cfg": CFG_EMPTY}, stdout, files,
            status, [b"Cannot read <q.log>: No such file or directory"],
            run=["symlink=q.log:nowhere"])
    # names-cannot-read-loop: a link to itself: the text of ELOOP
    fixture("names-cannot-read-loop", ["q.log"], {"gibtal.cfg": CFG_EMPTY}, stdout, files,
            status, [b"Cannot read <q.log>: Too many levels of symbolic links"],
            run=["symlink=q.log:q.log"])
    # names-help: the longer help screen has thirteen lines, -names among
    # them before -today
    more = MORE_OPTIONS
    assert len(more) == 13 and more[-2].startswith(b"         -names  :")
    fixture("names-help", ["-h"], {"gibtal.cfg": CFG_EMPTY}, crlf(BANNER + USAGE + more),
            {}, 0, [], run=[])


def fixture(name, args, inputs, stdout, files, status, errors, run):
    assert name.startswith(PREFIX) and name not in MADE, name
    MADE.append(name)
    write_fixture(name, args, inputs=inputs, stdout=stdout, files=files, status=status,
                  stderr=crlf(errors) if errors else None, run=run,
                  absent=[] if files else ["tmp.out"])


def main():
    common.use_root(sys.argv)
    common.clear_fixtures(PREFIX)
    match_fixtures()
    own_count_fixtures()
    chat_fixtures()
    bounds_fixtures()
    limit_fixtures()
    map_time_fixtures()
    amendment_fixtures()
    hint_fixtures()
    print("%d fixtures written:" % len(MADE))
    for name in MADE:
        print("  " + name)


if __name__ == "__main__":
    main()
