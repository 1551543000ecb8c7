"""What the fault and terminal fixture scripts share: where the fixtures go,
the banner every run prints first, and lines ended by CR LF."""
import os

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")

BANNER = [
    b"\xc9" + b"\xcd" * 45 + b"\xbb",
    b"\xba  Fraglogsifter 1.0 - Quake frag statistics  \xba",
    b"\xc8" + b"\xcd" * 45 + b"\xbc",
]
RULE = b"-" * 47


def crlf(lines):
    return b"".join(line + b"\r\n" for line in lines)
