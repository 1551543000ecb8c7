"""The one model of a whole gibtal run that the fixture scripts share.

run(log, cfg, args) follows the documented rules over a log and a name-fix
file for a command line, and returns what the run prints and writes: the
whole standard output (the -debug traces included), the exit status, the
files written (tmp.out, the .dat and .htm reports), the JSON document, and
the figures the reports were made of. It is built from the pieces in
common.py (line reader, noise filter, name repair, words of a line,
obituary table, booking, layouts); the program itself is never run.

The scripts check their hand-worked figures against it, and take from it
the expectations of runs too big to work out by hand.

python3 tests/e2e/gen/model.py runs the model over every fixture of an
ordinary run in tests/e2e/fixtures (status 0, no run keys, the input log
and gibtal.cfg in in/) and names those whose standard output or files it
does not reproduce.
"""

import os
import re

from common import (BANNER, FIXTURES, NO_TIMING, OBITUARIES, TABLE_FULL, TIMING, Figures,
                    as_bytes, bad_line, book, cfg_trace, clean, copy_end, copy_start, crlf,
                    crlf_lines, dat_report, drop_tail, duration, efficiency, find_players,
                    first_pass_trace, first_word, fpm_field, good_line, htm_lines, is_noise,
                    json_doc, key_trace, line_words, match_obituary, name_pairs, players_found,
                    read_lines, repair, t1, t2, t3to6, tally, text_report, zero_matrix)


def latin(b):
    """Bytes as a str of one character per byte."""
    return b.decode("latin-1")


# ---------------------------------------------------------------- readings

def number(text):
    """The reading of a join or leave line: a whole number in decimal or,
    after "$", in hexadecimal, with an optional sign; None when the word is
    no such number or does not fit. A hexadecimal reading is 32 bits, its
    sign applied in 32 bits; a decimal one at most 2147483647."""
    m = re.fullmatch(r"([+-]?)(\$[0-9A-Fa-f]+|[0-9]+)", text)
    if not m:
        return None
    sign, body = m.groups()
    if body.startswith("$"):
        v = int(body[1:], 16)
        if v > 0xFFFFFFFF:
            return None
        if sign == "-":
            v = -v & 0xFFFFFFFF
        return v - (1 << 32) if v >= 0x80000000 else v
    v = int(body)
    if v > 2147483647:
        return None
    return -v if sign == "-" else v


# ---------------------------------------------------------------- time stamps

STAMP_FORMS = ["DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]", "[DD:DD:DD]",
               "[DD:DD]"]


def strip_stamp(line):
    """The line without the one time stamp (and its one blank) at its very
    start; a line without one comes back as it is. A stamp is one of the
    four forms, D any of the ASCII digits 0 to 9, followed by exactly one
    blank: a second blank, a tab or no blank at all makes it no stamp."""
    for form in STAMP_FORMS:
        n = len(form)
        head = line[:n]
        if len(head) < n:
            continue
        if not all(c in "0123456789" if f == "D" else c == f
                   for f, c in zip(form, head)):
            continue
        if line[n:n + 1] == " " and line[n + 1:n + 2] != " ":
            return line[n + 1:]
    return line


# ---------------------------------------------------------------- the run

def traced_repair(line, pairs, lineno, debug, out):
    """The name repair of one line with its -debug trace: every find (the
    leftmost occurrence of each name to alter in the line as it came in, in
    pair order) is listed, then each is applied in that order, moved by the
    length changes of the applied finds wholly to its left; a find
    overlapping an applied one, or no longer wholly inside the line, is
    skipped. The line and the count must be those of common.repair()."""
    finds = []
    for j, (bad, good) in enumerate(pairs, 1):
        pos = line.find(bad) if bad else -1
        if pos < 0:
            continue
        finds.append((pos, j))
        if debug:
            out.append(t1(lineno, bad, line) + t2([(f + 1, k) for f, k in finds]))
    applied, cur = [], line
    for pos, j in finds:
        bad, good = pairs[j - 1]
        end = pos + len(bad)
        if any(not (e0 <= pos or end <= s0) for s0, e0, _ in applied):
            continue
        at = pos + sum(d for s0, e0, d in applied if e0 <= pos)
        if at + len(bad) > len(cur):
            continue
        before = cur
        cur = cur[:at] + cur[at + len(bad):]
        deleted = cur
        cur = (cur[:at] + good + cur[at:])[:255]
        if debug:
            out.append(t3to6(len(finds), before, j, bad, good, at + 1, deleted, cur))
        applied.append((pos, end, len(good) - len(bad)))
    assert (cur, len(applied)) == repair(line, pairs)
    return cur, len(applied)


