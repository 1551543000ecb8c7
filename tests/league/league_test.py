#!/usr/bin/env python3
"""Runs the built gibtal-league on reports written here and checks what it
prints, its exit status and its database.

Usage: python3 league_test.py --league <program> [--gibtal <gibtal>]

Each test works in a scratch folder of its own, kept and named when the
test fails. The expected figures come from league_model.py (the league's
rules worked out in Python), never from a run of the program."""

import argparse
import json
import os
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import league_model  # noqa: E402

PROGRAM = None
GIBTAL = None
ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
USAGE = "usage: gibtal-league [--db FILE] COMMAND [ARGS...]\n"


def player(name, frags, deaths, suicides, teamkills=None, plain=None):
    p = {"name": name}
    if plain is not None:
        p["plain_name"] = plain
    p.update(frags=frags, deaths=deaths, suicides=suicides, rank=frags - deaths,
             efficiency=league_model.efficiency(frags, deaths),
             kills={"axe": 0}, deaths_by={"axe": 0}, game_time=None, frags_per_minute=None)
    if teamkills is not None:
        p["teamkills"] = teamkills
    return p


def game(players, matrix, title=None, line=None):
    g = {}
    if title is not None:
        g.update(title=title, line=line)
    g.update(players=players, frag_matrix=matrix)
    return g


def duel(a, fa, b, fb, title="E1M1"):
    """A map of two players, each of whose frags are kills of the other."""
    return game([player(a, fa, fb, 0), player(b, fb, fa, 0)], [[0, fa], [fb, 0]], title)


def report(maps, input_name="night.log"):
    """A report as gibtal -json -maps writes it: the whole log, then its
    maps."""
    names = []
    for m in maps:
        for p in m["players"]:
            if p["name"] not in names:
                names.append(p["name"])
    whole = {n: [0, 0, 0] for n in names}
    matrix = [[0] * len(names) for _ in names]
    for m in maps:
        for i, p in enumerate(m["players"]):
            w = whole[p["name"]]
            w[0] += p["frags"]
            w[1] += p["deaths"]
            w[2] += p["suicides"]
            for j, q in enumerate(m["players"]):
                matrix[names.index(p["name"])][names.index(q["name"])] += m["frag_matrix"][i][j]
    doc = {"input": input_name, "timing": False,
           "players": [player(n, *whole[n]) for n in names], "frag_matrix": matrix,
           "maps": maps}
    return doc


def dump(doc, crlf=True):
    text = json.dumps(doc, indent=2, ensure_ascii=False) + "\n"
    if crlf:
        text = text.replace("\n", "\r\n")
    return text.encode("utf-8")


class LeagueCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="league-test-")

    def tearDown(self):
        failed = any(e for _, e in (self._outcome.result.errors +
                                    self._outcome.result.failures) if _ is self)
        if failed:
            print("kept " + self.dir, file=sys.stderr)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data if isinstance(data, bytes) else dump(data))

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_league(self, *args, env=None, timeout=60):
        e = dict(os.environ)
        e.pop("GIBTAL_LEAGUE", None)
        e.update(env or {})
        r = subprocess.run([PROGRAM] + list(args), cwd=self.dir, env=e, capture_output=True,
                           timeout=timeout)
        return r.returncode, r.stdout.decode("utf-8"), r.stderr.decode("utf-8")

    def ok(self, *args, **kw):
        status, out, err = self.run_league(*args, **kw)
        self.assertEqual((status, err), (0, ""), out)
        return out

    def add(self, reports):
        names = []
        for i, doc in enumerate(reports):
            name = "n%d.json" % (i + 1)
            self.write(name, doc)
            names.append(name)
        return self.ok("add", *names)


