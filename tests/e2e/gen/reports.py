#!/usr/bin/env python3
"""Builds the end-to-end fixtures of the statistics and the three reports
(prefixes report-, comma-, html-, example-) and the bundled sample match
examples/qconsole.log with its examples/gibtal.cfg.

Run it from anywhere: python3 tests/e2e/gen/reports.py [root]   (root: the
folder the fixture folders go to, by default tests/e2e/fixtures). The sample
match goes to examples/ only when no other root is given; with one, the
script writes nothing outside it and stops if examples/ does not hold the
sample it would write.

Every expected byte is written down here from the documented behaviour of
gibtal; the program itself is never run. The small fixtures carry their
statistics as hand-worked literals (the p(...) rows below), which the layout
helpers of common.py turn into the text report, the .dat lines and the .htm
page. The shared model of a run (model.py: read a log, clean it, find the
players, book kills and suicides, derive the figures) checks every one of
those hand-worked rows and the bytes laid out from them, and produces the
expectations of the bigger sample match, where working by hand would only
invite slips.

Text is handled as str holding one character per byte (latin-1 encoding), so
code page 437 bytes such as 0xC9 or 0xAC are written as "\\xc9" or "\\xac".
"""

import os
import sys

import common
from common import (NO_TIMING, OBITUARIES, TIMING, clean, clear_fixtures, copy_end, crlf,
                    dat_report, hand_figures, htm_lines, nth_word, players_found, read_lines,
                    run_start, text_lines, use_root, write_file, write_fixture,
                    writes_repository)
from model import run

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")
PREFIXES = ("report-", "comma-", "html-", "example-")

HEADER_CFG = common.CFG_HEADER.decode("latin-1")
CFG_EMPTY = HEADER_CFG + "\r\n"

# A hand-worked row of one player's figures (fpm in the one-decimal form,
# right-aligned in 4): p(name, frags, deaths, suic, rank, eff, kills="NNA", ...).
p = hand_figures


# ---------------------------------------------------------------------------
# Layout of the console, the text report and the .dat file, as str lines
# ---------------------------------------------------------------------------

def console_head(input_name, fixes, changes, players):
    """Banner to the player list of an ordinary run without -debug."""
    return text_lines(run_start(input_name, fixes) + copy_end(changes)
                      + players_found([q.name for q in players]))


def timing_note(timing):
    return text_lines(TIMING if timing else NO_TIMING)


def text_report(players, matrix, timing, full):
    """The text report on standard output, as str lines."""
    return text_lines(common.text_report(players, matrix, timing, full))


def dat_lines(players, timing):
    """The lines of the .dat report, as str."""
    return text_lines(dat_report(players, timing))


# ---------------------------------------------------------------------------
# Writing fixtures
# ---------------------------------------------------------------------------

def log_text(lines):
    return "".join(l + "\r\n" for l in lines)


def run_output(input_name, args, players, matrix, timing, fixes=0, changes=0,
               messages=()):
    """Whole standard output of a run without -debug."""
    full = "-full" in args[1:]
    base = input_name[:-3] if len(input_name) > 3 else ""
    out = console_head(input_name, fixes, changes, players)
    out += list(messages)
    out += timing_note(timing)
    out += text_report(players, matrix, timing, full)
    files = {}
    if "-comma" in args[1:]:
        out.append("Writing Comma-delimited Output File:- " + base + "dat")
        files[base + "dat"] = crlf(dat_lines(players, timing))
    if "-html" in args[1:]:
        out.append("Writing HTML Output File:- " + base + "htm")
        files[base + "htm"] = crlf(htm_lines(players, matrix, timing, full))
    return crlf(out), files


def agrees(name, m, stdout, files):
    """The bytes laid out here are those of the model's run."""
    assert stdout == m["stdout"], name
    assert all(m["files"].get(rel) == data for rel, data in files.items()), name