def took_part(q, named):
    """Taking part: kills with any weapon, deaths or suicides, or a join or
    leave line that named the player."""
    return sum(q.kills) + q.deaths + q.suic > 0 or named


def run(log, cfg, args):
    """Runs the documented rules over a log and a name-fix file (bytes, or
    str of one character per byte) for these arguments (the first one the
    input name; an empty one reads qconsole.log). Returns a dict:

    stdout    the whole standard output (bytes)
    status    the exit status (1 when no player is found, else 0)
    files     the files written, by name: tmp.out, and the .dat and .htm
              reports when asked for (bytes)
    doc       the JSON document (-json) or None
    players   the Figures of every player found, in the order found
    matrix    the frag matrix in that order
    timing    whether a join line was found
    messages  the timing error lines printed
    shown     the names of the reported players, in report order
    sel, sub  their Figures and the frag matrix in that order
    kept      the lines of tmp.out (str); changes, fixes: the counts of
              repairs made and of name-fix pairs

    The page of -page is not modelled: only its console line."""
    log, cfg = latin(as_bytes(log)), latin(as_bytes(cfg))
    input_name = args[0] if args and args[0] else "qconsole.log"
    opts = set(args[1:])
    debug, stamps = "-debug" in opts, "-stamps" in opts
    base = input_name[:-3] if len(input_name) > 3 else ""
    out = [crlf(BANNER)]

    pairs = name_pairs(cfg)
    if debug:
        traced = []
        for n, l in enumerate(read_lines(cfg)[1:], 2):
            if l and not l.startswith(";"):
                s = l.find("\xac")
                traced.append((l[:s], l[s + 1:]) if s >= 0 else ("", l))
                out.append(cfg_trace(n, l, *traced[-1]))
        assert traced == pairs
    out.append(copy_start(input_name, len(pairs)))

    kept, changes = [], 0
    for lineno, line in enumerate(read_lines(log), 1):
        # the 255-byte cut (in read_lines) comes first, then the stamp
        if stamps:
            line = strip_stamp(line)
        as_read = line
        line, made = traced_repair(line, pairs, lineno, debug, out)
        changes += made
        if is_noise(as_read):
            if debug:
                out.append(bad_line(line, as_read))
        else:
            if debug:
                out.append(good_line(line))
            kept.append(line)
    out.append(copy_end(changes))
    result = dict(files={"tmp.out": crlf(kept)}, doc=None, kept=kept, changes=changes,
                  fixes=len(pairs))

    names = find_players(kept)
    if debug:
        out.append(first_pass_trace(kept))
    elif len(set(first_word(l) for l in kept)) > len(names):
        out.append(crlf_lines(TABLE_FULL))
    if not names:
        out.append(crlf_lines("0 Players found?"))
        result.update(stdout=b"".join(out), status=1, players=[], matrix=[], timing=False,
                      messages=[], shown=[], sel=[], sub=[])
        return result
    out.append(players_found(names))

    counts, named, messages = tally(names), set(), []
    matrix = zero_matrix(len(names))
    timing, tln = False, len(kept)
    for raw in kept:
        words = line_words(clean(raw))
        tln += 1
        for form, field, msg in (("joined ", "join", "Error: Getting Timing 1"),
                                 ("left ", "leave", "Error: Getting Timing 2")):
            if words[2] == form and words[3] == "at ":
                if form == "joined ":
                    timing = True
                name = drop_tail(words[1], 1)
                if name in counts:
                    named.add(name)
                    v = number(words[4])
                    if v is None:
                        out.append(crlf_lines(msg))
                        messages.append(msg)
                    else:
                        counts[name][field] = v
        if debug:
            out.append(key_trace(raw))
        event = match_obituary(words)
        if event:
            row, kind, _, killer, _ = event
            if debug and 15 <= row <= 24:
                out.append(crlf_lines("%d: Suicide: %s ->%s<-"
                                      % (tln, killer, OBITUARIES[row - 1][0])))
            book(counts, names, matrix, event)
    out.append(TIMING if timing else NO_TIMING)

    players = []
    for name in names:
        c = counts[name]
        f, d = c["frags"], c["deaths"]
        gt = c["leave"] - c["join"]
        fpm = f / gt * 60.0 if timing and gt != 0 else 0.0
        players.append(Figures(name, f, d, c["suic"], f - d, efficiency(f, d),
                               tuple(c["kills"]), tuple(c["dths"]), gt,
                               duration(gt), fpm_field(fpm)))

    # the reported players: those who took part (-active), by frags, equal
    # frags in the order found (-sorted)
    shown = list(range(len(names)))
    if "-active" in opts:
        shown = [i for i in shown if took_part(players[i], names[i] in named)]
    if "-sorted" in opts:
        shown = sorted(shown, key=lambda i: -players[i].frags)
    sel = [players[i] for i in shown]
    sub = [[matrix[i][j] for j in shown] for i in shown]

    full = "-full" in opts
    out.append(text_report(sel, sub, timing, full))
    files = result["files"]
    if "-comma" in opts:
        out.append(crlf_lines("Writing Comma-delimited Output File:- " + base + "dat"))
        files[base + "dat"] = dat_report(sel, timing)
    if "-html" in opts:
        out.append(crlf_lines("Writing HTML Output File:- " + base + "htm"))
        files[base + "htm"] = crlf(htm_lines(sel, sub, timing, full))
    if "-json" in opts:
        out.append(crlf_lines("Writing JSON Output File:- " + base + "json"))
        result["doc"] = json_doc(input_name, timing, sel, sub)
    if "-page" in opts:
        # only its console line: the page itself is not modelled here
        out.append(crlf_lines("Writing HTML Page:- " + base + "html"))
    result.update(stdout=b"".join(out), status=0, players=players, matrix=matrix,
                  timing=timing, messages=messages, shown=[names[i] for i in shown],
                  sel=sel, sub=sub)
    return result


