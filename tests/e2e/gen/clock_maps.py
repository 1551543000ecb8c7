#!/usr/bin/env python3
"""Builds the end-to-end fixtures of the option words -clock, -maps and
-today (folders clock-*, maps-* and today-*; only those are deleted and
rewritten).

The clock readings of the four stamp forms (the Gregorian days, the wrap
past midnight), the entering and leaving lines, the sessions, the banner
and title lines and the tallies of each map are modelled here a second
time, on purpose: this is an independent model of the documented rules,
kept apart from the program, so that the fixtures check the program
against the documents and not against itself.

Run it from anywhere: python3 tests/e2e/gen/clock_maps.py [FIXTURES]
(FIXTURES defaults to tests/e2e/fixtures).

Every expected byte is written down here from the documented behaviour of
gibtal; the program itself is never run. Each fixture's figures are worked
out by hand (the p(...) rows with their game times, the matrices, the maps
with their titles, banner lines, players and matrices); the model works out
the same run on its own, and the script stops unless the two agree. The
console texts and the text and .dat layouts come from common.py, the .htm
layout from reports.py, the JSON and page helpers from options.py,
pages.py and obits_tags.py, and the 18 further obituary rows and the
first-byte rule of -tags from obits_tags.py.

Text is handled as str holding one character per byte (latin-1).
"""

import datetime
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import model as run_model  # noqa: E402
import obits_tags  # noqa: E402
import options  # noqa: E402
import pages  # noqa: E402
import reports  # noqa: E402
from common import (BANNER, CFG_EMPTY, NO_TIMING, TIMING,  # noqa: E402
                    Figures, clean, plain, copy_end, copy_start, crlf, crlf_lines,
                    drop_tail, efficiency, find_players,
                    match_obituary, name_pairs, players_found, read_lines,
                    repair, run_start, text_report, write_file, write_fixture,
                    zero_matrix)

PREFIXES = ("clock-", "maps-", "today-")
p = reports.p          # a hand-worked row: p(name, frags, deaths, ...)
latin = run_model.latin
TODAY = ("-stamps", "-tags", "-obits", "-clock", "-maps", "-active", "-sorted")

# ---------------------------------------------------------------------------
# Clock readings
# ---------------------------------------------------------------------------

# The four stamp forms, D a digit; each is followed by exactly one blank.
FORMS = ["DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]", "[DD:DD:DD]", "[DD:DD]"]


def stamp(line):
    """(form index, the digits of the stamp as one string, the line after
    the stamp and its blank), or None for a line that does not begin with
    a stamp followed by exactly one blank."""
    for k, form in enumerate(FORMS):
        n = len(form)
        head = line[:n]
        if len(head) == n and all(c in "0123456789" if f == "D" else c == f
                                  for f, c in zip(form, head)) \
                and line[n:n + 1] == " " and line[n + 1:n + 2] != " ":
            return k, "".join(c for c in head if c.isdigit()), line[n + 1:]
    return None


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


def _check_days():
    import datetime
    epoch = datetime.date(1970, 1, 1)
    for y, m, d in ((1970, 1, 1), (2024, 2, 29), (2024, 3, 1), (2100, 3, 1),
                    (2000, 3, 1), (1969, 12, 31), (1900, 3, 1), (2026, 3, 3)):
        assert days_from_1970(y, m, d) == (datetime.date(y, m, d) - epoch).days
    assert days_from_1970(2026, 2, 31) == days_from_1970(2026, 3, 3)


_check_days()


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
    return common.duration(t)


# ---------------------------------------------------------------------------
# Entering and leaving lines, banner and title lines
# ---------------------------------------------------------------------------

# The row of the 18 that is the game's kill command ("suicides").
KILL_COMMAND = obits_tags.KILL_COMMAND
assert obits_tags.EXTRA[KILL_COMMAND - 1][0] == "suicides"


def own_count(words):
    """N as written in a leaving line "... left the game with N frags" (N
    one to nine digits, "-" before them when negative, and the line ends
    after "frags"), or None, for the words9() of a cleaned line."""
    w = words
    if (w[2], w[3], w[4], w[5], w[7], w[8]) == ("left ", "the ", "game ", "with ", "frags", "") \
            and re.fullmatch(r"-?[0-9]{1,9} ", w[6]):
        return w[6][:-1]
    return None


def presence(words):
    """"enter", "leave" or None for the words9() of a cleaned line."""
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


# ---------------------------------------------------------------------------
# The model of a run
# ---------------------------------------------------------------------------

def new_counts():
    return dict(frags=0, deaths=0, suic=0, tk=0, squish=0, kills=[0] * 7, dths=[0] * 7)



book = obits_tags.book


def active(x):
    return sum(x["kills"]) + x["squish"] + x["deaths"] + x["suic"] + x["tk"] > 0


