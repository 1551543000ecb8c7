"""What the fixture scripts share: where the fixtures go, how a fixture
folder is written, the banner every run prints first, and lines ended by
CR LF.

Text may be given as bytes or as str holding one character per byte
(latin-1), so the code page 437 byte 0xAC may be written b"\\xac" or "\\xac";
what is written out is always bytes.
"""
import os
import shutil

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")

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

# The two headings of the summary table, and the labels of the -full block.
SUMMARY_HEAD = b"Player               frags  deaths  suicides  rank   eff%"
SUMMARY_HEAD_TIMING = SUMMARY_HEAD + b"   gametime  frags/minc"
for _word, _col in ((b"Player", 1), (b"frags", 22), (b"deaths", 29),
                    (b"suicides", 37), (b"rank", 47), (b"eff%", 54),
                    (b"gametime", 61), (b"frags/minc", 71)):
    assert SUMMARY_HEAD_TIMING[_col - 1:_col - 1 + len(_word)] == _word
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
    return b"".join(as_bytes(line) + b"\r\n" for line in lines)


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


# The timing note before the text report: no join line, or join lines found.
NO_TIMING = crlf_lines(b"", b"No extended timing info found...", b"")
TIMING = crlf_lines(b"", b"Extended timing info being used....", b"")


# ---------------------------------------------------------------- writing

def write_file(path, data):
    """Writes the bytes of data (see as_bytes) to path, making its folders."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(as_bytes(data))


def clear_fixtures(prefixes):
    """Deletes every fixture folder whose name starts with one of the
    prefixes (a str or a tuple of them), so a script rebuilds its own group
    from nothing; makes the fixtures folder if it is missing."""
    os.makedirs(FIXTURES, exist_ok=True)
    for entry in os.listdir(FIXTURES):
        if entry.startswith(prefixes):
            shutil.rmtree(os.path.join(FIXTURES, entry))


def write_fixture(name, args, inputs=None, stdout=b"", files=None, status=0,
                  run=(), stderr=None, absent=(), unchanged=()):
    """Writes the fixture folder `name` (layout in tests/e2e/README.md):
    args (one argument a line), in/<inputs>, run (its key=value lines, only
    when given), expect/status, expect/stdout, expect/stderr (only when not
    None), expect/files/<files>, expect/absent and expect/unchanged (only
    when given). inputs and files map relative paths to their bytes.

    The folder must not exist yet: clear_fixtures() removes the old ones
    first, and two fixtures of one name stop the script."""
    root = os.path.join(FIXTURES, name)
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
