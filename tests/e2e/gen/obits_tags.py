#!/usr/bin/env python3
"""Builds the end-to-end fixtures of the option words -obits and -tags
(folders obits-* and tags-*; only those are deleted and rewritten).

Run it from anywhere: python3 tests/e2e/gen/obits_tags.py [FIXTURES]
(FIXTURES defaults to tests/e2e/fixtures).

Every expected byte is written down here from the documented behaviour of
gibtal; the program itself is never run. Each fixture's figures are worked
out by hand (the p(...) rows, the teamkills, the matrices, which players the
reports list and in which order); the shared model of a run (model.py,
whose tables of the 18 further obituary rows and the first-byte rule of
-tags are in common.py) works out the same run on its own, and the script
stops unless the two agree. The console texts and the text and .dat
layouts come from common.py, the JSON and page helpers from options.py and
pages.py.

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
from common import (BANNER, CFG_EMPTY, MORE_OBITUARIES, NO_TIMING, TIMING,  # noqa: E402
                    bad_line, clean, copy_end, copy_start, crlf, crlf_lines, first_pass_trace,
                    good_line, is_noise, key_trace, line_words, match_obituary, players_found,
                    run_start, text_report, write_file, write_fixture, zero_matrix)

PREFIXES = ("obits-", "tags-")
p = reports.p          # a hand-worked row: p(name, frags, deaths, ...)

# the noise filter without -tags, by hand
assert [is_noise(x) for x in ["", "You got it", "Al", "[Al", "\x80Al", " Al", "1Al", "~Al",
                              "@Al"]] == [True, True, False] + [True] * 6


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
    log = crlf(log_lines)
    m = run_model.run(log, cfg, args)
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
                  files=m["files"], absent=absent, unchanged=[input_name],
                  stderr=crlf(m["stderr"]) if m["stderr"] else None)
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
    w = line_words(clean(text))
    got_extra = match_obituary(w, MORE_OBITUARIES)
    got_older = match_obituary(w)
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