def model(log, cfg, args, amended=False, follow=None, terminal=False):
    """Runs the documented rules over a log and a name-fix file (str of one
    character a byte) for these arguments (no -debug). Returns the whole
    standard output, the files, the JSON document and page figures, and
    what the reports were made of.

    With amended, the rules as -names amends them: -today gives -names too,
    -tags keeps lines that begin with the bytes 16 to 27, "suicides" takes
    two frags, the text report's game time is 12 wide with -clock, the maps
    of -clock -maps have game times, and with -names each kept line goes
    through follow (the steps of -names: a function of the repaired line,
    see names.py) and -clock compares each leaving line's count of frags
    with the booked one (the lines in "stderr"); on a terminal (terminal)
    the console then shows the plain form of each name."""
    input_name = args[0]
    opts = set(args[1:])
    assert "-debug" not in opts
    if "-today" in opts:
        opts |= set(TODAY) | ({"-names"} if amended else set())
    names_on = amended and "-names" in opts
    if names_on and follow is None:
        import names as names_gen  # names.py builds on this model
        follow = names_gen.Follow()
    stderr = []
    clock, maps_on = "-clock" in opts, "-maps" in opts
    stamps = "-stamps" in opts or clock
    obits, tags = "-obits" in opts, "-tags" in opts
    base = input_name[:-3] if len(input_name) > 3 else ""
    out = [crlf(BANNER)]

    pairs = name_pairs(cfg)
    out.append(copy_start(input_name, len(pairs)))

    ck = Clock()
    lines, readings, dated = [], [], []
    for line in read_lines(log):
        readings.append(ck.reading(line))     # every line, noise included
        dated.append(readings[-1] is not None and stamp(line)[0] < 2)
        if stamps:
            st = stamp(line)
            assert run_model.strip_stamp(line) == (st[2] if st else line)
            line = st[2] if st else line
        lines.append(line)
    maps, where = maps_of(lines)
    read = [r for r in readings if r is not None]
    first, last = (read[0], read[-1]) if read else (None, None)

    kept, kept_reading, kept_map, kept_no, changes = [], [], [], [], 0
    for n, line in enumerate(lines):
        fixed, made = repair(line, pairs)
        changes += made
        if not obits_tags.is_noise(line, tags, amended):
            kept.append(follow(fixed) if names_on else fixed)
            kept_reading.append(readings[n])
            kept_map.append(where[n])
            kept_no.append(n + 1)
    out.append(copy_end(changes))

    names = find_players(kept)
    assert names and len(names) < 256
    plain_console = names_on and terminal
    out.append(players_found([plain(n) for n in names] if plain_console else names))

    c = {nm: new_counts() for nm in names}
    mc = [{nm: new_counts() for nm in names} for _ in maps]
    matrix = zero_matrix(len(names))
    mmatrix = [zero_matrix(len(names)) for _ in maps]
    named, mnamed = set(), [set() for _ in maps]
    join = {nm: 0 for nm in names}
    leave = {nm: 0 for nm in names}
    sessions = {nm: [] for nm in names}
    open_at = {nm: None for nm in names}
    met = set()
    entered_at = {}    # frags of each player at its last entering line
    timing = clock and first is not None
    for raw, r, mp, line_no in zip(kept, kept_reading, kept_map, kept_no):
        words = obits_tags.words9(clean(raw))
        nm = drop_tail(words[1], 1)
        if clock:
            form = presence(words) if r is not None else None
            if form and nm in c:
                named.add(nm)
                mnamed[mp].add(nm)
                met.add(nm)
                if names_on:
                    count = own_count(words)
                    if form == "enter":
                        entered_at[nm] = c[nm]["frags"]
                    elif count is not None and nm in entered_at \
                            and int(count) != c[nm]["frags"] - entered_at[nm]:
                        stderr.append("%s left the game with %s frags, these figures give %d"
                                      " (line %d)" % (plain(nm), count,
                                                      c[nm]["frags"] - entered_at[nm], line_no))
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
            for word2, field, msg in (("joined ", join, "Error: Getting Timing 1"),
                                      ("left ", leave, "Error: Getting Timing 2")):
                if words[2] == word2 and words[3] == "at ":
                    timing = timing or word2 == "joined "
                    if nm in c:
                        named.add(nm)
                        mnamed[mp].add(nm)
                        v = run_model.number(words[4])
                        if v is None:
                            out.append(crlf_lines(msg))
                        else:
                            field[nm] = v
        extra = obits_tags.match_extra(words) if obits else None
        event = extra if extra is not None else match_obituary(words[:8])
        if event is not None:
            book(c, names, matrix, event)
            book(mc[mp], names, mmatrix[mp], event)
            if amended and extra is not None and extra[0] == KILL_COMMAND and extra[3] in c:
                c[extra[3]]["frags"] -= 1          # one frag more than a suicide
                mc[mp][extra[3]]["frags"] -= 1
    out.append(TIMING if timing else NO_TIMING)

    took = [nm for nm in names if active(c[nm]) or nm in named]
    players = []
    for nm in names:
        x = c[nm]
        f, d = x["frags"], x["deaths"]
        if clock:
            if open_at[nm] is not None:
                sessions[nm].append((open_at[nm], last))
            if nm in took and nm not in met and first is not None:
                sessions[nm].append((first, last))
            gt = sum(max(0, b - a) for a, b in sessions[nm])
            gtext = clock_duration(gt)
        else:
            gt = leave[nm] - join[nm]
            gtext = common.duration(gt)
        fpm = f / gt * 60.0 if timing and gt != 0 else 0.0
        players.append(Figures(nm, f, d, x["suic"], f - d, efficiency(f, d),
                               tuple(x["kills"]), tuple(x["dths"]), gt,
                               gtext, common.rjust(common.one_decimal(fpm), 4).decode("latin-1")))
    teamkills = {nm: c[nm]["tk"] for nm in names}

    shown = list(range(len(names)))
    if "-active" in opts:
        shown = [i for i in shown if names[i] in took]
    if "-sorted" in opts:
        shown = sorted(shown, key=lambda i: -players[i].frags)
    sel = [players[i] for i in shown]
    sub = [[matrix[i][j] for j in shown] for i in shown]

    # each map in which someone took part: its players in the order of the
    # reports, with -sorted by that map's frags (equal frags in the order
    # found)
    map_list = []
    for k, (title, line_no) in enumerate(maps):
        part = [i for i in range(len(names))
                if active(mc[k][names[i]]) or names[i] in mnamed[k]]
        if not part:
            continue
        if "-sorted" in opts:
            part = sorted(part, key=lambda i: -mc[k][names[i]]["frags"])
        else:
            part = [i for i in shown if i in part]
        span = map_span(k, where, readings, last)
        figs = []
        for i in part:
            x = mc[k][names[i]]
            f, d = x["frags"], x["deaths"]
            gt, fpm = 0, ""
            if amended and clock and span is not None:
                gt = sum(max(0, min(b, span[1]) - max(a, span[0])) for a, b in sessions[names[i]])
            if amended and clock:
                fpm = common.one_decimal(f / gt * 60.0 if timing and gt != 0 else 0.0)
            figs.append((Figures(names[i], f, d, x["suic"], f - d, efficiency(f, d),
                                 tuple(x["kills"]), tuple(x["dths"]), gt, "", fpm), x["tk"]))
        map_list.append(dict(title=title, line=line_no, players=figs,
                             matrix=[[mmatrix[k][a][b] for b in part] for a in part],
                             span=span_text(k, where, readings, dated)))

    files, doc, page = obits_tags.reports(out, opts, base, input_name, timing, sel, sub, kept,
                                          teamkills if obits else None,
                                          12 if amended and clock and timing else 8,
                                          [q._replace(name=plain(q.name)) for q in sel]
                                          if plain_console else None)
    if maps_on and doc is not None:
        doc["maps"] = [json_map(m, obits, timing if amended and clock else None)
                       for m in map_list]
    if names_on and page is not None:
        page = plain_page(page, [q.name for q in sel])
    if maps_on and page is not None:
        page["maps"] = [page_map(m, obits, amended and clock and timing, names_on)
                        for m in map_list]
    return dict(stdout=b"".join(out), files=files, doc=doc, page=page,
                players=players, teamkills=teamkills, matrix=matrix,
                timing=timing, shown=[names[i] for i in shown], kept=kept,
                changes=changes, fixes=len(pairs), base=base, maps=map_list,
                stderr=stderr)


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


