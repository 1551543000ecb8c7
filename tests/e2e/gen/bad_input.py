#!/usr/bin/env python3
"""Builds the end-to-end fixtures fixtures/bad-* (hostile and malformed input).

Every expected byte is written here from the documented behaviour of gibtal;
the program itself is never run. For the random-bytes fixture the expected
output comes from the shared model of a run (model.py); that model is also
run over every other fixture of this file as a cross-check of the
hand-written expectations, and a few of its random-bytes results are checked
against hand-derived lines (see bad_random_bytes()).

Run:  python3 tests/e2e/gen/bad_input.py [root]   (rebuilds every bad-* folder
under the root, by default tests/e2e/fixtures)
"""

import sys

from common import (CFG_EMPTY, NO_TIMING, SUMMARY_HEAD, as_bytes, clear_fixtures, copy_end, crlf_lines,
                    matrix_block, players_found, read_lines, rjust, run_start, summary_row,
                    use_root, write_fixture)
from model import latin, run

PREFIX = "bad-"
MAXRSS = "maxrss=8192"      # every run of this group keeps its memory below 8 MB


# ---------------------------------------------------------------- model

def run_model(cfg, log, input_name, debug=False, comma=False):
    """The shared model's run (model.py) of a plain command line: returns
    (stdout, status, tmp.out, the .dat report or None)."""
    args = [input_name] + [b"-debug"] * debug + [b"-comma"] * comma
    m = run(log, cfg, [latin(as_bytes(a)) for a in args])
    base = input_name[:-3] if len(input_name) > 3 else b""
    return m["stdout"], m["status"], m["files"]["tmp.out"], m["files"].get(latin(base + b"dat"))


# ---------------------------------------------------------------- fixtures

def check(expect, cfg, log, name, **kw):
    """The hand-written expectation must agree with the model."""
    got = run_model(cfg, log, name, **kw)
    for e, g, what in zip(expect, got, ("stdout", "status", "tmp.out", "dat")):
        if e != g:
            i = next((k for k in range(min(len(e), len(g))) if e[k] != g[k]), min(len(e), len(g))) \
                if isinstance(e, bytes) and isinstance(g, bytes) else 0
            raise AssertionError("%s differs for %s at byte %d:\n hand  %r\n model %r"
                                 % (what, name, i, e[i - 40:i + 60] if isinstance(e, bytes) else e,
                                    g[i - 40:i + 60] if isinstance(g, bytes) else g))


def bad_empty_log():
    # A log of 0 bytes: nothing copied, the first pass finds no player and the run stops.
    stdout = run_start(b"empty.log") + copy_end(0) + crlf_lines(b"0 Players found?")
    check((stdout, 1, b""), CFG_EMPTY, b"", b"empty.log")
    write_fixture("bad-empty-log", [b"empty.log"], {"gibtal.cfg": CFG_EMPTY, "empty.log": b""},
                  stdout, {"tmp.out": b""}, status=1, run=[MAXRSS], absent=["empty.dat", "empty.htm"],
                  unchanged=["empty.log"])


def bad_only_noise():
    # Only noise lines (prefixes, empty lines, first bytes that are no letters), with -debug:
    # every line gets its "Bad line" trace with its first 8 bytes, tmp.out stays empty.
    lines = [
        (b"You get 25 health", b"\r\n", b"You get "),
        (b"Console initialized.", b"\r\n", b"Console "),
        (b"", b"\r\n", b""),                             # empty line
        (b" Bob was nailed by Al", b"\r\n", b" Bob was"),  # blank first
        (b"3 frags left", b"\n", b"3 frags "),           # digit first, lone LF ends it
        (b"[Al]: gg", b"\r", b"[Al]: gg"),               # '[' first, lone CR ends it
        (b"\x8eric died", b"\r\n", b"\x8eric die"),      # byte above 127 first
        (b"_Al died", b"\r\n", b"_Al died"),             # '_' lies between the letter ranges
        (b"\x00Al died", b"\r\n", b"\x00Al died"),       # NUL first
        (b"\tAl died", b"\r\n", b"\tAl died"),           # tab first
        (b"--> client connected", b"\r\n", b"--> clie"),
        (b"CD Audio Initialized", b"\n", b"CD Audio"),   # a letter first, but a noise prefix
        (b"", b"\n", b""),                               # empty line ended by a lone LF
        (b"Quad Damage is wearing off", b"\r\n", b"Quad Dam"),
        (b"`Al died", b"", b"`Al died"),                 # grave accent first, no line end at all
    ]
    log = b"".join(t + e for t, e, _ in lines)
    stdout = run_start(b"noise.log") + crlf_lines(*[b"Bad line =====>" + t + b"<====>" + p for t, _, p in lines]) \
        + copy_end(0) + crlf_lines(b"", b"0 Players found?")
    check((stdout, 1, b""), CFG_EMPTY, log, b"noise.log", debug=True)
    write_fixture("bad-only-noise", [b"noise.log", b"-debug"], {"gibtal.cfg": CFG_EMPTY, "noise.log": log},
                  stdout, {"tmp.out": b""}, status=1, run=[MAXRSS], unchanged=["noise.log"])


