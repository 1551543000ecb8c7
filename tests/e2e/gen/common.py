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