def plain_page(page, shown):
    """The whole log's page figures with -names: each name shown in its
    plain form, its bytes in the titles."""
    text = pages.page_text
    page = dict(page)
    page["players"] = [[text(plain(n))] + r[1:] for n, r in zip(shown, page["players"])]
    page["bars"] = [[text(plain(n)), f] for n, (_, f) in zip(shown, page["bars"])]
    page["matrix_names"] = [text(plain(n)) for n in shown]
    page["titles"] = [text(n) for n in shown]
    return page


def json_map(m, obits, timing=None):
    """One member of "maps"; with timing (True or False: -clock as amended)
    its players have "game_time" and "frags_per_minute" as the players
    of the whole log have them."""
    objs = []
    for q, tk in m["players"]:
        o = common.json_player(q, bool(timing))
        if timing is None:
            del o["game_time"], o["frags_per_minute"]
        if obits:
            o = obits_tags.with_teamkills(o, tk)
        objs.append(o)
    return {"title": common.jtext(m["title"]), "line": m["line"], "players": objs,
            "frag_matrix": [list(r) for r in m["matrix"]]}


def page_map(m, obits, timing=False, names=False):
    """One map section of the page; with timing (-clock as amended, and
    timing found) its players' game time and frags per minute after the
    efficiency; with names (-names) the names in their plain form and each
    winner (the map's highest frags) with a star after the name."""
    most = max((q.frags for q, _ in m["players"]), default=None)
    head = (pages.HEAD[:4] + (["Teamkills"] if obits else []) + pages.HEAD[4:]
            + (pages.HEAD_TIMING if timing else []))
    rows = []
    for q, tk in m["players"]:
        name = pages.page_text(plain(q.name) if names else q.name)
        rows.append([name + ("\u2605" if names and q.frags == most else ""),
                     str(q.frags), str(q.deaths), str(q.suic)]
                    + ([str(tk)] if obits else []) + [str(q.rank), str(q.eff)]
                    + ([clock_duration(q.gtime), q.fpm] if timing else []))
    out = {"title": pages.page_text(m["title"]), "players_head": head, "players": rows,
           "matrix_names": [pages.page_text(plain(q.name) if names else q.name)
                            for q, _ in m["players"]],
           "matrix": m["matrix"]}
    if names:
        # the bytes of each name in its titles, the winners marked, the
        # map's span under its heading
        out["titles"] = [pages.page_text(q.name) for q, _ in m["players"]]
        out["winners"] = [q.frags == most for q, _ in m["players"]]
        out["span"] = m["span"]
    return out


# ---------------------------------------------------------------------------
# Writing fixtures
# ---------------------------------------------------------------------------

MADE = []


def case(name, args, log_lines, players, matrix, order, teamkills=None,
         timing=False, maps=None, messages=(), cfg=CFG_EMPTY, kept=None,
         sub=None, same_as=None):
    """One run worked out by hand: every player found with its figures (game
    times included) and teamkills (only those above 0 given), the frag
    matrix in the order found, the reported players in their order, the
    lines printed by the second pass, and with -maps each map listed, as
    (title, banner line, [(name, frags, deaths, suicides, teamkills), ...]
    in the map's order, the map's matrix). The model must agree with all of
    it, and the console is laid out once more from the hand figures. With
    same_as, the console and files must also be those of the same log run
    with those arguments."""
    assert name.startswith(PREFIXES) and name not in MADE, name
    MADE.append(name)
    log = crlf(log_lines)
    m = model(latin(log), latin(cfg), args, amended=True)
    assert m["players"] == players, (name, [x for x in zip(m["players"], players) if x[0] != x[1]])
    tk = {q.name: (teamkills or {}).get(q.name, 0) for q in players}
    assert m["teamkills"] == tk, (name, m["teamkills"])
    assert m["matrix"] == matrix, (name, m["matrix"])
    assert m["timing"] == timing, name
    assert m["shown"] == order, (name, m["shown"])
    if kept is not None:
        assert m["kept"] == kept, (name, m["kept"])
    if maps is not None:
        got = [(x["title"], x["line"],
                [(q.name, q.frags, q.deaths, q.suic, t) for q, t in x["players"]],
                x["matrix"]) for x in m["maps"]]
        assert got == maps, (name, got)
        for x in m["maps"]:
            for q, _ in x["players"]:
                assert q.rank == q.frags - q.deaths and q.eff == efficiency(q.frags, q.deaths)
    by = {q.name: i for i, q in enumerate(players)}
    sel = [players[by[nm]] for nm in order]
    in_order = [[matrix[by[a]][by[b]] for b in order] for a in order]
    if sub is not None:
        assert sub == in_order, (name, in_order)
    input_name = args[0]
    base = m["base"]
    opts = set(args[1:])
    stdout = (run_start(input_name, m["fixes"]) + copy_end(m["changes"])
              + players_found([q.name for q in players]) + crlf(messages)
              + (TIMING if timing else NO_TIMING)
              + text_report(sel, in_order, timing, "-full" in opts,
                            12 if timing and opts & {"-clock", "-today"} else 8))
    for word, ext, what in (("-comma", "dat", "Comma-delimited Output File"),
                            ("-html", "htm", "HTML Output File"),
                            ("-json", "json", "JSON Output File"),
                            ("-page", "html", "HTML Page")):
        if word in opts:
            stdout += crlf_lines("Writing %s:- %s%s" % (what, base, ext))
    assert stdout == m["stdout"], (name, options.first_difference(stdout, m["stdout"]))
    if same_as is not None:
        other = model(latin(log), latin(cfg), same_as, amended=True)
        assert (other["stdout"], other["files"]) == (m["stdout"], m["files"]), name
    absent = [base + ext for word, ext in (("-comma", "dat"), ("-html", "htm"),
                                           ("-json", "json"), ("-page", "html"))
              if word not in opts]
    write_fixture(name, args, {input_name: log, "gibtal.cfg": cfg}, m["stdout"],
                  files=m["files"], absent=absent, unchanged=[input_name],
                  stderr=crlf(m["stderr"]) if m["stderr"] else None)
    root = os.path.join(common.ROOT, name, "expect")
    if m["doc"] is not None:
        doc = m["doc"]
        if opts & {"-names", "-today"}:
            import names as names_gen  # names.py builds on this model
            doc = names_gen.with_plain(doc)
        write_file(os.path.join(root, "json", base + "json"), options.json_file(doc))
    if m["page"] is not None:
        write_file(os.path.join(root, "page", base + "html"), pages.page_json(m["page"]))
    return m


