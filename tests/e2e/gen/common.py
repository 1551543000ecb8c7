"""What the fixture scripts in this folder share, so that each one holds
only its own fixtures:

- where the fixtures go (the output root: the first argument of a script,
  by default tests/e2e/fixtures; use_root, fixture_dir) and how a fixture
  folder is written (clear_fixtures, write_fixture, write_file);
- the texts the program prints (banner, usage screen, the console lines of
  a run, the report headings and labels) and lines ended by CR LF;
- the value forms (right alignment, efficiency, one decimal, game time);
- small pieces of a model of the documented rules (line reader, noise
  filter with the first-byte rule of -tags, name repair, words and players
  of a line, the 32 obituary rows and the 18 of -obits, the booking of an
  obituary, taking part);
- the -debug traces, the hand-worked rows of figures (hand_figures), and
  the layouts of the text, .dat and .htm reports, of the JSON document and
  of the page's player tables.

The one model of a whole run, built from these pieces, is model.py.

Text may be given as bytes or as str holding one character per byte
(latin-1), so the code page 437 byte 0xAC may be written b"\\xac" or "\\xac";
what is written out is always bytes. Nothing here runs gibtal.
"""
import os
import shutil
from collections import namedtuple
from decimal import Decimal, ROUND_HALF_UP

# The fixtures folder of the repository: the output root when a script is
# given none.
FIXTURES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
# Where the fixture folders are written: FIXTURES, or the folder named by the
# first argument of the script (see use_root).
ROOT = FIXTURES
# The folder of fixtures written ahead of the code they test: the same
# layout, checked by check_fixtures.py, not run by ctest.
PENDING = os.path.normpath(os.path.join(os.path.dirname(FIXTURES), "pending"))

BANNER = [
    b"\xc9" + b"\xcd" * 45 + b"\xbb",
    b"\xba  Fraglogsifter 1.0 - Quake frag statistics  \xba",
    b"\xc8" + b"\xcd" * 45 + b"\xbc",
]
RULE = b"-" * 47
CRLF = b"\r\n"
assert all(len(line) == 47 for line in BANNER)

# The name-fix file gibtal.cfg: its first line, and a file of that line only.
CFG_HEADER = b"GIBTAL_CONFIG_FILE"
CFG_EMPTY = CFG_HEADER + CRLF

# The usage screen below the banner.
USAGE = [
    b"",
    b"        gibtal <inputfile.log> options",
    b"",
    b"Options:",
    b"         -html  : Produce a html document",
    b"         -comma : Produce a comma-delimited document",
    b"         -full  : Produce Comprehensive stats",
    b"         -debug : Produce Stuff on screen",
    b"",
    b"Default is <qconsole.log> and no options",
    b"",
    b"Notes:",
    b"      Uses a standard Quake qconsole.log file from a dedicated server",
    b"      or a client connection.",
    b"      Input file should be 8 characters long or less.",
    b"      Output will be <inputfile>.txt/htm/dat depending on options.",
    b"      Ensure that a gibtal.cfg file with names to alter exists.",
]
assert len(USAGE) == 17
assert [len(x) - len(x.lstrip(b" ")) for x in USAGE if x] == \
    [8, 0, 9, 9, 9, 9, 0, 0, 6, 6, 6, 6, 6]

# What "--help" and "-h" (not "/?", "?" or "help") show after the usage
# screen: the further option words, nine blanks before each, their colons
# in one column.
MORE_OPTIONS = [
    b"",
    b"More options:",
    b"         -json   : Produce a JSON document",
    b"         -page   : Produce a page to open in a browser",
    b"         -active : Leave out players who took no part",
    b"         -sorted : List players by frags, most first",
    b"         -stamps : Read lines that begin with a time stamp",
    b"         -tags   : Keep players whose names begin with a sign",
    b"         -obits  : Know every obituary that the game prints",
    b"         -clock  : Take game time from the time stamps",
    b"         -maps   : Give the figures of each map as well",
    b"         -names  : Follow names with blanks, renames and gold letters",
    b"         -today  : All of these but -json and -page",
]
assert all(len(x) - len(x.lstrip(b" ")) == 9 and x.index(b":") == 17 for x in MORE_OPTIONS[2:])

# The two headings of the summary table, and the labels of the -full block.
SUMMARY_HEAD = b"Player               frags  deaths  suicides  rank   eff%"
SUMMARY_HEAD_TIMING = SUMMARY_HEAD + b"   gametime  frags/minc"
assert all(SUMMARY_HEAD_TIMING[col - 1:col - 1 + len(word)] == word
           for word, col in ((b"Player", 1), (b"frags", 22), (b"deaths", 29),
                             (b"suicides", 37), (b"rank", 47), (b"eff%", 54),
                             (b"gametime", 61), (b"frags/minc", 71)))
assert len(SUMMARY_HEAD) == 57 and len(SUMMARY_HEAD_TIMING) == 80

LABELS = [b"Player:      ", b"Frags:       ", b"Deaths:      ", b"Rank:        ",
          b"Eff%:        ", b"Suicides:    ",
          b"Axe-Kill:    ", b"Shot-Kill:   ", b"Nail-Kill:   ", b"Rock-Kill:   ",
          b"Light-Kill:  ", b"Tele-Kill:   ", b"Pipe-Kill:   ",
          b"Axe-Death:   ", b"Shot-Death:  ", b"Nail-Death:  ", b"Rock-Death:  ",
          b"Light-Death: ", b"Tele-Death:  ", b"Pipe-Death:  ",
          b"Time:        ", b"Frags/Min:   "]
