#!/usr/bin/env python3
"""Writes the fixtures of files that a run shares with something else
(prefix sharing-): a tmp.out or a report that is the name-fix file, standard
output that is a report of the run or the name-fix file, a tmp.out or a
report that is no regular file (a link, a named pipe, a device), an input
log that grows with the run's own output while it is read, a tmp.out that
the run's own trace is led into, and a report left half written beside its
place by a run that was killed.

The expected bytes come from the documented behaviour; nothing here runs
gibtal. Two runs that want one report at once are tested by report_lock.py,
which holds the lock of the report's folder itself.

Usage: sharing.py [fixtures folder] (default: tests/e2e/fixtures)
"""
import os
import sys

import common
import model
from common import (CFG_EMPTY, NO_TIMING, Figures, bad_line, copy_end, crlf, crlf_lines,
                    dat_report, first_pass_trace, good_line, key_trace, players_found,
                    run_start, text_report, write_fixture)

LOG = crlf([b"Al was nailed by Bob"] * 3)
INPUTS = {"gibtal.cfg": CFG_EMPTY, "game.log": LOG}
# The reports in the order in which the run writes them and checks them.
REPORTS = [(b"-comma", "dat"), (b"-html", "htm"), (b"-json", "json"), (b"-page", "html")]

# The log "Al died" and the console of a run on it without options.
AL_DIED = b"Al died\r\n"
AL_DIED_CONSOLE = run_start(b"game.log") + copy_end(0) + crlf([
    b"Players found:", b"              1. Al", b"",
    b"No extended timing info found...", b"",
    b"Player               frags  deaths  suicides  rank   eff%",
    b"             Al      -1       0       1      -1     100", b"",
    b"        Victim", b"Killer", b"                  Al",
    b"             Al   1 "])
AL = Figures(b"Al", -1, 0, 1, -1, 100, [0] * 7, [0] * 7, None, None, None)

CFG_CLASH = b" would overwrite the config file <gibtal.cfg>, execution aborted"


def refused_before_copy(line):
    """The console of a run on game.log stopped by `line` just before tmp.out
    is touched."""
    return run_start(b"game.log") + crlf_lines(line)


def config_clashes():
    # tmp.out or a report that is gibtal.cfg (through a link) would destroy
    # the names: refused right after the checks of the input log, tmp.out
    # first, then the reports in their order; nothing is created.
    rows = [("sharing-cfg-is-temp", [b"game.log", b"-comma"], ["tmp.out:gibtal.cfg"],
             b"Temp file <tmp.out>" + CFG_CLASH, ["game.dat"])]
    for option, ext in REPORTS:
        report = b"game." + ext.encode()
        rows.append(("sharing-cfg-is-" + ext, [b"game.log", option],
                     ["%s:gibtal.cfg" % report.decode()],
                     b"Report file <" + report + b">" + CFG_CLASH, ["tmp.out"]))
    # The input log's own checks come first ...
    rows.append(("sharing-cfg-after-input", [b"game.log", b"-comma"],
                 ["game.dat:game.log", "tmp.out:gibtal.cfg"],
                 b"Report file <game.dat> would overwrite the input file, execution aborted", []))
    # ... and the reports keep their order, whatever the order of the words.
    rows.append(("sharing-cfg-report-order", [b"game.log", b"-json", b"-html"],
                 ["game.json:gibtal.cfg", "game.htm:gibtal.cfg"],
                 b"Report file <game.htm>" + CFG_CLASH, ["tmp.out"]))
    for name, args, links, line, absent in rows:
        write_fixture(name, args, INPUTS, refused_before_copy(line), status=1,
                      run=["symlink=" + link for link in links], absent=absent,
                      unchanged=["gibtal.cfg", "game.log"])