def cells(names, pairs):
    """A frag matrix in names order from {(killer, victim): count}."""
    ix = {n: i for i, n in enumerate(names)}
    mx = zero_matrix(len(names))
    for (a, b), n in pairs.items():
        mx[ix[a]][ix[b]] = n
    return mx


def t(name, gtime, gtext, frags=0, deaths=0, suic=0, kills="", dths="", fpm="0.0"):
    """A hand row of a run with timing: the game time in seconds and its
    text, the counts, the frags per minute (unpadded); rank and efficiency
    follow from frags and deaths."""
    assert clock_duration(gtime) == gtext, (name, gtime, gtext)
    return p(name, frags, deaths, suic, frags - deaths, efficiency(frags, deaths),
             kills=kills, dths=dths, gtime=gtime, gtext=gtext, fpm=common.rjust(fpm, 4).decode("latin-1"))


# ---------------------------------------------------------------------------
# -clock: the stamp forms and their readings
# ---------------------------------------------------------------------------

STAMPS_LOG = [
    "[20:00:00] Ann entered the game",                # [HH:MM:SS]: 72000
    "[20:05:00] Bob was nailed by Ann",
    "[20:10] Ann left the game with 1 frags",         # [HH:MM]: 72600
    "[23:00:00] Bob entered the game",                # 82800
    "[01:00:00] Bob left the game with 0 frags",      # 3600, back 22 h: a day on, 90000
    "[01:00:30] Cat entered the game",                # 90030
    "[01:00] Cat timed out",                          # 90000: back 30 s, the same day
    "[10:00:00] Nia entered the game",                # 122400
    "[23:00:00] You get 5 shells",                    # noise, read all the same: 169200
    "[10:30:00] Nia left the game",                   # back 12.5 h: a second day on
    "[2024-02-28 12:00:00] Dee entered the game",     # [date time], before a leap day
    "[12:00:00] Hal entered the game",                # 216000
    "[2024-03-01 12:00:00] Dee dropped",              # after it: two days
    "1970-01-03 12:00:10 Hal left the game",          # date time: 216010
    "[2100-02-28 00:00:00] Eve entered the game",     # 2100 has no leap day
    "2100-03-01 00:00:00 Eve was kicked",
    "[22:00:00] Fay entered the game",                # 252000
    "[2024-11-05 21:13:06] Gus entered the game",     # a date form between ...
    "[02:00:00] Fay left the game",                   # ... is not the reading before: a third day on
    "2024-11-06 00:00:00 Gus left the game",          # the date forms take no offset
    "2026-03-03 00:00:00 Ida entered the game",
    "2026-02-31 00:10:00 Ida left the game",          # 02-31 is 03-03
    "[2024-12-01 10:00:00] Jo entered the game",
    "[2024-13-01 10:00:00] Jo left the game",         # month 13: no reading
    "[2024-00-10 10:00:00] Jo left the game",         # month 00: no reading
    "[2024-12-01 10:00:50] Jo left the game",
    "2024-12-01 10:00:00 Kim entered the game",
    "2024-12-00 10:00:00 Kim left the game",          # day 00: no reading
    "2024-12-32 10:00:00 Kim left the game",          # day 32: no reading
    "2024-12-31 10:00:00 Kim left the game",
    "2024-11-05 23:59:00 Max entered the game",
    "2024-11-05 24:00:99 Max left the game",          # the time digits are not checked
    "[14:00:00] Oli entered the game",                # 309600
    "[02:00:00] Oli left the game",                   # back exactly 12 h: the same day
    "[14:00:01] Pia entered the game",                # 309601
    "[02:00:00] Pia left the game",                   # back 12 h and 1 s: a day on
]


