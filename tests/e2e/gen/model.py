"""The one model of a whole gibtal run that the fixture scripts share.

run(log, cfg, args) follows the documented rules over a log and a name-fix
file for a command line, every option word included, and returns what the
run prints and writes: the whole standard output (the -debug traces
included), its lines of standard error, the exit status, the files written
(tmp.out, the .dat and .htm reports), the JSON document, the figures the
page shows, and the figures the reports were made of. It is built from the
pieces in common.py (line reader, noise filter, name repair, words of a
line, obituary tables, booking, layouts) and from those here: the readings
of join lines and time stamps, the entering and leaving lines, the maps and
the steps of -names. The program itself is never run.

The scripts check their hand-worked figures against it, and take from it
the expectations of runs too big to work out by hand.

python3 tests/e2e/gen/model.py runs the model over every fixture of an
ordinary run in tests/e2e/fixtures (status 0, or 1 for want of players; no
run keys; the input log and gibtal.cfg in in/) and names those whose
standard output, standard error, files, JSON document or page figures it
does not reproduce.
"""

import datetime
import json
import os
import re

from common import (BANNER, FIXTURES, KILL_COMMAND, MORE_OBITUARIES, NO_TIMING, OBITUARIES,
                    OPTION_WORDS, TABLE_FULL, TIMING, Figures, as_bytes, bad_line, book,
                    cfg_trace, clean, copy_end, copy_start, crlf, crlf_lines, dat_report,
                    drop_tail, duration, efficiency, find_players, first_pass_trace, first_word,
                    fpm_field, good_line, hint_first, hint_ignored, hint_stamped, htm_lines,
                    is_noise, json_doc, json_player, jtext, key_trace, line_words,
                    match_obituary, name_pairs, one_decimal, page_name, page_table, page_text,
                    plain, players_found, read_lines, repair, t1, t2, t3to6, tally, text_report,
                    took_part, zero_matrix)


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

# The four stamp forms, D a digit; each is followed by exactly one blank.
STAMP_FORMS = ["DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]", "[DD:DD:DD]", "[DD:DD]"]


def stamp(line):
    """(form index, the digits of the stamp as one string, the line after
    the stamp and its blank) for a line that begins with one of the four
    forms, D any of the ASCII digits 0 to 9, followed by exactly one blank;
    None otherwise (a second blank, a tab or no blank at all makes it no
    stamp)."""
    for k, form in enumerate(STAMP_FORMS):
        n = len(form)
        head = line[:n]
        if len(head) == n and all(c in "0123456789" if f == "D" else c == f
                                  for f, c in zip(form, head)) \
                and line[n:n + 1] == " " and line[n + 1:n + 2] != " ":
            return k, "".join(c for c in head if c.isdigit()), line[n + 1:]
    return None


def strip_stamp(line):
    """The line without the one time stamp (and its one blank) at its very
    start; a line without one comes back as it is."""
    st = stamp(line)
    return st[2] if st else line


def days_from_1970(y, m, d):
    """Days from 1970-01-01 to y-m-d in the Gregorian calendar, for m from
    1 to 12 and any d from 1 (a day past the month's end counts on)."""
    leap = lambda yy: yy % 4 == 0 and (yy % 100 != 0 or yy % 400 == 0)  # noqa: E731
    month_days = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    days = 0
    for yy in range(min(y, 1970), max(y, 1970)):
        days += 366 if leap(yy) else 365
    if y < 1970:
        days = -days
    days += sum(month_days[:m - 1]) + (1 if m > 2 and leap(y) else 0)
    return days + d - 1


