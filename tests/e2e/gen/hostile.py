#!/usr/bin/env python3
"""Writes the fixtures of hostile surroundings (prefix hostile-): standard
output closed, standard error closed, a file-size limit that kills by
signal, and standard output that is the input log or the temporary log.

The expected bytes are written out by hand below; nothing here runs gibtal.
Two runs that share a working folder are tested by concurrent_runs.py, which
needs two processes at once.
"""
import sys

from common import (CFG_EMPTY, clear_fixtures, crlf, fixture_dir, run_start, use_root,
                    write_file, write_fixture)

LINE = b"Al was nailed by Bob"
# Enough -debug lines ("Good line =>...<=") to pass the console's 64 KiB
# buffer while tmp.out is still being written.
BIG_LOG = crlf([LINE] * 4000)
INPUTS = {"gibtal.cfg": CFG_EMPTY, "game.log": BIG_LOG}


def without(name, *pairs):
    """expect/without: each file of the scratch folder must not hold its text."""
    write_file(fixture_dir(name, "expect", "without"),
               b"".join(f + b":" + t + b"\n" for f, t in pairs))


def main():
    use_root(sys.argv)
    clear_fixtures("hostile-")

    # Standard output closed: the run stops before it opens anything, so no
    # file of the run can take descriptor 1 and receive the console's lines.
    write_fixture("hostile-stdout-closed", [b"game.log", b"-debug"], INPUTS, status=2,
                  stderr=b"Error: cannot write standard output: Bad file descriptor\r\n",
                  run=["close=1"], absent=["tmp.out"])

    # Standard error closed, standard output full: /dev/null stands on
    # descriptor 2, so the failure line of standard output goes nowhere,
    # and tmp.out (which would have taken descriptor 2) holds log lines only.
    write_fixture("hostile-stderr-closed", [b"game.log", b"-debug"], INPUTS, status=2,
                  run=["close=2", "stdout=devfull"])
    without("hostile-stderr-closed", (b"tmp.out", b"Error"))

    # Standard input closed: nothing changes.
    write_fixture("hostile-stdin-closed", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": b"Al died\r\n"},
                  stdout=run_start(b"game.log") + crlf([
                      b"0 changes made", b"-" * 47, b"Reading Quake-Log File:- tmp.out",
                      b"Players found:", b"              1. Al", b"",
                      b"No extended timing info found...", b"",
                      b"Player               frags  deaths  suicides  rank   eff%",
                      b"             Al      -1       0       1      -1     100", b"",
                      b"        Victim", b"Killer", b"                  Al",
                      b"             Al   1 "]),
                  run=["close=0"], files={"tmp.out": b"Al died\r\n"})

    # A file-size limit with its signal at the default, as a shell's
    # "ulimit -f" leaves it: the write fails with "File too large" instead of
    # the signal ending the run without a word.
    kept = crlf([LINE] * 300)
    write_fixture("hostile-file-size-signal", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": kept}, status=2,
                  stdout=run_start(b"game.log") + crlf([b"Error: cannot write tmp.out: File too large"]),
                  run=["fsize=4096", "xfsz=default"], files={"tmp.out": kept[:4096]})

    # Standard output appended to the input log, or to the temporary log:
    # the run stops before its banner, writing one line on standard error
    # and nothing else; both files stay as they were.
    small = {"gibtal.cfg": CFG_EMPTY, "game.log": crlf([LINE] * 3)}
    write_fixture("hostile-stdout-is-input", [b"game.log", b"-debug"], small, status=1,
                  stderr=b"Standard output is the input file <game.log>, execution aborted\r\n",
                  run=["stdout=append:game.log"], unchanged=["game.log"], absent=["tmp.out"])
    write_fixture("hostile-stdout-is-temp", [b"game.log", b"-debug"],
                  dict(small, **{"tmp.out": b"old\r\n"}), status=1,
                  stderr=b"Standard output is the temp file <tmp.out>, execution aborted\r\n",
                  run=["stdout=append:tmp.out"], unchanged=["game.log", "tmp.out"])
    # The input is tested first: an input log named through another path is
    # still the input.
    write_fixture("hostile-stdout-is-input-first", [b"./tmp.out"],
                  {"gibtal.cfg": CFG_EMPTY, "tmp.out": b"Al died\r\n"}, status=1,
                  stderr=b"Standard output is the input file <./tmp.out>, execution aborted\r\n",
                  run=["stdout=append:tmp.out"], unchanged=["tmp.out"])
    # The version line is not affected: it is appended as asked.
    write_fixture("hostile-stdout-is-temp-version", [b"--version"], {"tmp.out": b"old\r\n"},
                  run=["stdout=append:tmp.out"],
                  files={"tmp.out": b"old\r\nFraglogsifter 1.0\r\n"})


if __name__ == "__main__":
    main()