class CommandLine(LeagueCase):
    def test_usage_errors(self):
        for args, line in [
            ([], "no command"),
            (["bogus"], "unknown command bogus"),
            (["--bogus", "table"], "unknown option --bogus"),
            (["table", "-x"], "unknown option -x"),
            (["add"], "add needs FILE..."),
            (["player"], "player needs NAME"),
            (["vs", "Al"], "vs needs NAME NAME"),
            (["drop"], "drop needs NIGHT"),
            (["drop", "x1"], "drop needs a night's number, not x1"),
            (["drop", "0"], "drop needs a night's number, not 0"),
            (["table", "extra"], "table: one argument too many: extra"),
            (["page", "a.html", "b.html"], "page: one argument too many: b.html"),
            (["add", "--json", "x.json"], "add takes no --json"),
            (["table", "--db"], "--db needs a FILE"),
        ]:
            with self.subTest(args=args):
                self.assertEqual(self.run_league(*args),
                                 (2, "", "gibtal-league: " + line + "\n" + USAGE))
        self.assertFalse(os.path.exists(self.path("league.sqlite")))

    def test_help_and_version(self):
        self.assertEqual(self.run_league("--version"), (0, "gibtal-league 1.0\n", ""))
        for args in (["--help"], ["-h"], ["nosuch", "-h"], ["--bogus", "--help"]):
            with self.subTest(args=args):
                status, out, err = self.run_league(*args)
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(out.startswith(USAGE))
                for word in ("add FILE...", "table [--json]", "player NAME [--json]",
                             "vs NAME NAME [--json]", "nights [--json]", "drop NIGHT",
                             "page [FILE]"):
                    self.assertIn(word, out)
        self.assertEqual(self.run_league("table", "--db", "x", "--help"),
                         (0, "usage: gibtal-league [--db FILE] table [--json]\nthe standings\n", ""))
        status, out, err = self.run_league("vs", "--help")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, "usage: gibtal-league [--db FILE] vs NAME NAME [--json]\n"
                              "two players side by side\n")

    def test_only_add_creates_the_database(self):
        for args in (["table"], ["nights", "--json"], ["player", "Al"], ["vs", "A", "B"],
                     ["drop", "1"], ["page"]):
            with self.subTest(args=args):
                self.assertEqual(self.run_league(*args), (
                    1, "", "gibtal-league: league.sqlite: no such database "
                           "(gibtal-league add makes one)\n"))
        self.assertEqual(os.listdir(self.dir), [])

    def test_database_named_by_option_and_environment(self):
        self.write("a.json", report([duel("Al", 2, "Bo", 1)]))
        self.ok("--db", "x.sqlite", "add", "a.json")
        self.ok("add", "a.json", env={"GIBTAL_LEAGUE": "y.sqlite"})
        self.ok("--db=z.sqlite", "add", "a.json", env={"GIBTAL_LEAGUE": "y.sqlite"})
        for name in ("x.sqlite", "y.sqlite", "z.sqlite"):
            self.assertTrue(os.path.exists(self.path(name)), name)
        self.assertFalse(os.path.exists(self.path("league.sqlite")))
        out = self.ok("table", env={"GIBTAL_LEAGUE": "x.sqlite"})
        self.assertTrue(out.startswith("1 nights, 1 rated maps\n"))