def hand_case(name, args, log_lines, players, matrix, timing, inputs_extra=None,
              want_files=True, absent=(), tmp=None):
    """A fixture whose figures are worked out by hand; the model must agree
    with them."""
    log = log_text(log_lines)
    m = run(log, CFG_EMPTY, args)
    assert m["players"] == players, (name, m["players"])
    assert m["matrix"] == matrix, (name, m["matrix"])
    assert m["timing"] == timing and not m["messages"], name
    stdout, files = run_output(args[0], args, players, matrix, timing)
    agrees(name, m, stdout, files)
    if tmp is not None:
        assert read_lines(log_text(tmp)) == m["kept"], name
        files["tmp.out"] = crlf(tmp)
    inputs = {args[0]: log, "gibtal.cfg": CFG_EMPTY}
    inputs.update(inputs_extra or {})
    write_fixture(name, args, inputs, stdout, files if want_files else None,
                  absent=absent, unchanged=[args[0]])
    return files


# ---------------------------------------------------------------------------
# The fixtures
# ---------------------------------------------------------------------------

def basic_fixtures():
    log = [
        "Bob was nailed by Al",
        "You got the Super Nailgun",
        "Al chewed on Bob's boomstick",
        "Carl rides Al's rocket",
        "Bob accepts Carl's shaft",
        "Carl fell to his death",
        "Bob was ax-murdered by Al",
    ]
    tmp = [l for l in log if not l.startswith("You got")]
    players = [
        p("Bob", 1, 3, 0, -2, 25, kills="S", dths="NLA"),
        p("Al", 3, 1, 0, 2, 75, kills="NRA", dths="S"),
        p("Carl", 0, 1, 1, -1, 0, kills="L", dths="R"),
    ]
    matrix = [[0, 1, 0],
              [2, 0, 1],
              [1, 0, 1]]
    dat = crlf([
        "Bob,1,3,-2,25,0,0,1,0,0,0,0,0,1,0,1,0,1,0,0",
        "Al,3,1,2,75,0,1,0,1,1,0,0,0,0,1,0,0,0,0,0",
        "Carl,0,1,-1,0,1,0,0,0,0,1,0,0,0,0,0,1,0,0,0",
    ])
    # report-basic: match without timing, -comma -html: summary + matrix on
    # screen, 20-field .dat lines, six-column HTML summary
    f1 = hand_case("report-basic", ["game.log", "-comma", "-html"], log,
                   players, matrix, False, tmp=tmp)
    # report-basic-full: the same match with -full: matrix then the 20-line
    # statistics block, HTML statistic rows, the .dat byte for byte the same
    f2 = hand_case("report-basic-full", ["game.log", "-comma", "-html", "-full"],
                   log, players, matrix, False)
    assert f1["game.dat"] == f2["game.dat"] == dat


def timing_fixtures():
    log = [
        "Al joined at 30",
        "Bob joined at 45",
        "Carl joined at 100",
        "Bob was punctured by Al",
        "Carl was gibbed by Al's grenade",
        "Al ate 2 loads of Bob's buckshot",
        "Bob was telefragged by Carl",
        "Carl smokes Bob's pipe",
        "Carl left at 145",
        "Bob died",
        "Bob left at 285",
        "Al left at 630",
    ]
    players = [
        p("Al", 2, 1, 0, 1, 67, kills="NR", dths="S",
          gtime=600, gtext="10m 0s", fpm=" 0.2"),
        # 1 frag in 240 s is exactly 0.25 per minute: the tie goes up
        p("Bob", 1, 2, 1, -1, 33, kills="SP", dths="NT",
          gtime=240, gtext="4m 0s", fpm=" 0.3"),
        p("Carl", 1, 2, 0, -1, 33, kills="T", dths="RP",
          gtime=45, gtext="45s", fpm=" 1.3"),
    ]
    matrix = [[0, 1, 1],
              [1, 1, 1],
              [0, 1, 0]]
    dat = crlf([
        "Al,2,1,1,67,0,0,0,1,1,0,0,0,0,1,0,0,0,0,0,600, 0.2",
        "Bob,1,2,-1,33,1,0,1,0,0,0,0,1,0,0,1,0,0,1,0,240, 0.3",
        "Carl,1,2,-1,33,0,0,0,0,0,0,1,0,0,0,0,1,0,0,1,45, 1.3",
    ])
    # report-timing: match with join and leave lines, -comma -html: eight
    # summary columns, 22-field .dat lines, eight-column HTML summary
    f1 = hand_case("report-timing", ["match.log", "-comma", "-html"], log,
                   players, matrix, True)
    # report-timing-full: the same with -full: 22-line statistics block with
    # Time and Frags/Min, 22 HTML statistic rows, the same .dat
    f2 = hand_case("report-timing-full",
                   ["match.log", "-html", "-full", "-comma"], log, players,
                   matrix, True)
    assert f1["match.dat"] == f2["match.dat"] == dat
    assert crlf(text_report(players, matrix, True, False))[:82] == \
        b"Player               frags  deaths  suicides  rank   eff%   gametime  frags/minc\r\n"