class Clock:
    """The readings of the lines of the input log, one line after another:
    a date form gives its seconds from 1970-01-01 00:00:00; a form without
    a date its seconds of the day plus the days added so far, one day more
    whenever such a reading is more than 43200 below the one before it of
    a form without a date."""

    def __init__(self):
        self.offset = 0
        self.prev = None

    def reading(self, line):
        st = stamp(line)
        if st is None:
            return None
        k, dg, _ = st
        if k < 2:
            y, mo, d = int(dg[0:4]), int(dg[4:6]), int(dg[6:8])
            h, mi, s = int(dg[8:10]), int(dg[10:12]), int(dg[12:14])
            if not (1 <= mo <= 12 and 1 <= d <= 31):
                return None
            return days_from_1970(y, mo, d) * 86400 + h * 3600 + mi * 60 + s
        h, mi = int(dg[0:2]), int(dg[2:4])
        s = int(dg[4:6]) if k == 2 else 0
        r = h * 3600 + mi * 60 + s + self.offset
        if self.prev is not None and r < self.prev - 43200:
            self.offset += 86400
            r += 86400
        self.prev = r
        return r


def clock_duration(t):
    """The game-time text with -clock: as without it, but a duration above
    9999 s is written in hours, minutes and seconds."""
    if t > 9999:
        return "%dh %dm %ds" % (t // 3600, (t // 60) % 60, t % 60)
    return duration(t)


# ---------------------------------------------------------------- entering and leaving

def presence(words):
    """"enter", "leave" or None for the line_words() of a cleaned line."""
    w = words
    if (w[2] + w[3] + w[4]).rstrip(" ") == "entered the game" and w[5] == "" \
            and w[4] == "game":
        return "enter"
    if w[2] == "left " and w[3] == "the " and w[4].rstrip(" ") == "game":
        return "leave"
    if w[2] == "timed " and w[3] == "out" and w[4] == "":
        return "leave"
    if w[2] == "dropped" and w[3] == "":
        return "leave"
    if w[2] == "was " and w[3] == "kicked" and w[4] == "":
        return "leave"
    return None


def own_count(words):
    """N as written in a leaving line "... left the game with N frags" (N
    one to nine digits, "-" before them when negative, and the line ends
    after "frags"), or None, for the line_words() of a cleaned line."""
    w = words
    if (w[2], w[3], w[4], w[5], w[7], w[8]) == ("left ", "the ", "game ", "with ", "frags", "") \
            and re.fullmatch(r"-?[0-9]{1,9} ", w[6]):
        return w[6][:-1]
    return None


# ---------------------------------------------------------------- maps

BANNER_RE = re.compile(r"(VERSION |FITZQUAKE )[^ ]+ SERVER \([0-9]+ CRC\)", re.S)


def is_banner(line):
    return BANNER_RE.match(line) is not None


def maps_of(lines):
    """The maps of the input log (its lines after the cut and, with
    -stamps, without their stamps): [(title, banner line number or None)],
    map 0 first, and for each line the index of its map."""
    maps, where = [("", None)], []
    for n, line in enumerate(lines):
        if is_banner(line):
            title = ""
            for nxt in lines[n + 1:n + 7]:
                if is_banner(nxt):
                    break
                if nxt[:1] == "\x02" and len(nxt) > 1:
                    title = nxt[1:].strip(" ")
                    break
            maps.append((title, n + 1))
        where.append(len(maps) - 1)
    return maps, where


def map_span(k, where, readings, last):
    """(start, end) of map k: from the first reading of a line of the map
    to the first reading of a line of any later map, or to the last
    reading of the log; None for a map none of whose lines has one."""
    start = next((r for r, w in zip(readings, where) if w == k and r is not None), None)
    if start is None:
        return None
    end = next((r for r, w in zip(readings, where) if w > k and r is not None), last)
    return start, end


def reading_text(r, dated):
    """A clock reading as HH:MM:SS of its day, with "YYYY-MM-DD " before it
    for a reading of a stamp with a date."""
    day, second = divmod(r, 86400)
    time = "%02d:%02d:%02d" % (second // 3600, second // 60 % 60, second % 60)
    if not dated:
        return time
    return (datetime.date(1970, 1, 1) + datetime.timedelta(days=day)).isoformat() + " " + time


def span_text(k, where, readings, dated):
    """The span of map k as the page gives it under the map's heading
    ("HH:MM:SS to HH:MM:SS", each with its date when its stamp had one),
    "" for a map whose lines have no reading; the bounds as map_span
    takes them, each with the line it came from."""
    read = [i for i, r in enumerate(readings) if r is not None]
    start = next((i for i in read if where[i] == k), None)
    if start is None:
        return ""
    end = next((i for i in read if where[i] > k), read[-1])
    return "%s to %s" % (reading_text(readings[start], dated[start]),
                         reading_text(readings[end], dated[end]))


# ---------------------------------------------------------------- the steps of -names

ENTERED = " entered the game"
RENAMES = (" renamed to ", " changed name to ")
MAX_LONG, MAX_BYTES, MAX_RENAMES = 64, 32, 64
NBSP = "\xa0"
# The words that no rename may give a name: those of the obituary keys,
# those of the entering and leaving forms, and four more.
KEY_WORDS = frozenset(
    w for phrase in [r[0] for r in OBITUARIES + MORE_OBITUARIES]
    + ["entered the game", "left the game", "timed out", "dropped", "was kicked",
       "frags renamed changed name"]
    for w in phrase.split(" "))
assert {"was", "by", "the", "died", "game", "suicides", "frags", "name"} <= KEY_WORDS


def limit_line(name):
    return "Names not followed beyond this one: %s" % name


def name_line(line):
    """("enter", name, None), ("rename", old, new) or None for a line: an
    entering line ends with " entered the game"; a rename line holds
    " renamed to " or " changed name to " (old before the earliest of
    them, new the rest after it); a line whose text before the phrase holds
    ": " is a chat line and no name line."""
    if line.endswith(ENTERED):
        name = line[:-len(ENTERED)]
        return None if ": " in name else ("enter", name, None)
    found = [(line.find(ph), ph) for ph in RENAMES if ph in line]
    if not found:
        return None
    at, ph = min(found)
    old = line[:at]
    return None if ": " in old else ("rename", old, line[at + len(ph):])


def replace_bounded(line, table):
    """The line with each occurrence of a key of table (a dict) that begins
    at the line's start or after a blank and ends at its end or before a
    blank or an apostrophe replaced by its value; searched from the start,
    the longest key taken where several begin at one place, the search
    going on after the replaced text."""
    out, i = [], 0
    while i < len(line):
        if i == 0 or line[i - 1] == " ":
            fits = [k for k in table if line.startswith(k, i)
                    and (i + len(k) == len(line) or line[i + len(k)] in " '")]
            if fits:
                key = max(fits, key=len)
                out.append(table[key])
                i += len(key)
                continue
        out.append(line[i])
        i += 1
    return "".join(out)


class Follow:
    """The four steps of -names over the kept lines of one run, in order;
    errors holds the line of standard error of a limit, once."""

    def __init__(self):
        self.longs = []          # long names in the order met
        self.renames = {}        # new -> old
        self.errors = []

    def limit(self, name):
        if not self.errors:
            self.errors.append(limit_line(name))

    def __call__(self, line):
        form = name_line(line)
        # 1. long names
        if form is not None:
            name = form[1] if form[0] == "enter" else form[2]
            if " " in name:
                if len(name) > MAX_BYTES:
                    self.limit(name)
                elif name[0] != " " and name[-1] != " " and name not in self.longs:
                    if len(self.longs) < MAX_LONG:
                        self.longs.append(name)
                    else:
                        self.limit(name)
        # 2. joins
        joined = replace_bounded(line, {n: n.replace(" ", NBSP) for n in self.longs})
        # 3. renames
        renamed = replace_bounded(joined, self.renames)[:255]
        # 4. a rename kept
        if form is not None and form[0] == "rename":
            old, new = name_line(renamed)[1], name_line(joined)[2]
            if old and new and old != new and " " not in old + new and new not in KEY_WORDS:
                if new in self.renames or len(self.renames) < MAX_RENAMES:
                    self.renames[new] = old
                else:
                    self.limit(new)
        return renamed


# ---------------------------------------------------------------- the run

# What -today stands for.
TODAY = ("-stamps", "-tags", "-obits", "-clock", "-maps", "-names", "-active", "-sorted")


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


def arg_hints(args):
    """The lines of standard error for the arguments: an option word as the
    first, then every later one that is no option word."""
    given = [as_bytes(a) for a in args]
    lines = [hint_first(given[0])] if given[:1] and given[0] in OPTION_WORDS else []
    return [latin(x) for x in lines + [hint_ignored(a) for a in given[1:] if a not in OPTION_WORDS]]


def run(log, cfg, args, terminal=False):
    """Runs the documented rules over a log and a name-fix file (bytes, or
    str of one character per byte) for these arguments (the first one the
    input name; an empty one reads qconsole.log); terminal: standard output
    is a terminal. Returns a dict:

    stdout    the whole standard output (bytes; on a terminal with -names
              the names of the console in their plain form, the bytes as
              the program writes them before the terminal's character set)
    stderr    the lines of standard error (str, no line end): the
              arguments that are no option words, the limit of -names,
              the leaving lines whose count differs, the stamp hint
    status    the exit status (1 when no player is found, else 0)
    files     the files written, by name: tmp.out, and the .dat and .htm
              reports when asked for (bytes)
    doc       the JSON document (-json) or None
    page      the figures the page shows (-page, see page_check.py) or None
    players   the Figures of every player found, in the order found
    teamkills the teamkills of every player found, by name
    matrix    the frag matrix in that order
    timing    whether timing was found
    messages  the timing error lines printed
    shown     the names of the reported players, in report order
    sel, sub  their Figures and the frag matrix in that order
    maps      the maps listed (-maps): title, banner line, players (their
              Figures, with the game time in each map under -clock, and
              teamkills), matrix
    kept      the lines of tmp.out (str); changes, fixes: the counts of
              repairs made and of name-fix pairs; base: the reports' name
              without its extension"""
    log, cfg = latin(as_bytes(log)), latin(as_bytes(cfg))
    input_name = args[0] if args and args[0] else "qconsole.log"
    opts = set(args[1:])
    if "-today" in opts:
        opts |= set(TODAY)
    debug, full = "-debug" in opts, "-full" in opts
    obits, tags, clock = "-obits" in opts, "-tags" in opts, "-clock" in opts
    maps_on, names_on = "-maps" in opts, "-names" in opts
    stamps = "-stamps" in opts or clock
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

    # every line of the input log has its reading (noise included) and
    # belongs to a map; the 255-byte cut (in read_lines) comes first, then
    # the stamp goes
    ck, lines, readings, dated = Clock(), [], [], []
    for line in read_lines(log):
        readings.append(ck.reading(line))
        dated.append(readings[-1] is not None and stamp(line)[0] < 2)
        lines.append(strip_stamp(line) if stamps else line)
    maps, where = maps_of(lines)
    read = [r for r in readings if r is not None]
    first, last = (read[0], read[-1]) if read else (None, None)

    follow = Follow() if names_on else None
    kept, kept_at, changes = [], [], 0
    for n, as_read in enumerate(lines):
        line, made = traced_repair(as_read, pairs, n + 1, debug, out)
        changes += made
        if is_noise(as_read, tags):
            if debug:
                out.append(bad_line(line, as_read))
        else:
            if follow:
                line = follow(line)
            if debug:
                out.append(good_line(line))
            kept.append(line)
            kept_at.append(n)
    out.append(copy_end(changes))
    stderr = arg_hints(args) + (follow.errors if follow else [])
    result = dict(files={"tmp.out": crlf(kept)}, doc=None, page=None, kept=kept,
                  changes=changes, fixes=len(pairs), base=base, stderr=stderr)

    names = find_players(kept)
    if debug:
        out.append(first_pass_trace(kept))
    elif len(set(first_word(l) for l in kept)) > len(names):
        out.append(crlf_lines(TABLE_FULL))
    if not names:
        out.append(crlf_lines("0 Players found?"))
        if not stamps and any(stamp(l) for l in read_lines(log)):
            stderr.append(latin(hint_stamped(input_name)))
        result.update(stdout=b"".join(out), status=1, players=[], teamkills={}, matrix=[],
                      timing=False, messages=[], shown=[], sel=[], sub=[], maps=[])
        return result
    plain_console = names_on and terminal
    out.append(players_found([plain(n) for n in names] if plain_console else names))

    # the second pass: the whole log's tally and each map's
    counts, matrix, named = tally(names), zero_matrix(len(names)), set()
    mcounts = [tally(names) for _ in maps]
    mmatrix = [zero_matrix(len(names)) for _ in maps]
    mnamed = [set() for _ in maps]
    join, leave = dict.fromkeys(names, 0), dict.fromkeys(names, 0)
    sessions = {nm: [] for nm in names}
    open_at = dict.fromkeys(names)
    met, entered_at, messages = set(), {}, []
    timing = clock and first is not None
    tln = len(kept)
    for raw, at in zip(kept, kept_at):
        r, mp = readings[at], where[at]
        words = line_words(clean(raw))
        tln += 1
        nm = drop_tail(words[1], 1)
        if clock:
            form = presence(words) if r is not None else None
            if form and nm in counts:
                named.add(nm)
                mnamed[mp].add(nm)
                met.add(nm)
                if names_on:
                    # the game's own count, against the frags booked since
                    # the player's last entering line
                    count = own_count(words)
                    if form == "enter":
                        entered_at[nm] = counts[nm]["frags"]
                    elif count is not None and nm in entered_at \
                            and int(count) != counts[nm]["frags"] - entered_at[nm]:
                        stderr.append("%s left the game with %s frags, these figures give %d"
                                      " (line %d)" % (plain(nm), count,
                                                      counts[nm]["frags"] - entered_at[nm],
                                                      at + 1))
                if form == "enter":
                    if open_at[nm] is not None:
                        sessions[nm].append((open_at[nm], r))
                    open_at[nm] = r
                elif open_at[nm] is not None:
                    sessions[nm].append((open_at[nm], r))
                    open_at[nm] = None
                elif not sessions[nm]:
                    sessions[nm].append((first, r))
        else:
            for form, field, msg in (("joined ", join, "Error: Getting Timing 1"),
                                     ("left ", leave, "Error: Getting Timing 2")):
                if words[2] == form and words[3] == "at ":
                    timing = timing or form == "joined "
                    if nm in counts:
                        named.add(nm)
                        mnamed[mp].add(nm)
                        v = number(words[4])
                        if v is None:
                            out.append(crlf_lines(msg))
                            messages.append(msg)
                        else:
                            field[nm] = v
        if debug:
            out.append(key_trace(raw))
        event = match_obituary(words, MORE_OBITUARIES) if obits else None
        cost = 2 if event is not None and event[0] == KILL_COMMAND else 1
        if event is None:
            event = match_obituary(words)
            if event and debug and 15 <= event[0] <= 24:
                out.append(crlf_lines("%d: Suicide: %s ->%s<-"
                                      % (tln, event[3], OBITUARIES[event[0] - 1][0])))
        if event is not None:
            book(counts, names, matrix, event, cost)
            book(mcounts[mp], names, mmatrix[mp], event, cost)
    out.append(TIMING if timing else NO_TIMING)

    # taking part: events, or a join or leave line (with -clock an entering
    # or leaving line) that named the player
    took = {nm for nm in names if took_part(counts[nm]) or nm in named}
    players = []
    for nm in names:
        c = counts[nm]
        f, d = c["frags"], c["deaths"]
        if clock:
            if open_at[nm] is not None:
                sessions[nm].append((open_at[nm], last))
            if nm in took and nm not in met and first is not None:
                sessions[nm].append((first, last))
            gt = sum(max(0, b - a) for a, b in sessions[nm])
            gtext = clock_duration(gt)
        else:
            gt = leave[nm] - join[nm]
            gtext = duration(gt)
        fpm = f / gt * 60.0 if timing and gt != 0 else 0.0
        players.append(Figures(nm, f, d, c["suic"], f - d, efficiency(f, d),
                               tuple(c["kills"]), tuple(c["dths"]), gt, gtext, fpm_field(fpm)))
    teamkills = {nm: counts[nm]["tk"] for nm in names}

    # the reported players: those who took part (-active), by frags, equal
    # frags in the order found (-sorted)
    shown = list(range(len(names)))
    if "-active" in opts:
        shown = [i for i in shown if names[i] in took]
    if "-sorted" in opts:
        shown = sorted(shown, key=lambda i: -players[i].frags)
    sel = [players[i] for i in shown]
    sub = [[matrix[i][j] for j in shown] for i in shown]

    # each map in which someone took part: its players in the order of the
    # reports, with -sorted by that map's frags (equal frags in the order
    # found); under -clock their game time is their sessions cut to the
    # map's span
    map_list = []
    for k, (title, line_no) in enumerate(maps):
        part = [i for i in range(len(names))
                if took_part(mcounts[k][names[i]]) or names[i] in mnamed[k]]
        if not part:
            continue
        if "-sorted" in opts:
            part = sorted(part, key=lambda i: -mcounts[k][names[i]]["frags"])
        else:
            part = [i for i in shown if i in part]
        span = map_span(k, where, readings, last)
        figs = []
        for i in part:
            c = mcounts[k][names[i]]
            f, d = c["frags"], c["deaths"]
            gt, gtext, fpm = 0, "", ""
            if clock and span is not None:
                gt = sum(max(0, min(b, span[1]) - max(a, span[0])) for a, b in sessions[names[i]])
            if clock:
                gtext = clock_duration(gt)
                fpm = one_decimal(f / gt * 60.0 if timing and gt != 0 else 0.0)
            figs.append((Figures(names[i], f, d, c["suic"], f - d, efficiency(f, d),
                                 tuple(c["kills"]), tuple(c["dths"]), gt, gtext, fpm), c["tk"]))
        map_list.append(dict(title=title, line=line_no, players=figs,
                             matrix=[[mmatrix[k][a][b] for b in part] for a in part],
                             span=span_text(k, where, readings, dated)))

    # the reports
    console = [q._replace(name=plain(q.name)) for q in sel] if plain_console else sel
    out.append(text_report(console, sub, timing, full, 12 if clock and timing else 8))
    files = result["files"]
    if "-comma" in opts:
        out.append(crlf_lines("Writing Comma-delimited Output File:- " + base + "dat"))
        files[base + "dat"] = dat_report(sel, timing)
    if "-html" in opts:
        out.append(crlf_lines("Writing HTML Output File:- " + base + "htm"))
        files[base + "htm"] = crlf(htm_lines(sel, sub, timing, full))
    tk = teamkills if obits else None
    if "-json" in opts:
        out.append(crlf_lines("Writing JSON Output File:- " + base + "json"))
        doc = result["doc"] = json_doc(input_name, timing, sel, sub, tk, names_on)
        if maps_on:
            doc["maps"] = [json_map(m, obits, names_on, timing if clock else None)
                           for m in map_list]
    if "-page" in opts:
        out.append(crlf_lines("Writing HTML Page:- " + base + "html"))
        page = result["page"] = page_figures(input_name, timing, full, sel, sub, tk, names_on)
        if maps_on:
            page["maps"] = [page_map(m, obits, clock and timing, names_on) for m in map_list]
    result.update(stdout=b"".join(out), status=0, players=players, teamkills=teamkills,
                  matrix=matrix, timing=timing, messages=messages,
                  shown=[names[i] for i in shown], sel=sel, sub=sub, maps=map_list)
    return result


def json_map(m, obits, plain_names, timing=None):
    """One member of "maps"; with timing (True or False: -clock) its
    players have "game_time" and "frags_per_minute" as the players of the
    whole log have them."""
    return {"title": jtext(m["title"]), "line": m["line"],
            "players": [json_player(q, bool(timing), tk if obits else None, plain_names,
                                    timing is not None) for q, tk in m["players"]],
            "frag_matrix": [list(r) for r in m["matrix"]]}


def page_figures(input_name, timing, full, players, matrix, teamkills, plain_names):
    """The figures a reader sees on the page; with -obits (teamkills) a
    Teamkills column right after Suicides, with -names the names in their
    plain form."""
    head, rows = page_table(players, timing, full, teamkills, plain_names)
    page = {"input": page_text(input_name), "timing": timing,
            "players_head": head, "players": rows,
            "bars": [[page_name(q.name, plain_names), q.frags] for q in players],
            "matrix_names": [page_name(q.name, plain_names) for q in players],
            "matrix": matrix}
    if plain_names:
        # the bytes of each name in its titles
        page["titles"] = [page_text(q.name) for q in players]
    return page


def page_map(m, obits, timing, plain_names):
    """One map section of the page; with timing (-clock, and timing found)
    its players' game time and frags per minute after the efficiency; with
    -names the names in their plain form and each winner (the map's
    highest frags) with a star after the name."""
    tk = {q.name: t for q, t in m["players"]} if obits else None
    figs = [q for q, _ in m["players"]]
    head, rows = page_table(figs, timing, False, tk, plain_names, winners=plain_names)
    out = {"title": page_text(m["title"]), "players_head": head, "players": rows,
           "matrix_names": [page_name(q.name, plain_names) for q in figs],
           "matrix": m["matrix"]}
    if plain_names:
        # the bytes of each name in its titles, the winners marked, the
        # map's span under its heading
        most = max((q.frags for q in figs), default=None)
        out["titles"] = [page_text(q.name) for q in figs]
        out["winners"] = [q.frags == most for q in figs]
        out["span"] = m["span"]
    return out


# ---------------------------------------------------------------- the model against the fixtures

def check_existing(fixtures=FIXTURES):
    """Runs the model over every fixture of an ordinary run (status 0, or 1
    for want of players; no run keys; input and name-fix file in in/) and
    compares its standard output, standard error, files, JSON document and
    page figures; returns the number reproduced and the others with the
    reason."""
    good, bad = 0, []
    for name in sorted(os.listdir(fixtures)):
        root = os.path.join(fixtures, name)
        if os.path.exists(os.path.join(root, "run")):
            continue
        with open(os.path.join(root, "expect", "status")) as f:
            status = f.read().strip()
        with open(os.path.join(root, "expect", "stdout"), "rb") as f:
            want = f.read()
        # a run stopped for want of players is an ordinary run as well
        if status != "0" and not (status == "1" and want.endswith(b"0 Players found?\r\n")):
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
        why = []
        if m["status"] != int(status):
            why.append("status")
        if m["stdout"] != want:
            i = next((k for k in range(min(len(want), len(m["stdout"])))
                      if want[k] != m["stdout"][k]), None)
            why.append("stdout at byte %s" % i)
        err_path = os.path.join(root, "expect", "stderr")
        want_err = b""
        if os.path.exists(err_path):
            with open(err_path, "rb") as f:
                want_err = f.read()
        if crlf(m["stderr"]) != want_err:
            why.append("stderr")
        fdir = os.path.join(root, "expect", "files")
        for dp, _, fs in os.walk(fdir):
            for fn in fs:
                rel = os.path.relpath(os.path.join(dp, fn), fdir)
                with open(os.path.join(dp, fn), "rb") as f:
                    if m["files"].get(rel) != f.read():
                        why.append(rel)
        # the JSON document and the page's figures, member order included
        for kind, got in (("json", m["doc"]), ("page", m["page"])):
            path = os.path.join(root, "expect", kind, m["base"] + ("json" if kind == "json"
                                                                   else "html"))
            want_doc = None
            if os.path.exists(path):
                with open(path, "rb") as f:
                    want_doc = json.loads(f.read(), object_pairs_hook=list)
            if want_doc != (None if got is None else
                            json.loads(json.dumps(got), object_pairs_hook=list)):
                why.append("expect/" + kind)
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