class Adding(LeagueCase):
    def test_refused_files_are_named_and_nothing_of_them_stored(self):
        good = report([duel("Al", 2, "Bo", 1)])
        self.write("good.json", good)
        self.write("text.json", b"Player frags deaths\r\n")
        self.write("cut.json", dump(good)[:40])
        self.write("other.json", b'{"version": 2, "items": []}')
        bad = report([duel("Al", 2, "Bo", 1)])
        bad["maps"][0]["players"][1]["frags"] = 1.5
        self.write("float.json", bad)
        twice = report([game([player("Al", 1, 0, 0), player("Al", 0, 1, 0)],
                             [[0, 1], [0, 0]])])
        self.write("twice.json", twice)
        os.mkdir(self.path("folder.json"))
        status, out, err = self.run_league("add", "text.json", "cut.json", "missing.json",
                                           "other.json", "float.json", "twice.json",
                                           "folder.json", "good.json")
        self.assertEqual(status, 1)
        self.assertEqual(out, "Added good.json as night 1\n")
        pre = "gibtal-league: "
        self.assertEqual(err.splitlines(), [
            pre + "text.json: refused, not a report of gibtal: not JSON",
            pre + "cut.json: refused, not a report of gibtal: cut short",
            pre + "missing.json: cannot open: No such file or directory",
            pre + "other.json: refused, not a report of gibtal: no \"players\" array",
            pre + "float.json: refused, not a report of gibtal: maps[0].players[1]: "
                  "\"frags\" is not an integer",
            pre + "twice.json: refused, not a report of gibtal: maps[0]: the name \"Al\" twice",
            pre + "folder.json: cannot read: Is a directory",
        ])
        db = sqlite3.connect(self.path("league.sqlite"))
        self.assertEqual(db.execute("SELECT count(*) FROM nights").fetchone(), (1,))
        self.assertEqual(db.execute("SELECT count(*) FROM maps").fetchone(), (1,))
        self.assertEqual(db.execute("SELECT count(*) FROM results").fetchone(), (2,))

    def test_the_same_night_again_is_skipped(self):
        doc = report([duel("Al", 2, "Bo", 1), duel("Al", 0, "Cy", 3, "E1M2")])
        self.write("a.json", doc)
        other = dict(doc, input="elsewhere/night.log")
        self.write("b.json", dump(other, crlf=False))
        changed = json.loads(json.dumps(doc))
        changed["maps"][1]["title"] = "E1M3"
        self.write("c.json", changed)
        self.assertEqual(self.ok("add", "a.json", "b.json", "a.json", "c.json"),
                         "Added a.json as night 1\nSkipped b.json: already night 1\n"
                         "Skipped a.json: already night 1\nAdded c.json as night 2\n")

    def test_the_database_keeps_the_report_its_name_and_time(self):
        doc = report([duel("Al", 2, "Bo", 1)])
        os.mkdir(self.path("sub"))
        self.write("sub/a.json", doc)
        before = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(time.time() - 1))
        self.ok("add", "sub/a.json")
        after = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(time.time() + 1))
        db = sqlite3.connect(self.path("league.sqlite"))
        file, added, size, packed = db.execute(
            "SELECT file, added, report_size, report FROM nights").fetchone()
        self.assertEqual(file, "sub/a.json")
        self.assertTrue(before <= added <= after, added)
        self.assertEqual(zlib.decompress(packed), self.read("sub/a.json"))
        self.assertEqual(size, len(self.read("sub/a.json")))
        self.assertEqual(db.execute("PRAGMA application_id").fetchone(), (0x4749424C,))
        self.assertEqual(db.execute("PRAGMA user_version").fetchone(), (1,))
        self.assertEqual(db.execute("PRAGMA journal_mode").fetchone(), ("wal",))
        self.assertEqual(db.execute("PRAGMA integrity_check").fetchone(), ("ok",))
        self.assertEqual(db.execute("PRAGMA foreign_key_check").fetchall(), [])

    def test_other_databases_are_refused_and_left_as_they_were(self):
        other = sqlite3.connect(self.path("other.sqlite"))
        other.execute("CREATE TABLE t(x)")
        other.execute("INSERT INTO t VALUES (1)")
        other.commit()
        other.close()
        self.write("a.json", report([duel("Al", 2, "Bo", 1)]))
        self.ok("--db", "newer.sqlite", "add", "a.json")
        newer = sqlite3.connect(self.path("newer.sqlite"))
        newer.execute("PRAGMA user_version = 2")
        newer.execute("PRAGMA journal_mode = DELETE")
        newer.close()
        self.write("text.sqlite", b"not a database at all\n" * 100)
        # An empty file is a database yet to be made.
        self.write("empty.sqlite", b"")
        self.assertEqual(self.ok("--db", "empty.sqlite", "add", "a.json"),
                         "Added a.json as night 1\n")
        for name, line in [
            ("other.sqlite", "not a database of gibtal-league"),
            ("newer.sqlite", "made by a newer gibtal-league (schema 2, this one knows 1)"),
            ("text.sqlite", "not a database of gibtal-league"),
        ]:
            before = self.read(name)
            for args in (["add", "a.json"], ["table"], ["drop", "1"], ["page"]):
                with self.subTest(name=name, args=args):
                    self.assertEqual(self.run_league("--db", name, *args),
                                     (1, "", "gibtal-league: %s: %s\n" % (name, line)))
                    self.assertEqual(self.read(name), before)
                    self.assertFalse(os.path.exists(self.path(name + "-wal")))
        self.assertFalse(os.path.exists(self.path("league.html")))

    def test_an_add_killed_midway_leaves_whole_nights(self):
        docs = []
        for k in range(400):
            # Player 0's frags tell the nights apart.
            maps = [game([player("P%d" % i, k if i == 0 else (i * 7 + k + m) % 9, (i + k) % 5, 0)
                          for i in range(16)],
                         [[(i + j + k + m) % 3 if i != j else 0 for j in range(16)]
                          for i in range(16)], "map %d" % m) for m in range(3)]
            docs.append(report(maps, "night%d.log" % k))
        names = []
        for k, doc in enumerate(docs):
            names.append("r%03d.json" % k)
            self.write(names[-1], doc)
        self.ok("add", names[0])
        proc = subprocess.Popen([PROGRAM, "add"] + names[1:], cwd=self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        # Killed once some nights are in, long before all of them are.
        proc.stdout.readline()
        proc.stdout.readline()
        os.kill(proc.pid, signal.SIGKILL)
        proc.wait()
        proc.stdout.close()
        db = sqlite3.connect(self.path("league.sqlite"))
        self.assertEqual(db.execute("PRAGMA integrity_check").fetchone(), ("ok",))
        nights = db.execute("SELECT count(*) FROM nights").fetchone()[0]
        self.assertGreaterEqual(nights, 2)
        self.assertLess(nights, len(names), "the run ended before it was killed")
        self.assertEqual(db.execute(
            "SELECT count(*) FROM nights n WHERE (SELECT count(*) FROM maps m "
            "WHERE m.night = n.number) != 3").fetchone(), (0,))
        self.assertEqual(db.execute("SELECT count(*) FROM results").fetchone(), (nights * 48,))
        db.close()
        out = self.ok("table", "--json")
        self.assertEqual(json.loads(out)["nights"], nights)
        # The rest goes in when the run is made again; the nights in already
        # are skipped.
        out = self.ok("add", *names)
        self.assertEqual(out.count("Skipped"), nights)
        self.assertEqual(json.loads(self.ok("table", "--json"))["nights"], len(names))

    def test_a_full_disk_stores_nothing_of_the_night(self):
        self.write("a.json", report([duel("Al", 2, "Bo", 1)]))
        self.ok("add", "a.json")
        docs = []
        for k in range(30):
            docs.append(report([game([player("P%d" % i, k + i, i, 0) for i in range(16)],
                                     [[1 if i != j else 0 for j in range(16)]
                                      for i in range(16)], "map %d" % m) for m in range(3)]))
        names = []
        for k, doc in enumerate(docs):
            names.append("r%02d.json" % k)
            self.write(names[-1], doc)
        limit = os.path.getsize(self.path("league.sqlite")) + 96 * 1024

        def small_disk():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        r = subprocess.run([PROGRAM, "add"] + names, cwd=self.dir, capture_output=True,
                           preexec_fn=small_disk, timeout=60)
        self.assertEqual(r.returncode, 1, r.stderr)
        err = r.stderr.decode()
        self.assertIn(": not stored: league.sqlite: cannot ", err)
        added = r.stdout.decode().count("Added")
        self.assertGreater(added, 0)
        self.assertLess(added, len(names))
        db = sqlite3.connect(self.path("league.sqlite"))
        self.assertEqual(db.execute("PRAGMA integrity_check").fetchone(), ("ok",))
        self.assertEqual(db.execute("SELECT count(*) FROM nights").fetchone(), (1 + added,))
        self.assertEqual(db.execute("SELECT count(*) FROM results").fetchone(),
                         (2 + added * 48,))

    def test_runs_at_once_all_succeed(self):
        runs = 4
        per_run = 15
        # Every run adds the same shared night too.
        self.write("shared.json", report([duel("X", 1, "Y", 0)]))
        procs = []
        for r in range(runs):
            names = []
            for k in range(per_run):
                doc = report([duel("A%d" % r, k + 1, "B%d" % k, k % 3),
                              duel("Same", 1, "Other", 0)], "r%dk%d.log" % (r, k))
                names.append("r%dk%d.json" % (r, k))
                self.write(names[-1], doc)
            procs.append(subprocess.Popen([PROGRAM, "add", "shared.json"] + names,
                                          cwd=self.dir, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE))
        outs = [p.communicate(timeout=120) for p in procs]
        for p, (out, err) in zip(procs, outs):
            self.assertEqual(p.returncode, 0, err)
        text = b"".join(o for o, _ in outs).decode()
        self.assertEqual(text.count("Added shared.json"), 1)
        self.assertEqual(text.count("Skipped shared.json: already night"), runs - 1)
        db = sqlite3.connect(self.path("league.sqlite"))
        self.assertEqual(db.execute("SELECT count(*) FROM nights").fetchone(),
                         (runs * per_run + 1,))
        self.assertEqual(db.execute("PRAGMA integrity_check").fetchone(), ("ok",))

    def test_a_run_waits_for_another_and_says_so(self):
        self.write("a.json", report([duel("Al", 2, "Bo", 1)]))
        self.write("b.json", report([duel("Al", 0, "Bo", 1)]))
        self.ok("add", "a.json")
        holder = sqlite3.connect(self.path("league.sqlite"), isolation_level=None)
        holder.execute("BEGIN IMMEDIATE")
        proc = subprocess.Popen([PROGRAM, "add", "b.json"], cwd=self.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        time.sleep(2.0)
        self.assertIsNone(proc.poll(), "the run did not wait")
        holder.execute("COMMIT")
        holder.close()
        out, err = proc.communicate(timeout=60)
        self.assertEqual((proc.returncode, out, err),
                         (0, b"Added b.json as night 2\n", b"Waiting for league.sqlite...\n"))


def seasons():
    """Three nights of four players, with a map of one player, a shared top
    and a report without maps."""
    n1 = report([
        game([player("Ranger", 3, 1, 0), player("Vortex", 1, 2, 1), player("Sledge", 0, 1, 0)],
             [[0, 2, 1], [1, 1, 0], [0, 0, 0]], "The Necropolis", 4),
        game([player("Vortex", -1, 0, 1)], [[1]], "E1M2", 30),
    ])
    n2 = report([
        game([player("Ranger", 2, 2, 0), player("Sledge", 2, 1, 0, 1),
              player("Gibber", 0, 1, 0)],
             [[0, 1, 1], [2, 0, 0], [0, 1, 0]], "The Abandoned Base", 3),
    ])
    n3 = {"input": "x.log", "timing": False,
          "players": [player("Vortex", 4, 1, 0), player("Gibber", 1, 4, 0),
                      player("Lurker:", 0, 0, 0)],
          "frag_matrix": [[0, 4, 0], [1, 0, 0], [0, 0, 0]]}
    return [n1, n2, n3]


class Answers(LeagueCase):
    def test_table_as_the_rules_give_it(self):
        docs = seasons()
        self.add(docs)
        rows, _ = league_model.standings(docs)
        got = json.loads(self.ok("table", "--json"))
        self.assertEqual(got["nights"], 3)
        self.assertEqual(got["maps"], 3)
        self.assertEqual([p["name"] for p in got["players"]], [r["name"] for r in rows])
        for p, r in zip(got["players"], rows):
            with self.subTest(player=r["name"]):
                self.assertEqual(list(p), ["name", "shown_name", "rating", "mu", "sigma",
                                           "nights", "maps", "maps_won", "frags", "deaths",
                                           "suicides", "teamkills", "efficiency",
                                           "frags_per_map"])
                for key in ("rating", "mu", "sigma"):
                    self.assertAlmostEqual(p[key], r[key], delta=1e-9)
                for key in ("nights", "maps", "maps_won", "frags", "deaths", "suicides",
                            "teamkills", "efficiency", "frags_per_map"):
                    self.assertEqual(p[key], r[key], key)
        text = self.ok("table").splitlines()
        self.assertEqual(text[0], "3 nights, 3 rated maps")
        self.assertEqual(text[1].split(), ["#", "Player", "Rating", "Mu", "Sigma", "Nights",
                                           "Maps", "Won", "Frags", "Deaths", "Suicides",
                                           "Teamkills", "Eff%", "Frags/map"])
        for place, (line, r) in enumerate(zip(text[2:], rows), 1):
            self.assertEqual(line.split(), [
                str(place), r["name"], "%.2f" % r["rating"], "%.2f" % r["mu"],
                "%.2f" % r["sigma"], str(r["nights"]), str(r["maps"]), str(r["maps_won"]),
                str(r["frags"]), str(r["deaths"]), str(r["suicides"]), str(r["teamkills"]),
                str(r["efficiency"]), "%.1f" % r["frags_per_map"]])
        self.assertEqual(len(text), 2 + len(rows))
        widths = {len(line) for line in text[1:]}
        self.assertEqual(len(widths), 1, "the rows are aligned")

    def test_player_vs_and_nights(self):
        docs = seasons()
        self.add(docs)
        _, after = league_model.standings(docs)
        got = json.loads(self.ok("player", "Vortex", "--json"))
        self.assertEqual((got["name"], got["shown_name"]), ("Vortex", "Vortex"))
        self.assertEqual([(n["night"], n["file"], n["maps"], n["frags"], n["deaths"],
                           n["suicides"], n["maps_won"]) for n in got["nights"]],
                         [(1, "n1.json", 2, 0, 2, 2, 0), (3, "n3.json", 1, 4, 1, 0, 1)])
        for n, k in zip(got["nights"], (0, 2)):
            mu, sg = after[k]["Vortex"]
            self.assertAlmostEqual(n["rating"], mu - 3 * sg, delta=1e-9)
        text = self.ok("player", "Vortex").splitlines()
        self.assertEqual(text[0], "Vortex: 2 nights")
        mu, sg = after[2]["Vortex"]
        self.assertEqual(text[3].split(), ["3", "n3.json", "1", "4", "1", "0", "1",
                                           "%.2f" % (mu - 3 * sg)])
        got = json.loads(self.ok("vs", "Ranger", "Sledge", "--json"))
        self.assertEqual({k: got[k] for k in ("maps", "a_above", "b_above", "a_kills_b",
                                              "b_kills_a")},
                         dict(maps=2, a_above=1, b_above=0, a_kills_b=2, b_kills_a=2))
        self.assertEqual([n["night"] for n in got["nights"]], [1, 2])
        text = self.ok("vs", "Ranger", "Sledge").splitlines()
        self.assertEqual(text[0], "Ranger and Sledge: 2 maps together")
        self.assertEqual(text[-1].split(), ["all", "nights", "2", "1", "0", "2", "2"])
        got = json.loads(self.ok("nights", "--json"))
        self.assertEqual([[(m["title"], [w["name"] for w in m["winners"]]) for m in n["maps"]]
                          for n in got["nights"]],
                         [[("The Necropolis", ["Ranger"]), ("E1M2", ["Vortex"])],
                          [("The Abandoned Base", ["Ranger", "Sledge"])],
                          [("", ["Vortex"])]])
        text = self.ok("nights")
        self.assertIn("The Abandoned Base  Ranger, Sledge\n", text)

    def test_unknown_names_list_the_nearest(self):
        self.add(seasons())
        self.assertEqual(self.run_league("player", "Rangr"), (
            1, "", "gibtal-league: no player Rangr in the league; nearest: Ranger, Gibber, "
                   "Sledge, Vortex\n"))
        self.assertEqual(self.run_league("vs", "Ranger", "Nobody")[0], 1)
        status, out, _ = self.run_league("player", "--", "-Ranger")
        self.assertEqual((status, out), (1, ""))

    def test_names_shown_plain_and_apart(self):
        tag = "\x01LGF\x02"
        doc = report([
            game([player("Al\x1b[2J", 2, 1, 0, plain="Al"), player("Al", 1, 2, 0),
                  player(tag + "Bo", 1, 0, 0)],
                 [[0, 1, 1], [1, 0, 0], [0, 1, 0]]),
        ])
        self.add([doc])
        got = json.loads(self.ok("table", "--json"))
        shown = {p["name"]: p["shown_name"] for p in got["players"]}
        self.assertEqual(shown, {"Al\x1b[2J": "Al", "Al": "Al (2)", tag + "Bo": tag + "Bo"})
        text = self.ok("table")
        self.assertNotIn("\x1b", text)
        self.assertIn("\u263aLGF\u263bBo", text)
        self.assertIn("Al (2)", text)
        self.assertEqual(self.ok("player", "Al (2)", "--json").count('"name": "Al"'), 1)
        self.assertIn("Al: 1 nights", self.ok("player", "Al\x1b[2J"))

    def test_drop_keeps_numbers_and_ratings_follow(self):
        docs = seasons()
        self.add(docs)
        self.assertEqual(self.ok("drop", "2"), "Dropped night 2\n")
        self.assertEqual(self.run_league("drop", "2"),
                         (1, "", "gibtal-league: no night 2 in the league\n"))
        rows, _ = league_model.standings([docs[0], docs[2]])
        got = json.loads(self.ok("table", "--json"))
        self.assertEqual([p["name"] for p in got["players"]], [r["name"] for r in rows])
        for p, r in zip(got["players"], rows):
            self.assertAlmostEqual(p["rating"], r["rating"], delta=1e-9)
        self.write("again.json", docs[1])
        self.assertEqual(self.ok("add", "again.json"), "Added again.json as night 4\n")
        self.assertEqual([n["night"] for n in json.loads(self.ok("nights", "--json"))["nights"]],
                         [1, 3, 4])

    def test_the_page_is_replaced_whole(self):
        self.add(seasons())
        self.assertEqual(self.ok("page"), "Wrote league.html\n")
        first = os.stat(self.path("league.html"))
        page = self.read("league.html").decode("utf-8")
        for needle in ('<table id="standings">', '<table id="league-matrix">',
                       '<table id="nights">', '<svg id="chart"',
                       "default-src 'none'", '<meta charset="utf-8">'):
            self.assertIn(needle, page)
        self.assertNotIn("http", page.replace('http-equiv', ''))
        self.assertEqual(self.ok("page"), "Wrote league.html\n")
        self.assertNotEqual(os.stat(self.path("league.html")).st_ino, first.st_ino)
        self.assertEqual(sorted(os.listdir(self.dir)),
                         sorted(["league.html", "league.sqlite", "league.sqlite-shm",
                                 "league.sqlite-wal", "n1.json", "n2.json", "n3.json"])
                         if os.path.exists(self.path("league.sqlite-wal"))
                         else sorted(["league.html", "league.sqlite", "n1.json", "n2.json",
                                      "n3.json"]))
        before = self.read("n2.json")
        for target, line in [("league.sqlite", "league.sqlite: is the database; the page "
                                               "goes to another file"),
                             ("./n2.json", "./n2.json: is the report of night 2; the page "
                                           "goes to another file")]:
            self.assertEqual(self.run_league("page", target),
                             (1, "", "gibtal-league: " + line + "\n"))
        self.assertEqual(self.read("n2.json"), before)
        status, _, err = self.run_league("page", "nosuchdir/x.html")
        self.assertEqual(status, 1)
        self.assertTrue(err.startswith("gibtal-league: cannot create nosuchdir/x.html."), err)


class Readme(LeagueCase):
    def test_the_readme_lines_run_as_written(self):
        if GIBTAL is None:
            self.skipTest("no --gibtal")
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
            text = f.read()
        section = text[text.index("## A league of many nights"):]
        block = section[section.index("\n    ") + 1:section.index("\n\n", section.index("\n    "))]
        lines = [line[4:] for line in block.splitlines()]
        self.assertEqual(len(lines), 4, block)
        examples = os.path.join(ROOT, "examples")
        for name in os.listdir(examples):
            if os.path.isfile(os.path.join(examples, name)):
                shutil.copy(os.path.join(examples, name), self.dir)
        env = dict(os.environ)
        env.pop("GIBTAL_LEAGUE", None)
        env["PATH"] = os.pathsep.join([os.path.dirname(GIBTAL), os.path.dirname(PROGRAM),
                                       env.get("PATH", "")])
        for line in lines:
            r = subprocess.run(line, shell=True, cwd=self.dir, env=env, capture_output=True)
            self.assertEqual(r.returncode, 0, (line, r.stderr))
            if "table" in line:
                self.assertTrue(r.stdout.startswith(b"1 nights, 2 rated maps\n"), r.stdout)
        for name in ("tonight.json", "league.sqlite", "league.html"):
            self.assertTrue(os.path.exists(self.path(name)), name)


def main(argv):
    global PROGRAM, GIBTAL
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--league", required=True)
    ap.add_argument("--gibtal", help="gibtal, for the README's lines")
    a, rest = ap.parse_known_args(argv[1:])
    PROGRAM = os.path.abspath(a.league)
    GIBTAL = os.path.abspath(a.gibtal) if a.gibtal else None
    unittest.main(argv=[argv[0]] + rest, verbosity=1)


if __name__ == "__main__":
    main(sys.argv)