def efficiency_fixture():
    def kill(victim, killer, times):
        return ["%s was nailed by %s" % (victim, killer)] * times
    log = (["Ace was nailed by Gus", "Bea was nailed by Ace",
            "Cy was nailed by Ace", "Dee was nailed by Ace",
            "Eve was nailed by Ace", "Fay entered the game",
            "Gus was nailed by Ace"]
           + kill("Bea", "Ace", 6) + kill("Cy", "Ace", 8)
           + kill("Gus", "Ace", 4) + kill("Ace", "Gus", 14)
           + kill("Ace", "Bea", 1) + kill("Ace", "Cy", 1)
           + ["Cy becomes bored with life", "Cy discharges into the water",
              "Dee fell to his death", "Dee blew up", "Eve died"])
    players = [
        p("Ace", 23, 17, 0, 6, 57, kills="N" * 23, dths="N" * 17),  # 57.4999...
        p("Bea", 1, 7, 0, -6, 13, kills="N", dths="N" * 7),         # 12.5 up
        p("Cy", -1, 9, 2, -10, -13, kills="N", dths="N" * 9),       # -12.5
        p("Dee", -2, 1, 2, -3, 200, dths="N"),                      # -2 / -1
        p("Eve", -1, 1, 1, -2, 0, dths="N"),                        # sum 0
        p("Fay", 0, 0, 0, 0, 0),                                    # no events
        p("Gus", 15, 5, 0, 10, 75, kills="N" * 15, dths="N" * 5),
    ]
    matrix = [[0, 7, 9, 1, 1, 0, 5],
              [1, 0, 0, 0, 0, 0, 0],
              [1, 0, 2, 0, 0, 0, 0],
              [0, 0, 0, 2, 0, 0, 0],
              [0, 0, 0, 0, 1, 0, 0],
              [0, 0, 0, 0, 0, 0, 0],
              [15, 0, 0, 0, 0, 0, 0]]
    # report-efficiency: efficiency rounding (23/17 -> 57, 1/7 -> 13,
    # -1/9 -> -13, -2/1 -> 200, zero sum and no events keep 0), negative
    # frags and ranks inside the field widths; no report files
    hand_case("report-efficiency", ["eff.log"], log, players, matrix, False,
              absent=["eff.dat", "eff.htm"])
    expected_rows = [
        "            Ace      23      17       0       6      57",
        "            Bea       1       7       0      -6      13",
        "             Cy      -1       9       2     -10     -13",
        "            Dee      -2       1       2      -3     200",
        "            Eve      -1       1       1      -2       0",
        "            Fay       0       0       0       0       0",
        "            Gus      15       5       0      10      75",
    ]
    assert text_report(players, matrix, False, False)[1:8] == expected_rows


