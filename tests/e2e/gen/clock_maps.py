#!/usr/bin/env python3
"""Builds the end-to-end fixtures of the option words -clock, -maps and
-today (folders clock-*, maps-* and today-*; only those are deleted and
rewritten).

Run it from anywhere: python3 tests/e2e/gen/clock_maps.py [FIXTURES]
(FIXTURES defaults to tests/e2e/fixtures).

Every expected byte is written down here from the documented behaviour of
gibtal; the program itself is never run. Each fixture's figures are worked
out by hand (the p(...) rows with their game times, the matrices, the maps
with their titles, banner lines, players and matrices); the shared model of
a run (model.py: the clock readings of the four stamp forms, the entering
and leaving lines, the sessions, the banner and title lines and the tallies
of each map) works out the same run on its own, and the script stops
unless the two agree. The console texts and the text and .dat layouts come
from common.py, the JSON and page helpers from options.py and pages.py.

Text is handled as str holding one character per byte (latin-1).
"""

import datetime
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import model as run_model  # noqa: E402
import options  # noqa: E402
import pages  # noqa: E402
import reports  # noqa: E402
from common import (CFG_EMPTY, NO_TIMING, TIMING, copy_end, crlf, crlf_lines,  # noqa: E402
                    efficiency, players_found, run_start, text_report, write_file,
                    write_fixture, zero_matrix)
from model import clock_duration, days_from_1970  # noqa: E402

PREFIXES = ("clock-", "maps-", "today-")
p = reports.p          # a hand-worked row: p(name, frags, deaths, ...)


def _check_days():
    epoch = datetime.date(1970, 1, 1)
    for y, m, d in ((1970, 1, 1), (2024, 2, 29), (2024, 3, 1), (2100, 3, 1),
                    (2000, 3, 1), (1969, 12, 31), (1900, 3, 1), (2026, 3, 3)):
        assert days_from_1970(y, m, d) == (datetime.date(y, m, d) - epoch).days
    assert days_from_1970(2026, 2, 31) == days_from_1970(2026, 3, 3)


_check_days()


# ---------------------------------------------------------------------------
# Writing fixtures
# ---------------------------------------------------------------------------

MADE = []


def case(name, args, log_lines, players, matrix, order, teamkills=None,
         timing=False, maps=None, messages=(), cfg=CFG_EMPTY, kept=None,
         sub=None, same_as=None):
    """One run worked out by hand: every player found with its figures (game
    times included) and teamkills (only those above 0 given), the frag
    matrix in the order found, the reported players in their order, the
    lines printed by the second pass, and with -maps each map listed, as
    (title, banner line, [(name, frags, deaths, suicides, teamkills), ...]
    in the map's order, the map's matrix). The model must agree with all of
    it, and the console is laid out once more from the hand figures. With
    same_as, the console and files must also be those of the same log run
    with those arguments."""
    assert name.startswith(PREFIXES) and name not in MADE, name
    MADE.append(name)
    log = crlf(log_lines)
    m = run_model.run(log, cfg, args)
    assert m["players"] == players, (name, [x for x in zip(m["players"], players) if x[0] != x[1]])
    tk = {q.name: (teamkills or {}).get(q.name, 0) for q in players}
    assert m["teamkills"] == tk, (name, m["teamkills"])
    assert m["matrix"] == matrix, (name, m["matrix"])
    assert m["timing"] == timing, name
    assert m["shown"] == order, (name, m["shown"])
    if kept is not None:
        assert m["kept"] == kept, (name, m["kept"])
    if maps is not None:
        got = [(x["title"], x["line"],
                [(q.name, q.frags, q.deaths, q.suic, t) for q, t in x["players"]],
                x["matrix"]) for x in m["maps"]]
        assert got == maps, (name, got)
        for x in m["maps"]:
            for q, _ in x["players"]:
                assert q.rank == q.frags - q.deaths and q.eff == efficiency(q.frags, q.deaths)
    by = {q.name: i for i, q in enumerate(players)}
    sel = [players[by[nm]] for nm in order]
    in_order = [[matrix[by[a]][by[b]] for b in order] for a in order]
    if sub is not None:
        assert sub == in_order, (name, in_order)
    input_name = args[0]
    base = m["base"]
    opts = set(args[1:])
    stdout = (run_start(input_name, m["fixes"]) + copy_end(m["changes"])
              + players_found([q.name for q in players]) + crlf(messages)
              + (TIMING if timing else NO_TIMING)
              + text_report(sel, in_order, timing, "-full" in opts,
                            12 if timing and opts & {"-clock", "-today"} else 8))
    for word, ext, what in (("-comma", "dat", "Comma-delimited Output File"),
                            ("-html", "htm", "HTML Output File"),
                            ("-json", "json", "JSON Output File"),
                            ("-page", "html", "HTML Page")):
        if word in opts:
            stdout += crlf_lines("Writing %s:- %s%s" % (what, base, ext))
    assert stdout == m["stdout"], (name, options.first_difference(stdout, m["stdout"]))
    if same_as is not None:
        other = run_model.run(log, cfg, same_as)
        assert (other["stdout"], other["files"]) == (m["stdout"], m["files"]), name
    absent = [base + ext for word, ext in (("-comma", "dat"), ("-html", "htm"),
                                           ("-json", "json"), ("-page", "html"))
              if word not in opts]
    write_fixture(name, args, {input_name: log, "gibtal.cfg": cfg}, m["stdout"],
                  files=m["files"], absent=absent, unchanged=[input_name],
                  stderr=crlf(m["stderr"]) if m["stderr"] else None)
    root = os.path.join(common.ROOT, name, "expect")
    if m["doc"] is not None:
        write_file(os.path.join(root, "json", base + "json"), options.json_file(m["doc"]))
    if m["page"] is not None:
        write_file(os.path.join(root, "page", base + "html"), pages.page_json(m["page"]))
    return m