class Lcg:
    """64-bit linear congruential generator (Knuth's MMIX constants)."""

    def __init__(self, seed):
        self.x = seed

    def below(self, n):
        self.x = (self.x * 6364136223846793005 + 1442695040888963407) % 2 ** 64
        return (self.x >> 33) % n


def random_log(seed):
    """A deterministic sample of hostile bytes: junk runs of every kind of
    byte (no byte 26) mixed with obituary-shaped lines over a pool of odd
    names, one line longer than 255 bytes, and at the end a last line
    without line end, one byte 26 and junk behind it that must be ignored."""
    g = Lcg(seed)
    controls = [c for c in range(1, 32) if c not in (10, 13, 26)]
    letters = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"

    def junk_byte():
        k = g.below(100)
        if k < 30:
            return letters[g.below(52)]
        if k < 48:
            return 32
        if k < 55:
            return 0
        if k < 70:
            return 128 + g.below(128)
        if k < 76:
            return controls[g.below(len(controls))]
        if k < 88:
            return b"0123456789[]_`'.,:;!-$"[g.below(22)]
        return (13, 10)[g.below(2)]

    def junk(n, line_ends=True):
        out = b""
        while len(out) < n:
            c = junk_byte()
            if line_ends or c not in (10, 13):
                out += bytes([c])
        return out

    def name():
        n = bytes([letters[g.below(52)]])
        for _ in range(1 + g.below(3)):
            n += bytes([(letters[g.below(52)], 0, 128 + g.below(128), b"!_'"[g.below(3)])[g.below(4)]])
        return n

    pool = [name() for _ in range(3)]

    def blanks():
        return b" " * (1 + g.below(3) // 2 * g.below(4))

    def pick():
        return pool[g.below(3)]

    def tail():
        k = g.below(3)
        return b"" if k == 0 else junk(g.below(5)) if k == 1 else blanks() + junk(g.below(5))

    def line_end():
        return (b"\r\n", b"\r\n", b"\r", b"\n", b"\n\r")[g.below(5)]

    out = b""
    long_done = False
    while len(out) < 480:
        k = g.below(10)
        if not long_done and len(out) > 100:
            ln = pick() + b" " + junk(262, line_ends=False)
            long_done = True
        elif k < 2:
            ln = junk(g.below(16))
        elif k == 3:
            ln = pick() + blanks() + b"died" + (blanks() + junk(g.below(8)) if g.below(2) else b"")
        elif k == 4:
            ln = blanks()[1:] + pick() + blanks() + b"was nailed by" + blanks() + pick() + blanks()[1:]
        elif k == 5:
            ln = pick() + b" rides " + pick() + b"'s rocket" + tail()
        elif k == 6:
            ln = pick() + blanks() + b"fell to his death" + tail()
        else:
            ln = pick() + junk(g.below(10))
        out += ln + line_end()
    return out + pick() + b" died" + b"\x1a" + b"Zed died\r\n" + junk(30) + b"\r\nQ\r\n", pool


SEED = 7


def bad_random_bytes():
    # A deterministic sample of hostile bytes (NUL, bytes 128-255, lone CR and LF, runs of
    # blanks, a line longer than 255, then byte 26 with junk behind it), with -debug.
    log, pool = random_log(SEED)
    assert 400 <= len(log) <= 600 and log.count(b"\x1a") == 1
    cut = log.index(b"\x1a")
    assert cut > len(log) - 80 and b"Zed" not in log[:cut]
    assert all(c in log[:cut] for c in (b"\x00", b"\r", b"\n", b"  "))
    assert any(c >= 128 for c in log[:cut])
    stdout, status, tmp_out, _ = run_model(CFG_EMPTY, log, b"rand.log", debug=True)

    # Cross-checks of the model against results worked out by hand from the
    # rules, reading the generated log (seed 7). Its lines, as the reader
    # cuts them (CR LF, lone CR, lone LF), are:
    #   1 R!\xa1            2 Fg died            3 Fg rides R!\xa1's rocket e
    #   4 \x00\x9c (ended by LF)   5 empty (lone CR)   6 empty (CR LF)
    #   7 R!\xa1 fell to his death_   8 Fg died   9 R!\xa1 died___
    #  10 C_\x94L fell to his death BO\x00\xe3
    #  11 "Fg m, ..." 255 bytes kept of 265; the rest up to its LF is skipped
    #  12 C_\x94L died_   13 empty   14 C_\x94L was nailed by___C_\x94L   15 C_\x94L
    #  16 C_\x94L was nailed by Fg___   17 " 2  2M..." (blank first)   18 " "
    #  19 Fg\x06n\x00\x86q   20 \x00   21 Fg____was nailed by Fg   22 empty
    #  23 R!\xa1 died (no line end: byte 26 follows; "Zed died" and the rest are never read)
    # (_ = a blank). Kept: lines 1-3, 7-12, 14-16, 19, 21, 23, i.e. 15 lines of tmp.out.
    i = log.index(b"Fg m, ")
    assert all(c not in (10, 13, 26) for c in log[i:i + 255])
    assert log.index(b"\n", i) == i + 265
    assert log[i + 265:].startswith(b"\nC_\x94L died \n")
    r, fg, c, fq = b"R!\xa1", b"Fg", b"C_\x94L", b"Fg\x06n\x00\x86q"
    assert pool == [c, r, fg]
    hand = [
        # copy step: line 4 is kept out by its first byte, line 5 is empty
        crlf_lines(b"Bad line =====>\x00\x9c<====>\x00\x9c", b"Bad line =====><====>", b"Bad line =====><====>",
                   b"Good line =>R!\xa1 fell to his death <="),
        crlf_lines(b"Good line =>" + log[i:i + 255] + b"<=", b"Good line =>C_\x94L died <=", b"Bad line =====><====>"),
        # first pass, lines 1 and 2 (the slot listing runs on into the next line)
        crlf_lines(b"Player: R!\xa1 added! -> 0", b"For player: R!\xa1", b"1 Comparing:R!\xa1: with :R!\xa1: <- MATCH",
                   b"1") + b"R!\xa1 XXX XXX XXX XXX XXX XXX XXX Searching range 1 to 2\r\n"
        + crlf_lines(b"For player: Fg", b"1 Comparing:Fg: with :R!\xa1: <- NO", b"2 Comparing:Fg: with :XXX: <- NO",
                     b"", b"2", b"New Player: Fg") + b"R!\xa1 Fg XXX XXX XXX XXX XXX XXX Searching range 1 to 3\r\n",
        # first pass, line 15 of tmp.out (input line 23), then the end of the pass
        crlf_lines(b"Searching range 1 to 5", b"For player: R!\xa1", b"1 Comparing:R!\xa1: with :R!\xa1: <- MATCH",
                   b"15") + b"R!\xa1 Fg C_\x94L " + fq + b" XXX XXX XXX XXX \r\n"
        + players_found([r, fg, c, fq]),
        # second pass, tmp.out lines 3 and 4 are lines 18 and 19 of both passes
        crlf_lines(b"Before->rides R!\xa1's rocket <-", b"After->rides R!\xa1's rocket<-",
                   b"Before->fell to his <-", b"After->fell to his<-",      # words 2 to 4 only
                   b"19: Suicide: R!\xa1 ->fell to his death<-"),
        crlf_lines(b"Before->fell to his <-", b"After->fell to his<-",
                   b"22: Suicide: C_\x94L ->fell to his death<-"),
        # the long line: key of words 2 to 4
        crlf_lines(b"Before->m, \x00\xd85Aq$XG\x05O7p \xf1\xd9 <-", b"After->m, \x00\xd85Aq$XG\x05O7p \xf1\xd9<-"),
        # the last line (input line 23) and the timing announcement
        crlf_lines(b"Before->died<-", b"After->died<-") + NO_TIMING,
    ]
    # Events: R!\xa1 rides-rocket kills Fg (line 3); suicides: Fg twice (2, 8), R!\xa1 three times
    # (7, 9, 23), C_\x94L twice (10, 12); self-kills by nails: C_\x94L (14), Fg (21); Fg nails
    # C_\x94L (16). So R!\xa1: frags 1-3=-2, deaths 0, eff -2/-2 -> 100; Fg: frags -2+2=0,
    # deaths 2; C_\x94L: frags -2+1=-1, deaths 2, eff -1/1 -> -100; the fourth player: nothing.
    report = crlf_lines(
        SUMMARY_HEAD,
        b" " * 12 + r + b"      -2       0       3      -2     100",
        b"             Fg       0       2       2      -2       0",
        b" " * 11 + c + b"      -1       2       2      -3    -100",
        b" " * 8 + fq + b"       0       0       0       0       0",
        b"",
        b"        Victim",
        b"Killer",
        b" " * 12 + b"     R!\xa1      Fg    C_\x94L Fg\x06n\x00\x86q",
        b" " * 12 + r + b"   3    1    0    0 ",
        b"             Fg   0    3    1    0 ",
        b" " * 11 + c + b"   0    0    3    0 ",
        b" " * 8 + fq + b"   0    0    0    0 ")
    assert stdout.endswith(report)
    pos = 0
    for want in hand:
        pos = stdout.index(want, pos) + len(want)   # present, and in this order
    assert stdout.startswith(run_start(b"rand.log") + crlf_lines(b"Good line =>R!\xa1<=", b"Good line =>Fg died<="))
    assert read_lines(tmp_out)[10:] == [b"C_\x94L", b"C_\x94L was nailed by Fg   ", fq,
                                        b"Fg    was nailed by Fg", b"R!\xa1 died"]
    assert status == 0
    assert b"Zed" not in stdout and b"Zed" not in tmp_out     # behind byte 26
    assert max(len(l) for l in read_lines(tmp_out)) == 255    # the long line, cut
    write_fixture("bad-random-bytes", [b"rand.log", b"-debug"], {"gibtal.cfg": CFG_EMPTY, "rand.log": log},
                  stdout, {"tmp.out": tmp_out}, status=status, run=[MAXRSS], absent=["rand.dat", "rand.htm"],
                  unchanged=["rand.log"])


def bad_line_10mb():
    # A line of 10 MB (built by the run's append keys) is cut to its first 255 bytes, so its
    # first word is 255 x's, a player; the rest is skipped and the next line is read; memory stays small.
    x255 = b"x" * 255
    log_start = b"Bob was nailed by Al\r\n"
    names = [b"Bob", x255, b"Al"]
    stdout = run_start(b"big.log") + copy_end(0) + players_found(names) \
        + NO_TIMING + crlf_lines(
            SUMMARY_HEAD,
            summary_row(b"Bob", 0, 1, 0, -1, 0),
            summary_row(x255, 0, 0, 0, 0, 0),
            summary_row(b"Al", 0, 0, 1, 0, 0),    # one kill, one suicide: frags 0, no efficiency
            b"") + matrix_block(names, [[0, 0, 0], [0, 0, 0], [1, 0, 1]])
    tmp_out = crlf_lines(b"Bob was nailed by Al", x255, b"Al died")
    # the model on a shorter stand-in (300 x's) gives the same result
    check((stdout, 0, tmp_out), CFG_EMPTY, log_start + b"x" * 300 + b"\r\nAl died\r\n", b"big.log")
    write_fixture("bad-line-10mb", [b"big.log"], {"gibtal.cfg": CFG_EMPTY, "big.log": log_start},
                  stdout, {"tmp.out": tmp_out},
                  run=[MAXRSS, "append=big.log:10485760:x", "append=big.log:1:\\r\\nAl died\\r\\n"],
                  absent=["big.dat", "big.htm"])


def bad_names_255():
    # Names of 255 bytes: a line of exactly 255 bytes without a blank is one player name; a kill
    # line cut by the 255 limit loses the end of its killer's name (no frag); the limit counts raw
    # blanks, so a padded line cut after "Al" of "Alfonso" books a kill by Al. Long names push columns.
    w = b"W" + b"0123456789" * 25 + b"long"
    assert len(w) == 255
    line2 = b"Al was nailed by " + w                                   # 272 bytes
    line3 = b"Al" + b" " * 237 + b"was nailed by Alfonso"              # 260 bytes
    log = w + b"\r\n" + line2 + b"\r\n" + line3 + b"\r\n"
    tmp_out = crlf_lines(w, line2[:255], line3[:255])
    assert line2[:255] == b"Al was nailed by " + w[:238]
    assert line3[:255].endswith(b" was nailed by Al")
    names = [w, b"Al"]
    # Al: killed by W[:238] (no player: death only), killed by Al (frag and death): 1 frag, 2 deaths
    stdout = run_start(b"long.log") + copy_end(0) + players_found(names) \
        + NO_TIMING + crlf_lines(
            SUMMARY_HEAD,
            w + rjust(0, 8) * 5,
            b"             Al       1       2       0      -1      33",
            b"") + crlf_lines(
            b"        Victim",
            b"Killer",
            b" " * 12 + w + b"      Al",
            w + b"   0    0 ",
            b"             Al   0    1 ",
            b"Writing Comma-delimited Output File:- long.dat")
    dat = crlf_lines(w + b",0,0,0,0,0" + b",0" * 14,
                     b"Al,1,2,-1,33,0,0,0,1,0,0,0,0,0,0,2,0,0,0,0")
    check((stdout, 0, tmp_out, dat), CFG_EMPTY, log, b"long.log", comma=True)
    write_fixture("bad-names-255", [b"long.log", b"-comma"], {"gibtal.cfg": CFG_EMPTY, "long.log": log},
                  stdout, {"tmp.out": tmp_out, "long.dat": dat}, run=[MAXRSS], absent=["long.htm"])


def bad_repair_past_255():
    # A name-fix pair whose replacement (251 bytes) pushes every repaired line past 255: each
    # repaired line is cut to 255 in tmp.out, the obituaries break, and all 4 repairs are counted
    # (one on a noise line that never reaches tmp.out).
    g = b"Alexander" + b"0123456789" * 24 + b"xx"
    assert len(g) == 251
    cfg = CFG_EMPTY + b"Al\xac" + g + b"\r\n"
    log = crlf_lines(b"Bob was nailed by Al", b"Al died", b"You got Al's armor", b"Al was nailed by Bob")
    tmp_out = crlf_lines(b"Bob was nailed by " + g[:237], g + b" die", g + b" was")
    names = [b"Bob", g]
    stdout = run_start(b"fix.log", 1) + copy_end(4) + players_found(names) \
        + NO_TIMING + crlf_lines(
            SUMMARY_HEAD,
            b"            Bob       0       1       0      -1       0",
            g + b"       0       0       0       0       0",
            b"",
            b"        Victim",
            b"Killer",
            b"            " + b"     Bob" + g,
            b"            Bob   0    0 ",
            g + b"   0    0 ")
    check((stdout, 0, tmp_out), cfg, log, b"fix.log")
    write_fixture("bad-repair-past-255", [b"fix.log"], {"gibtal.cfg": cfg, "fix.log": log},
                  stdout, {"tmp.out": tmp_out}, run=[MAXRSS], unchanged=["fix.log", "gibtal.cfg"])


def main():
    use_root(sys.argv)
    clear_fixtures(PREFIX)
    bad_empty_log()
    bad_only_noise()
    bad_random_bytes()
    bad_line_10mb()
    bad_names_255()
    bad_repair_past_255()


if __name__ == "__main__":
    main()
