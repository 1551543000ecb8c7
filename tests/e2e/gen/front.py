#!/usr/bin/env python3
"""Builds the end-to-end fixtures for the front of a gibtal run.

Covers the command line (help words, version, input names), the name-fix
file gibtal.cfg, the noise filter and line reading of the copy into
tmp.out, the name repair, the refusal of names that would destroy data,
and failed file operations.

Every expected byte below is written out by hand from the documented
behaviour; this script never runs gibtal.  The helpers (most of them shared,
in common.py) only join lines, pad values and lay out the repetitive -debug
traces.

Run:  python3 tests/e2e/gen/front.py [root]   (rebuilds every folder of its
own prefixes under the root, by default tests/e2e/fixtures, and nothing
else).
"""

import os
import sys

import common
from common import (BANNER, CFG_EMPTY, CRLF, MORE_OPTIONS, NO_TIMING, NOISE, USAGE, Figures,
                    as_bytes, at, cfg_trace, clear_fixtures, copy_end, copy_start, crlf,
                    crlf_lines, pass2_debug, players_found, run_start, t1, t2, t3to6,
                    text_report, write_fixture, zero_matrix)
# Short names for the shared -debug traces, used on almost every fixture below.
from common import bad_line as bad, first_pass_trace as pass1_debug, good_line as good

PREFIXES = ("cli", "cfg", "clean", "repair", "clash", "fail")


# ---------------------------------------------------------------- helpers

USAGE_SCREEN = crlf(BANNER + USAGE)
LONG_USAGE_SCREEN = crlf(BANNER + USAGE + MORE_OPTIONS)


def report_quiet(names):
    """Text report (no -full, no timing) for players without any event:
    all counts 0, efficiency left at 0, every matrix cell 0."""
    idle = [Figures(as_bytes(n), 0, 0, 0, 0, 0, (0,) * 7, (0,) * 7, 0, "0s", "0.0") for n in names]
    return text_report(idle, zero_matrix(len(names)), False, False)


# ---------------------------------------------------------------- fixtures

def build_cli():
    ann = b"Ann hello\r\n"

    # "/?" shows the usage screen whatever follows it; no file is touched.
    write_fixture("cli-usage-slash-with-args", ["/?", "-html", "--version", "game.log"],
                  inputs={"gibtal.cfg": CFG_EMPTY, "game.log": ann},
                  stdout=USAGE_SCREEN, absent=["tmp.out", "game.htm"],
                  unchanged=["gibtal.cfg", "game.log"])

    # "help" as the first argument shows the usage screen.
    write_fixture("cli-usage-help", ["help"], inputs={"gibtal.cfg": CFG_EMPTY},
                  stdout=USAGE_SCREEN, absent=["tmp.out"])

    # "--help" as the first argument shows the usage screen and the further
    # option words.
    write_fixture("cli-usage-dashdash-help", ["--help"], inputs={"gibtal.cfg": CFG_EMPTY},
                  stdout=LONG_USAGE_SCREEN, absent=["tmp.out"])

    # "-h" likewise, even with options after it.
    write_fixture("cli-usage-dash-h", ["-h", "-debug"], inputs={"gibtal.cfg": CFG_EMPTY},
                  stdout=LONG_USAGE_SCREEN, absent=["tmp.out"])

    # "--version" prints one line and nothing else (no banner), status 0.
    write_fixture("cli-version", ["--version", "-debug"], inputs={"gibtal.cfg": CFG_EMPTY},
                  stdout=crlf_lines("Fraglogsifter 1.0"), absent=["tmp.out"])

    # Upper-case HELP is an input name: the run stops on the missing log,
    # status 1, with tmp.out created empty.
    write_fixture("cli-upper-help-is-input", ["HELP"], inputs={"gibtal.cfg": CFG_EMPTY},
                  status=1,
                  stdout=run_start("HELP") +
                  crlf_lines("Input file doesn't exist, execution aborted"),
                  files={"tmp.out": b""})

    # No arguments: the input is qconsole.log; it is missing, so the run stops
    # after emptying the old tmp.out it found in the working folder.
    write_fixture("cli-no-args-missing-log", [],
                  inputs={"gibtal.cfg": CFG_EMPTY, "tmp.out": b"Old line\r\n"},
                  status=1,
                  stdout=run_start("qconsole.log") +
                  crlf_lines("Input file doesn't exist, execution aborted"),
                  files={"tmp.out": b""})

    # Help and version words after the first argument are ignored like any
    # unknown word, and -HTML in capitals sets nothing: a plain full run, with
    # a line on standard error for each of the six words.
    late = ["--help", "/?", "--version", "-h", "help", "-HTML"]
    write_fixture("cli-late-help-words-ignored", ["game.log"] + late,
                  inputs={"gibtal.cfg": CFG_EMPTY, "game.log": ann},
                  stdout=run_start("game.log") + copy_end(0) + players_found(["Ann"]) +
                  NO_TIMING + report_quiet(["Ann"]),
                  stderr=crlf([b"Ignored argument <%s>: not an option word (gibtal -h lists them)"
                               % w.encode() for w in late]),
                  files={"tmp.out": b"Ann hello\r\n"},
                  absent=["game.htm", "game.dat"], unchanged=["game.log"])