def cells(names, pairs):
    """A frag matrix in names order from {(killer, victim): count}."""
    ix = {n: i for i, n in enumerate(names)}
    mx = zero_matrix(len(names))
    for (a, b), n in pairs.items():
        mx[ix[a]][ix[b]] = n
    return mx


def t(name, gtime, gtext, frags=0, deaths=0, suic=0, kills="", dths="", fpm="0.0"):
    """A hand row of a run with timing: the game time in seconds and its
    text, the counts, the frags per minute (unpadded); rank and efficiency
    follow from frags and deaths."""
    assert clock_duration(gtime) == gtext, (name, gtime, gtext)
    return p(name, frags, deaths, suic, frags - deaths, efficiency(frags, deaths),
             kills=kills, dths=dths, gtime=gtime, gtext=gtext, fpm=common.rjust(fpm, 4).decode("latin-1"))


# ---------------------------------------------------------------------------
# -clock: the stamp forms and their readings
# ---------------------------------------------------------------------------

STAMPS_LOG = [
    "[20:00:00] Ann entered the game",                # [HH:MM:SS]: 72000
    "[20:05:00] Bob was nailed by Ann",
    "[20:10] Ann left the game with 1 frags",         # [HH:MM]: 72600
    "[23:00:00] Bob entered the game",                # 82800
    "[01:00:00] Bob left the game with 0 frags",      # 3600, back 22 h: a day on, 90000
    "[01:00:30] Cat entered the game",                # 90030
    "[01:00] Cat timed out",                          # 90000: back 30 s, the same day
    "[10:00:00] Nia entered the game",                # 122400
    "[23:00:00] You get 5 shells",                    # noise, read all the same: 169200
    "[10:30:00] Nia left the game",                   # back 12.5 h: a second day on
    "[2024-02-28 12:00:00] Dee entered the game",     # [date time], before a leap day
    "[12:00:00] Hal entered the game",                # 216000
    "[2024-03-01 12:00:00] Dee dropped",              # after it: two days
    "1970-01-03 12:00:10 Hal left the game",          # date time: 216010
    "[2100-02-28 00:00:00] Eve entered the game",     # 2100 has no leap day
    "2100-03-01 00:00:00 Eve was kicked",
    "[22:00:00] Fay entered the game",                # 252000
    "[2024-11-05 21:13:06] Gus entered the game",     # a date form between ...
    "[02:00:00] Fay left the game",                   # ... is not the reading before: a third day on
    "2024-11-06 00:00:00 Gus left the game",          # the date forms take no offset
    "2026-03-03 00:00:00 Ida entered the game",
    "2026-02-31 00:10:00 Ida left the game",          # 02-31 is 03-03
    "[2024-12-01 10:00:00] Jo entered the game",
    "[2024-13-01 10:00:00] Jo left the game",         # month 13: no reading
    "[2024-00-10 10:00:00] Jo left the game",         # month 00: no reading
    "[2024-12-01 10:00:50] Jo left the game",
    "2024-12-01 10:00:00 Kim entered the game",
    "2024-12-00 10:00:00 Kim left the game",          # day 00: no reading
    "2024-12-32 10:00:00 Kim left the game",          # day 32: no reading
    "2024-12-31 10:00:00 Kim left the game",
    "2024-11-05 23:59:00 Max entered the game",
    "2024-11-05 24:00:99 Max left the game",          # the time digits are not checked
    "[14:00:00] Oli entered the game",                # 309600
    "[02:00:00] Oli left the game",                   # back exactly 12 h: the same day
    "[14:00:01] Pia entered the game",                # 309601
    "[02:00:00] Pia left the game",                   # back 12 h and 1 s: a day on
]