assert len(LABELS) == 22 and all(len(x) == 13 for x in LABELS)


# ---------------------------------------------------------------- bytes

def as_bytes(value):
    """A value as bytes: bytes stay, str is latin-1 (one byte a character),
    a number is written in plain decimal."""
    if isinstance(value, bytes):
        return value
    if isinstance(value, str):
        return value.encode("latin-1")
    return str(value).encode("ascii")


def crlf(lines):
    """The lines (a list) joined, each one, the last included, ended by CR LF."""
    return b"".join(as_bytes(line) + CRLF for line in lines)


def crlf_lines(*lines):
    """crlf() for lines given one by one: crlf_lines(a, b) == crlf([a, b])."""
    return crlf(lines)


def text_lines(block):
    """The lines of bytes that crlf() made, back as a list of str of one
    character a byte, for scripts that build their lines as str."""
    assert block == b"" or block.endswith(CRLF)
    return block.decode("latin-1").split("\r\n")[:-1]


# ---------------------------------------------------------------- console

def copy_start(input_name, fixes=0):
    """The console from the count of name fixes to the creation of tmp.out
    (what follows the banner, or the -debug trace of the name-fix file)."""
    return crlf_lines(b"Looking for %d dodgy Player-names..." % fixes, RULE,
                      b"Reading input File:- " + as_bytes(input_name),
                      b"Writing Temp File:- tmp.out")


def run_start(input_name, fixes=0):
    """The console of a run up to the creation of tmp.out: the banner, then
    copy_start()."""
    return crlf(BANNER) + copy_start(input_name, fixes)


def copy_end(changes):
    """The count of repaired names that ends the copy into tmp.out, and the
    start of the passes over tmp.out."""
    return crlf_lines(b"%d changes made" % changes, RULE,
                      b"Reading Quake-Log File:- tmp.out")


def players_found(names):
    """The numbered list of players after the first pass."""
    return crlf([b"Players found:"] + [b" " * 14 + b"%d. " % j + as_bytes(n)
                                       for j, n in enumerate(names, 1)])


# The option words: the four of the usage screen and those of the longer
# help screen, as the screens list them.
OPTION_WORDS = [x.split()[0] for x in USAGE + MORE_OPTIONS if x.startswith(b" " * 9 + b"-")]
assert len(OPTION_WORDS) == 15 and OPTION_WORDS[0] == b"-html" and OPTION_WORDS[-1] == b"-today"


def hint_ignored(word):
    """The line of standard error for an argument after the first that is
    no option word."""
    return b"Ignored argument <" + as_bytes(word) + b">: not an option word (gibtal -h lists them)"


def hint_first(word):
    """The line of standard error for an option word as the first argument."""
    return (b"The first argument names the input log: <" + as_bytes(word)
            + b"> is taken as a file name")


def hint_stamped(name):
    """The line of standard error for a stamped log that gave no player."""
    return b"The lines of <" + as_bytes(name) + b"> begin with time stamps: try -today"


# The timing note before the text report: no join line, or join lines found.
NO_TIMING = crlf_lines(b"", b"No extended timing info found...", b"")
TIMING = crlf_lines(b"", b"Extended timing info being used....", b"")


# ---------------------------------------------------------------- writing

