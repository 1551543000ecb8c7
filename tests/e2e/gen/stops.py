#!/usr/bin/env python3
"""Writes the fixtures of runs ended by a signal (prefix stop-): SIGINT,
SIGTERM or SIGHUP while the copy waits for more of an input log that is fed
through a named pipe. tmp.out, written over in place, is cut at what the run
had written to it: nothing of the earlier run's tmp.out is left behind this
run's lines. The status is the signal's (128 + N).

A report is never left half written either: that is tested in the unit
tests of the file written aside (tests/unit/aside_file_test.cpp), which
send the signal while it is written.

The expected bytes are written out by hand below; nothing here runs gibtal.
"""
import signal
import sys

from common import CFG_EMPTY, clear_fixtures, crlf, use_root, write_fixture

# Lines of 30 bytes, 32 with their line end: the writer of tmp.out hands
# its buffer of 64 KiB to the file whole, after 2048 of them.
LINE = b"Ranger was nailed by Vortex ok"
assert len(LINE) + 2 == 32
FED = crlf([LINE] * 3000)
WRITTEN = crlf([LINE] * 2048)
OLD_TEMP = crlf([b"a line of the run before this one"] * 8000)


def main():
    use_root(sys.argv)
    clear_fixtures("stop-")
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        # The console's lines had not gone out when the signal came: standard
        # output stays empty.
        write_fixture("stop-copy-" + sig.name[3:].lower(), [b"game.log"],
                      {"gibtal.cfg": CFG_EMPTY, "fed.txt": FED, "tmp.out": OLD_TEMP},
                      status=128 + int(sig),
                      run=["mkfifo=game.log", "feed=game.log:fed.txt", "signal=%d" % int(sig),
                           "timeout=20"],
                      files={"tmp.out": WRITTEN})


if __name__ == "__main__":
    main()