def clock_stamp_fixtures():
    players = [
        t("Ann", 600, "10m 0s", frags=1, kills="N", fpm="0.1"),
        t("Bob", 7200, "2h 0m 0s", deaths=1, dths="N"),
        t("Cat", 0, "0s"),                       # a session of -30 s counts 0
        t("Nia", 88200, "24h 30m 0s"),
        t("Dee", 172800, "48h 0m 0s"),
        t("Hal", 10, "10s"),
        t("Eve", 86400, "24h 0m 0s"),
        t("Fay", 14400, "4h 0m 0s"),
        t("Gus", 10014, "2h 46m 54s"),
        t("Ida", 600, "10m 0s"),
        t("Jo", 50, "50s"),
        t("Kim", 2592000, "720h 0m 0s"),
        t("Max", 159, "2m 39s"),
        t("Oli", 0, "0s"),
        t("Pia", 43199, "11h 59m 59s"),
    ]
    names = [q.name for q in players]
    # clock-stamps: -clock -json on a table of stamp forms, each shown by
    # one player's game time (JSON "game_time" in seconds): the four forms;
    # the wrap past midnight three times, once through a noise line's
    # reading, once with a date form between; a step back of 30 s, and of
    # exactly 12 h, on the same day, one of 12 h 1 s a day on; dates before
    # and after a leap day (2024, and 2100 without one); a date form's
    # reading counted from 1970-01-01 after time-only forms (Hal); months 13
    # and 00, days 00 and 32 give no reading, so those leaving lines are not
    # read; 02-31 counts on to 03-03; unchecked time digits (24:00:99);
    # durations above 9999 s in hours
    case("clock-stamps", ["game.log", "-clock", "-json"], STAMPS_LOG, players,
         cells(names, {("Ann", "Bob"): 1}), names, timing=True)


# ---------------------------------------------------------------------------
# -clock: sessions
# ---------------------------------------------------------------------------

SESSIONS_LOG = [
    "[10:00:00] You got the Grenade Launcher",        # noise: the first reading
    "[10:01:00] Ann entered the game",
    "[10:02:00] Bob left the game with 2 frags",      # leaving alone: from the first reading
    "[10:03:00] Cat entered the game",                # entering alone: to the last reading
    "[10:04:00] Dan entered the game",
    "[10:05:00] Dan entered the game",                # closes the open session, opens one
    "[10:06:00] Ann was nailed by Dan",
    "[10:07:00] Dan left the game with 1 frags",
    "[10:08:00] Eve entered the game",
    "[10:09:00] Eve timed out",
    "[10:10:00] Eve entered the game",                # open again to the last reading
    "[10:11:00] Ann left the game with 0 frags",
    "Fay was nailed by Nix",                          # Fay took part, met neither form
    "Nox entered the game",                           # no reading: no entering line
    "Nix entered the game",                           # no reading: no entering line
    "[10:12:00] Ann was nailed by Nix",
    "[10:13:00] Bob left the game with 2 frags",      # had a session, none open: nothing
    "[10:14:00] Ann dropped",                         # likewise
    "[10:15:00] Kid was kicked",
    "[10:16:00] Cat dropped the flag",                # near misses of leaving
    "[10:16:10] Cat timed out again",
    "[10:16:20] Cat was kicked out",
    "[10:16:30] Cat Left the game",
    "[10:16:40] Cat left game",
    "[10:16:50] Zoe entered the game again",          # a near miss of entering
    "[10:20:00] Hop entered the game",
    "[10:20:00] Ivy entered the game",
    "[13:06:39] Hop left the game",
    "[13:06:40] Ivy left the game with 0 frags",
    "[14:00:00] Ann rides Nix's rocket",              # the last reading
    "Nix: gg",
]