def fpm_fixture():
    log = [
        "Hal joined at 20",
        "Ivy joined at 20",
        "Jo joined at 100",
        "Kim was nailed by Hal",
        "Lou joined at 250",
        "Mo joined at 0",
        "Ivy was nailed by Jo",
        "Jo was ax-murdered by Mo",
        "Jo left at 106",
        "Ivy was nailed by Hal",
        "Lou was nailed by Kim",
        "Mo was nailed by Lou",
        "Hal was nailed by Mo",
        "Ivy was nailed by Hal",
        "Kim was nailed by Mo",
        "Ivy tried to leave",
        "Lou was nailed by Mo",
        "Ivy was nailed by Mo",
        "Hal left at 420",
        "Ivy left at 1520",
        "Mo left at 3725",
    ]
    err = "Error: Time TOO long?"
    players = [
        # 3 frags in 400 s: the double is 0.44999999999999996 -> 0.4
        p("Hal", 3, 1, 0, 2, 75, kills="NNN", dths="N",
          gtime=400, gtext="6m 40s", fpm=" 0.4"),
        # -1 frag in 1500 s: -0.04 -> -0.0 (four characters)
        p("Ivy", -1, 4, 1, -5, -33, dths="NNNN",
          gtime=1500, gtext="25m 0s", fpm="-0.0"),
        # 1 frag in 6 s: 10.0 fills the field
        p("Jo", 1, 1, 0, 0, 50, kills="N", dths="A",
          gtime=6, gtext="6s", fpm="10.0"),
        # no join or leave line in a log with timing: 0 s, 0.0 per minute
        p("Kim", 1, 2, 0, -1, 33, kills="N", dths="NN",
          gtime=0, gtext="0s", fpm=" 0.0"),
        # joined at 250, never left: -250 s, the error text, 1/-250*60
        p("Lou", 1, 2, 0, -1, 33, kills="N", dths="NN",
          gtime=-250, gtext=err, fpm="-0.2"),
        # 3725 s: hours, minutes and seconds
        p("Mo", 5, 1, 0, 4, 83, kills="ANNNN", dths="N",
          gtime=3725, gtext="1h 2m 5s", fpm=" 0.1"),
    ]
    matrix = [[0, 2, 0, 1, 0, 0],
              [0, 1, 0, 0, 0, 0],
              [0, 1, 0, 0, 0, 0],
              [0, 0, 0, 0, 1, 0],
              [0, 0, 0, 0, 0, 1],
              [1, 1, 1, 1, 1, 0]]
    # report-fpm: frags per minute and game time forms with timing on
    # (0.4, -0.0, 10.0, 0 s -> 0.0, negative time -> error text pushing the
    # line, s / m s / h m s), and their .dat fields (no blank before 4-char
    # values, the negative game time in seconds)
    files = hand_case("report-fpm", ["fpm.log", "-comma"], log, players,
                      matrix, True, absent=["fpm.htm"])
    assert files["fpm.dat"] == crlf([
        "Hal,3,1,2,75,0,0,0,3,0,0,0,0,0,0,1,0,0,0,0,400, 0.4",
        "Ivy,-1,4,-5,-33,1,0,0,0,0,0,0,0,0,0,4,0,0,0,0,1500,-0.0",
        "Jo,1,1,0,50,0,0,0,1,0,0,0,0,1,0,0,0,0,0,0,6,10.0",
        "Kim,1,2,-1,33,0,0,0,1,0,0,0,0,0,0,2,0,0,0,0,0, 0.0",
        "Lou,1,2,-1,33,0,0,0,1,0,0,0,0,0,0,2,0,0,0,0,-250,-0.2",
        "Mo,5,1,4,83,0,1,0,4,0,0,0,0,0,0,1,0,0,0,0,3725, 0.1",
    ])
    rows = text_report(players, matrix, True, False)[1:7]
    assert rows[4] == ("            Lou       1       2       0      -1      33"
                       "Error: Time TOO long?  -0.2")
    assert rows[2] == ("             Jo       1       1       0       0      50"
                       "      6s  10.0")


def width_fixtures():
    long = "xXx_DeathBringer_xXx"
    assert len(long) == 20
    log = [
        "Ann was nailed by " + long,
        long + " was ax-murdered by Ann",
        "Ann eats " + long + "'s pineapple",
    ]
    players = [
        p("Ann", 1, 2, 0, -1, 33, kills="A", dths="NR"),
        p(long, 2, 1, 0, 1, 67, kills="NR", dths="A"),
    ]
    matrix = [[0, 1],
              [2, 0]]
    # report-widths: a 3-character name padded in every field and a
    # 20-character name written whole, pushing the rest of its lines
    hand_case("report-widths", ["w.log"], log, players, matrix, False)
    rep = text_report(players, matrix, False, False)
    assert rep[1] == "            Ann       1       2       0      -1      33"
    assert rep[2] == long + "       2       1       0       1      67"
    assert rep[6] == "            " + "     Ann" + long
    assert rep[7] == "            Ann   0    1 "
    assert rep[8] == long + "   2    0 "

    log = ["Solo fell to his death", "Solo was nailed by Solo", "Solo died"]
    players = [p("Solo", -1, 1, 2, -2, 0, kills="N", dths="N")]
    # report-one-player: a single player (kills himself once, two
    # suicides): one-row tables, one-cell matrix holding 3, negative frags,
    # efficiency kept at 0 for a zero sum
    hand_case("report-one-player", ["solo.log", "-comma", "-html"], log,
              players, [[3]], False)

    log = ["Tom was nailed by Ned", "Ned rides Tom's rocket"]
    players = [p("Tom", 1, 1, 0, 0, 50, kills="R", dths="N"),
               p("Ned", 1, 1, 0, 0, 50, kills="N", dths="R")]
    old = crlf(["Name,Frags,Deaths"] + ["Old%d,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9" % i
                                        for i in range(8)])
    # report-subdir: input log in a sub-folder: both reports go next to it
    # (an older logs/day1.dat is replaced), tmp.out stays in the working
    # directory
    files = hand_case("report-subdir", ["logs/day1.log", "-comma", "-html"],
                      log, players, [[0, 1], [1, 0]], False,
                      inputs_extra={"logs/day1.dat": old},
                      absent=["day1.dat", "day1.htm", "logs/tmp.out"],
                      tmp=log)
    assert set(files) == {"logs/day1.dat", "logs/day1.htm", "tmp.out"}
    assert len(files["logs/day1.dat"]) < len(old)