def clock_stamp_fixtures():
    players = [
        t("Ann", 600, "10m 0s", frags=1, kills="N", fpm="0.1"),
        t("Bob", 7200, "2h 0m 0s", deaths=1, dths="N"),
        t("Cat", 0, "0s"),                       # a session of -30 s counts 0
        t("Nia", 88200, "24h 30m 0s"),
        t("Dee", 172800, "48h 0m 0s"),
        t("Hal", 10, "10s"),
        t("Eve", 86400, "24h 0m 0s"),
        t("Fay", 14400, "4h 0m 0s"),
        t("Gus", 10014, "2h 46m 54s"),
        t("Ida", 600, "10m 0s"),
        t("Jo", 50, "50s"),
        t("Kim", 2592000, "720h 0m 0s"),
        t("Max", 159, "2m 39s"),
        t("Oli", 0, "0s"),
        t("Pia", 43199, "11h 59m 59s"),
    ]
    names = [q.name for q in players]
    # clock-stamps: -clock -json on a table of stamp forms, each shown by
    # one player's game time (JSON "game_time" in seconds): the four forms;
    # the wrap past midnight three times, once through a noise line's
    # reading, once with a date form between; a step back of 30 s, and of
    # exactly 12 h, on the same day, one of 12 h 1 s a day on; dates before
    # and after a leap day (2024, and 2100 without one); a date form's
    # reading counted from 1970-01-01 after time-only forms (Hal); months 13
    # and 00, days 00 and 32 give no reading, so those leaving lines are not
    # read; 02-31 counts on to 03-03; unchecked time digits (24:00:99);
    # durations above 9999 s in hours
    case("clock-stamps", ["game.log", "-clock", "-json"], STAMPS_LOG, players,
         cells(names, {("Ann", "Bob"): 1}), names, timing=True)


# ---------------------------------------------------------------------------
# -clock: sessions
# ---------------------------------------------------------------------------

SESSIONS_LOG = [
    "[10:00:00] You got the Grenade Launcher",        # noise: the first reading
    "[10:01:00] Ann entered the game",
    "[10:02:00] Bob left the game with 2 frags",      # leaving alone: from the first reading
    "[10:03:00] Cat entered the game",                # entering alone: to the last reading
    "[10:04:00] Dan entered the game",
    "[10:05:00] Dan entered the game",                # closes the open session, opens one
    "[10:06:00] Ann was nailed by Dan",
    "[10:07:00] Dan left the game with 1 frags",
    "[10:08:00] Eve entered the game",
    "[10:09:00] Eve timed out",
    "[10:10:00] Eve entered the game",                # open again to the last reading
    "[10:11:00] Ann left the game with 0 frags",
    "Fay was nailed by Nix",                          # Fay took part, met neither form
    "Nox entered the game",                           # no reading: no entering line
    "Nix entered the game",                           # no reading: no entering line
    "[10:12:00] Ann was nailed by Nix",
    "[10:13:00] Bob left the game with 2 frags",      # had a session, none open: nothing
    "[10:14:00] Ann dropped",                         # likewise
    "[10:15:00] Kid was kicked",
    "[10:16:00] Cat dropped the flag",                # near misses of leaving
    "[10:16:10] Cat timed out again",
    "[10:16:20] Cat was kicked out",
    "[10:16:30] Cat Left the game",
    "[10:16:40] Cat left game",
    "[10:16:50] Zoe entered the game again",          # a near miss of entering
    "[10:20:00] Hop entered the game",
    "[10:20:00] Ivy entered the game",
    "[13:06:39] Hop left the game",
    "[13:06:40] Ivy left the game with 0 frags",
    "[14:00:00] Ann rides Nix's rocket",              # the last reading
    "Nix: gg",
]


def clock_session_fixtures():
    players = [
        t("Ann", 600, "10m 0s", deaths=3, dths="NNR"),
        t("Bob", 120, "2m 0s"),
        t("Cat", 14220, "3h 57m 0s"),
        t("Dan", 180, "3m 0s", frags=1, kills="N", fpm="0.3"),
        t("Eve", 13860, "3h 51m 0s"),            # 60 s and 13800 s
        t("Fay", 14400, "4h 0m 0s", deaths=1, dths="N"),
        t("Nox", 0, "0s"),
        t("Nix", 14400, "4h 0m 0s", frags=3, kills="NNR"),
        t("Kid", 900, "15m 0s"),
        t("Zoe", 0, "0s"),
        t("Hop", 9999, "2h 46m 39s"),
        t("Ivy", 10000, "2h 46m 40s"),
        t("Nix:", 0, "0s"),
    ]
    names = [q.name for q in players]
    # clock-sessions: -clock -json on a table of sessions: entering and
    # leaving (the four leaving forms); leaving alone (from the first
    # reading, a noise line's); entering alone (to the last reading, not
    # the unstamped last line); entering twice, then leaving; entering,
    # leaving, entering; a second leaving with none open; players who took
    # part and met neither form (first to last reading); entering lines
    # without a stamp are no entering lines (Nox took no part: 0 s); near
    # misses of the forms; 9999 s and 10000 s ("2h 46m 40s"); repeated
    # entering and leaving lines each read with their own reading
    case("clock-sessions", ["game.log", "-clock", "-json"], SESSIONS_LOG, players,
         cells(names, {("Dan", "Ann"): 1, ("Nix", "Fay"): 1, ("Nix", "Ann"): 2}),
         names, timing=True)


JOIN_LOG = [
    "[10:00:00] Al joined at 5",
    "[10:01:00] Bo left at soon",
    "[10:02:00] Cy entered the game",
    "[10:04:00] Dee rides Cy's rocket",
    "[10:05:00] Eve joined at 0",
    "[10:06:00] Eve left at 10000",
    "[10:10:00] Cy left the game",
]