def clock_session_fixtures():
    players = [
        t("Ann", 600, "10m 0s", deaths=3, dths="NNR"),
        t("Bob", 120, "2m 0s"),
        t("Cat", 14220, "3h 57m 0s"),
        t("Dan", 180, "3m 0s", frags=1, kills="N", fpm="0.3"),
        t("Eve", 13860, "3h 51m 0s"),            # 60 s and 13800 s
        t("Fay", 14400, "4h 0m 0s", deaths=1, dths="N"),
        t("Nox", 0, "0s"),
        t("Nix", 14400, "4h 0m 0s", frags=3, kills="NNR"),
        t("Kid", 900, "15m 0s"),
        t("Zoe", 0, "0s"),
        t("Hop", 9999, "2h 46m 39s"),
        t("Ivy", 10000, "2h 46m 40s"),
        t("Nix:", 0, "0s"),
    ]
    names = [q.name for q in players]
    # clock-sessions: -clock -json on a table of sessions: entering and
    # leaving (the four leaving forms); leaving alone (from the first
    # reading, a noise line's); entering alone (to the last reading, not
    # the unstamped last line); entering twice, then leaving; entering,
    # leaving, entering; a second leaving with none open; players who took
    # part and met neither form (first to last reading); entering lines
    # without a stamp are no entering lines (Nox took no part: 0 s); near
    # misses of the forms; 9999 s and 10000 s ("2h 46m 40s"); repeated
    # entering and leaving lines each read with their own reading
    case("clock-sessions", ["game.log", "-clock", "-json"], SESSIONS_LOG, players,
         cells(names, {("Dan", "Ann"): 1, ("Nix", "Fay"): 1, ("Nix", "Ann"): 2}),
         names, timing=True)


JOIN_LOG = [
    "[10:00:00] Al joined at 5",
    "[10:01:00] Bo left at soon",
    "[10:02:00] Cy entered the game",
    "[10:04:00] Dee rides Cy's rocket",
    "[10:05:00] Eve joined at 0",
    "[10:06:00] Eve left at 10000",
    "[10:10:00] Cy left the game",
]


def clock_join_fixtures():
    names = ["Al", "Bo", "Cy", "Dee", "Eve"]
    players = [t("Al", 0, "0s"), t("Bo", 0, "0s"),
               t("Cy", 480, "8m 0s", frags=1, kills="R", fpm="0.1"),
               t("Dee", 600, "10m 0s", deaths=1, dths="R"), t("Eve", 0, "0s")]
    # clock-join-lines: -clock -active: the "joined at" and "left at" lines
    # are not read (no "Error: Getting Timing" line for "left at soon") and
    # make nobody take part; timing comes from the readings; Dee, who met
    # neither entering nor leaving, was there from the first reading to the
    # last
    case("clock-join-lines", ["game.log", "-clock", "-active"], JOIN_LOG, players,
         cells(names, {("Cy", "Dee"): 1}), ["Cy", "Dee"], timing=True)

    players = [p("Al", 0, 0, 0, 0, 0, gtime=-5, gtext="Error: Time TOO long?"),
               p("Bo", 0, 0, 0, 0, 0),
               p("Cy", 1, 0, 0, 1, 100, kills="R"),
               p("Dee", 0, 1, 0, -1, 0, dths="R"),
               p("Eve", 0, 0, 0, 0, 0, gtime=10000, gtext="Error: Time TOO long?")]
    # clock-join-lines-without: the same log with -stamps -active in place
    # of -clock: the join and leave lines are read (timing from the join
    # line, the error line of "left at soon"), so Al, Bo and Eve took part;
    # without -clock 10000 s is still the error text
    case("clock-join-lines-without", ["game.log", "-stamps", "-active"], JOIN_LOG,
         players, cells(names, {("Cy", "Dee"): 1}), names, timing=True,
         messages=["Error: Getting Timing 2"])

    log = ["Al joined at 5", "Al entered the game", "Bob was nailed by Al", "Al left at 100"]
    # clock-no-stamps: -clock on a log without a stamp: no reading, so no
    # timing ("No extended timing info found...", 20 fields in the .dat);
    # the join lines are not read either
    case("clock-no-stamps", ["game.log", "-clock", "-comma"], log,
         [p("Al", 1, 0, 0, 1, 100, kills="N"), p("Bob", 0, 1, 0, -1, 0, dths="N")],
         [[0, 1], [0, 0]], ["Al", "Bob"])