def build_cfg():
    log = b"Ann hello\r\n"

    # Without gibtal.cfg the run stops right after the banner; nothing is
    # created, and standard error says how to make one.
    write_fixture("cfg-missing", ["game.log"], inputs={"game.log": log}, status=1,
                  stdout=crlf(BANNER +
                              [b"Can't find Config file <gibtal.cfg>, execution aborted"]),
                  stderr=crlf([b"A gibtal.cfg whose only line is GIBTAL_CONFIG_FILE repairs no "
                               b"names: echo GIBTAL_CONFIG_FILE > gibtal.cfg"]),
                  absent=["tmp.out"], unchanged=["game.log"])

    # A header in lower case is refused; the message repeats it, a blank and 1.
    write_fixture("cfg-header-lower-case", ["game.log"],
                  inputs={"gibtal.cfg": b"gibtal_config_file\r\nBob\xACBobby\r\n",
                         "game.log": log},
                  status=1,
                  stdout=crlf(BANNER + [b"Invalid Config file: Read: gibtal_config_file 1"]),
                  absent=["tmp.out"])

    # An empty first line is refused: the message ends in two blanks and 1.
    write_fixture("cfg-header-empty-line", ["game.log"],
                  inputs={"gibtal.cfg": b"\r\nGIBTAL_CONFIG_FILE\r\n", "game.log": log},
                  status=1,
                  stdout=crlf(BANNER + [b"Invalid Config file: Read:  1"]),
                  absent=["tmp.out"])

    # A header with a trailing blank is refused, blank shown in the message.
    write_fixture("cfg-header-trailing-blank", ["game.log"],
                  inputs={"gibtal.cfg": b"GIBTAL_CONFIG_FILE \r\n", "game.log": log},
                  status=1,
                  stdout=crlf(BANNER + [b"Invalid Config file: Read: GIBTAL_CONFIG_FILE  1"]),
                  absent=["tmp.out"])

    # Pair lines under -debug: comments and empty lines take no slot and
    # print nothing (but count as lines); blanks around the separator are
    # kept; split at the first separator; separator first or last; lines
    # without separator (also one starting " ;") are pairs; a 300-byte line
    # is cut to 255 before it is split.  The kept blank of "Bob " shows in
    # the repair of the one log line.
    long_line = b"Zed\xAC" + b"y" * 296
    cfg = [b"GIBTAL_CONFIG_FILE",
           b"; names to fix",
           b"",
           b"Bob \xAC Bobby",
           b"Al\xACAl\xACx",
           b"\xACFirst",
           b"Last\xAC",
           b"NoSeparator",
           b" ;blank first",
           b";\xACnot a pair",
           long_line,
           b""]
    cut = long_line[:255]
    trace = (cfg_trace(4, "Bob \xAC Bobby", "Bob ", " Bobby") +
             cfg_trace(5, "Al\xACAl\xACx", "Al", "Al\xACx") +
             cfg_trace(6, "\xACFirst", "", "First") +
             cfg_trace(7, "Last\xAC", "Last", "") +
             cfg_trace(8, "NoSeparator", "", "NoSeparator") +
             cfg_trace(9, " ;blank first", "", " ;blank first") +
             cfg_trace(11, cut, "Zed", b"y" * 251))
    assert b"11 : 255 4 Zed\xAC" in trace and b"4 : 11 5 Bob " in trace
    line = "Kim Bob x"
    assert at(line, "Bob ") == 5
    repair = (t1(1, "Bob ", line) + t2([(5, 1)]) +
              t3to6(1, line, 1, "Bob ", " Bobby", 5, "Kim x", "Kim  Bobbyx"))
    write_fixture("cfg-pairs-debug", ["game.log", "-debug"],
                  inputs={"gibtal.cfg": CRLF.join(cfg), "game.log": b"Kim Bob x\r\n"},
                  stdout=crlf(BANNER) + trace + copy_start("game.log", 7) +
                  repair + good("Kim  Bobbyx") + copy_end(1) +
                  pass1_debug(["Kim"]) + players_found(["Kim"]) +
                  pass2_debug(["Bobbyx"]) + NO_TIMING + report_quiet(["Kim"]),
                  files={"tmp.out": b"Kim  Bobbyx\r\n"})

    # 256 pair lines (comments and empty lines in between do not count) are
    # accepted, and the 256th pair is applied.
    body = [b"GIBTAL_CONFIG_FILE", b"; many names", b""]
    for i in range(1, 256):
        body.append(b"Nx%d\xACNy%d" % (i, i))
        if i % 100 == 0:
            body += [b"", b";%d so far" % i]
    body += [b"", b"Kym\xACKim", b"; end", b""]
    assert sum(1 for x in body[1:] if x and not x.startswith(b";")) == 256
    write_fixture("cfg-256-pairs-accepted", ["game.log"],
                  inputs={"gibtal.cfg": CRLF.join(body), "game.log": b"Kym here\r\n"},
                  stdout=run_start("game.log", 256) + copy_end(1) + players_found(["Kim"]) +
                  NO_TIMING + report_quiet(["Kim"]),
                  files={"tmp.out": b"Kim here\r\n"})

    # 257 pair lines (the last one a repeated header, a pair without
    # separator) stop the run after the file is read; nothing is created.
    body = [b"GIBTAL_CONFIG_FILE", b"; too many", b""]
    body += [b"Nx%d\xACNy%d" % (i, i) for i in range(1, 257)]
    body += [b"GIBTAL_CONFIG_FILE", b""]
    write_fixture("cfg-257-pairs-refused", ["game.log"],
                  inputs={"gibtal.cfg": CRLF.join(body), "game.log": log},
                  status=1,
                  stdout=crlf(BANNER + [b"Too many names to alter in <gibtal.cfg>: "
                                        b"the limit is 256, execution aborted"]),
                  absent=["tmp.out"], unchanged=["game.log"])


