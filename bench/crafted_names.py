#!/usr/bin/env python3
"""Writes crafted name-fix files and their logs, the worst shapes known for
the name repair, each in a folder of its own:

  shared   247 names of 200 bytes that share their first byte and differ in
           the second, on lines of 255 a's (no change is made)
  sixteen  8 names of 16 bytes a...aba...a on lines of 255 a's (no change)
  nested   the names a, aa, aaa, ... (255 of them) on lines of 255 a's: every
           name is found, one change a line
  bytes    every name of one byte there can be (251) on lines of 250 distinct
           bytes that start with a letter: 250 changes a line
  grow     the same names, each replaced by itself and one byte more, on the
           same lines: the line is cut at 255 bytes, and the finds after the
           cut are moved and checked one by one (some 180 changes a line)

and beside each, in <case>-none, the same log (a hard link) with a gibtal.cfg
of one pair that never matches.

Usage: bench/crafted_names.py DIR [LINES]   (LINES default 1000000)
"""

import os
import random
import sys

SEPARATOR = b"\xac"
# Bytes that end a line of a text file; no name or log line holds them.
STOPS = {ord("\r"), ord("\n"), 0x1A}
# A name of the name-fix file has no separator, and a line that starts with
# ';' is a comment.
NAME_BYTES = [b for b in range(256) if b not in STOPS and b != SEPARATOR[0] and b != ord(";")]


def write_cfg(path, pairs):
    with open(path, "wb") as f:
        f.write(b"GIBTAL_CONFIG_FILE\r\n")
        for bad, good in pairs:
            f.write(bad + SEPARATOR + good + b"\r\n")


def write_log(path, line, lines):
    block = (line + b"\r\n") * 10000
    with open(path, "wb") as f:
        for _ in range(lines // 10000):
            f.write(block)
        f.write((line + b"\r\n") * (lines % 10000))


def crafted():
    """Case name -> (name-fix pairs, log line)."""
    a_line = b"a" * 255
    second = [b for b in NAME_BYTES if b != ord("a")][:247]
    shared = [(b"a" + bytes([c]) + b"b" * 198, b"Good%d" % i) for i, c in enumerate(second)]
    sixteen = [(b"a" * k + b"b" + b"a" * (15 - k), b"Good%d" % k) for k in range(1, 9)]
    nested = [(b"a" * n, b"b" * n) for n in range(1, 256)]
    one_byte = [(bytes([c]), b"Y" if c == ord("Z") else b"Z") for c in NAME_BYTES]
    growing = [(bytes([c]), bytes([c]) + b"+") for c in NAME_BYTES]
    # A line that starts with a letter is no noise, so that it goes on into
    # the temporary log and the passes over it.
    distinct = [c for c in NAME_BYTES if c not in (0, ord("A"))]
    random.Random(21).shuffle(distinct)
    distinct.insert(0, ord("A"))
    return {
        "shared": (shared, a_line),
        "sixteen": (sixteen, a_line),
        "nested": (nested, a_line),
        "bytes": (one_byte, bytes(distinct)),
        "grow": (growing, bytes(distinct)),
    }


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: crafted_names.py DIR [LINES]")
    root = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) == 3 else 1000000
    logs = {}  # one file for every distinct line, linked into the folders
    for case, (pairs, line) in crafted().items():
        assert len(pairs) <= 256 and all(len(bad) <= 255 for bad, _ in pairs)
        for folder, cfg in ((case, pairs), (case + "-none", [(b"zzzz", b"yyyy")])):
            path = os.path.join(root, folder)
            os.makedirs(path, exist_ok=True)
            write_cfg(os.path.join(path, "gibtal.cfg"), cfg)
            log = os.path.join(path, "log")
            if os.path.exists(log):
                os.remove(log)
            if line in logs:
                os.link(logs[line], log)
            else:
                write_log(log, line, lines)
                logs[line] = log


if __name__ == "__main__":
    main()