# ---------------------------------------------------------------------------
# -clock with -maps
# ---------------------------------------------------------------------------

LONG_BANNER = "[00:10:00] VERSION 1.09 SERVER (30291 CRC) "
LONG_BANNER += "x" * (300 - len(LONG_BANNER))
CUT_BANNER = "[00:10:05] VERSION " + "1" * 225 + " SERVER (1 CRC)"
assert len(LONG_BANNER) == 300 and len(CUT_BANNER) == 259 and len(CUT_BANNER) - 11 <= 255

CLOCK_MAPS_LOG = [
    "[20:00:00] VERSION 1.09 SERVER (30291 CRC)",
    "[20:00:00] \x02The Slipgate Complex",
    "[20:01:00] Ann entered the game",
    "[20:02:00] Bob was nailed by Ann",
    "[20:05:00] Ann left the game with 1 frags",
    "[20:06:00] FITZQUAKE 0.85 SERVER (1234 CRC)",
    "[20:06:30] \x02  The Abandoned Base",
    "[20:07:00] Bob entered the game",
    "[23:50:00] VERSION 1.09 SERVER (30291 CRC)",
    "[23:51:00] Cy joined at 5",
    "[23:52:00] Cy: anyone?",
    LONG_BANNER,
    CUT_BANNER,
    "[00:11:00] Ann entered the game",
    "[00:12:00] Ann was nailed by Bob",
    "[00:13:00] Ann rides Bob's rocket",
    "[00:20:00] Bob left the game",
]


def clock_maps_fixtures():
    players = [t("Ann", 780, "13m 0s", frags=1, deaths=2, kills="N", dths="NR", fpm="0.1"),
               t("Bob", 15180, "4h 13m 0s", frags=2, deaths=1, kills="NR", dths="N"),
               t("FITZQUAKE", 0, "0s"), t("Cy", 0, "0s"), t("Cy:", 0, "0s")]
    names = [q.name for q in players]
    maps = [("The Slipgate Complex", 1, [("Ann", 1, 0, 0, 0), ("Bob", 0, 1, 0, 0)],
             [[0, 1], [0, 0]]),
            ("The Abandoned Base", 6, [("Bob", 0, 0, 0, 0)], [[0]]),
            ("", 12, [("Ann", 0, 2, 0, 0), ("Bob", 2, 0, 0, 0)], [[0, 0], [2, 0]])]
    # clock-maps: -clock -maps -json: banner and title lines lose their
    # stamps; an entering line alone makes Bob take part in the second map;
    # with -clock a "joined at" line makes nobody take part, so the third
    # map is left out; a 300-byte stamped banner line is cut to 255 bytes
    # before its stamp goes and is still a banner; one that would fit
    # without its stamp loses " CRC)" to the cut and is none; the readings
    # wrap past midnight between the maps (Ann 240 s and 540 s, Bob from the
    # second map to the last line)
    case("clock-maps", ["game.log", "-clock", "-maps", "-json"], CLOCK_MAPS_LOG,
         players, cells(names, {("Ann", "Bob"): 1, ("Bob", "Ann"): 2}), names,
         timing=True, maps=maps)


# ---------------------------------------------------------------------------
# -maps: banners, titles, map 0, long lines
# ---------------------------------------------------------------------------