def name_fixtures():
    log = [
        'Lord<X> was nailed by R&D',
        'R&D accepts Say"Hi"\'s discharge',
        'Say"Hi" was gibbed by Lord<X>\'s rocket',
    ]
    players = [p("Lord<X>", 1, 1, 0, 0, 50, kills="R", dths="N"),
               p("R&D", 1, 1, 0, 0, 50, kills="N", dths="L"),
               p('Say"Hi"', 1, 1, 0, 0, 50, kills="L", dths="R")]
    matrix = [[0, 0, 1], [1, 0, 0], [0, 1, 0]]
    # html-escape: < > & " in names become character references in both
    # HTML tables; the text report shows the names as they are
    files = hand_case("html-escape", ["esc.log", "-html"], log, players,
                      matrix, False, absent=["esc.dat"])
    page = files["esc.htm"].decode("latin-1").split("\r\n")
    assert page[7] == "<TR><TH><TH>Lord&lt;X&gt;<TH>R&amp;D<TH>Say&quot;Hi&quot;</TR>"
    assert page[8] == "<TR><TH>Lord&lt;X&gt;<TH>0<TH>0<TH>1</TR>"
    assert page[19] == "<TR><TH>Say&quot;Hi&quot;<TH>1<TH>1<TH>0<TH>0<TH>50</TR>"

    log = ["Smith,J was nailed by Rex", 'Big"Q was nailed by Smith,J',
           'Rex was nailed by Big"Q']
    players = [p("Smith,J", 1, 1, 0, 0, 50, kills="N", dths="N"),
               p('Big"Q', 1, 1, 0, 0, 50, kills="N", dths="N"),
               p("Rex", 1, 1, 0, 0, 50, kills="N", dths="N")]
    # comma-quote: a name with a comma and one with a double quote are
    # quoted in the .dat (inner quote doubled); a plain name is not
    files = hand_case("comma-quote", ["q.log", "-comma"], log, players,
                      [[0, 1, 0], [0, 0, 1], [1, 0, 0]], False,
                      absent=["q.htm"])
    assert files["q.dat"] == crlf([
        '"Smith,J",1,1,0,50,0,0,0,1,0,0,0,0,0,0,1,0,0,0,0',
        '"Big""Q",1,1,0,50,0,0,0,1,0,0,0,0,0,0,1,0,0,0,0',
        'Rex,1,1,0,50,0,0,0,1,0,0,0,0,0,0,1,0,0,0,0',
    ])


# ---------------------------------------------------------------------------
# The bundled sample match
# ---------------------------------------------------------------------------

SEP = "\x1d" + "\x1e" * 35 + "\x1f"