def build_clean():
    # Noise filter under -debug: each of the 28 noise beginnings, the
    # first-character rule at every boundary (blank, digit, @ [ _ ` {, a
    # byte above 127, a control byte), empty lines, and lines that pass
    # ("You get" is too short for a prefix, VERSIONS, lower-case console,
    # Z and a as first letters).
    noise = ["You get 20 shells", "You got the Nailgun", "You receive 100 health",
             "Ring of Shadows", "backup pack", "not enough ammo", "no weapon",
             "Console initialized.", "IPX initialized", "Serial driver",
             "Sound Initialization", "Sound sampling rate: 11025",
             "CD Audio Initialized", "execing quake.rc", "IPX driver loaded",
             "VERSION 1.09 SERVER", "--> client connected", "Unknown command",
             "Quad Damage", "Protection", "Air supply", "Gravity 800",
             "Max jump 270", "Level jump", "Max grenades", "inverse mouse",
             "Bot should not", "Couldn't exec autoexec.cfg"]
    assert [as_bytes(x[:8]) for x in noise] == NOISE
    # (input line, kept?)
    log = [("You get", True)]
    log += [(x, False) for x in noise[:14]]
    log += [("VERSIONS 2", True), ("", False)]
    log += [(x, False) for x in noise[14:]]
    log += [("console here", True),
            (" Zed blank", False), ("3 Zed digit", False), ("@Zed", False),
            ("[Zed] bracket", False), ("_Zed", False), ("`Zed", False),
            ("{Zed", False), ("\xC9Zed high", False), ("\x07Zed bell", False),
            ("", False), ("Zed hi", True), ("abe hi", True)]
    trace = b"".join(good(x) if k else bad(x, x) for x, k in log)
    assert bad("", "") == b"Bad line =====><====>\r\n"
    assert bad("Max jump 270", "Max jump 270") == \
        b"Bad line =====>Max jump 270<====>Max jump\r\n"
    kept = ["You get", "VERSIONS 2", "console here", "Zed hi", "abe hi"]
    assert [x for x, k in log if k] == kept
    players = ["You", "VERSIONS", "console", "Zed", "abe"]
    write_fixture("clean-noise-filter-debug", ["game.log", "-debug"],
                  inputs={"gibtal.cfg": CFG_EMPTY,
                         "game.log": b"".join(as_bytes(x) + CRLF for x, _ in log)},
                  stdout=run_start("game.log") + trace +
                  copy_end(0) + pass1_debug(players) +
                  players_found(players) +
                  pass2_debug(["get", "2", "here", "hi", "hi"]) + NO_TIMING +
                  report_quiet(players),
                  files={"tmp.out": crlf_lines(*kept)})

    # Line ends under -debug: CR LF, lone LF, lone CR, CR LF CR LF (one empty
    # line), LF then CR (two ends, so an empty line between), last line
    # without line end.  gibtal.cfg uses LF only.  The repair trace of the
    # last line shows it is line 8.
    logdata = b"Ann one\r\nAnn two\nAnn three\rAnn four\r\n\r\nAnn five\n\rAnn six"
    write_fixture("clean-line-ends-debug", ["game.log", "-debug"],
                  inputs={"gibtal.cfg": b"GIBTAL_CONFIG_FILE\n; lf only\nsix\xAC6\n",
                         "game.log": logdata},
                  stdout=crlf(BANNER) + cfg_trace(3, "six\xAC6", "six", "6") +
                  copy_start("game.log", 1) +
                  good("Ann one") + good("Ann two") + good("Ann three") +
                  good("Ann four") + bad("", "") + good("Ann five") + bad("", "") +
                  t1(8, "six", "Ann six") + t2([(5, 1)]) +
                  t3to6(1, "Ann six", 1, "six", "6", 5, "Ann ", "Ann 6") +
                  good("Ann 6") + copy_end(1) + pass1_debug(["Ann"] * 6) + players_found(["Ann"]) +
                  pass2_debug(["one", "two", "three", "four", "five", "6"]) +
                  NO_TIMING + report_quiet(["Ann"]),
                  files={"tmp.out": crlf_lines("Ann one", "Ann two", "Ann three",
                                                   "Ann four", "Ann five", "Ann 6")})

    # Long lines under -debug: 255 bytes + CR LF stay whole; 256 bytes + lone
    # CR and 300 bytes + CR LF are cut to 255 and their rest, line end
    # included, is skipped (no empty line appears); trace lines are whole.
    l255 = b"Ann " + b"a" * 251
    l256 = b"Ann " + b"b" * 252
    l300 = b"Ann " + b"c" * 296
    logdata = (l255 + b"\r\n" + l256 + b"\r" + b"Ann two\n" + l300 + b"\r\n" +
               b"Ann end")
    assert len(l255) == 255 and len(l256) == 256 and len(l300) == 300
    c256, c300 = l256[:255], l300[:255]
    write_fixture("clean-long-lines-debug", ["game.log", "-debug"],
                  inputs={"gibtal.cfg": CFG_EMPTY, "game.log": logdata},
                  stdout=run_start("game.log") +
                  good(l255) + good(c256) + good("Ann two") + good(c300) +
                  good("Ann end") + copy_end(0) +
                  pass1_debug(["Ann"] * 5) + players_found(["Ann"]) +
                  pass2_debug([b"a" * 251, b"b" * 251, "two", b"c" * 251, "end"]) +
                  NO_TIMING + report_quiet(["Ann"]),
                  files={"tmp.out": crlf_lines(l255, c256, "Ann two", c300, "Ann end")})

    # Ctrl-Z ends a file: at the start of a line of gibtal.cfg (the pair
    # after it is not read) and in the middle of a log line (the part before
    # it is the last line; "Ann three" is never read).
    write_fixture("clean-ctrl-z",  ["game.log"],
                  inputs={"gibtal.cfg":
                         b"GIBTAL_CONFIG_FILE\r\nKym\xACKim\r\n\x1ABob\xACBobby\r\n",
                         "game.log": b"Kym one\r\nBob tw\x1Ao\r\nAnn three\r\n"},
                  stdout=run_start("game.log", 1) + copy_end(1) +
                  players_found(["Kim", "Bob"]) + NO_TIMING +
                  report_quiet(["Kim", "Bob"]),
                  files={"tmp.out": crlf_lines("Kim one", "Bob tw")})

    # A Ctrl-Z inside the skipped rest of an over-long line ends the file:
    # the Bob line after it is never read.
    write_fixture("clean-ctrl-z-in-long-rest", ["game.log"],
                  inputs={"gibtal.cfg": CFG_EMPTY,
                         "game.log": b"Ann " + b"b" * 260 + b"\x1A" + b"c" * 5 +
                         b"\r\nBob two\r\n"},
                  stdout=run_start("game.log") + copy_end(0) + players_found(["Ann"]) +
                  NO_TIMING + report_quiet(["Ann"]),
                  files={"tmp.out": crlf_lines(b"Ann " + b"b" * 251)})


