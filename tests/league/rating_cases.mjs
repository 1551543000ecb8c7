// Writes tests/unit/league_rating_cases.inc: the expected skills of the
// league's rating, taken from the openskill package (pinned in
// openskill/package-lock.json), whose Plackett-Luce model with its defaults
// is the league's rating. Run it after `npm ci` in openskill/:
//
//   (cd tests/league/openskill && npm ci) && node tests/league/rating_cases.mjs
//
// With --check it writes nothing and fails unless the file holds what it
// would write.
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "openskill", "package.json"));
const { rating, rate } = require("openskill");
const version = JSON.parse(
  readFileSync(join(here, "openskill", "node_modules", "openskill", "package.json"), "utf8"),
).version;
if (version !== "5.0.1") throw new Error(`openskill ${version}, not the pinned 5.0.1`);

// A small seeded generator, so that the cases are the same at every run.
let seed = 20270102;
function next() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
const whole = (n) => Math.floor(next() * n);

// One map: the players' skills before it and their frags.
function rateMap(before, frags) {
  const teams = before.map((s) => [rating({ mu: s.mu, sigma: s.sigma })]);
  return rate(teams, { score: frags }).map(([s]) => ({ mu: s.mu, sigma: s.sigma }));
}

const num = (x) => (Number.isInteger(x) ? x.toFixed(1) : String(x));
const skills = (list) => list.map((s) => `{${num(s.mu)}, ${num(s.sigma)}}`).join(", ");
const ints = (list) => list.join(", ");

const singles = [];
const fixed = [
  // Two new players, a win; a draw; three placed in turn; a shared top.
  [[{ mu: 25, sigma: 25 / 3 }, { mu: 25, sigma: 25 / 3 }], [3, 1]],
  [[{ mu: 25, sigma: 25 / 3 }, { mu: 25, sigma: 25 / 3 }], [2, 2]],
  [[{ mu: 25, sigma: 25 / 3 }, { mu: 25, sigma: 25 / 3 }, { mu: 25, sigma: 25 / 3 }], [5, 0, -2]],
  [[{ mu: 30, sigma: 2 }, { mu: 20, sigma: 6 }, { mu: 25, sigma: 1 }], [4, 4, 1]],
  // An upset, a tiny sigma (kappa bounds it), negative frags.
  [[{ mu: 40, sigma: 1.5 }, { mu: 10, sigma: 7 }], [0, 9]],
  [[{ mu: 25, sigma: 0.01 }, { mu: 25, sigma: 0.01 }], [1, 0]],
  [[{ mu: 25, sigma: 25 / 3 }, { mu: 25, sigma: 25 / 3 }, { mu: 25, sigma: 25 / 3 }, { mu: 25, sigma: 25 / 3 }], [-1, -3, -1, 0]],
];
for (const [before, frags] of fixed) singles.push({ before, frags, after: rateMap(before, frags) });
for (let k = 0; k < 40; k += 1) {
  const n = 2 + whole(15);
  const before = [];
  const frags = [];
  for (let i = 0; i < n; i += 1) {
    before.push({ mu: 5 + next() * 40, sigma: 0.5 + next() * 8 });
    frags.push(whole(6) - 1);
  }
  singles.push({ before, frags, after: rateMap(before, frags) });
}

// A season: 300 maps of 2 to 16 of 20 players, each map rated from the
// skills the maps before it left.
const pool = 20;
const season = [];
let table = Array.from({ length: pool }, () => ({ mu: 25, sigma: 25 / 3 }));
for (let m = 0; m < 300; m += 1) {
  const n = 2 + whole(15);
  const order = Array.from({ length: pool }, (_, i) => i).sort(() => next() - 0.5);
  const players = order.slice(0, n);
  const frags = players.map((p) => whole(8) - 1 + (p % 5));
  const after = rateMap(players.map((p) => table[p]), frags);
  table = table.slice();
  players.forEach((p, i) => { table[p] = after[i]; });
  season.push({ players, frags });
}

let out = "";
out += "// Written by tests/league/rating_cases.mjs from openskill 5.0.1; do not edit.\n";
out += "// One map: the skills before it, the frags, the skills after it.\n";
out += "const RatingCase kRatingCases[] = {\n";
for (const c of singles) {
  out += `    {{${skills(c.before)}},\n     {${ints(c.frags)}},\n     {${skills(c.after)}}},\n`;
}
out += "};\n\n";
out += `// A season of ${pool} players, each starting at (25, 25/3): the players of each map and their frags.\n`;
out += `constexpr int kSeasonPlayers = ${pool};\n`;
out += "const SeasonMap kSeasonMaps[] = {\n";
for (const m of season) out += `    {{${ints(m.players)}}, {${ints(m.frags)}}},\n`;
out += "};\n\n// The skills after the season, player by player.\n";
out += `const Skill kSeasonSkills[] = {${skills(table)}};\n`;

const target = join(here, "..", "unit", "league_rating_cases.inc");
if (process.argv.includes("--check")) {
  if (readFileSync(target, "utf8") !== out) {
    console.error(`${target} differs from what rating_cases.mjs writes`);
    process.exit(1);
  }
} else {
  writeFileSync(target, out);
}