BANNERS_LOG = [
    "Al was nailed by Bo",                            # map 0
    "",
    "VERSION 1.09 SERVER (30291 CRC)",                # map 1, line 3
    "\x02",                                           # byte 2 alone: no title line
    "Bo rides Al's rocket",
    "\x02  The Slipgate Complex  ",                   # three lines after: the title
    "\x02Second title line",
    "FITZQUAKE 0.85 SERVER (1234 CRC)",               # map 2, line 8
    " \x02not a title",
    "\x03not a title",
    "Al was nailed by Bo",
    "You got the Nailgun",
    "Bo died",
    "\x02  Fitz \x81ber Base",                        # six lines after: the title
    "VERSION 1.09 SERVER (30291 CRC) on a map of 8 players",   # map 3, line 15
    "VERSION 1.09 SERVER (CRC)",                      # near misses of a banner
    "VERSION  SERVER (1 CRC)",
    "VERSION 1.09 SERVER (12 CRC",
    "version 1.09 SERVER (1 CRC)",
    "FITZQUAKE 0.85 server (1 CRC)",
    "VERSION " + "1" * 240 + " SERVER (1 CRC)",      # " CRC)" lies past byte 255
    "\x02seven lines after",                          # seven lines after: no title
    "Bo was nailed by Al",
    "VERSION 1.09 SERVER (30291 CRC) " + "x" * 280,   # map 4, line 24: cut, still a banner
    "Al died",
    "FITZQUAKE 0.86 SERVER (99 CRC)",                 # map 5, line 26
    "\x02The Abandoned Base",                         # after the next banner: map 5's title
    "Bo died",
    "VERSION 1.09 SERVER (30291 CRC)",                # map 6: nobody takes part
    "Cy: bye",
]
BANNERS_NAMES = ["Al", "Bo", "FITZQUAKE", "version", "Cy:"]


def maps_banner_fixtures():
    players = [p("Al", 1, 2, 1, -1, 33, kills="RN", dths="NN"),
               p("Bo", 0, 2, 2, -2, 0, kills="NN", dths="RN"),
               p("FITZQUAKE", 0, 0, 0, 0, 0), p("version", 0, 0, 0, 0, 0),
               p("Cy:", 0, 0, 0, 0, 0)]
    matrix = cells(BANNERS_NAMES, {("Al", "Bo"): 2, ("Bo", "Al"): 2, ("Al", "Al"): 1,
                                   ("Bo", "Bo"): 2})
    maps = [("", None, [("Al", 0, 1, 0, 0), ("Bo", 1, 0, 0, 0)], [[0, 0], [1, 0]]),
            ("The Slipgate Complex", 3, [("Al", 1, 0, 0, 0), ("Bo", 0, 1, 0, 0)],
             [[0, 1], [0, 0]]),
            ("Fitz \x81ber Base", 8, [("Al", 0, 1, 0, 0), ("Bo", 0, 0, 1, 0)],
             [[0, 0], [1, 1]]),
            ("", 15, [("Al", 1, 0, 0, 0), ("Bo", 0, 1, 0, 0)], [[0, 1], [0, 0]]),
            ("", 24, [("Al", -1, 0, 1, 0)], [[1]]),
            ("The Abandoned Base", 26, [("Bo", -1, 0, 1, 0)], [[1]])]
    # maps-banners: -maps -json -page: map 0 with events ("line": null, no
    # title); NQ ("VERSION ") and FITZQUAKE banners (the FITZQUAKE line
    # passes the noise filter and its first word is a player); the rest of
    # a banner line is free; titles three and six lines after the banner
    # (blanks at both ends removed, a byte above 127), none seven lines
    # after; byte 2 alone, or after a blank, is no title line; near misses
    # of the banner; a 300-byte banner line cut to 255 is one, a line whose
    # " CRC)" the cut takes is none; a title search ends at the next banner;
    # banner line numbers count every line read (the empty one included);
    # the last map, where nobody took part, is left out
    m = case("maps-banners", ["game.log", "-maps", "-json", "-page"], BANNERS_LOG,
             players, matrix, BANNERS_NAMES, maps=maps)
    assert m["doc"]["maps"][2]["title"] == "Fitz \u00fcber Base"
    assert m["doc"]["maps"][0]["line"] is None
    assert list(m["doc"]["maps"][0]) == ["title", "line", "players", "frag_matrix"]
    assert "game_time" not in m["doc"]["maps"][0]["players"][0]
    # maps-no-json: -maps without -json and -page changes nothing: the text
    # report, the .dat and the .htm cover the whole log
    case("maps-no-json", ["game.log", "-maps", "-comma", "-html"], BANNERS_LOG,
         players, matrix, BANNERS_NAMES, same_as=["game.log", "-comma", "-html"])


