#!/usr/bin/env python3
"""Compares a JSON report that gibtal wrote with the expected document of a
fixture (expect/json/<path>).

Usage: python3 json_check.py <expected file> <actual file>

Exit status 0 when they match; 1, with one paragraph on standard output
saying what differs, when they do not; 2 when the expected file itself
cannot be read or parsed, or the usage is wrong.

The actual file must
- not start with a byte order mark;
- end every line with CR LF: every LF preceded by a CR, every CR followed
  by an LF, and the file ends with CR LF;
- be UTF-8;
- parse as one JSON document (NaN and Infinity are no JSON);
- equal the expected document: objects with the same members in the same
  order, arrays element by element, strings exactly, true, false and null
  as themselves, integers by value, and numbers with a fraction or an
  exponent by their text as written, so that -0.0 differs from 0.0 and 10.0
  from 10. A number is an integer or not by its text: 3 and 3.0 differ.
The layout (indentation, blanks between tokens) is free.
"""

import json
import sys

BOM = b"\xef\xbb\xbf"


class Obj:
    """A JSON object: its members as (name, value) pairs in their order."""

    def __init__(self, pairs):
        self.pairs = list(pairs)


class Frac:
    """A number with a fraction or an exponent, kept as its text."""

    def __init__(self, token):
        self.token = token


def reject_constant(name):
    raise ValueError("%s is not a JSON value" % name)


def parse(data):
    return json.loads(data, object_pairs_hook=Obj, parse_float=Frac,
                      parse_int=int, parse_constant=reject_constant)


def show(v, limit=120):
    """A value written back as JSON text, for the message."""
    def plain(x):
        if isinstance(x, Obj):
            return "{" + ", ".join(json.dumps(k) + ": " + plain(y)
                                   for k, y in x.pairs) + "}"
        if isinstance(x, list):
            return "[" + ", ".join(plain(y) for y in x) + "]"
        if isinstance(x, Frac):
            return x.token
        return json.dumps(x)
    s = plain(v)
    return s if len(s) <= limit else s[:limit] + "..."


def kind(v):
    if isinstance(v, Obj):
        return "object"
    if isinstance(v, list):
        return "array"
    if isinstance(v, str):
        return "string"
    if isinstance(v, bool) or v is None:
        return "literal"
    if isinstance(v, Frac):
        return "number with a fraction"
    return "integer"


def describe(v):
    k = kind(v)
    if k == "literal":
        return show(v)
    return "%s %s %s" % ("an" if k[0] in "aeiou" else "a", k, show(v))


def member_path(path, name):
    if name.isidentifier():
        return path + "." + name
    return path + "[" + json.dumps(name) + "]"


def difference(exp, act, path="$"):
    """None when act equals exp, else what differs, in words."""
    if kind(exp) != kind(act):
        return "%s is %s where %s is expected" % (path, describe(act),
                                                  describe(exp))
    if isinstance(exp, Obj):
        ek = [k for k, _ in exp.pairs]
        ak = [k for k, _ in act.pairs]
        for i, (e, a) in enumerate(zip(exp.pairs, act.pairs)):
            if e[0] != a[0]:
                return ("member %d of %s is named %s where %s is expected "
                        "(members found: %s; expected: %s)" % (
                            i + 1, path, json.dumps(a[0]), json.dumps(e[0]),
                            ", ".join(map(json.dumps, ak)),
                            ", ".join(map(json.dumps, ek))))
            d = difference(e[1], a[1], member_path(path, e[0]))
            if d:
                return d
        if len(ak) != len(ek):
            return "%s has %d members where %d are expected (members found: " \
                   "%s; expected: %s)" % (path, len(ak), len(ek),
                                          ", ".join(map(json.dumps, ak)),
                                          ", ".join(map(json.dumps, ek)))
        return None
    if isinstance(exp, list):
        for i, (e, a) in enumerate(zip(exp, act)):
            d = difference(e, a, "%s[%d]" % (path, i))
            if d:
                return d
        if len(act) != len(exp):
            return "%s has %d elements where %d are expected: found %s, " \
                   "expected %s" % (path, len(act), len(exp), show(act), show(exp))
        return None
    if isinstance(exp, Frac):
        if exp.token != act.token:
            return "%s is the number %s where %s is expected (numbers with a " \
                   "fraction are compared as written)" % (path, act.token,
                                                          exp.token)
        return None
    if isinstance(exp, str) and exp != act and max(len(exp), len(act)) > 40:
        i = next((k for k in range(min(len(exp), len(act)))
                  if exp[k] != act[k]), min(len(exp), len(act)))
        lo = max(0, i - 8)
        return ("%s differs from the expected string from character %d on: "
                "found %s, expected %s (%d and %d characters long)" % (
                    path, i + 1, json.dumps(act[lo:i + 8]),
                    json.dumps(exp[lo:i + 8]), len(act), len(exp)))
    if exp != act:
        return "%s is %s where %s is expected" % (path, describe(act),
                                                  describe(exp))
    return None


def line_end_fault(data):
    """None when every line ends with CR LF, the last one included."""
    for i, c in enumerate(data):
        if c == 0x0A and (i == 0 or data[i - 1] != 0x0D):
            line = data.count(b"\n", 0, i) + 1
            return "line %d ends with an LF without a CR before it (byte %d)" % (line, i)
        if c == 0x0D and (i + 1 == len(data) or data[i + 1] != 0x0A):
            line = data.count(b"\n", 0, i) + 1
            return "line %d has a CR without an LF after it (byte %d)" % (line, i)
    if not data.endswith(b"\r\n"):
        return "the file does not end with CR LF"
    return None


def check(expected_path, actual_path):
    """Returns (status, message)."""
    try:
        with open(expected_path, "rb") as f:
            expected = parse(f.read().decode("utf-8"))
    except (OSError, ValueError) as e:
        return 2, "json_check: cannot use the expected file %s: %s" % (expected_path, e)
    try:
        with open(actual_path, "rb") as f:
            data = f.read()
    except OSError as e:
        return 1, "%s: cannot be read: %s." % (actual_path, e.strerror or e)
    where = actual_path
    if data.startswith(BOM):
        return 1, "%s starts with a byte order mark (EF BB BF); the JSON report " \
                  "must begin with the document itself." % where
    fault = line_end_fault(data)
    if fault:
        return 1, "%s: %s; every line of the JSON report must end with CR LF." % (
            where, fault)
    try:
        textual = data.decode("utf-8")
    except UnicodeDecodeError as e:
        return 1, "%s is not UTF-8: byte %d (0x%02X) %s." % (
            where, e.start, data[e.start], e.reason)
    try:
        actual = parse(textual)
    except ValueError as e:
        return 1, "%s does not parse as JSON: %s." % (where, e)
    d = difference(expected, actual)
    if d:
        return 1, "%s differs from the expected document %s: %s." % (
            where, expected_path, d)
    return 0, ""


def main(argv):
    if len(argv) != 3:
        print("usage: python3 json_check.py <expected file> <actual file>")
        return 2
    status, message = check(argv[1], argv[2])
    if message:
        print(message)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