def clock_join_fixtures():
    names = ["Al", "Bo", "Cy", "Dee", "Eve"]
    players = [t("Al", 0, "0s"), t("Bo", 0, "0s"),
               t("Cy", 480, "8m 0s", frags=1, kills="R", fpm="0.1"),
               t("Dee", 600, "10m 0s", deaths=1, dths="R"), t("Eve", 0, "0s")]
    # clock-join-lines: -clock -active: the "joined at" and "left at" lines
    # are not read (no "Error: Getting Timing" line for "left at soon") and
    # make nobody take part; timing comes from the readings; Dee, who met
    # neither entering nor leaving, was there from the first reading to the
    # last
    case("clock-join-lines", ["game.log", "-clock", "-active"], JOIN_LOG, players,
         cells(names, {("Cy", "Dee"): 1}), ["Cy", "Dee"], timing=True)

    players = [p("Al", 0, 0, 0, 0, 0, gtime=-5, gtext="Error: Time TOO long?"),
               p("Bo", 0, 0, 0, 0, 0),
               p("Cy", 1, 0, 0, 1, 100, kills="R"),
               p("Dee", 0, 1, 0, -1, 0, dths="R"),
               p("Eve", 0, 0, 0, 0, 0, gtime=10000, gtext="Error: Time TOO long?")]
    # clock-join-lines-without: the same log with -stamps -active in place
    # of -clock: the join and leave lines are read (timing from the join
    # line, the error line of "left at soon"), so Al, Bo and Eve took part;
    # without -clock 10000 s is still the error text
    case("clock-join-lines-without", ["game.log", "-stamps", "-active"], JOIN_LOG,
         players, cells(names, {("Cy", "Dee"): 1}), names, timing=True,
         messages=["Error: Getting Timing 2"])

    log = ["Al joined at 5", "Al entered the game", "Bob was nailed by Al", "Al left at 100"]
    # clock-no-stamps: -clock on a log without a stamp: no reading, so no
    # timing ("No extended timing info found...", 20 fields in the .dat);
    # the join lines are not read either
    case("clock-no-stamps", ["game.log", "-clock", "-comma"], log,
         [p("Al", 1, 0, 0, 1, 100, kills="N"), p("Bob", 0, 1, 0, -1, 0, dths="N")],
         [[0, 1], [0, 0]], ["Al", "Bob"])


# ---------------------------------------------------------------------------
# -clock with -maps
# ---------------------------------------------------------------------------

LONG_BANNER = "[00:10:00] VERSION 1.09 SERVER (30291 CRC) "
LONG_BANNER += "x" * (300 - len(LONG_BANNER))
CUT_BANNER = "[00:10:05] VERSION " + "1" * 225 + " SERVER (1 CRC)"
assert len(LONG_BANNER) == 300 and len(CUT_BANNER) == 259 and len(CUT_BANNER) - 11 <= 255

CLOCK_MAPS_LOG = [
    "[20:00:00] VERSION 1.09 SERVER (30291 CRC)",
    "[20:00:00] \x02The Slipgate Complex",
    "[20:01:00] Ann entered the game",
    "[20:02:00] Bob was nailed by Ann",
    "[20:05:00] Ann left the game with 1 frags",
    "[20:06:00] FITZQUAKE 0.85 SERVER (1234 CRC)",
    "[20:06:30] \x02  The Abandoned Base",
    "[20:07:00] Bob entered the game",
    "[23:50:00] VERSION 1.09 SERVER (30291 CRC)",
    "[23:51:00] Cy joined at 5",
    "[23:52:00] Cy: anyone?",
    LONG_BANNER,
    CUT_BANNER,
    "[00:11:00] Ann entered the game",
    "[00:12:00] Ann was nailed by Bob",
    "[00:13:00] Ann rides Bob's rocket",
    "[00:20:00] Bob left the game",
]


def clock_maps_fixtures():
    players = [t("Ann", 780, "13m 0s", frags=1, deaths=2, kills="N", dths="NR", fpm="0.1"),
               t("Bob", 15180, "4h 13m 0s", frags=2, deaths=1, kills="NR", dths="N"),
               t("FITZQUAKE", 0, "0s"), t("Cy", 0, "0s"), t("Cy:", 0, "0s")]
    names = [q.name for q in players]
    maps = [("The Slipgate Complex", 1, [("Ann", 1, 0, 0, 0), ("Bob", 0, 1, 0, 0)],
             [[0, 1], [0, 0]]),
            ("The Abandoned Base", 6, [("Bob", 0, 0, 0, 0)], [[0]]),
            ("", 12, [("Ann", 0, 2, 0, 0), ("Bob", 2, 0, 0, 0)], [[0, 0], [2, 0]])]
    # clock-maps: -clock -maps -json: banner and title lines lose their
    # stamps; an entering line alone makes Bob take part in the second map;
    # with -clock a "joined at" line makes nobody take part, so the third
    # map is left out; a 300-byte stamped banner line is cut to 255 bytes
    # before its stamp goes and is still a banner; one that would fit
    # without its stamp loses " CRC)" to the cut and is none; the readings
    # wrap past midnight between the maps (Ann 240 s and 540 s, Bob from the
    # second map to the last line)
    case("clock-maps", ["game.log", "-clock", "-maps", "-json"], CLOCK_MAPS_LOG,
         players, cells(names, {("Ann", "Bob"): 1, ("Bob", "Ann"): 2}), names,
         timing=True, maps=maps)


# ---------------------------------------------------------------------------
# -maps: banners, titles, map 0, long lines
# ---------------------------------------------------------------------------

BANNERS_LOG = [
    "Al was nailed by Bo",                            # map 0
    "",
    "VERSION 1.09 SERVER (30291 CRC)",                # map 1, line 3
    "\x02",                                           # byte 2 alone: no title line
    "Bo rides Al's rocket",
    "\x02  The Slipgate Complex  ",                   # three lines after: the title
    "\x02Second title line",
    "FITZQUAKE 0.85 SERVER (1234 CRC)",               # map 2, line 8
    " \x02not a title",
    "\x03not a title",
    "Al was nailed by Bo",
    "You got the Nailgun",
    "Bo died",
    "\x02  Fitz \x81ber Base",                        # six lines after: the title
    "VERSION 1.09 SERVER (30291 CRC) on a map of 8 players",   # map 3, line 15
    "VERSION 1.09 SERVER (CRC)",                      # near misses of a banner
    "VERSION  SERVER (1 CRC)",
    "VERSION 1.09 SERVER (12 CRC",
    "version 1.09 SERVER (1 CRC)",
    "FITZQUAKE 0.85 server (1 CRC)",
    "VERSION " + "1" * 240 + " SERVER (1 CRC)",      # " CRC)" lies past byte 255
    "\x02seven lines after",                          # seven lines after: no title
    "Bo was nailed by Al",
    "VERSION 1.09 SERVER (30291 CRC) " + "x" * 280,   # map 4, line 24: cut, still a banner
    "Al died",
    "FITZQUAKE 0.86 SERVER (99 CRC)",                 # map 5, line 26
    "\x02The Abandoned Base",                         # after the next banner: map 5's title
    "Bo died",
    "VERSION 1.09 SERVER (30291 CRC)",                # map 6: nobody takes part
    "Cy: bye",
]
BANNERS_NAMES = ["Al", "Bo", "FITZQUAKE", "version", "Cy:"]


