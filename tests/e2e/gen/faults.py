#!/usr/bin/env python3
"""Writes the fault fixtures (prefix fault-): runs whose files or standard
output fail, each ending with one "Error: ..." line and status 2.

The expected bytes are written out by hand below; nothing here runs gibtal.
"""
import sys

from common import CFG_EMPTY, RULE, clear_fixtures, crlf, run_start, use_root, write_fixture


def main():
    use_root(sys.argv)
    clear_fixtures("fault-")

    # fault-stdout-full: standard output cannot be written: the line goes to
    # standard error, status 2 (standard output itself is not compared).
    write_fixture("fault-stdout-full", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": b"Al died\r\n"}, status=2,
                  stderr=b"Error: cannot write standard output: No space left on device\r\n",
                  run=["stdout=devfull"])

    # fault-temp-log-too-big: tmp.out may grow to 4096 bytes only; the write
    # fails half-way, tmp.out keeps the 4096 bytes that went out, status 2.
    line = b"Al was nailed by Bob"
    kept = crlf([line] * 300)
    write_fixture("fault-temp-log-too-big", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": kept}, status=2,
                  stdout=run_start(b"game.log") + crlf([b"Error: cannot write tmp.out: File too large"]),
                  run=["fsize=4096"], files={"tmp.out": kept[:4096]})

    # fault-temp-log-uncreatable: tmp.out is a link into a folder that does
    # not exist, so it cannot be created.
    write_fixture("fault-temp-log-uncreatable", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": b"Al died\r\n"}, status=2,
                  stdout=run_start(b"game.log") + crlf(
                      [b"Error: cannot create tmp.out: No such file or directory"]),
                  run=["symlink=tmp.out:missing/tmp.out"])

    # fault-report-uncreatable: a folder stands where the .dat report goes:
    # the text report is already out, the .dat announced, then the error; the
    # .htm report is never written.
    report = crlf([
        b"0 changes made", RULE, b"Reading Quake-Log File:- tmp.out", b"Players found:",
        b"              1. Al", b"              2. Bob", b"",
        b"No extended timing info found...", b"",
        b"Player               frags  deaths  suicides  rank   eff%",
        b"             Al       1       0       0       1     100",
        b"            Bob       0       1       0      -1       0",
        b"",
        b"        Victim",
        b"Killer",
        b"                  Al     Bob",
        b"             Al   0    1 ",
        b"            Bob   0    0 ",
        b"Writing Comma-delimited Output File:- game.dat",
        b"Error: cannot create game.dat: Is a directory",
    ])
    write_fixture("fault-report-uncreatable", [b"game.log", b"-comma", b"-html"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": b"Al joined the game\r\nBob was nailed by Al\r\n"},
                  status=2, stdout=run_start(b"game.log") + report, run=["mkdir=game.dat"],
                  files={"tmp.out": b"Al joined the game\r\nBob was nailed by Al\r\n"},
                  absent=["game.htm"])


if __name__ == "__main__":
    main()