SAMPLE_LOG = [
    "Console initialized.",
    "",
    "IPX initialized",
    "Serial drivers initialized",
    "Sound Initialization",
    "Sound sampling rate: 11025",
    "CD Audio Initialized",
    "8.0 megabyte heap",
    "========= Quake Initialized =========",
    "execing quake.rc",
    "execing default.cfg",
    "execing config.cfg",
    "Couldn't exec autoexec.cfg",
    'Unknown command "gl_flashblend"',
    "VERSION 1.09 SERVER (24785 CRC)",
    "3 demo(s) in loop",
    "]maxplayers 8",
    "]deathmatch 1",
    "]fraglimit 40",
    "]timelimit 20",
    "]map dm6",
    SEP,
    " The Dark Zone",
    SEP,
    "--> client 1 connected",
    "Ranger joined at 12",
    "Gibber joined at 15",
    "Vortx joined at 21",
    "Sledge joined at 34",
    "You got the Nailgun",
    "You got the shells",
    "Gibber was nailed by Ranger",
    "You got the Rocket Launcher",
    "Sledge chewed on Vortx's boomstick",
    "Ranger rides Gibber's rocket",
    "You receive 25 health",
    "Vortx was punctured by Sledge",
    "You got armor",
    "Sledge becomes bored with life",
    "Morgoth joined at 95",
    "You got the Super Shotgun",
    "Morgoth ate 2 loads of Ranger's buckshot",
    "Gibber was gibbed by Vortx's grenade",
    "You got the Lightning Gun",
    "Vortx accepts Ranger's shaft",
    "You got the cells",
    "Ranger was telefragged by Morgoth",
    "Sledge was ax-murdered by Gibber",
    "not enough ammo.",
    "You got the Quad Damage",
    "Morgoth was gibbed by Ranger's rocket",
    "Gibber eats Ranger's pineapple",
    "Vortex was gibbed by Ranger's rocket",
    "Quad Damage is wearing off",
    "Ranger was gibbed by Sledge's pipe",
    "You got the Grenade Launcher",
    "Morgoth smokes Sledge's pipe",
    "Gibber discharges into the water",
    "You got the rockets",
    "Sledge rides Vortex's rocket",
    "Ranger accepts Morgoth's discharge",
    "You receive 15 health",
    "Morgoth was nailed by Gibber",
    "Vortex chewed on Morgoth's boomstick",
    "You got the Ring of Shadows",
    "Gibber fell to his death",
    "Ring of Shadows magic is fading",
    "Sledge was nailed by Ranger",
    "You got the Pentagram of Protection",
    "Ranger was punctured by Vortex",
    "Protection is almost burned out",
    "Morgoth was gibbed by Vortex's grenade",
    "You got the Biosuit",
    "Sledge sleeps with the fishes",
    "Air supply in Biosuit expiring",
    "Gibber accepts Morgoth's shaft",
    "no weapon.",
    "Vortex was ax-murdered by Ranger",
    "Ranger ate 2 loads of Sledge's buckshot",
    "You got the nails",
    "Morgoth rides Ranger's rocket",
    "Gibber was gibbed by Sledge's pipe",
    "Gibber left at 845",
    "Sledge was nailed by Vortex",
    "You got the Super Nailgun",
    "Morgoth blew up",
    "Ranger was nailed by Vortex",
    "You receive 25 health",
    "Vortex eats Morgoth's pineapple",
    "Sledge was gibbed by Ranger's rocket",
    "You got the Quad Damage",
    "Morgoth was punctured by Ranger",
    "Vortex was telefragged by Sledge",
    "Quad Damage is wearing off",
    "Ranger smokes Vortex's pipe",
    "You got armor",
    "Sledge accepts Ranger's shaft",
    "Morgoth was gibbed by Vortex's pipe",
    "Vortex died",
    "Sledge chewed on Morgoth's boomstick",
    "You got the Rocket Launcher",
    "Morgoth was gibbed by Ranger's grenade",
    "Ranger was nailed by Sledge",
    "Vortex accepts Ranger's discharge",
    "You got the shells",
    "Sledge ate 2 loads of Morgoth's buckshot",
    "Morgoth tried to leave",
    "Ranger was gibbed by Vortex's rocket",
    "not enough ammo.",
    "Sledge was ax-murdered by Morgoth",
    "Vortex rides Ranger's rocket",
    "Morgoth was nailed by Sledge",
    "You receive 15 health",
    "Sledge was gibbed by Vortex's grenade",
    "Ranger was gibbed by Morgoth's rocket",
    "Vortex was nailed by Morgoth",
    "Sledge fell to his death",
    "Morgoth accepts Ranger's shaft",
    "Ranger: gg all",
    "Ranger: rematch on dm4?",
    "]timelimit hit",
    SEP,
    "Ranger left at 1212",
    "Vortex left at 1212",
    "Sledge left at 1212",
    "Morgoth left at 1212",
    "--> client 1 disconnected",
]

