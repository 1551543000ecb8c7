#!/usr/bin/env python3
"""Writes the terminal fixtures (prefix term-): the program on a UTF-8
terminal shows its code page 437 bytes as the characters they stand for;
a pipe, a terminal of another character set and every file get raw bytes.

The expected bytes come from the texts below and in common.py (banner,
usage screen) and Python's own cp437 table; nothing here runs gibtal.
"""
import sys

from common import (BANNER, CFG_EMPTY, MORE_OPTIONS, RULE, USAGE, clear_fixtures, crlf, use_root,
                    write_fixture)


def shown(raw):
    """What a UTF-8 terminal is sent for these code page 437 bytes."""
    return raw.decode("cp437").encode("utf-8")


def main():
    use_root(sys.argv)
    clear_fixtures("term-")
    usage = crlf(BANNER + USAGE + MORE_OPTIONS)  # the screen of --help
    # The box drawn as boxes: U+2554, U+2550, U+2557 and so on, in UTF-8.
    assert shown(BANNER[0]).startswith(b"\xe2\x95\x94\xe2\x95\x90")

    # term-usage-utf8-terminal: the usage screen on a UTF-8 terminal.
    write_fixture("term-usage-utf8-terminal", [b"--help"], stdout=shown(usage),
                  run=["stdout=pty", "env=LC_ALL=C.UTF-8"])
    # term-usage-pipe: the same run into a pipe keeps the raw bytes.
    write_fixture("term-usage-pipe", [b"--help"], stdout=usage,
                  run=["stdout=pipe", "env=LC_ALL=C.UTF-8"])
    # term-usage-c-locale: a terminal whose character set is not UTF-8 gets
    # the raw bytes too.
    write_fixture("term-usage-c-locale", [b"--help"], stdout=usage,
                  run=["stdout=pty", "env=LC_ALL=C"])

    # term-run-utf8-terminal: a whole run on a UTF-8 terminal; the name Jos\x82
    # (e acute in code page 437) shows as UTF-8 on the screen and stays one
    # raw byte in tmp.out and in the .dat report.
    name = b"Jos\x82"
    log = crlf([name + b" died", b"Al was nailed by " + name])
    screen = crlf(BANNER + [
        b"Looking for 0 dodgy Player-names...",
        RULE,
        b"Reading input File:- game.log",
        b"Writing Temp File:- tmp.out",
        b"0 changes made",
        RULE,
        b"Reading Quake-Log File:- tmp.out",
        b"Players found:",
        b"              1. " + name,
        b"              2. Al",
        b"",
        b"No extended timing info found...",
        b"",
        b"Player               frags  deaths  suicides  rank   eff%",
        b"           " + name + b"       0       0       1       0       0",
        b"             Al       0       1       0      -1       0",
        b"",
        b"        Victim",
        b"Killer",
        b"                " + name + b"      Al",
        b"           " + name + b"   1    1 ",
        b"             Al   0    0 ",
        b"Writing Comma-delimited Output File:- game.dat",
    ])
    write_fixture("term-run-utf8-terminal", [b"game.log", b"-comma"],
                  inputs={"gibtal.cfg": CFG_EMPTY, "game.log": log},
                  stdout=shown(screen),
                  files={"tmp.out": log,
                         "game.dat": crlf([name + b",0,0,0,0,1,0,0,1" + b",0" * 11,
                                           b"Al,0,1,-1,0,0" + b",0" * 9 + b",1" + b",0" * 4])},
                  run=["stdout=pty", "env=LC_ALL=C.UTF-8"])


if __name__ == "__main__":
    main()
