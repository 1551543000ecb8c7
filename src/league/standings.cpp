/*
 * Answers the league's queries from a League already in memory; it reads no database and keeps no
 * state between calls. A player is known throughout by its place in League::Players, and `shown`,
 * Ratings::Final and the rows of AfterNight are indexed the same way, so they must be built from
 * the League passed beside them. RateLeague replays the maps in stored order to get the skills;
 * Standings and PlayerNights pair those skills with totals gathered by Count. ShownNames supplies
 * the names that settle ties in Standings and that FindPlayer and NearestNames search.
 */
#include "league/standings.h"

#include <algorithm>
#include <unordered_set>

namespace gibtal::league {

namespace {

// The characters of a UTF-8 text, for the edit distance.
std::vector<char32_t> Characters(const std::string& text) {
  // The lead byte gives the length and the top bits, and later bytes add six bits each: C3 A9
  // starts with n = 2 and c = 3, then 3 << 6 | 0x29 makes 0xE9, one character.
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    std::size_t k = 1;
    // The bound on text.size() keeps a character cut off at the end from being read past it. `i`
    // then moves by the bytes taken, at least one, so the outer loop ends.
    for (; k < n && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += k;
  }
  return out;
}

// Levenshtein distance kept in a single row. Before row[j] is written it holds the value for one
// character of `a` fewer, row[j - 1] is already new, and `diagonal` is the old row[j - 1]. For
// "ab" and "b" the row goes 0 1, then 1 1, then 2 1, so the distance is 1.
std::size_t EditDistance(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// For each player of the league: whether any stored map has it.
std::vector<bool> HasResults(const League& league) {
  // A player can be without results: dropping a night in the store removes its maps and results
  // but leaves the rows of its players.
  std::vector<bool> has(league.Players.size(), false);
  for (const StoredNight& night : league.Nights) {
    for (const StoredMap& map : night.Maps) {
      for (const StoredResult& r : map.Players) has[r.Player] = true;
    }
  }
  return has;
}

// Adds one map to a player's totals; `at` is a place in map.Players, not in the league. Nights is
// left to the callers, which know whether the night was counted already.
void Count(Totals& sum, const StoredMap& map, std::size_t at) {
  const StoredResult& r = map.Players[at];
  sum.Frags += r.Frags;
  sum.Deaths += r.Deaths;
  sum.Suicides += r.Suicides;
  sum.Teamkills += r.Teamkills;
  ++sum.Played;
  // A lone player has the most frags of its map by Won's rule, so wins count on rated maps only.
  if (Rated(map)) {
    ++sum.Maps;
    if (Won(map, at)) ++sum.MapsWon;
  }
}

}  // namespace

std::vector<std::string> ShownNames(const League& league) {
  std::vector<std::string> shown;
  std::unordered_set<std::string> used;
  // Players without results get a name too, so that shown[p] belongs to player p.
  for (const StoredPlayer& p : league.Players) {
    const std::string base = p.PlainName.value_or(p.Name);
    std::string name = base;
    // Suffixed names are in `used` as well: plain names "Bob", "Bob (2)" and "Bob" come out as
    // "Bob", "Bob (2)" and "Bob (3)".
    for (int k = 2; used.count(name) != 0; ++k) name = base + " (" + std::to_string(k) + ")";
    used.insert(name);
    shown.push_back(std::move(name));
  }
  return shown;
}

// Players tied at the top all win: with frags 10, 10 and 4 the first two do.
bool Won(const StoredMap& map, std::size_t at) {
  for (const StoredResult& r : map.Players) {
    if (r.Frags > map.Players[at].Frags) return false;
  }
  return true;
}

Ratings RateLeague(const League& league) {
  Ratings ratings;
  // Final doubles as the running state: it starts at the default skill, and every rated map reads
  // from it and writes back to it, so the order of nights and maps affects the result.
  ratings.Final.assign(league.Players.size(), Skill{});
  std::vector<Skill> before;
  std::vector<std::int64_t> frags;
  for (const StoredNight& night : league.Nights) {
    for (const StoredMap& map : night.Maps) {
      if (!Rated(map)) continue;
      before.clear();
      frags.clear();
      // `before` and `frags` follow the map's order, which RateMap keeps, so after[i] belongs to
      // map.Players[i].
      for (const StoredResult& r : map.Players) {
        before.push_back(ratings.Final[r.Player]);
        frags.push_back(r.Frags);
      }
      const std::vector<Skill> after = RateMap(before, frags);
      for (std::size_t i = 0; i < map.Players.size(); ++i) {
        ratings.Final[map.Players[i].Player] = after[i];
      }
    }
    // Pushed for a night without rated maps too, so that AfterNight[n] lines up with
    // league.Nights[n].
    ratings.AfterNight.push_back(ratings.Final);
  }
  return ratings;
}

std::vector<Standing> Standings(const League& league, const Ratings& ratings,
                                const std::vector<std::string>& shown) {
  const std::vector<bool> has = HasResults(league);
  std::vector<Standing> table;
  // The 0 given to players without a row is never used, as the loop below meets only players with
  // results.
  std::vector<std::size_t> row_of(league.Players.size(), 0);
  for (std::size_t p = 0; p < league.Players.size(); ++p) {
    if (!has[p]) continue;
    row_of[p] = table.size();
    table.push_back(Standing{p, ratings.Final[p], {}});
  }
  // Starts at a night that does not exist, so a player's first map counts its night. Three maps on
  // one night raise Nights once.
  std::vector<std::size_t> last_night(league.Players.size(), league.Nights.size());
  for (std::size_t n = 0; n < league.Nights.size(); ++n) {
    for (const StoredMap& map : league.Nights[n].Maps) {
      for (std::size_t i = 0; i < map.Players.size(); ++i) {
        const std::size_t p = map.Players[i].Player;
        Totals& sum = table[row_of[p]].Sum;
        if (last_night[p] != n) {
          last_night[p] = n;
          ++sum.Nights;
        }
        Count(sum, map, i);
      }
    }
  }
  // Sorting comes last because row_of holds the places from before it. Shown names are unique, so
  // the order is the same on every run.
  std::sort(table.begin(), table.end(), [&](const Standing& a, const Standing& b) {
    const double ra = Rating(a.Now);
    const double rb = Rating(b.Now);
    if (ra != rb) return ra > rb;
    return shown[a.Player] < shown[b.Player];
  });
  return table;
}

std::int64_t RatedMaps(const League& league) {
  std::int64_t count = 0;
  for (const StoredNight& night : league.Nights) {
    for (const StoredMap& map : night.Maps) count += Rated(map) ? 1 : 0;
  }
  return count;
}

std::optional<std::size_t> FindPlayer(const League& league, const std::vector<std::string>& shown,
                                      const std::string& name) {
  const std::vector<bool> has = HasResults(league);
  // The whole league is searched by shown name before any stored name is tried, so what the tables
  // display wins over another player's raw name.
  for (std::size_t p = 0; p < shown.size(); ++p) {
    if (has[p] && shown[p] == name) return p;
  }
  for (std::size_t p = 0; p < league.Players.size(); ++p) {
    if (has[p] && league.Players[p].Name == name) return p;
  }
  return std::nullopt;
}

std::vector<std::string> NearestNames(const League& league, const std::vector<std::string>& shown,
                                      const std::string& name) {
  const std::vector<bool> has = HasResults(league);
  const std::vector<char32_t> wanted = Characters(name);
  std::vector<std::pair<std::size_t, std::string>> all;
  for (std::size_t p = 0; p < shown.size(); ++p) {
    if (has[p]) all.emplace_back(EditDistance(wanted, Characters(shown[p])), shown[p]);
  }
  // Pairs compare by distance first and then by name, which gives the promised order of ties.
  std::sort(all.begin(), all.end());
  std::vector<std::string> nearest;
  for (std::size_t i = 0; i < all.size() && i < 5; ++i) nearest.push_back(all[i].second);
  return nearest;
}

std::vector<PlayerNight> PlayerNights(const League& league, const Ratings& ratings,
                                      std::size_t player) {
  std::vector<PlayerNight> nights;
  for (std::size_t n = 0; n < league.Nights.size(); ++n) {
    // The skill is the one after the whole night, read from AfterNight, so `ratings` must cover
    // every night of `league`.
    PlayerNight entry{n, {}, ratings.AfterNight[n][player]};
    bool played = false;
    for (const StoredMap& map : league.Nights[n].Maps) {
      for (std::size_t i = 0; i < map.Players.size(); ++i) {
        if (map.Players[i].Player != player) continue;
        played = true;
        Count(entry.Sum, map, i);
      }
    }
    // Having played decides, not the totals: a night with only unrated maps is listed, with Maps
    // at 0.
    if (!played) continue;
    entry.Sum.Nights = 1;
    nights.push_back(entry);
  }
  return nights;
}

VersusAll Compare(const League& league, std::size_t a, std::size_t b) {
  VersusAll all;
  for (std::size_t n = 0; n < league.Nights.size(); ++n) {
    Versus night;
    for (const StoredMap& map : league.Nights[n].Maps) {
      // Places within this map, needed because the columns of Kills follow the map's order of
      // players, not the league's.
      std::optional<std::size_t> ia;
      std::optional<std::size_t> ib;
      for (std::size_t i = 0; i < map.Players.size(); ++i) {
        if (map.Players[i].Player == a) ia = i;
        if (map.Players[i].Player == b) ib = i;
      }
      if (!ia || !ib) continue;
      const StoredResult& ra = map.Players[*ia];
      const StoredResult& rb = map.Players[*ib];
      ++night.Maps;
      // Equal frags raise neither count, so AAbove and BAbove may sum to less than Maps.
      night.AAbove += ra.Frags > rb.Frags ? 1 : 0;
      night.BAbove += rb.Frags > ra.Frags ? 1 : 0;
      // A row unpacked from a damaged blob can be short; its absent cells count as 0.
      night.AKillsB += *ib < ra.Kills.size() ? ra.Kills[*ib] : 0;
      night.BKillsA += *ia < rb.Kills.size() ? rb.Kills[*ia] : 0;
    }
    if (night.Maps == 0) continue;
    all.Nights.push_back(VersusNight{n, night});
    all.Total.Maps += night.Maps;
    all.Total.AAbove += night.AAbove;
    all.Total.BAbove += night.BAbove;
    all.Total.AKillsB += night.AKillsB;
    all.Total.BKillsA += night.BKillsA;
  }
  return all;
}

// Gives places in League::Players, several when the top frags are tied and none for a map without
// players.
std::vector<std::size_t> Winners(const StoredMap& map) {
  std::vector<std::size_t> winners;
  for (std::size_t i = 0; i < map.Players.size(); ++i) {
    if (Won(map, i)) winners.push_back(map.Players[i].Player);
  }
  return winners;
}

std::vector<std::vector<std::int64_t>> LeagueMatrix(const League& league,
                                                    const std::vector<std::size_t>& order) {
  // The inverse of `order`, with order.size() marking a player left out: for order {4, 1}, at[4]
  // is 0, at[1] is 1 and the others are 2.
  std::vector<std::size_t> at(league.Players.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) at[order[i]] = i;
  std::vector<std::vector<std::int64_t>> matrix(order.size(),
                                                std::vector<std::int64_t>(order.size(), 0));
  for (const StoredNight& night : league.Nights) {
    for (const StoredMap& map : night.Maps) {
      for (const StoredResult& killer : map.Players) {
        if (at[killer.Player] == order.size()) continue;
        for (std::size_t j = 0; j < map.Players.size() && j < killer.Kills.size(); ++j) {
          const std::size_t victim = at[map.Players[j].Player];
          if (victim != order.size()) matrix[at[killer.Player]][victim] += killer.Kills[j];
        }
      }
    }
  }
  return matrix;
}

}  // namespace gibtal::league