# The sample's gibtal.cfg, which the package also installs as the one to
# copy into a new folder: it explains itself in its comments.
SAMPLE_CFG = [
    HEADER_CFG,
    "; gibtal.cfg, the name-fix file. gibtal reads it from the folder it runs",
    "; in and stops without it. To start in a new folder, copy this file there,",
    "; or create one whose only line is the header above.",
    ";",
    "; The first line is exactly GIBTAL_CONFIG_FILE. A line that begins with",
    "; a semicolon is a comment, and an empty line is skipped.",
    "; Every other line is a misspelt name, the byte 0xAC (octal 254), and the",
    "; name to use instead; nothing is trimmed. Each such line replaces the",
    "; first occurrence of its misspelt name in every line of the log. At most",
    "; 256 such lines. The byte is easiest written with printf:",
    ";   printf 'Vortx\\254Vortex\\r\\n' >> gibtal.cfg",
    ";",
    "; In the sample match qconsole.log, Vortex is misspelt Vortx:",
    "Vortx\xacVortex",
]


def sample_files(files):
    """Writes the sample match into examples/ when the fixtures go to the
    repository; with another output root nothing is written there, and the
    script stops unless examples/ already holds these bytes."""
    for name, text in files.items():
        path = os.path.join(EXAMPLES, name)
        if writes_repository():
            write_file(path, text)
            continue
        with open(path, "rb") as f:
            if f.read() != text.encode("latin-1"):
                raise SystemExit("examples/%s differs from the sample match of this script: "
                                 "run it without a root to rewrite it" % name)


def sample_fixtures():
    log = log_text(SAMPLE_LOG)
    cfg = log_text(SAMPLE_CFG)
    assert 100 <= len(SAMPLE_LOG) <= 200
    args = ["qconsole.log", "-comma", "-html"]
    m = run(log, cfg, args)
    players, matrix, timing = m["players"], m["matrix"], m["timing"]
    names = [q.name for q in players]
    # the chat lines make their speaker's "Ranger:" a player of its own
    assert names == ["Ranger", "Gibber", "Vortex", "Sledge", "Morgoth", "Ranger:"]
    assert timing and not m["messages"] and m["fixes"] == 1
    # every kill phrase of the obituary table occurs
    for phrase, keys, kind, _, _ in OBITUARIES[:14]:
        assert any(" ".join(
            nth_word(clean(l), k).rstrip(" ") for k in keys) == phrase
            for l in m["kept"]), phrase
    # every kept line but the chat is a join or leave line or an obituary
    for l in m["kept"]:
        if l.startswith("Ranger: "):
            continue
        c = clean(l)
        assert nth_word(c, 2) in ("joined ", "left ") or any(
            "".join(nth_word(c, k) for k in keys).rstrip(" ") == phrase
            for phrase, keys, _, _, _ in OBITUARIES), l
    # every booked kill has a known killer and victim: frags and deaths add up
    assert sum(q.frags + q.suic for q in players) == sum(q.deaths for q in players)
    sample_files({"qconsole.log": log, "gibtal.cfg": cfg})
    inputs = {"qconsole.log": log, "gibtal.cfg": cfg}
    stdout, files = run_output("qconsole.log", args, players, matrix, timing,
                               fixes=m["fixes"], changes=m["changes"])
    agrees("example-sample", m, stdout, files)
    files["tmp.out"] = crlf(m["kept"])
    # example-sample: the bundled sample match with -comma -html: console,
    # text report, tmp.out, qconsole.dat and qconsole.htm
    write_fixture("example-sample", args, inputs, stdout, files,
                  unchanged=["qconsole.log", "gibtal.cfg"])
    args = ["qconsole.log", "-full"]
    stdout, files = run_output("qconsole.log", args, players, matrix, timing,
                               fixes=m["fixes"], changes=m["changes"])
    assert not files
    agrees("example-full", run(log, cfg, args), stdout, files)
    # example-full: the sample match with -full: matrix and the 22-line
    # statistics block, no report files
    write_fixture("example-full", args, inputs, stdout,
                  absent=["qconsole.dat", "qconsole.htm"])
    return m


def main():
    use_root(sys.argv)
    clear_fixtures(PREFIXES)
    basic_fixtures()
    timing_fixtures()
    efficiency_fixture()
    fpm_fixture()
    width_fixtures()
    name_fixtures()
    m = sample_fixtures()
    for q in m["players"]:
        print(q)
    print("changes:", m["changes"], "kept:", len(m["kept"]))


if __name__ == "__main__":
    main()
