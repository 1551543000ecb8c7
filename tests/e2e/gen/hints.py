#!/usr/bin/env python3
"""Writes the fixtures of the lines on standard error that tell a user
where a run went wrong (prefix hint-): an argument after the first that is
no option word, an option word as the first argument, a stamped log read
without -stamps that gives no players, a missing gibtal.cfg.

Each case is a table row: the command line as given, and the command line
without its mistaken words. Standard output, the files and the status are
written from the second alone, so a fixture also shows that the words
change nothing but standard error. Nothing here runs gibtal.

Run:  python3 tests/e2e/gen/hints.py
"""
import sys

import common
from common import (BANNER, CFG_EMPTY, MORE_OPTIONS, NO_TIMING, USAGE, Figures, clear_fixtures,
                    copy_end, crlf, crlf_lines, dat_report, hint_first, hint_ignored, hint_stamped,
                    players_found, run_start, text_report, write_fixture)

ANN = b"Ann hello\r\n"
ZERO = (0,) * 7
ANN_FIGURES = [Figures(b"Ann", 0, 0, 0, 0, 0, ZERO, ZERO, None, None, None)]
NO_PLAYERS = b"0 Players found?"
MISSING_CFG = b"Can't find Config file <gibtal.cfg>, execution aborted"


def run_of(args, log, cfg=True):
    """What a run of these arguments (free of mistakes) on the log game.log
    and an empty name-fix file prints and leaves: (status, stdout, files)."""
    if args and args[0] == b"--help":
        return 0, crlf(BANNER + USAGE + MORE_OPTIONS), {}
    if args and args[0] == b"--version":
        return 0, crlf_lines(b"Fraglogsifter 1.0"), {}
    if not cfg:
        return 1, crlf(BANNER + [MISSING_CFG]), {}
    name = args[0]
    if name != b"game.log":
        return 1, run_start(name) + crlf_lines(b"Input file doesn't exist, execution aborted"), \
            {"tmp.out": b""}
    kept = log if log[:1].isalpha() else b""
    if not kept:
        return 1, run_start(name) + copy_end(0) + crlf_lines(NO_PLAYERS), {"tmp.out": b""}
    out = (run_start(name) + copy_end(0) + players_found([b"Ann"]) + NO_TIMING
           + text_report(ANN_FIGURES, [[0]], False, False))
    files = {"tmp.out": kept}
    if b"-comma" in args:
        out += crlf_lines(b"Writing Comma-delimited Output File:- game.dat")
        files["game.dat"] = dat_report(ANN_FIGURES, False)
    return 0, out, files


# name, arguments, arguments without the mistakes, the log, whether
# gibtal.cfg is there (False: a link to nothing stands in its place), the
# lines on standard error.
CASES = [
    ("hint-ignored-word", [b"game.log", b"-jsno"], [b"game.log"], ANN, True,
     [hint_ignored(b"-jsno")]),
    ("hint-ignored-two-words", [b"game.log", b"other.log", b"-comma", b"--json"],
     [b"game.log", b"-comma"], ANN, True, [hint_ignored(b"other.log"), hint_ignored(b"--json")]),
    ("hint-first-is-option-word", [b"-stamps"], [b"-stamps"], ANN, True, [hint_first(b"-stamps")]),
    ("hint-stamped-log", [b"game.log"], [b"game.log"], b"[2026-12-19 21:00:05] Ann hello\r\n",
     True, [hint_stamped(b"game.log")]),
    # A stamp followed by two blanks is no stamp: no hint.
    ("hint-stamp-two-blanks-none", [b"game.log"], [b"game.log"], b"[21:00]  Ann hello\r\n",
     True, []),
    # gibtal.cfg exists but cannot be opened: the command would overwrite it.
    ("hint-cfg-dangling-link-none", [b"game.log"], [b"game.log"], ANN, False, []),
    ("hint-help-first-none", [b"--help", b"-jsno", b"game.log"], [b"--help"], ANN, True, []),
    ("hint-version-first-none", [b"--version", b"-jsno"], [b"--version"], ANN, True, []),
]
# A standard error that cannot take the lines changes nothing either.
CLOSED = ("hint-stderr-closed", [b"game.log", b"-jsno", b"-comma"], [b"game.log", b"-comma"],
          ANN, True, [])


def main():
    common.use_root(sys.argv)
    clear_fixtures("hint-")
    for name, args, plain, log, cfg, errors in CASES + [CLOSED]:
        status, stdout, files = run_of(plain, log, cfg)
        inputs = {"game.log": log}
        if cfg:
            inputs["gibtal.cfg"] = CFG_EMPTY
        write_fixture(name, args, inputs=inputs, stdout=stdout, files=files, status=status,
                      stderr=crlf(errors) if errors else None, unchanged=["game.log"],
                      absent=["game.json"] + ([] if files else ["tmp.out"]),
                      run=(([] if cfg else ["symlink=gibtal.cfg:nowhere"])
                           + (["close=2"] if name == CLOSED[0] else [])))


if __name__ == "__main__":
    main()
