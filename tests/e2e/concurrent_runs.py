#!/usr/bin/env python3
"""Two runs in one working folder take turns with tmp.out.

Run A reads its log from a named pipe, so it holds the lock on tmp.out for
as long as this script keeps the pipe empty. Once /proc/locks shows A's lock,
run B starts on the log of the fixture report-basic, says that it waits, and
blocks. Then A's log is fed in; A finishes and lets go, and B goes on. No
step waits on a timer: each waits for what the other run has done.

Checked: B's standard output is the fixture's with the waiting line after
"Writing Temp File:- tmp.out", B's reports are the fixture's, and A's reports
are what A's log gives in a folder of its own.

Usage: concurrent_runs.py --gibtal <program>
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixtures", "report-basic")
WAITING = b"Waiting for another run to finish with tmp.out...\r\n"
CFG = b"GIBTAL_CONFIG_FILE\r\n"


def big_log():
    lines = []
    for i in range(20000):
        lines.append(b"P%d was nailed by P%d" % (i % 7, (i + 3) % 7))
        if i % 5 == 0:
            lines.append(b"P%d fell to his death" % (i % 7))
    return b"".join(line + b"\r\n" for line in lines)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def wait_for(what, test, process=None, seconds=60):
    """Polls test() until it holds; fails when `process` ends first."""
    deadline = time.monotonic() + seconds
    while not test():
        if process is not None and process.poll() is not None:
            sys.exit("run ended before " + what)
        if time.monotonic() > deadline:
            sys.exit("timed out waiting for " + what)
        time.sleep(0.002)


def holds_lock(pid, path):
    """Whether process `pid` holds a flock on the file at `path`."""
    if not os.path.exists(path):
        return False
    st = os.stat(path)
    ino = "%02x:%02x:%d" % (os.major(st.st_dev), os.minor(st.st_dev), st.st_ino)
    with open("/proc/locks") as f:
        for line in f:
            fields = line.split()
            if "FLOCK" in fields and str(pid) in fields and any(
                    x.lower() == ino for x in fields):
                return True
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--gibtal", required=True)
    gibtal = os.path.abspath(parser.parse_args().gibtal)
    log_a = big_log()
    failures = []
    with tempfile.TemporaryDirectory(prefix="gibtal-concurrent-") as top:
        # A alone, for the reports it must give.
        alone = os.path.join(top, "alone")
        os.mkdir(alone)
        with open(os.path.join(alone, "gibtal.cfg"), "wb") as f:
            f.write(CFG)
        with open(os.path.join(alone, "a.log"), "wb") as f:
            f.write(log_a)
        subprocess.run([gibtal, "a.log", "-comma", "-html"], cwd=alone, check=True,
                       stdout=subprocess.DEVNULL)

        shared = os.path.join(top, "shared")
        shutil.copytree(os.path.join(FIXTURE, "in"), shared)
        os.mkfifo(os.path.join(shared, "a.log"))
        out_a = open(os.path.join(top, "a.out"), "wb")
        out_b = open(os.path.join(top, "b.out"), "wb")
        run_a = subprocess.Popen([gibtal, "a.log", "-comma", "-html"], cwd=shared, stdout=out_a)
        tmp_out = os.path.join(shared, "tmp.out")
        wait_for("run A to lock tmp.out", lambda: holds_lock(run_a.pid, tmp_out), run_a)
        args_b = read(os.path.join(FIXTURE, "args")).decode().split()
        run_b = subprocess.Popen([gibtal] + args_b, cwd=shared, stdout=out_b)
        wait_for("run B to wait", lambda: WAITING in read(os.path.join(top, "b.out")), run_b)
        with open(os.path.join(shared, "a.log"), "wb") as fifo:
            fifo.write(log_a)
        status_a = run_a.wait(timeout=120)
        status_b = run_b.wait(timeout=120)
        out_a.close()
        out_b.close()

        if status_a != 0 or status_b != 0:
            failures.append("exit statuses %d and %d" % (status_a, status_b))
        for name in ("a.dat", "a.htm"):
            if read(os.path.join(alone, name)) != read(os.path.join(shared, name)):
                failures.append("run A's %s differs from a lone run's" % name)
        expect = os.path.join(FIXTURE, "expect")
        for name in os.listdir(os.path.join(expect, "files")):
            if read(os.path.join(expect, "files", name)) != read(
                    os.path.join(shared, name)):
                failures.append("run B's %s differs from the fixture's" % name)
        marker = b"Writing Temp File:- tmp.out\r\n"
        lone = read(os.path.join(expect, "stdout"))
        if read(os.path.join(top, "b.out")) != lone.replace(marker, marker + WAITING, 1):
            failures.append("run B's standard output is not a lone run's with the waiting line")
        if WAITING in read(os.path.join(top, "a.out")):
            failures.append("run A waited")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