def standard_output_refusals():
    # Standard output that is a report this run writes, or gibtal.cfg: one
    # line on standard error before the banner, nothing written or created.
    old = b"old\r\n"
    rows = []
    for option, ext in REPORTS:
        report = "game." + ext
        rows.append(("sharing-stdout-is-" + ext, [b"game.log", option], {report: old},
                     ["stdout=append:" + report],
                     b"Standard output is the report file <%s>, execution aborted"
                     % report.encode(), [report]))
    rows.append(("sharing-stdout-is-cfg", [b"game.log", b"-debug"], {},
                 ["stdout=append:gibtal.cfg"],
                 b"Standard output is the config file <gibtal.cfg>, execution aborted", []))
    # A report that is gibtal.cfg as well is named as the report.
    rows.append(("sharing-stdout-report-before-cfg", [b"game.log", b"-json"], {},
                 ["symlink=game.json:gibtal.cfg", "stdout=append:gibtal.cfg"],
                 b"Standard output is the report file <game.json>, execution aborted", []))
    for name, args, more, run, line, unchanged in rows:
        write_fixture(name, args, dict(INPUTS, **more), status=1, run=run,
                      stderr=crlf_lines(line), absent=["tmp.out"],
                      unchanged=["gibtal.cfg", "game.log"] + unchanged)

    # A report file that this run does not write is not refused: standard
    # output appended to game.dat of a run without -comma takes the whole
    # console.
    write_fixture("sharing-stdout-is-other-report", [b"game.log"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": AL_DIED, "game.dat": old},
                  run=["stdout=append:game.dat"],
                  files={"game.dat": old + AL_DIED_CONSOLE, "tmp.out": AL_DIED})


def report_is_temp():
    # A report that is tmp.out through a link is a link like any other:
    # refused at its step, tmp.out left as the copy wrote it.
    write_fixture("sharing-report-is-temp", [b"game.log", b"-comma"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": AL_DIED},
                  AL_DIED_CONSOLE + crlf_lines(b"Writing Comma-delimited Output File:- game.dat",
                                               b"Error: cannot create game.dat: Not a regular file"),
                  status=2, run=["symlink=game.dat:tmp.out", "timeout=10"],
                  files={"tmp.out": AL_DIED})


def links_in_place():
    # A symbolic link where tmp.out or a report goes is refused, wherever it
    # leads: in a folder that others can write, a link would have the run
    # write over (or create) a file of someone else's. tmp.out's is refused
    # before tmp.out is touched, a report's at its own step, after its
    # announcement; a link to a folder keeps the line of a folder.
    victim = b"someone else's file\r\n"
    inputs = {"gibtal.cfg": CFG_EMPTY, "game.log": AL_DIED, "victim.txt": victim}
    not_regular = b": Not a regular file"
    rows = [("sharing-temp-link-file", "tmp.out", "victim.txt", None),
            ("sharing-temp-link-dangling", "tmp.out", "nowhere.txt", None)]
    for option, ext in REPORTS:
        rows.append(("sharing-%s-link-file" % ext, "game." + ext, "victim.txt", option))
    rows += [("sharing-dat-link-dangling", "game.dat", "nowhere.txt", b"-comma"),
             ("sharing-dat-link-dir", "game.dat", "sub", b"-comma")]
    for name, place, target, option in rows:
        reason = b": Is a directory" if target == "sub" else not_regular
        line = b"Error: cannot create " + place.encode() + reason
        if option is None:
            stdout, args, files = refused_before_copy(line), [b"game.log"], {}
        else:
            args = [b"game.log", option]
            stdout = (model.run(AL_DIED, CFG_EMPTY, [a.decode() for a in args])["stdout"]
                      + crlf_lines(line))
            files = {"tmp.out": AL_DIED}
        write_fixture(name, args, inputs, stdout, status=2, files=files,
                      run=["mkdir=sub", "symlink=%s:%s" % (place, target)],
                      unchanged=["victim.txt", "game.log"], absent=["nowhere.txt"])


def special_reports():
    # A report, like tmp.out, must be a regular file or nothing: a named
    # pipe in its place (whose opening would wait for a reader) is refused
    # at its own step, after its announcement, with tmp.out's line. Without
    # the refusal the run hangs.
    for option, ext in REPORTS:
        report = b"game." + ext.encode()
        args = [b"game.log", option]
        stdout = (model.run(AL_DIED, CFG_EMPTY, [a.decode() for a in args])["stdout"]
                  + crlf_lines(b"Error: cannot create " + report + b": Not a regular file"))
        write_fixture("sharing-%s-fifo" % ext, args, {"gibtal.cfg": CFG_EMPTY, "game.log": AL_DIED},
                      stdout, status=2, run=["mkfifo=" + report.decode(), "timeout=10"],
                      files={"tmp.out": AL_DIED})


def stale_aside_report():
    # A report is written beside its place, under a hidden name, and renamed
    # into its place once whole. One left there by a run that was killed
    # while it wrote it is removed by the next run, which writes its own.
    m = model.run(AL_DIED, CFG_EMPTY, ["game.log", "-comma"])
    write_fixture("sharing-aside-stale", [b"game.log", b"-comma"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": AL_DIED,
                   "game.dat": b"old\r\n", ".game.dat.gibtal-part": b"half a rep"},
                  m["stdout"], files={"tmp.out": AL_DIED, "game.dat": m["files"]["game.dat"]},
                  absent=[".game.dat.gibtal-part"])


def special_temp_files():
    # tmp.out that is no regular file is refused where its creation would
    # fail, before it is opened: a named pipe (whose opening waits for a
    # reader), a link to standard output that is a pipe (which the passes
    # would read), a device. The first two hang without the refusal.
    line = b"Error: cannot create tmp.out: Not a regular file"
    rows = [
        ("sharing-temp-fifo", ["mkfifo=tmp.out", "timeout=10"]),
        ("sharing-temp-stdout-pipe", ["symlink=tmp.out:/dev/stdout", "stdout=pipe", "timeout=10"]),
        ("sharing-temp-device", ["symlink=tmp.out:/dev/null"]),
    ]
    for name, run in rows:
        write_fixture(name, [b"game.log"], INPUTS, refused_before_copy(line), status=2, run=run,
                      unchanged=["game.log"])
    # A folder, also through a link, keeps the line of its failed creation.
    write_fixture("sharing-temp-dir-link", [b"game.log"], INPUTS,
                  refused_before_copy(b"Error: cannot create tmp.out: Is a directory"), status=2,
                  run=["mkdir=sub", "symlink=tmp.out:sub"], unchanged=["game.log"])


def growing_input():
    # "gibtal game.log -debug | tee -a game.log": the trace lines come back
    # into the input log while it is read, and each would be read as a kept
    # line, tracing a longer one. The log is read to the length it had when
    # the run opened it: the report is that of the log as it was, and the
    # log afterwards is that log followed by the whole console.
    kept = b"Al fell to his death"
    noise, count = b"You got ", 8000  # written by the runner: append=
    log = crlf([kept] + [noise] * count)
    console = (run_start(b"game.log") + good_line(kept) + bad_line(noise, noise) * count
               + copy_end(0) + first_pass_trace([kept]) + players_found([b"Al"])
               + key_trace(kept) + crlf_lines(b"2: Suicide: Al ->fell to his death<-")
               + NO_TIMING + text_report([AL], [[1]], False, False))
    assert len(console) > 4 * 65536  # the trace passes through the pipe while the log is read
    write_fixture("sharing-input-grows", [b"game.log", b"-debug"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": crlf([kept])}, console,
                  run=["append=game.log:%d:%s\\r\\n" % (count, noise.decode()),
                       "stdout=tee:game.log", "timeout=20"],
                  files={"game.log": log + console, "tmp.out": crlf([kept])})


def trace_into_temp():
    # "gibtal game.log -debug | tee -a tmp.out": the trace comes back into
    # tmp.out while the passes read it. Each pass reads tmp.out up to the
    # length that the copy wrote, so the console is that of a run on the log
    # alone (what tmp.out holds after the run depends on when the pipe's
    # bytes were appended, and is not compared).
    log = crlf([b"Al was nailed by Bob", b"Bob fell to his death"] * 4000)
    m = model.run(log, CFG_EMPTY, ["game.log", "-debug"])
    assert len(m["stdout"]) > 8 * 65536  # the trace passes through the pipe during the passes
    write_fixture("sharing-temp-tee", [b"game.log", b"-debug"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": log}, m["stdout"],
                  run=["stdout=tee:tmp.out", "timeout=20"], unchanged=["game.log"])


def errors_into_input():
    # "gibtal game.log -bogus 2>> game.log": the line about the ignored word
    # goes into the input log before it is read. The log's length is taken
    # before that line is written: the report is that of the log as it was,
    # and the line is not a player "Ignored".
    ignored = b"Ignored argument <-bogus>: not an option word (gibtal -h lists them)\r\n"
    m = model.run(AL_DIED, CFG_EMPTY, ["game.log"])
    write_fixture("sharing-stderr-into-input", [b"game.log", b"-bogus"],
                  {"gibtal.cfg": CFG_EMPTY, "game.log": AL_DIED}, m["stdout"],
                  run=["stderr=append:game.log"],
                  files={"tmp.out": AL_DIED, "game.log": AL_DIED + ignored})


def main():
    common.use_root(sys.argv)
    common.clear_fixtures("sharing-")
    config_clashes()
    standard_output_refusals()
    report_is_temp()
    links_in_place()
    special_reports()
    stale_aside_report()
    special_temp_files()
    growing_input()
    trace_into_temp()
    errors_into_input()


if __name__ == "__main__":
    main()