SORTED_LOG = [
    "Al: hi",                                         # map 0: nobody takes part
    "Bo: hello",
    "VERSION 1.09 SERVER (1 CRC)",
    "\x02dm4",
    "Cy was nailed by Al",
    "Bo was nailed by Al",
    "Al mows down a teammate",
    "Di rides Cy's rocket",
    "Di squishes Bo",
    "VERSION 1.09 SERVER (1 CRC)",
    "\x02dm6",
    "Cy was nailed by Al",                            # the same lines in the next map
    "Al was nailed by Cy",
    "Al was nailed by Bo",
    "Bo was nailed by Cy",
    "Cy checks his glasses",
    "Bo squishes Di",
    "Cy was nailed by Al",
]


def maps_sorted_fixtures():
    names = ["Al:", "Bo:", "Cy", "Bo", "Al", "Di"]
    players = [p("Al:", 0, 0, 0, 0, 0), p("Bo:", 0, 0, 0, 0, 0),
               p("Cy", 2, 3, 0, -1, 40, kills="RNN", dths="NNN"),
               p("Bo", 2, 3, 0, -1, 40, kills="N", dths="NN"),
               p("Al", 3, 2, 0, 1, 60, kills="NNNN", dths="NN"),
               p("Di", 1, 2, 0, -1, 33, dths="R")]
    matrix = cells(names, {("Al", "Cy"): 3, ("Al", "Bo"): 1, ("Cy", "Di"): 1,
                           ("Cy", "Al"): 1, ("Cy", "Bo"): 1, ("Di", "Bo"): 1,
                           ("Bo", "Al"): 1, ("Bo", "Di"): 1})
    maps = [("dm4", 3, [("Cy", 1, 1, 0, 0), ("Al", 1, 0, 0, 1), ("Di", 1, 1, 0, 0),
                        ("Bo", 0, 2, 0, 0)],
             [[0, 0, 1, 0], [1, 0, 0, 1], [0, 0, 0, 1], [0, 0, 0, 0]]),
            ("dm6", 10, [("Bo", 2, 1, 0, 0), ("Al", 2, 2, 0, 0), ("Cy", 1, 2, 0, 1),
                         ("Di", 0, 1, 0, 0)],
             [[0, 1, 0, 1], [0, 0, 2, 0], [1, 1, 0, 0], [0, 0, 0, 0]])]
    # maps-sorted-obits: -maps -sorted -obits -json -page: map 0 without
    # events is left out; each map lists its players by that map's frags
    # (equal frags in the order found), not in the whole log's order (Al,
    # Cy, Bo, Di); teamkills and kills of "squishes" per map ("teamkills"
    # in each map's players, a Teamkills column in each map's table); the
    # lines repeated in the second map are booked into its tally
    case("maps-sorted-obits", ["game.log", "-maps", "-sorted", "-obits", "-json", "-page"],
         SORTED_LOG, players, matrix, ["Al", "Cy", "Bo", "Di", "Al:", "Bo:"],
         teamkills={"Al": 1, "Cy": 1}, maps=maps)


# ---------------------------------------------------------------------------
# -today
# ---------------------------------------------------------------------------