# ---------------------------------------------------------------- the model against the fixtures

def check_existing(fixtures=FIXTURES):
    """Runs the model over every fixture of an ordinary run (status 0, no
    run keys, input and name-fix file in in/) and compares its standard
    output and files; returns the number reproduced and the others with the
    reason."""
    good, bad = 0, []
    for name in sorted(os.listdir(fixtures)):
        root = os.path.join(fixtures, name)
        if os.path.exists(os.path.join(root, "run")):
            continue
        with open(os.path.join(root, "expect", "status")) as f:
            if f.read().strip() != "0":
                continue
        args_path = os.path.join(root, "args")
        args = []
        if os.path.exists(args_path):
            with open(args_path, "rb") as f:
                args = f.read().decode("latin-1").split("\n")
            if args and args[-1] == "":
                args.pop()
        inp = (args[0] if args and args[0] else "qconsole.log")
        try:
            with open(os.path.join(root, "in", inp), "rb") as f:
                log = f.read()
            with open(os.path.join(root, "in", "gibtal.cfg"), "rb") as f:
                cfg = f.read()
        except OSError:
            continue
        if inp.startswith(("/", "-")) or not args:
            continue
        try:
            m = run(log, cfg, args)
        except AssertionError as e:
            bad.append((name, "model: %s" % e))
            continue
        with open(os.path.join(root, "expect", "stdout"), "rb") as f:
            want = f.read()
        why = []
        if m["stdout"] != want:
            i = next((k for k in range(min(len(want), len(m["stdout"])))
                      if want[k] != m["stdout"][k]), None)
            why.append("stdout at byte %s" % i)
        fdir = os.path.join(root, "expect", "files")
        for dp, _, fs in os.walk(fdir):
            for fn in fs:
                rel = os.path.relpath(os.path.join(dp, fn), fdir)
                with open(os.path.join(dp, fn), "rb") as f:
                    if m["files"].get(rel) != f.read():
                        why.append(rel)
        if why:
            bad.append((name, ", ".join(why)))
        else:
            good += 1
    return good, bad


if __name__ == "__main__":
    reproduced, others = check_existing()
    print("%d fixtures of ordinary runs reproduced" % reproduced)
    for fixture, reason in others:
        print("  not reproduced: %s (%s)" % (fixture, reason))
