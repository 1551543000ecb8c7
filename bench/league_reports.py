#!/usr/bin/env python3
"""Writes the reports of a league for bench/league.sh: NIGHTS JSON reports
(night00001.json ...) into FOLDER, each as gibtal -json -maps writes one, of
3 maps of the same 16 of 24 players, deterministic for a seed.

Usage: bench/league_reports.py FOLDER NIGHTS [SEED]"""

import json
import os
import random
import sys

WEAPONS = ("axe", "shotgun", "nailgun", "rocket", "lightning", "telefrag", "pipe")
TITLES = ("The Slipgate Complex", "The Necropolis", "The Abandoned Base", "The Grisly Grotto",
          "Gloom Keep", "The Elder God Shrine")


def player(name, frags, deaths, suicides, rng):
    kills = {w: 0 for w in WEAPONS}
    for _ in range(max(frags + suicides, 0)):
        kills[rng.choice(WEAPONS)] += 1
    by = {w: 0 for w in WEAPONS}
    for _ in range(deaths):
        by[rng.choice(WEAPONS)] += 1
    eff = round(frags / (frags + deaths) * 100) if frags + deaths else 0
    return {"name": name, "frags": frags, "deaths": deaths, "suicides": suicides,
            "rank": frags - deaths, "efficiency": eff, "kills": kills, "deaths_by": by,
            "game_time": 600, "frags_per_minute": round(frags / 10, 1)}


def figures(names, rng):
    n = len(names)
    matrix = [[0] * n for _ in range(n)]
    for _ in range(rng.randrange(60, 160)):
        k, v = rng.randrange(n), rng.randrange(n)
        matrix[k][v] += 1
    players = []
    for i, name in enumerate(names):
        suicides = matrix[i][i]
        kills = sum(matrix[i]) - suicides
        deaths = sum(matrix[j][i] for j in range(n)) - suicides
        players.append(player(name, kills - suicides, deaths, suicides, rng))
    return players, matrix


def night(k, rng):
    pool = ["Player%02d" % i for i in range(24)]
    names = rng.sample(pool, 16)
    maps = []
    whole = [[0] * 16 for _ in range(16)]
    for m in range(3):
        players, matrix = figures(names, rng)
        for i in range(16):
            for j in range(16):
                whole[i][j] += matrix[i][j]
        maps.append({"title": TITLES[(k + m) % len(TITLES)], "line": 1 + 400 * m,
                     "players": players, "frag_matrix": matrix})
    total = []
    for i, name in enumerate(names):
        s = whole[i][i]
        total.append(player(name, sum(whole[i]) - 2 * s, sum(r[i] for r in whole) - s, s, rng))
    return {"input": "night%05d.log" % k, "timing": True, "players": total,
            "frag_matrix": whole, "maps": maps}


def layout(doc):
    """The report laid out as gibtal lays it out: a player or a matrix row a
    line."""
    def group(key, rows, indent):
        pad = " " * indent
        return (pad + json.dumps(key) + ": [\n" +
                ",\n".join(pad + "  " + json.dumps(r, separators=(", ", ": ")) for r in rows) +
                "\n" + pad + "]")

    def body(d, indent):
        pad = " " * indent
        parts = []
        for key, value in d.items():
            if key in ("players", "frag_matrix"):
                parts.append(group(key, value, indent))
            elif key != "maps":
                parts.append(pad + json.dumps(key) + ": " + json.dumps(value))
        return parts

    parts = body(doc, 2)
    maps = ",\n".join("    {\n" + ",\n".join(body(m, 6)) + "\n    }" for m in doc["maps"])
    parts.append('  "maps": [\n' + maps + "\n  ]")
    return "{\n" + ",\n".join(parts) + "\n}\n"


def main(argv):
    folder, count = argv[1], int(argv[2])
    rng = random.Random(int(argv[3]) if len(argv) > 3 else 1)
    os.makedirs(folder, exist_ok=True)
    for k in range(1, count + 1):
        text = layout(night(k, rng))
        with open(os.path.join(folder, "night%05d.json" % k), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode())


if __name__ == "__main__":
    main(sys.argv)