D = "2024-11-05 "
TODAY_LOG = [
    "[" + D + "21:00:00] execing quake.rc",
    "[" + D + "21:00:01] VERSION 1.09 SERVER (30291 CRC)",
    "[" + D + "21:00:01] \x02The Slipgate Complex",
    "[" + D + "21:00:05] [LGF]Al entered the game",
    D + "21:00:10 =DT=Bob entered the game",
    "[" + D + "21:01:00] \x01[LGF]Al: hi all",
    "[" + D + "21:02:00] =DT=Bob was brutalized by [LGF]Al's quad rocket",
    "[" + D + "21:03:00] [LGF]Al mows down a teammate",
    "[" + D + "21:04:00] Cy: gg",
    "[" + D + "21:05:00] =DT=Bob rides [LGF]Al's rocket",
    "[" + D + "21:10:00] =DT=Bob left the game with 0 frags",
    "[" + D + "21:10:30] FITZQUAKE 0.85 SERVER (1234 CRC)",
    "[" + D + "21:10:31] \x02The Abandoned Base",
    D + "21:11:00 Cy entered the game",
    "[" + D + "21:12:00] [LGF]Al was nailed by Cy",
    "[" + D + "21:13:00] [LGF]Al discharges into the water.",
    "[" + D + "21:14:00] Cy squishes [LGF]Al",
    "[" + D + "21:15:00] Zed joined at 5",
    "[" + D + "21:20:00] [LGF]Al left the game with 2 frags",
    D + "21:25:00 Cy timed out",
]
TODAY_NAMES = ["[LGF]Al", "=DT=Bob", "Cy:", "FITZQUAKE", "Cy", "Zed"]
TODAY_PLAYERS = [
    t("[LGF]Al", 1195, "19m 55s", frags=0, deaths=2, suic=1, kills="RR", dths="N"),
    t("=DT=Bob", 590, "9m 50s", deaths=2, dths="RR"),
    t("Cy:", 0, "0s"), t("FITZQUAKE", 0, "0s"),
    t("Cy", 840, "14m 0s", frags=2, kills="N", fpm="0.1"),
    t("Zed", 0, "0s"),
]
TODAY_MATRIX = cells(TODAY_NAMES, {("[LGF]Al", "=DT=Bob"): 2, ("[LGF]Al", "[LGF]Al"): 1,
                                   ("Cy", "[LGF]Al"): 2})
TODAY_ORDER = ["Cy", "[LGF]Al", "=DT=Bob"]
TODAY_MAPS = [("The Slipgate Complex", 2, [("[LGF]Al", 1, 0, 0, 1), ("=DT=Bob", 0, 2, 0, 0)],
               [[0, 2], [0, 0]]),
              ("The Abandoned Base", 12, [("Cy", 2, 0, 0, 0), ("[LGF]Al", -1, 2, 1, 0)],
               [[0, 2], [0, 1]])]


def today_fixtures():
    kw = dict(teamkills={"[LGF]Al": 1}, timing=True)
    # today-alone: -today alone on a log of today (stamps of both date
    # forms, clan tags, a chat line of byte 1 and one of a "Cy:" speaker,
    # the game's own obituaries, entering and leaving lines, two banners):
    # the text report lists the players who took part by frags, with game
    # times from the readings; a "joined at" line is not read
    case("today-alone", ["game.log", "-today"], TODAY_LOG, TODAY_PLAYERS,
         TODAY_MATRIX, TODAY_ORDER, **kw)
    # today-files: -today with -comma and -html (and two of its own words
    # again): the .dat and .htm of the same players, with timing
    case("today-files", ["game.log", "-today", "-sorted", "-stamps", "-comma", "-html"],
         TODAY_LOG, TODAY_PLAYERS, TODAY_MATRIX, TODAY_ORDER,
         same_as=["game.log", "-stamps", "-tags", "-obits", "-clock", "-maps", "-active",
                  "-sorted", "-comma", "-html"], **kw)
    # today-json-page: -today with -json and -page: "teamkills", the game
    # times, the maps (map 0 of noise left out, each map's players by its
    # own frags); the page's Teamkills column and map sections, with each
    # map's game time and frags per minute
    m = case("today-json-page", ["game.log", "-today", "-json", "-page"], TODAY_LOG,
             TODAY_PLAYERS, TODAY_MATRIX, TODAY_ORDER, maps=TODAY_MAPS, **kw)
    assert m["page"]["maps"][1]["players_head"] == [
        "Player", "Frags", "Deaths", "Suicides", "Teamkills", "Rank", "Efficiency %",
        "Game time", "Frags/min"]
    assert m["doc"]["players"][0]["game_time"] == 840


def main(argv):
    common.use_root(argv)
    common.clear_fixtures(PREFIXES)
    clock_stamp_fixtures()
    clock_session_fixtures()
    clock_join_fixtures()
    clock_maps_fixtures()
    maps_banner_fixtures()
    maps_sorted_fixtures()
    today_fixtures()
    print("%d fixtures written:" % len(MADE))
    for name in MADE:
        print("  " + name)


if __name__ == "__main__":
    main(sys.argv)