def write_file(path, data):
    """Writes the bytes of data (see as_bytes) to path, making its folders."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(as_bytes(data))


def use_root(argv, default=FIXTURES):
    """Sets the output root from a script's command line (sys.argv): its
    first argument names the folder the fixture folders go to, by default
    `default` (the repository's tests/e2e/fixtures, or PENDING for a
    script whose fixtures ctest does not run yet). Returns the root."""
    global ROOT
    if len(argv) > 2:
        raise SystemExit("usage: %s [output root, default %s]" % (argv[0], default))
    ROOT = os.path.abspath(argv[1]) if len(argv) == 2 else default
    return ROOT


def writes_repository():
    """True when the fixtures go to the repository's own folder (no other
    root was given)."""
    return os.path.abspath(ROOT) == FIXTURES


def fixture_dir(name, *rel):
    """The path of fixture folder `name` under the output root, or of rel
    inside it."""
    return os.path.join(ROOT, name, *rel)


def clear_fixtures(prefixes):
    """Deletes every fixture folder whose name starts with one of the
    prefixes (a str or a tuple of them), so a script rebuilds its own group
    from nothing; makes the output root if it is missing."""
    os.makedirs(ROOT, exist_ok=True)
    for entry in os.listdir(ROOT):
        if entry.startswith(prefixes):
            shutil.rmtree(os.path.join(ROOT, entry))


def write_fixture(name, args, inputs=None, stdout=b"", files=None, status=0,
                  run=(), stderr=None, absent=(), unchanged=()):
    """Writes the fixture folder `name` (layout in tests/e2e/README.md):
    args (one argument a line), in/<inputs>, run (its key=value lines, only
    when given), expect/status, expect/stdout, expect/stderr (only when not
    None), expect/files/<files>, expect/absent and expect/unchanged (only
    when given). inputs and files map relative paths to their bytes.

    The folder must not exist yet: clear_fixtures() removes the old ones
    first, and two fixtures of one name stop the script."""
    root = fixture_dir(name)
    os.makedirs(root)

    def listing(rel, items):
        write_file(os.path.join(root, rel), b"".join(as_bytes(x) + b"\n" for x in items))

    listing("args", args)
    for rel, data in (inputs or {}).items():
        write_file(os.path.join(root, "in", rel), data)
    if run:
        listing("run", run)
    write_file(os.path.join(root, "expect", "status"), b"%d\n" % status)
    write_file(os.path.join(root, "expect", "stdout"), stdout)
    if stderr is not None:
        write_file(os.path.join(root, "expect", "stderr"), stderr)
    for rel, data in (files or {}).items():
        write_file(os.path.join(root, "expect", "files", rel), data)
    if absent:
        listing(os.path.join("expect", "absent"), absent)
    if unchanged:
        listing(os.path.join("expect", "unchanged"), unchanged)


# ---------------------------------------------------------------- value forms

def rjust(value, width):
    """A value (see as_bytes) right-aligned in width: blanks before a shorter
    one, a longer one written whole."""
    return as_bytes(value).rjust(width)


def round_away(x):
    """The nearest whole number, an exact half away from zero."""
    return int(Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_UP))


def efficiency(frags, deaths):
    """The efficiency in percent: frags / (frags + deaths) * 100 rounded by
    round_away(); 0 when frags + deaths is 0."""
    if frags + deaths == 0:
        return 0
    return round_away(frags / (frags + deaths) * 100.0)


def one_decimal(x):
    """The one-decimal form of a double (not padded): its exact value rounded
    to a tenth, an exact tie away from zero; a value below zero that rounds
    to zero is -0.0, a zero of either sign 0.0."""
    if x == 0:
        return "0.0"
    s = str(Decimal(x).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))
    return s if s.startswith("-") or x > 0 else "-" + s


def duration(t):
    """The game-time text of t seconds; below 0 or above 9999 the error."""
    if t < 0 or t > 9999:
        return "Error: Time TOO long?"
    if t <= 59:
        return "%ds" % t
    if t <= 3599:
        return "%dm %ds" % (t // 60, t % 60)
    return "%dh %dm %ds" % (t // 3600, (t // 60) % 60, t % 60)


# ---------------------------------------------------------------- model
#
# Small pieces of a plain reading of the documented rules, kept independent
# of the program. A line or a file may be bytes or str (one character a
# byte); what is cut from it keeps that type.

def _blank(s):
    return b" " if isinstance(s, bytes) else " "


def read_lines(data):
    """The lines of a file: CR LF, a lone CR or a lone LF ends a line; byte
    26 or the physical end ends the file; a last line without line end is
    read; a line longer than 255 bytes keeps its first 255 and the rest, up
    to and including its line end, is skipped (a byte 26 in that rest still
    ends the file)."""
    raw = as_bytes(data)
    lines, i, n = [], 0, len(raw)
    while i < n and raw[i] != 26:
        start = i
        while i < n and raw[i] not in (10, 13, 26):
            i += 1
        lines.append(raw[start:min(i, start + 255)])
        if i < n and raw[i] == 13:
            i += 1
            if i < n and raw[i] == 10:
                i += 1
        elif i < n and raw[i] == 10:
            i += 1
    return lines if isinstance(data, bytes) else [x.decode("latin-1") for x in lines]


# The 28 beginnings of the noise lines that the copy into tmp.out leaves out.
NOISE = [b"You get ", b"You got ", b"You rece", b"Ring of ", b"backup p", b"not enou",
         b"no weapo", b"Console ", b"IPX init", b"Serial d", b"Sound In", b"Sound sa",
         b"CD Audio", b"execing ", b"IPX driv", b"VERSION ", b"--> clie", b"Unknown ",
         b"Quad Dam", b"Protecti", b"Air supp", b"Gravity ", b"Max jump", b"Level ju",
         b"Max gren", b"inverse ", b"Bot shou", b"Couldn't"]
assert len(NOISE) == 28 and len(set(NOISE)) == 28 and all(len(p) == 8 for p in NOISE)


def may_begin(first, tags=False):
    """The first-byte rule of the copy for a line's first byte: a letter,
    and with -tags also the bytes 16 to 27 (the game's gold brackets and
    digits), 33 to 64, 91 to 96, 123 to 126 and 128 to 255."""
    return (65 <= first <= 90 or 97 <= first <= 122
            or tags and (16 <= first <= 27 or 33 <= first <= 64 or 91 <= first <= 96
                         or 123 <= first <= 126 or first >= 128))


def is_noise(line, tags=False):
    """The noise filter: true for a line the copy leaves out of tmp.out (an
    empty line, one whose first byte the first-byte rule refuses, one that
    begins with a noise beginning)."""
    raw = as_bytes(line)
    return raw == b"" or raw[:8] in NOISE or not may_begin(raw[0], tags)


def name_pairs(cfg):
    """The (wrong name, right name) pairs of a name-fix file, in file order:
    every line after the header but empty ones and comments (";" first),
    split at the first byte 0xAC; a line without it is ("", line)."""
    lines = read_lines(cfg)
    assert lines and as_bytes(lines[0]) == CFG_HEADER
    sep = b"\xac" if isinstance(cfg, bytes) else "\xac"
    pairs = []
    for line in lines[1:]:
        if line and not as_bytes(line).startswith(b";"):
            s = line.find(sep)
            pairs.append((line[:s], line[s + 1:]) if s >= 0 else (line[:0], line))
    return pairs


def repair(line, pairs):
    """The name repair of one line: one find per pair (the leftmost, in the
    line as it came in), applied in pair order, each moved by the length
    changes of the applied finds wholly to its left; a find that overlaps
    an applied one, or now reaches past the end, is skipped; the line is cut
    to 255. Returns (repaired line, number of repairs)."""
    finds = [(line.find(bad), bad, good) for bad, good in pairs if bad and bad in line]
    new, applied = line, []
    for pos, bad, good in finds:
        end = pos + len(bad)
        if any(not (e0 <= pos or end <= s0) for s0, e0, _ in applied):
            continue
        at = pos + sum(d for s0, e0, d in applied if e0 <= pos)
        if at + len(bad) > len(new):
            continue
        new = (new[:at] + good + new[at + len(bad):])[:255]
        applied.append((pos, end, len(good) - len(bad)))
    return new, len(applied)


def clean(line):
    """A line as both passes see it: runs of blanks made one, blanks at
    both ends taken off."""
    blank = _blank(line)
    while blank * 2 in line:
        line = line.replace(blank * 2, blank)
    return line.strip(blank)


def nth_word(s, n):
    """Word n (from 1) of a cleaned line with the blank after it, if any;
    empty past the last word."""
    blank = _blank(s)[0]
    ends = [i + 1 for i, c in enumerate(s) if c == blank] + [len(s)]
    if n > len(ends):
        return s[:0]
    return s[(0 if n == 1 else ends[n - 2]):ends[n - 1]]


def drop_tail(s, n):
    """s without its last n characters (empty when it has no more than n)."""
    return s[:-n] if n < len(s) else s[:0]


def line_words(line):
    """[None, word 1, ..., word 9] of a cleaned line (see nth_word), so that
    words[n] is word n."""
    return [None] + [nth_word(line, n) for n in range(1, 10)]


def first_word(line):
    """The player name a line of tmp.out stands for: the first word of the
    cleaned line, without its blank."""
    return nth_word(clean(line), 1).rstrip(_blank(line))


def find_players(lines):
    """The first pass: the players of these tmp.out lines, in the order of
    their first line, at most 256."""
    names = []
    for line in lines:
        name = first_word(line)
        if name not in names and len(names) < 256:
            names.append(name)
    return names


# Weapon classes in the order of the labels and of the .dat fields: axe,
# shotgun, nailgun, rocket, lightning, telefrag, pipe.
WEAPONS = "ASNRLTP"

# The obituary table, in the order it is tried: the phrase, the positions of
# the words that make it, the kind, the weapon class and, for a kill, where
# the killer's name stands: (word, characters to drop from its end).
OBITUARIES = [
    ("was punctured by", (2, 3, 4), "KILL", "N", (5, 0)),
    ("was nailed by", (2, 3, 4), "KILL", "N", (5, 0)),
    ("was ax-murdered by", (2, 3, 4), "KILL", "A", (5, 0)),
    ("was telefragged by", (2, 3, 4), "KILL", "T", (5, 0)),
    ("chewed on boomstick", (2, 3, 5), "KILL", "S", (4, 3)),
    ("ate 2 loads of buckshot", (2, 3, 4, 5, 7), "KILL", "S", (6, 3)),
    ("was gibbed by grenade", (2, 3, 4, 6), "KILL", "R", (5, 3)),
    ("was gibbed by rocket", (2, 3, 4, 6), "KILL", "R", (5, 3)),
    ("was gibbed by pipe", (2, 3, 4, 6), "KILL", "P", (5, 3)),
    ("eats pineapple", (2, 4), "KILL", "R", (3, 3)),
    ("rides rocket", (2, 4), "KILL", "R", (3, 3)),
    ("accepts discharge", (2, 4), "KILL", "L", (3, 3)),
    ("accepts shaft", (2, 4), "KILL", "L", (3, 3)),
    ("smokes pipe", (2, 4), "KILL", "P", (3, 3)),
] + [(ph, (2, 3, 4, 5), "SUICIDE", " ", None) for ph in (
    "discharges into the water", "tries to put the",
    "becomes bored with life", "checks if his weapon",
    "sleeps with the fishes", "gulped a load of", "can't exist on slime",
    "turned into hot slag", "fell to his death", "blows himself to bits")
] + [(ph, (2, 3, 4), "SUICIDE", " ", None) for ph in (
    "sucks it down", "burst into flames", "ate a lavaball", "tried to leave",
    "blew up", "was squished", "was spiked")
] + [("died", (2,), "SUICIDE", " ", None)]
assert len(OBITUARIES) == 32


# The 18 further rows that -obits tries before the 32, in their order: the
# phrase, the words that make the key (a key word past the line's last word
# is empty, so a row that takes in the word after its last phrase word
# matches only where the line ends), the kind, the weapon class (a blank:
# no counter), where the victim and the killer (or the player) stand: (word,
# characters to drop from its end).
W1 = (1, 1)            # word 1 less 1
MORE_OBITUARIES = [
    ("was telefragged by Satan's power", (2, 3, 4, 6, 7, 8), "SUICIDE", " ", None, W1),
    ("Satan's power deflects telefrag", (1, 2, 3, 5, 6), "SUICIDE", " ", None, (4, 3)),
    ("was brutalized by quad rocket", (2, 3, 4, 6, 7), "KILL", "R", W1, (5, 3)),
    ("was smeared by quad rocket", (2, 3, 4, 6, 7), "KILL", "R", W1, (5, 3)),
    ("rips a new one", (2, 4, 5, 6, 7), "KILL", "R", (3, 1), W1),
    ("squishes", (2, 4), "KILL", " ", (3, 0), W1),
    ("discharges into the water.", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("discharges into the slime", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("discharges into the lava", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("electrocutes himself.", (2, 3), "SUICIDE", " ", None, W1),
    ("suicides", (2, 3), "SUICIDE", " ", None, W1),
    ("visits the Volcano God", (2, 3, 4, 5), "SUICIDE", " ", None, W1),
    ("was zapped", (2, 3, 4), "SUICIDE", " ", None, W1),
    ("mows down a teammate", (2, 3, 4, 5, 6), "TEAMKILL", None, None, W1),
    ("checks his glasses", (2, 3, 4, 5), "TEAMKILL", None, None, W1),
    ("gets a frag for the other team", (2, 3, 4, 5, 6, 7, 8, 9), "TEAMKILL", None, None, W1),
    ("loses another friend", (2, 3, 4, 5), "TEAMKILL", None, None, W1),
    ("squished a teammate", (2, 3, 4, 5), "TEAMKILL", None, None, W1),
]
assert len(MORE_OBITUARIES) == 18
# no phrase of the 18 is one of the 32
assert not {r[0] for r in MORE_OBITUARIES} & {r[0] for r in OBITUARIES}

# The row of the 18 that is the game's kill command: a suicide that takes
# two frags.
KILL_COMMAND = 11
assert MORE_OBITUARIES[KILL_COMMAND - 1][0] == "suicides"


def match_obituary(words, rows=OBITUARIES):
    """The first row of a table (OBITUARIES or MORE_OBITUARIES) that these
    line_words() make, as (row number from 1, kind, weapon, killer or
    player, victim), or None. In the 32 rows the victim is word 1 without
    its blank; where a row names only one player, killer and victim are
    that one."""
    empty = words[1][:0]

    def cut(at):
        word, n = at
        return drop_tail(words[word], n) if n else words[word]

    for row, entry in enumerate(rows, 1):
        phrase, keys, kind, weapon = entry[:4]
        victim_at, killer_at = entry[4:] if len(entry) == 6 else ((1, 1), entry[4])
        made = empty.join(words[k] for k in keys).rstrip(_blank(empty))
        if as_bytes(made) != as_bytes(phrase):
            continue
        victim = cut(victim_at) if victim_at else None
        killer = cut(killer_at) if killer_at else victim
        return row, kind, weapon, killer, killer if victim is None else victim
    return None


def tally(names):
    """Empty counts of the second pass for these players: frags, deaths,
    suicides, teamkills, kills of no weapon class (squish), kills and
    deaths by weapon class."""
    return {name: dict(frags=0, deaths=0, suic=0, tk=0, squish=0, kills=[0] * 7, dths=[0] * 7)
            for name in names}


def took_part(c):
    """Whether these tally() counts make a player take part by its events:
    kills of any kind, deaths, suicides or teamkills."""
    return sum(c["kills"]) + c["squish"] + c["deaths"] + c["suic"] + c["tk"] > 0


def book(counts, names, matrix, event, cost=1):
    """Books one match_obituary() event in the tally() counts and the frag
    matrix (rows and columns in names order): a kill gives its killer a
    frag and a kill of its weapon class (or of none, for a blank) and its
    victim a death of that class; a suicide takes `cost` frags off (2 for
    the kill command) and adds a suicide; a teamkill takes a frag off and
    adds a teamkill; the matrix cell counts up when killer and victim are
    both players (a suicide's cell is on the diagonal). A name that is no
    player books nothing."""
    _, kind, weapon, killer, victim = event
    ki = names.index(killer) if killer in counts else None
    vi = names.index(victim) if victim in counts else None
    if kind == "KILL":
        wi = WEAPONS.index(weapon) if weapon in WEAPONS else None
        if ki is not None:
            counts[killer]["frags"] += 1
            if wi is None:
                counts[killer]["squish"] += 1
            else:
                counts[killer]["kills"][wi] += 1
        if vi is not None:
            counts[victim]["deaths"] += 1
            if wi is not None:
                counts[victim]["dths"][wi] += 1
        if ki is not None and vi is not None:
            matrix[ki][vi] += 1
    elif ki is not None and kind == "SUICIDE":
        counts[killer]["frags"] -= cost
        counts[killer]["suic"] += 1
        matrix[ki][ki] += 1
    elif ki is not None:
        counts[killer]["frags"] -= 1
        counts[killer]["tk"] += 1


# ---------------------------------------------------------------- -debug traces

TABLE_FULL = b"Player table full: names after the 256th are ignored"


def good_line(line):
    """The -debug line of a line the copy keeps (as repaired)."""
    return crlf_lines(b"Good line =>" + as_bytes(line) + b"<=")


def bad_line(line, as_read):
    """The -debug line of a line the noise filter leaves out: the line as
    repaired, then the first 8 bytes of the line as read."""
    return crlf_lines(b"Bad line =====>" + as_bytes(line) + b"<====>" + as_bytes(as_read)[:8])


def first_pass_trace(lines):
    """The -debug trace of the first pass over these tmp.out lines (or just
    their first words). Per line: the lookup (the first name is stored at
    once and then found in slot 1; later names are compared with slots 1 to
    count + 1, at most 256, and the free slot, XXX, never matches), the line
    number, "New Player: " for a stored name (or, once, the table-full line
    for a 257th name), and the names of slots 1 to 8 without a line end. The
    pass ends that last listing with one line end."""
    table, out, full_told = [], bytearray(), False  # grows in place: traces run to megabytes
    for n, line in enumerate(lines, 1):
        name = as_bytes(first_word(line))
        if not table:
            out += crlf_lines(b"Player: " + name + b" added! -> 0")
            table.append(name)
        else:
            out += crlf_lines(b"Searching range 1 to %d" % (len(table) + 1))
        out += crlf_lines(b"For player: " + name)
        found = False
        for i in range(1, min(len(table) + 1, 256) + 1):
            slot = table[i - 1] if i <= len(table) else b"XXX"
            out += b"%d Comparing:" % i + name + b": with :" + slot + b":"
            if i <= len(table) and slot == name:
                out += crlf_lines(b" <- MATCH")
                found = True
                break
            out += crlf_lines(b" <- NO")
        if not found:
            out += CRLF
        out += crlf_lines(b"%d" % n)
        if not found:
            if len(table) < 256:
                out += crlf_lines(b"New Player: " + name)
                table.append(name)
            elif not full_told:
                out += crlf_lines(TABLE_FULL)
                full_told = True
        out += b"".join(x + b" " for x in (table + [b"XXX"] * 8)[:8])
    return bytes(out + CRLF)


def cfg_trace(lineno, line, wrong, right):
    """The -debug line of one pair line of gibtal.cfg."""
    line, wrong, right = as_bytes(line), as_bytes(wrong), as_bytes(right)
    s = line.find(b"\xAC") + 1
    return crlf_lines(b"%d : %d %d " % (lineno, len(line), s) + line +
                      b" ->" + wrong + b"<- ->" + right + b"<-")


# The trace lines of one name repair.
def t1(lineno, badname, line):
    """The find of one name to alter in a line."""
    return crlf_lines(b"Line: %d Player: " % lineno + as_bytes(badname) +
                      b" <" + as_bytes(line) + b">")


def t2(finds):
    """finds: (position in the line as read, pair number) so far."""
    return crlf_lines(b"     Must Make: %d changes" % len(finds) +
                      b"".join(b" at: %d 4Player: %d" % f for f in finds))


def t3to6(count, line_before, pair, badname, goodname, pos, after_del, after_ins):
    """The four lines of one applied find."""
    badname, goodname = as_bytes(badname), as_bytes(goodname)
    return crlf_lines(b"%d: <" % count + as_bytes(line_before) + b">",
                      b"%d ->" % pair + badname + b"<--->" + goodname +
                      b"<- %d" % len(badname),
                      b"DELETING: %d chars from posn: %d ->" % (len(badname), pos) +
                      as_bytes(after_del) + b"<-",
                      b"INS: " + as_bytes(after_ins))


def at(line, sub):
    """Position (from 1) of the leftmost occurrence; used only to check
    hand-written positions."""
    return as_bytes(line).find(as_bytes(sub)) + 1


def pass2_debug(keys):
    """Before/After trace of the second pass: the key of words 2 to 4 as
    built (given by hand), then without its trailing blanks."""
    out = b""
    for k in keys:
        k = as_bytes(k)
        out += crlf_lines(b"Before->" + k + b"<-", b"After->" + k.rstrip(b" ") + b"<-")
    return out


def key_trace(line):
    """The "Before->" and "After->" lines of one second-pass line: words 2
    to 4 of the cleaned line, then without the blank after them."""
    words = line_words(clean(as_bytes(line)))
    key = words[2] + words[3] + words[4]
    return crlf_lines(b"Before->" + key + b"<-", b"After->" + key.rstrip(b" ") + b"<-")


# ---------------------------------------------------------------- reports

# One player's figures as the reports show them: kills and dths hold the
# seven counts of the weapon classes (WEAPONS order), gtime the game time in
# seconds, gtext its text (see duration), fpm the frags per minute in the
# one-decimal form (padded or not).
Figures = namedtuple("Figures", "name frags deaths suic rank eff kills dths gtime gtext fpm")


def hand_figures(name, frags, deaths, suic, rank, eff, kills="", dths="",
                 gtime=0, gtext="0s", fpm=" 0.0"):
    """A hand-worked Figures row; kills and dths are given as letters of
    WEAPONS, one a kill or death, e.g. "NNA" for two nailgun and one axe."""
    return Figures(name, frags, deaths, suic, rank, eff,
                   tuple(kills.count(w) for w in WEAPONS),
                   tuple(dths.count(w) for w in WEAPONS), gtime, gtext, fpm)


def fpm_field(x):
    """Frags per minute as the reports show them: the one-decimal form,
    right-aligned in 4 (a str)."""
    return rjust(one_decimal(x), 4).decode("latin-1")


def zero_matrix(n):
    """An n x n frag matrix of zeros."""
    return [[0] * n for _ in range(n)]


def summary_row(name, frags, deaths, suic, rank, eff, gtext=None, fpm=None, time_width=8):
    """One row of the summary table of the text report; with timing the
    game-time text (right-aligned in time_width: 8, or 12 with -clock) and
    the frags per minute follow."""
    row = (rjust(name, 15) + rjust(frags, 8) + rjust(deaths, 8) + rjust(suic, 8)
           + rjust(rank, 8) + rjust(eff, 8))
    if gtext is not None:
        row += rjust(gtext, time_width) + b"  " + rjust(fpm, 4)
    return row


def matrix_block(names, cells):
    """The Victim/Killer block of the text report; cells[i][k] is how often
    player i fragged player k."""
    lines = [b"        Victim", b"Killer", b" " * 12 + b"".join(rjust(n, 8) for n in names)]
    for name, row in zip(names, cells):
        assert len(row) == len(names)
        lines.append(rjust(name, 15) + b"".join(rjust(c, 4) + b" " for c in row))
    return crlf(lines)


def full_values(q, timing):
    """The 20 or 22 values of one player (Figures) in LABELS order, unpadded."""
    values = [q.name, q.frags, q.deaths, q.rank, q.eff, q.suic] + list(q.kills) + list(q.dths)
    return values + [q.gtext, q.fpm] if timing else values


def text_report(players, matrix, timing, full, time_width=8):
    """The text report on standard output for these Figures: the summary
    table (not with -full), the frag matrix, and with -full the block of
    LABELS lines between two empty lines. time_width is the width of the
    game time (8; 12 with -clock and timing, the heading then four blanks
    longer before "gametime")."""
    out = b""
    if not full:
        head = SUMMARY_HEAD_TIMING.replace(b" gametime", b" " * (time_width - 7) + b"gametime")
        out += crlf_lines(head if timing else SUMMARY_HEAD)
        for q in players:
            out += crlf_lines(summary_row(q.name, q.frags, q.deaths, q.suic, q.rank, q.eff,
                                          *((q.gtext, q.fpm) if timing else ()),
                                          time_width=time_width))
        out += CRLF
    out += matrix_block([q.name for q in players], matrix)
    if full:
        columns = [full_values(q, timing) for q in players]
        lines = [b""]
        for k, label in enumerate(LABELS[:22 if timing else 20]):
            if k == 0:      # the names, each followed by two blanks
                lines.append(label + b"".join(as_bytes(c[0]) + b"  " for c in columns))
            else:           # the game-time texts in 8, the frags per minute in 4, counts in 6
                width = time_width if k == 20 else 4 if k == 21 else 6
                lines.append(label + b"".join(rjust(c[k], width) for c in columns))
        out += crlf(lines + [b""])
    return out


def dat_name(name):
    """A name as a .dat field: quoted (an inner quote doubled) when it holds
    a comma, a double quote, CR or LF."""
    raw = as_bytes(name)
    if any(c in raw for c in b',"\r\n'):
        return b'"' + raw.replace(b'"', b'""') + b'"'
    return raw


def dat_report(players, timing):
    """The .dat report (-comma): one line of 20, or with timing 22, fields a
    player."""
    lines = []
    for q in players:
        fields = [dat_name(q.name)] + full_values(q, False)[1:]
        if timing:
            fields += [q.gtime, rjust(q.fpm, 4)]
        lines.append(b",".join(as_bytes(f) for f in fields))
    return crlf(lines)


def esc(name):
    """A name as the .htm report writes it: & < > " as character references."""
    return (name.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


HTML_HEAD = [
    '<Body Background="qback1.gif" BGColor=#000000 Text=#FF80C0>',
    "<BR><CENTER>",
    "",
    "<H1>LEVEL/SERVER</H1><BR><BR><BR>",
    "",
]
assert len(HTML_HEAD[0]) == 59
TABLE = "<TABLE BORDER=1 ALIGN=CENTER BGCOLOR=#000000>"
TABLE_END = ["</TABLE><BR><BR>", "", ""]


def htm_lines(players, matrix, timing, full):
    """The lines of the .htm report (-html) for these Figures (names as str
    of one character a byte), as str: the frag matrix, then the summary
    table or with -full the LABELS rows."""
    out = list(HTML_HEAD)
    out += ["<H2>Frag on Frag Summary</H2>", TABLE,
            "<TR><TH>" + "".join("<TH>" + esc(q.name) for q in players)
            + "</TR>"]
    for i, q in enumerate(players):
        out.append("<TR><TH>" + esc(q.name)
                   + "".join("<TH>%d" % c for c in matrix[i]) + "</TR>")
    out += TABLE_END
    out += ["<H2>Player Summary</H2>", TABLE]
    if not full:
        head = "<TR><TH>Player<TH>Frags<TH>Deaths<TH>Suicides<TH>Rank<TH>Efficiency%"
        if timing:
            head += "<TH>Game-Time<TH>Frags/min"
        out.append(head + "</TR>")
        for q in players:
            row = "<TR><TH>" + esc(q.name) + "".join(
                "<TH>%d" % v for v in (q.frags, q.deaths, q.suic, q.rank, q.eff))
            if timing:
                row += "<TH>" + q.gtext + "<TH>" + q.fpm
            out.append(row + "</TR>")
    else:
        for k in range(22 if timing else 20):
            row = "<TR><TH>" + LABELS[k].decode("latin-1")
            for q in players:
                v = full_values(q, timing)[k]
                row += "<TH>" + (esc(v) if k == 0 else str(v))
            out.append(row + "</TR>")
    out += TABLE_END
    out.append("</CENTER>")
    return out


# ---------------------------------------------------------------- the JSON report

def jtext(s):
    """A text (one character per byte) as the JSON report gives it: a byte
    below 128 is the character of that code, a byte from 128 to 255 the code
    page 437 character it stands for."""
    return "".join(c if ord(c) < 128 else bytes([ord(c)]).decode("cp437")
                   for c in s)


def plain(name):
    """The plain form of a name (one character a byte): the name read in
    the game's font. A byte from 128 up is first taken 128 lower; then 32
    to 126 stand for themselves, 16 and 17 for "[" and "]", 18 to 27 for
    "0" to "9", 28 for ".", every other byte for "_"."""
    out = []
    for ch in name:
        b = ord(ch) & 127
        out.append(chr(b) if 32 <= b <= 126 else "[" if b == 16 else "]" if b == 17
                   else chr(48 + b - 18) if 18 <= b <= 27 else "." if b == 28 else "_")
    return "".join(out)


assert plain("\x90\xd6\x91\xd2\xe5\xf8") == "[V]Rex" and plain("Big\xa0Mo") == "Big Mo"
assert plain("\x12\x1b\x1c\x00\x0f\x1d\x7f\xff") == "09._____"


def unjtext(s):
    """The bytes back from a JSON text."""
    return "".join(c if ord(c) < 128 else chr(c.encode("cp437")[0]) for c in s)


WEAPON_KEYS = ["axe", "shotgun", "nailgun", "rocket", "lightning", "telefrag",
               "pipe"]


def json_player(q, timing, teamkills=None, plain_name=False, times=True):
    """One member of "players" for these Figures: with plain_name (-names)
    "plain_name" right after "name", with a count of teamkills (-obits)
    "teamkills" right after "suicides", without times no "game_time" and
    "frags_per_minute" (a map's players without -clock)."""
    o = {"name": jtext(q.name)}
    if plain_name:
        o["plain_name"] = plain(q.name)
    o.update(frags=q.frags, deaths=q.deaths, suicides=q.suic)
    if teamkills is not None:
        o["teamkills"] = teamkills
    o.update(rank=q.rank, efficiency=q.eff, kills=dict(zip(WEAPON_KEYS, q.kills)),
             deaths_by=dict(zip(WEAPON_KEYS, q.dths)))
    if times:
        # the whole number of seconds, and the one-decimal text of the
        # reports without its padding, read as a number
        o["game_time"] = q.gtime if timing else None
        o["frags_per_minute"] = float(q.fpm.strip(" ")) if timing else None
    return o


def json_doc(input_name, timing, players, matrix, teamkills=None, plain_names=False):
    """The JSON report (-json) as a Python document; teamkills (-obits)
    maps each name to its count."""
    return {
        "input": jtext(input_name),
        "timing": timing,
        "players": [json_player(q, timing, None if teamkills is None else teamkills[q.name],
                                plain_names) for q in players],
        "frag_matrix": [list(row) for row in matrix],
    }


# ---------------------------------------------------------------- the page

# The pictures that a code page 437 screen shows for bytes 1 to 31.
PICTURES = ("\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9"
            "\u2642\u2640\u266a\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6"
            "\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2"
            "\u25bc")
assert len(PICTURES) == 31


def page_text(s):
    """The text a page shows for a name's bytes (a latin-1 str): byte 0 as
    U+2400, 1 to 31 as their pictures, 127 as U+2302, 128 to 255 as their
    code page 437 characters."""
    out = []
    for c in s:
        b = ord(c)
        if b == 0:
            out.append("\u2400")
        elif b < 32:
            out.append(PICTURES[b - 1])
        elif b == 127:
            out.append("\u2302")
        elif b < 127:
            out.append(c)
        else:
            out.append(bytes([b]).decode("cp437"))
    return "".join(out)


# The headings of a page's player tables: always, with timing, with -full.
PAGE_HEAD = ["Player", "Frags", "Deaths", "Suicides", "Rank", "Efficiency %"]
PAGE_HEAD_TIMING = ["Game time", "Frags/min"]
WEAPON_NAMES = ["Axe", "Shotgun", "Nailgun", "Rocket", "Lightning", "Telefrag", "Pipe"]
PAGE_HEAD_FULL = [w + " kills" for w in WEAPON_NAMES] + [w + " deaths" for w in WEAPON_NAMES]


def page_name(name, plain_names=False):
    """A name as the page shows it: page_text of the name, or of its plain
    form with -names."""
    return page_text(plain(name) if plain_names else name)


def page_table(players, timing, full=False, teamkills=None, plain_names=False, winners=False):
    """(heading, rows) of a player table of the page for these Figures: a
    Teamkills column after Suicides when teamkills (a count for each name)
    is given, the game time and the frags per minute (unpadded) with
    timing, the fourteen weapon counters with full; with winners a star
    after the name of each player with the highest frags."""
    head = (PAGE_HEAD[:4] + (["Teamkills"] if teamkills is not None else []) + PAGE_HEAD[4:]
            + (PAGE_HEAD_TIMING if timing else []) + (PAGE_HEAD_FULL if full else []))
    most = max((q.frags for q in players), default=None)
    rows = []
    for q in players:
        star = "\u2605" if winners and q.frags == most else ""
        row = [page_name(q.name, plain_names) + star, str(q.frags), str(q.deaths), str(q.suic)]
        if teamkills is not None:
            row.append(str(teamkills[q.name]))
        row += [str(q.rank), str(q.eff)]
        if timing:
            row += [q.gtext, q.fpm.strip(" ")]
        if full:
            row += [str(v) for v in q.kills + q.dths]
        assert len(row) == len(head)
        rows.append(row)
    return head, rows