REPAIR_CFG = [b"GIBTAL_CONFIG_FILE",
              b"Cy\xACCyrus",
              b"Dee\xACD",
              b"Mary\xACMaria",
              b"ryan\xACR",
              b"Bobb\xACBob",
              b"Al\xACAlan",
              b"Zz\xAC"]
REPAIR_CFG_TRACE = (cfg_trace(2, "Cy\xACCyrus", "Cy", "Cyrus") +
                    cfg_trace(3, "Dee\xACD", "Dee", "D") +
                    cfg_trace(4, "Mary\xACMaria", "Mary", "Maria") +
                    cfg_trace(5, "ryan\xACR", "ryan", "R") +
                    cfg_trace(6, "Bobb\xACBob", "Bobb", "Bob") +
                    cfg_trace(7, "Al\xACAlan", "Al", "Alan") +
                    cfg_trace(8, "Zz\xAC", "Zz", ""))


def build_repair():
    # Pairs: 1 Cy->Cyrus, 2 Dee->D, 3 Mary->Maria, 4 ryan->R, 5 Bobb->Bob,
    # 6 Al->Alan, 7 Zz->(empty).  Finds are applied in pair order; each is
    # moved by the length changes of applied finds wholly to its left.
    cfgdata = CRLF.join(REPAIR_CFG) + CRLF

    ins = ["Kim Cy and Dee", "Kim Al met Bobb", "Kim Bobb met Al",
           "Kim Maryan Bobb", "Kim ZzAl"]
    assert (at(ins[0], "Cy"), at(ins[0], "Dee")) == (5, 12)
    assert (at(ins[1], "Bobb"), at(ins[1], "Al")) == (12, 5)
    assert (at(ins[2], "Bobb"), at(ins[2], "Al")) == (5, 14)
    assert (at(ins[3], "Mary"), at(ins[3], "ryan"), at(ins[3], "Bobb")) == (5, 7, 12)
    assert (at(ins[4], "Al"), at(ins[4], "Zz")) == (7, 5)
    for x in ins:   # no other pair occurs in these lines
        assert sum(1 for p in REPAIR_CFG[1:] if at(x, p.split(b"\xAC")[0])) == \
            {0: 2, 1: 2, 2: 2, 3: 3, 4: 2}[ins.index(x)]
    trace = (
        # 1: a longer replacement to the left moves the later find (12 -> 15).
        t1(1, "Cy", ins[0]) + t2([(5, 1)]) +
        t1(1, "Dee", ins[0]) + t2([(5, 1), (12, 2)]) +
        t3to6(2, ins[0], 1, "Cy", "Cyrus", 5, "Kim  and Dee", "Kim Cyrus and Dee") +
        t3to6(2, "Kim Cyrus and Dee", 2, "Dee", "D", 15, "Kim Cyrus and ",
              "Kim Cyrus and D") +
        good("Kim Cyrus and D") +
        # 2: the find applied first lies right of the second: no move.
        t1(2, "Bobb", ins[1]) + t2([(12, 5)]) +
        t1(2, "Al", ins[1]) + t2([(12, 5), (5, 6)]) +
        t3to6(2, ins[1], 5, "Bobb", "Bob", 12, "Kim Al met ", "Kim Al met Bob") +
        t3to6(2, "Kim Al met Bob", 6, "Al", "Alan", 5, "Kim  met Bob",
              "Kim Alan met Bob") +
        good("Kim Alan met Bob") +
        # 3: a shorter replacement to the left moves the later find (14 -> 13).
        t1(3, "Bobb", ins[2]) + t2([(5, 5)]) +
        t1(3, "Al", ins[2]) + t2([(5, 5), (14, 6)]) +
        t3to6(2, ins[2], 5, "Bobb", "Bob", 5, "Kim  met Al", "Kim Bob met Al") +
        t3to6(2, "Kim Bob met Al", 6, "Al", "Alan", 13, "Kim Bob met ",
              "Kim Bob met Alan") +
        good("Kim Bob met Alan") +
        # 4: ryan overlaps the replaced Mary and is skipped (no trace, no
        #    count); Bobb moves only by Mary's change (12 -> 13).
        t1(4, "Mary", ins[3]) + t2([(5, 3)]) +
        t1(4, "ryan", ins[3]) + t2([(5, 3), (7, 4)]) +
        t1(4, "Bobb", ins[3]) + t2([(5, 3), (7, 4), (12, 5)]) +
        t3to6(3, ins[3], 3, "Mary", "Maria", 5, "Kim an Bobb", "Kim Mariaan Bobb") +
        t3to6(3, "Kim Mariaan Bobb", 5, "Bobb", "Bob", 13, "Kim Mariaan ",
              "Kim Mariaan Bob") +
        good("Kim Mariaan Bob") +
        # 5: touching finds do not overlap; an empty replacement removes Zz.
        t1(5, "Al", ins[4]) + t2([(7, 6)]) +
        t1(5, "Zz", ins[4]) + t2([(7, 6), (5, 7)]) +
        t3to6(2, ins[4], 6, "Al", "Alan", 7, "Kim Zz", "Kim ZzAlan") +
        t3to6(2, "Kim ZzAlan", 7, "Zz", "", 5, "Kim Alan", "Kim Alan") +
        good("Kim Alan"))
    outs = ["Kim Cyrus and D", "Kim Alan met Bob", "Kim Bob met Alan",
            "Kim Mariaan Bob", "Kim Alan"]
    write_fixture("repair-shifts-debug", ["game.log", "-debug"],
                  inputs={"gibtal.cfg": cfgdata, "game.log": crlf_lines(*ins)},
                  stdout=crlf(BANNER) + REPAIR_CFG_TRACE + copy_start("game.log", 7) +
                  trace + copy_end(10) +
                  pass1_debug(["Kim"] * 5) + players_found(["Kim"]) +
                  pass2_debug(["Cyrus and D", "Alan met Bob", "Bob met Alan",
                               "Mariaan Bob", "Alan"]) +
                  NO_TIMING + report_quiet(["Kim"]),
                  files={"tmp.out": crlf_lines(*outs)})

    # A line without a find is untouched; a dropped line is repaired and
    # counted (its trace shows the first 8 bytes as read); a growing
    # replacement cuts the line to 255 and the later find pushed past the
    # end is skipped; a repair may leave a line starting with a blank.
    long_in = b"Kim Cy " + b"q" * 243 + b" Dee"
    assert len(long_in) == 254 and at(long_in, "Dee") == 252
    long_del = b"Kim  " + b"q" * 243 + b" Dee"
    long_out = b"Kim Cyrus " + b"q" * 243 + b" D"
    assert len(long_out) == 255
    ins = [b"Kim hello", b"[x]Bobb y", long_in, b"Zz 1up"]
    trace = (good("Kim hello") +
             t1(2, "Bobb", "[x]Bobb y") + t2([(4, 5)]) +
             t3to6(1, "[x]Bobb y", 5, "Bobb", "Bob", 4, "[x] y", "[x]Bob y") +
             bad("[x]Bob y", "[x]Bobb y") +
             t1(3, "Cy", long_in) + t2([(5, 1)]) +
             t1(3, "Dee", long_in) + t2([(5, 1), (252, 2)]) +
             t3to6(2, long_in, 1, "Cy", "Cyrus", 5, long_del, long_out) +
             good(long_out) +
             t1(4, "Zz", "Zz 1up") + t2([(1, 7)]) +
             t3to6(1, "Zz 1up", 7, "Zz", "", 1, " 1up", " 1up") +
             good(" 1up"))
    assert b"Bad line =====>[x]Bob y<====>[x]Bobb \r\n" in trace
    write_fixture("repair-limits-debug", ["game.log", "-debug"],
                  inputs={"gibtal.cfg": cfgdata, "game.log": crlf_lines(*ins)},
                  stdout=crlf(BANNER) + REPAIR_CFG_TRACE + copy_start("game.log", 7) +
                  trace + copy_end(3) + pass1_debug(["Kim", "Kim", "1up"]) +
                  players_found(["Kim", "1up"]) +
                  pass2_debug(["hello", b"Cyrus " + b"q" * 243 + b" D", ""]) +
                  NO_TIMING + report_quiet(["Kim", "1up"]),
                  files={"tmp.out": crlf_lines("Kim hello", long_out, " 1up")})


