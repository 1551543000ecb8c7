"""The league's figures worked out from its rules, for the tests to check the
program against: the rating of a map (Plackett-Luce of Weng and Lin, each
player a team of one, placed by frags), the league order and the standings.
It never runs the program."""

import decimal
import math

BETA = 25 / 6
KAPPA = 0.0001
TAU = 25 / 300
START = (25.0, 25 / 3)


def rate_map(before, frags):
    """The (mu, sigma) of each player after a map, from those before it and
    the frags (more is better; equal frags, equal place)."""
    n = len(before)
    if n < 2:
        return list(before)
    sigma = [math.sqrt(s * s + TAU * TAU) for _, s in before]
    c = math.sqrt(sum(s * s + BETA * BETA for s in sigma))
    e = [math.exp(mu / c) for mu, _ in before]
    S = [sum(e[k] for k in range(n) if frags[k] <= frags[q]) for q in range(n)]
    A = [sum(1 for k in range(n) if frags[k] == frags[q]) for q in range(n)]
    after = []
    for i in range(n):
        omega = delta = 0.0
        for q in range(n):
            if frags[q] < frags[i]:
                continue
            p = e[i] / S[q]
            omega += ((1.0 if q == i else 0.0) - p) / A[q]
            delta += p * (1 - p) / A[q]
        var = sigma[i] ** 2
        mu = before[i][0] + var / c * omega
        sg = sigma[i] * math.sqrt(max(1 - var / c ** 2 * (sigma[i] / c) * delta, KAPPA))
        after.append((mu, sg))
    return after


def active(players, matrix):
    """The places of a map's players that have a figure that is not 0."""
    n = len(players)
    out = []
    for i, p in enumerate(players):
        cells = any(matrix[i][j] or matrix[j][i] for j in range(n))
        if cells or p["frags"] or p["deaths"] or p["suicides"] or p.get("teamkills", 0):
            out.append(i)
    return out


def maps_of(report):
    """The maps of a report: (title, [(name, frags, deaths, suicides,
    teamkills, {victim: kills})])."""
    entries = report.get("maps") or [dict(report, title="")]
    maps = []
    for m in entries:
        keep = active(m["players"], m["frag_matrix"])
        results = []
        for i in keep:
            p = m["players"][i]
            kills = {m["players"][j]["name"]: m["frag_matrix"][i][j] for j in keep}
            results.append((p["name"], p["frags"], p["deaths"], p["suicides"],
                            p.get("teamkills", 0), kills))
        maps.append((m.get("title", ""), results))
    return maps


def efficiency(frags, deaths):
    if frags + deaths == 0:
        return 0
    v = frags / (frags + deaths) * 100.0
    return int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1)


def one_decimal(value):
    """The nearest tenth of the exact double, a value halfway rounded away
    from zero."""
    d = decimal.Decimal(value).quantize(decimal.Decimal("0.1"), decimal.ROUND_HALF_UP)
    return float(d)


def standings(reports):
    """The rows of the standings of the reports added in turn, best first:
    dicts of the members of table --json, and the ratings after each night."""
    skill = {}
    totals = {}
    order = []
    after_night = []
    for report in reports:
        seen = set()
        for title, results in maps_of(report):
            rated = len(results) >= 2
            top = max((r[1] for r in results), default=None)
            for name, fr, de, su, tk, _ in results:
                if name not in totals:
                    totals[name] = dict(nights=0, maps=0, maps_won=0, frags=0, deaths=0,
                                        suicides=0, teamkills=0)
                    order.append(name)
                    skill[name] = START
                t = totals[name]
                if name not in seen:
                    seen.add(name)
                    t["nights"] += 1
                t["frags"] += fr
                t["deaths"] += de
                t["suicides"] += su
                t["teamkills"] += tk
                if rated:
                    t["maps"] += 1
                    if fr == top:
                        t["maps_won"] += 1
            if rated:
                new = rate_map([skill[r[0]] for r in results], [r[1] for r in results])
                for r, s in zip(results, new):
                    skill[r[0]] = s
        after_night.append(dict(skill))
    rows = []
    for name in order:
        mu, sg = skill[name]
        t = totals[name]
        row = dict(name=name, rating=mu - 3 * sg, mu=mu, sigma=sg)
        row.update(t)
        row["efficiency"] = efficiency(t["frags"], t["deaths"])
        row["frags_per_map"] = one_decimal(t["frags"] / t["maps"]) if t["maps"] else 0.0
        rows.append(row)
    rows.sort(key=lambda r: (-r["rating"], r["name"].encode()))
    return rows, after_night
