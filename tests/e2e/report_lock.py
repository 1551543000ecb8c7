#!/usr/bin/env python3
"""A run waits for the lock of a report that another holds, and leaves the
report as it was until it has the lock.

A report is written beside its place and renamed into it under the lock of
its folder. This script stands for the other run: it fills game.htm with old
bytes (more than the report has) and holds the folder's lock (flock, as a
run holds it). A run on the fixture report-basic then says that it waits for
game.dat, the first report it writes, and blocks; the old bytes must still
be there, and nothing of the run's beside them. Once the lock is let go, the
run goes on. No step waits on a timer: each waits for what the other side
has done.

Checked: the run's standard output is the fixture's with the waiting line
after "Writing HTML Output File:- game.htm", its status 0, and game.dat and
game.htm are the fixture's, byte for byte.

Usage: report_lock.py --gibtal <program>
"""
import argparse
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixtures", "report-basic")
WAITING = b"Waiting for another run to finish with game.dat...\r\n"
MARKER = b"Writing Comma-delimited Output File:- game.dat\r\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def wait_for(what, test, process, seconds=60):
    """Polls test() until it holds; fails when `process` ends first."""
    deadline = time.monotonic() + seconds
    while not test():
        if process.poll() is not None:
            sys.exit("run ended before " + what)
        if time.monotonic() > deadline:
            process.kill()
            sys.exit("timed out waiting for " + what)
        time.sleep(0.002)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--gibtal", required=True)
    gibtal = os.path.abspath(parser.parse_args().gibtal)
    expect = os.path.join(FIXTURE, "expect")
    failures = []
    with tempfile.TemporaryDirectory(prefix="gibtal-report-lock-") as top:
        work = os.path.join(top, "work")
        shutil.copytree(os.path.join(FIXTURE, "in"), work)
        report = os.path.join(work, "game.htm")
        old = b"old page\r\n" * 10000
        with open(report, "wb") as f:
            f.write(old)
        before = sorted(os.listdir(work))
        holder = os.open(work, os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(holder, fcntl.LOCK_EX)

        out_path = os.path.join(top, "run.out")
        args = read(os.path.join(FIXTURE, "args")).decode().split()
        with open(out_path, "wb") as out:
            run = subprocess.Popen([gibtal] + args, cwd=work, stdout=out)
            wait_for("it waits for game.dat", lambda: WAITING in read(out_path), run)
            if read(report) != old:
                failures.append("game.htm was changed before the run had its lock")
            if sorted(os.listdir(work)) != sorted(before + ["tmp.out"]):
                failures.append("the run wrote beside its reports before it had the lock")
            os.close(holder)  # lets the lock go
            status = run.wait(timeout=120)

        if status != 0:
            failures.append("exit status %d" % status)
        lone = read(os.path.join(expect, "stdout"))
        assert MARKER in lone
        if read(out_path) != lone.replace(MARKER, MARKER + WAITING, 1):
            failures.append("standard output is not a lone run's with the waiting line")
        for name in ("game.dat", "game.htm"):
            if read(os.path.join(expect, "files", name)) != read(os.path.join(work, name)):
                failures.append("%s differs from the fixture's" % name)
        if sorted(os.listdir(work)) != sorted(set(before + ["tmp.out", "game.dat"])):
            failures.append("files beside the reports after the run: %s" % os.listdir(work))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
