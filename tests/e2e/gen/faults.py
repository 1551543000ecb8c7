#!/usr/bin/env python3
"""Writes the fault fixtures (prefix fault-): runs whose files, standard
output or memory fail, each ending with one "Error: ..." line and status 2.

The expected bytes are written out by hand below, or taken from model.py;
nothing here runs gibtal.
"""
import sys

import model
from common import (CFG_EMPTY, RULE, clear_fixtures, copy_end, crlf, crlf_lines,
                    players_found, run_start, use_root, write_fixture)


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
    # not exist: a link in tmp.out's place is refused, wherever it leads.
    write_fixture("fault-temp-log-uncreatable", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": b"Al died\r\n"}, status=2,
                  stdout=run_start(b"game.log") + crlf(
                      [b"Error: cannot create tmp.out: Not a regular file"]),
                  run=["symlink=tmp.out:missing/tmp.out"])

    # fault-report-too-big: the files may grow to 512 bytes only (standard
    # output goes to a pipe), which the .htm report passes: its
    # write fails, and the report written before stays whole in its place,
    # with no file of this run's half-written one left beside it.
    log = b"Al was nailed by Bob\r\nBob died\r\n"
    old_page = b"old page\r\n"
    console = model.run(log, CFG_EMPTY, ["game.log", "-html"])["stdout"]
    write_fixture("fault-report-too-big", [b"game.log", b"-html"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": log, "game.htm": old_page}, status=2,
                  stdout=console + crlf_lines(b"Error: cannot write game.htm: File too large"),
                  run=["fsize=512", "stdout=pipe"], files={"tmp.out": log, "game.htm": old_page},
                  absent=[".game.htm.gibtal-part"])

    # fault-out-of-memory: the address space is limited (as by ulimit -v) to
    # between what the run takes before its second pass (the libraries and
    # its buffers, about 6.6 MB) and what the second pass adds (its memo of
    # lines met before, 2.1 MB): the run ends with the line among the
    # console's, status 2, never an abort. The sanitizer builds, which
    # reserve far more, skip it.
    write_fixture("fault-out-of-memory", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": log}, status=2,
                  stdout=run_start(b"game.log") + copy_end(0) + players_found([b"Al", b"Bob"])
                  + crlf_lines(b"Error: out of memory"),
                  run=["vmem=8000"], files={"tmp.out": log})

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