def build_clash():
    log = b"Ann hello\r\n"

    def stop(name, msg):
        return run_start(name) + crlf_lines(msg)

    # The input log named tmp.out is refused before tmp.out is created.
    write_fixture("clash-input-is-tmp-out", ["tmp.out"],
                  inputs={"gibtal.cfg": CFG_EMPTY, "tmp.out": log}, status=1,
                  stdout=stop("tmp.out",
                              "Input file is the temp file <tmp.out>, execution aborted"),
                  unchanged=["tmp.out"])

    # "./tmp.out" is the temporary log too, even when no tmp.out exists yet.
    write_fixture("clash-dot-slash-tmp-out-absent", ["./tmp.out", "-debug"],
                  inputs={"gibtal.cfg": CFG_EMPTY}, status=1,
                  stdout=stop("./tmp.out",
                              "Input file is the temp file <tmp.out>, execution aborted"),
                  absent=["tmp.out"])

    # -comma on game.dat: the report name game. + dat is the input itself.
    write_fixture("clash-comma-on-dat-input", ["game.dat", "-comma"],
                  inputs={"gibtal.cfg": CFG_EMPTY, "game.dat": log}, status=1,
                  stdout=stop("game.dat", "Report file <game.dat> would overwrite "
                              "the input file, execution aborted"),
                  absent=["tmp.out"], unchanged=["game.dat"])

    # -html on logs/day1.htm (with -comma too, whose logs/day1.dat is fine):
    # the HTML report would be the input; nothing is created.
    write_fixture("clash-html-on-htm-input", ["logs/day1.htm", "-comma", "-html"],
                  inputs={"gibtal.cfg": CFG_EMPTY, "logs/day1.htm": log}, status=1,
                  stdout=stop("logs/day1.htm", "Report file <logs/day1.htm> would "
                              "overwrite the input file, execution aborted"),
                  absent=["tmp.out", "logs/day1.dat"], unchanged=["logs/day1.htm"])