def maps_banner_fixtures():
    players = [p("Al", 1, 2, 1, -1, 33, kills="RN", dths="NN"),
               p("Bo", 0, 2, 2, -2, 0, kills="NN", dths="RN"),
               p("FITZQUAKE", 0, 0, 0, 0, 0), p("version", 0, 0, 0, 0, 0),
               p("Cy:", 0, 0, 0, 0, 0)]
    matrix = cells(BANNERS_NAMES, {("Al", "Bo"): 2, ("Bo", "Al"): 2, ("Al", "Al"): 1,
                                   ("Bo", "Bo"): 2})
    maps = [("", None, [("Al", 0, 1, 0, 0), ("Bo", 1, 0, 0, 0)], [[0, 0], [1, 0]]),
            ("The Slipgate Complex", 3, [("Al", 1, 0, 0, 0), ("Bo", 0, 1, 0, 0)],
             [[0, 1], [0, 0]]),
            ("Fitz \x81ber Base", 8, [("Al", 0, 1, 0, 0), ("Bo", 0, 0, 1, 0)],
             [[0, 0], [1, 1]]),
            ("", 15, [("Al", 1, 0, 0, 0), ("Bo", 0, 1, 0, 0)], [[0, 1], [0, 0]]),
            ("", 24, [("Al", -1, 0, 1, 0)], [[1]]),
            ("The Abandoned Base", 26, [("Bo", -1, 0, 1, 0)], [[1]])]
    # maps-banners: -maps -json -page: map 0 with events ("line": null, no
    # title); NQ ("VERSION ") and FITZQUAKE banners (the FITZQUAKE line
    # passes the noise filter and its first word is a player); the rest of
    # a banner line is free; titles three and six lines after the banner
    # (blanks at both ends removed, a byte above 127), none seven lines
    # after; byte 2 alone, or after a blank, is no title line; near misses
    # of the banner; a 300-byte banner line cut to 255 is one, a line whose
    # " CRC)" the cut takes is none; a title search ends at the next banner;
    # banner line numbers count every line read (the empty one included);
    # the last map, where nobody took part, is left out
    m = case("maps-banners", ["game.log", "-maps", "-json", "-page"], BANNERS_LOG,
             players, matrix, BANNERS_NAMES, maps=maps)
    assert m["doc"]["maps"][2]["title"] == "Fitz \u00fcber Base"
    assert m["doc"]["maps"][0]["line"] is None
    assert list(m["doc"]["maps"][0]) == ["title", "line", "players", "frag_matrix"]
    assert "game_time" not in m["doc"]["maps"][0]["players"][0]
    # maps-no-json: -maps without -json and -page changes nothing: the text
    # report, the .dat and the .htm cover the whole log
    case("maps-no-json", ["game.log", "-maps", "-comma", "-html"], BANNERS_LOG,
         players, matrix, BANNERS_NAMES, same_as=["game.log", "-comma", "-html"])


SORTED_LOG = [
    "Al: hi",                                         # map 0: nobody takes part
    "Bo: hello",
    "VERSION 1.09 SERVER (1 CRC)",
    "\x02dm4",
    "Cy was nailed by Al",
    "Bo was nailed by Al",
    "Al mows down a teammate",
    "Di rides Cy's rocket",
    "Di squishes Bo",
    "VERSION 1.09 SERVER (1 CRC)",
    "\x02dm6",
    "Cy was nailed by Al",                            # the same lines in the next map
    "Al was nailed by Cy",
    "Al was nailed by Bo",
    "Bo was nailed by Cy",
    "Cy checks his glasses",
    "Bo squishes Di",
    "Cy was nailed by Al",
]


def maps_sorted_fixtures():
    names = ["Al:", "Bo:", "Cy", "Bo", "Al", "Di"]
    players = [p("Al:", 0, 0, 0, 0, 0), p("Bo:", 0, 0, 0, 0, 0),
               p("Cy", 2, 3, 0, -1, 40, kills="RNN", dths="NNN"),
               p("Bo", 2, 3, 0, -1, 40, kills="N", dths="NN"),
               p("Al", 3, 2, 0, 1, 60, kills="NNNN", dths="NN"),
               p("Di", 1, 2, 0, -1, 33, dths="R")]
    matrix = cells(names, {("Al", "Cy"): 3, ("Al", "Bo"): 1, ("Cy", "Di"): 1,
                           ("Cy", "Al"): 1, ("Cy", "Bo"): 1, ("Di", "Bo"): 1,
                           ("Bo", "Al"): 1, ("Bo", "Di"): 1})
    maps = [("dm4", 3, [("Cy", 1, 1, 0, 0), ("Al", 1, 0, 0, 1), ("Di", 1, 1, 0, 0),
                        ("Bo", 0, 2, 0, 0)],
             [[0, 0, 1, 0], [1, 0, 0, 1], [0, 0, 0, 1], [0, 0, 0, 0]]),
            ("dm6", 10, [("Bo", 2, 1, 0, 0), ("Al", 2, 2, 0, 0), ("Cy", 1, 2, 0, 1),
                         ("Di", 0, 1, 0, 0)],
             [[0, 1, 0, 1], [0, 0, 2, 0], [1, 1, 0, 0], [0, 0, 0, 0]])]
    # maps-sorted-obits: -maps -sorted -obits -json -page: map 0 without
    # events is left out; each map lists its players by that map's frags
    # (equal frags in the order found), not in the whole log's order (Al,
    # Cy, Bo, Di); teamkills and kills of "squishes" per map ("teamkills"
    # in each map's players, a Teamkills column in each map's table); the
    # lines repeated in the second map are booked into its tally
    case("maps-sorted-obits", ["game.log", "-maps", "-sorted", "-obits", "-json", "-page"],
         SORTED_LOG, players, matrix, ["Al", "Cy", "Bo", "Di", "Al:", "Bo:"],
         teamkills={"Al": 1, "Cy": 1}, maps=maps)


