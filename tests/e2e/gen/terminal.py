#!/usr/bin/env python3
"""Writes the terminal fixtures (prefix term-): the program on a UTF-8
terminal shows its code page 437 bytes as the characters they stand for,
and the control bytes of names and lines as the pictures of a code page 437
screen; a terminal of another character set gets "?" for the control bytes
and bytes 128 to 159; a pipe, standard error and every file get raw bytes.

The expected bytes come from the texts below and in common.py (banner,
usage screen) and Python's own cp437 table; nothing here runs gibtal.
"""
import sys

from common import (BANNER, CFG_EMPTY, CRLF, MORE_OPTIONS, NO_TIMING, PICTURES, RULE, USAGE,
                    Figures, clear_fixtures, copy_end, copy_start, crlf, first_pass_trace,
                    good_line, key_trace, players_found, text_report, use_root, write_fixture)


def screen_lines(raw, show):
    """The bytes of CR LF ended lines with every byte of each line passed
    through show(byte) -> bytes; the line ends stay."""
    assert raw == b"" or raw.endswith(CRLF)
    return b"".join(b"".join(show(b) for b in line) + CRLF for line in raw.split(CRLF)[:-1])


def utf8_byte(b):
    """A byte on a UTF-8 terminal: the tab as it is, 0 as U+2400, 1 to 31
    as their pictures, 127 as U+2302, the rest as its code page 437
    character."""
    if b == 9:
        return b"\t"
    if b == 0:
        return "\u2400".encode("utf-8")
    if b < 32:
        return PICTURES[b - 1].encode("utf-8")
    return bytes([b]).decode("cp437").replace("\x7f", "\u2302").encode("utf-8")


def other_byte(b):
    """A byte on a terminal of another character set: "?" for the control
    bytes (but the tab), 127 and 128 to 159, otherwise the byte."""
    return b"?" if (b < 32 and b != 9) or 127 <= b < 160 else bytes([b])


def shown(raw):
    """What a UTF-8 terminal is sent for these lines."""
    return screen_lines(raw, utf8_byte)


def shown_other(raw):
    """What a terminal of another character set is sent for these lines."""
    return screen_lines(raw, other_byte)


# The two terminals of the fixtures: the suffix of the name, the locale and
# how the screen shows the lines.
TERMINALS = [("utf8-terminal", "LC_ALL=C.UTF-8", shown), ("c-locale", "LC_ALL=C", shown_other)]


def main():
    use_root(sys.argv)
    clear_fixtures("term-")
    usage = crlf(BANNER + USAGE + MORE_OPTIONS)  # the screen of --help
    # The box drawn as boxes: U+2554, U+2550, U+2557 and so on, in UTF-8.
    assert shown(crlf(BANNER[:1])).startswith(b"\xe2\x95\x94\xe2\x95\x90")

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

    build_control_bytes()


def build_control_bytes():
    """A name that holds ESC [ 3 1 m, a bell, a delete and a CSI (155), in
    every line that the console shows it: players, report, the -debug
    echoes of whole lines; and a name-fix file whose header line holds
    them. On both terminals no such byte reaches the screen; a pipe, the
    files and standard error (the line of an ignored word that holds ESC)
    get them raw."""
    assert shown(crlf([b"\x1b\x07\x7f\x9b\x00\t"])) == \
        "\u2190\u2022\u2302\u00a2\u2400\t\r\n".encode("utf-8")
    assert shown_other(crlf([b"\x1b\x07\x7f\x9b\xc9\t"])) == b"????\xc9\t\r\n"
    name = b"Red\x1b[31m\x07\x7f\x9b"
    lines = [b"Al was nailed by " + name, name + b" was nailed by Al"]
    log = crlf(lines)
    nailed = (0, 0, 1, 0, 0, 0, 0)
    figures = [Figures(n, 1, 1, 0, 0, 50, nailed, nailed, None, None, None) for n in (b"Al", name)]
    screen = (crlf(BANNER) + copy_start("game.log") + b"".join(good_line(x) for x in lines)
              + copy_end(0) + first_pass_trace(lines) + players_found([b"Al", name])
              + b"".join(key_trace(x) for x in lines) + NO_TIMING
              + text_report(figures, [[0, 1], [1, 0]], False, False))
    inputs = {"gibtal.cfg": CFG_EMPTY, "game.log": log}
    args = [b"game.log", b"-debug", b"-\x1b[31m"]
    ignored = crlf([b"Ignored argument <-\x1b[31m>: not an option word (gibtal -h lists them)"])
    header = b"GIBTAL\x1b[2J\x07\x7f\x9b_CONFIG_FILE"
    refused = crlf(BANNER + [b"Invalid Config file: Read: " + header + b" 1"])
    for suffix, locale, show in TERMINALS:
        write_fixture("term-names-" + suffix, args, inputs=inputs, stdout=show(screen),
                      stderr=ignored, files={"tmp.out": log},
                      run=["stdout=pty", "env=" + locale])
        write_fixture("term-cfg-header-" + suffix, [b"game.log"],
                      inputs={"gibtal.cfg": header + CRLF, "game.log": log}, status=1,
                      stdout=show(refused), absent=["tmp.out"], run=["stdout=pty", "env=" + locale])
    write_fixture("term-names-pipe", args, inputs=inputs, stdout=screen, stderr=ignored,
                  files={"tmp.out": log}, run=["stdout=pipe", "env=LC_ALL=C.UTF-8"])


if __name__ == "__main__":
    main()