def build_fail():
    log = b"Ann hello\r\n"

    # A directory named tmp.out: creating the temporary log fails, status 2.
    write_fixture("fail-tmp-out-is-directory", ["game.log"],
                  inputs={"gibtal.cfg": CFG_EMPTY, "game.log": log},
                  run=["mkdir=tmp.out"], status=2,
                  stdout=run_start("game.log") +
                  crlf_lines("Error: cannot create tmp.out: Is a directory"),
                  unchanged=["game.log"])

    # An input log that is a directory opens but cannot be read: status 2,
    # tmp.out already created and left empty.
    write_fixture("fail-input-is-directory", ["match.log"],
                  inputs={"gibtal.cfg": CFG_EMPTY}, run=["mkdir=match.log"], status=2,
                  stdout=run_start("match.log") +
                  crlf_lines("Error: cannot read match.log: Is a directory"),
                  files={"tmp.out": b""})

    # A directory named gibtal.cfg opens but cannot be read: status 2 right
    # after the banner, nothing created.
    write_fixture("fail-cfg-is-directory", ["game.log"],
                  inputs={"game.log": log}, run=["mkdir=gibtal.cfg"], status=2,
                  stdout=crlf(BANNER + [b"Error: cannot read gibtal.cfg: Is a directory"]),
                  absent=["tmp.out"], unchanged=["game.log"])


def main():
    common.use_root(sys.argv)
    clear_fixtures(tuple(p + "-" for p in PREFIXES))
    build_cli()
    build_cfg()
    build_clean()
    build_repair()
    build_clash()
    build_fail()
    made = sorted(d for d in os.listdir(common.ROOT)
                  if d.split("-")[0] in PREFIXES)
    print("%d fixtures" % len(made))
    for d in made:
        print("  " + d)


if __name__ == "__main__":
    main()