# ---------------------------------------------------------------------------
# -today
# ---------------------------------------------------------------------------

D = "2024-11-05 "
TODAY_LOG = [
    "[" + D + "21:00:00] execing quake.rc",
    "[" + D + "21:00:01] VERSION 1.09 SERVER (30291 CRC)",
    "[" + D + "21:00:01] \x02The Slipgate Complex",
    "[" + D + "21:00:05] [LGF]Al entered the game",
    D + "21:00:10 =DT=Bob entered the game",
    "[" + D + "21:01:00] \x01[LGF]Al: hi all",
    "[" + D + "21:02:00] =DT=Bob was brutalized by [LGF]Al's quad rocket",
    "[" + D + "21:03:00] [LGF]Al mows down a teammate",
    "[" + D + "21:04:00] Cy: gg",
    "[" + D + "21:05:00] =DT=Bob rides [LGF]Al's rocket",
    "[" + D + "21:10:00] =DT=Bob left the game with 0 frags",
    "[" + D + "21:10:30] FITZQUAKE 0.85 SERVER (1234 CRC)",
    "[" + D + "21:10:31] \x02The Abandoned Base",
    D + "21:11:00 Cy entered the game",
    "[" + D + "21:12:00] [LGF]Al was nailed by Cy",
    "[" + D + "21:13:00] [LGF]Al discharges into the water.",
    "[" + D + "21:14:00] Cy squishes [LGF]Al",
    "[" + D + "21:15:00] Zed joined at 5",
    "[" + D + "21:20:00] [LGF]Al left the game with 2 frags",
    D + "21:25:00 Cy timed out",
]
TODAY_NAMES = ["[LGF]Al", "=DT=Bob", "Cy:", "FITZQUAKE", "Cy", "Zed"]
TODAY_PLAYERS = [
    t("[LGF]Al", 1195, "19m 55s", frags=0, deaths=2, suic=1, kills="RR", dths="N"),
    t("=DT=Bob", 590, "9m 50s", deaths=2, dths="RR"),
    t("Cy:", 0, "0s"), t("FITZQUAKE", 0, "0s"),
    t("Cy", 840, "14m 0s", frags=2, kills="N", fpm="0.1"),
    t("Zed", 0, "0s"),
]
TODAY_MATRIX = cells(TODAY_NAMES, {("[LGF]Al", "=DT=Bob"): 2, ("[LGF]Al", "[LGF]Al"): 1,
                                   ("Cy", "[LGF]Al"): 2})
TODAY_ORDER = ["Cy", "[LGF]Al", "=DT=Bob"]
TODAY_MAPS = [("The Slipgate Complex", 2, [("[LGF]Al", 1, 0, 0, 1), ("=DT=Bob", 0, 2, 0, 0)],
               [[0, 2], [0, 0]]),
              ("The Abandoned Base", 12, [("Cy", 2, 0, 0, 0), ("[LGF]Al", -1, 2, 1, 0)],
               [[0, 2], [0, 1]])]


def today_fixtures():
    kw = dict(teamkills={"[LGF]Al": 1}, timing=True)
    # today-alone: -today alone on a log of today (stamps of both date
    # forms, clan tags, a chat line of byte 1 and one of a "Cy:" speaker,
    # the game's own obituaries, entering and leaving lines, two banners):
    # the text report lists the players who took part by frags, with game
    # times from the readings; a "joined at" line is not read
    case("today-alone", ["game.log", "-today"], TODAY_LOG, TODAY_PLAYERS,
         TODAY_MATRIX, TODAY_ORDER, **kw)
    # today-files: -today with -comma and -html (and two of its own words
    # again): the .dat and .htm of the same players, with timing
    case("today-files", ["game.log", "-today", "-sorted", "-stamps", "-comma", "-html"],
         TODAY_LOG, TODAY_PLAYERS, TODAY_MATRIX, TODAY_ORDER,
         same_as=["game.log", "-stamps", "-tags", "-obits", "-clock", "-maps", "-active",
                  "-sorted", "-comma", "-html"], **kw)
    # today-json-page: -today with -json and -page: "teamkills", the game
    # times, the maps (map 0 of noise left out, each map's players by its
    # own frags); the page's Teamkills column and map sections, with each
    # map's game time and frags per minute
    m = case("today-json-page", ["game.log", "-today", "-json", "-page"], TODAY_LOG,
             TODAY_PLAYERS, TODAY_MATRIX, TODAY_ORDER, maps=TODAY_MAPS, **kw)
    assert m["page"]["maps"][1]["players_head"] == [
        "Player", "Frags", "Deaths", "Suicides", "Teamkills", "Rank", "Efficiency %",
        "Game time", "Frags/min"]
    assert m["doc"]["players"][0]["game_time"] == 840


def main(argv):
    common.use_root(argv)
    common.clear_fixtures(PREFIXES)
    clock_stamp_fixtures()
    clock_session_fixtures()
    clock_join_fixtures()
    clock_maps_fixtures()
    maps_banner_fixtures()
    maps_sorted_fixtures()
    today_fixtures()
    print("%d fixtures written:" % len(MADE))
    for name in MADE:
        print("  " + name)


if __name__ == "__main__":
    main(sys.argv)
