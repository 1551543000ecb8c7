#pragma once
// What the league's queries answer, worked out from the stored maps at each
// query: the ratings in league order, the standings, a player's nights, two
// players side by side and the nights with their winners.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/rating.h"
#include "league/store.h"

namespace gibtal::league {

// The names the league shows, one per player: its plain name where its
// reports give one, else its name; a name shown by an earlier player
// already gets " (2)", " (3)" after it.
std::vector<std::string> ShownNames(const League& league);

// A map is rated when it has at least two players.
inline bool Rated(const StoredMap& map) {
  return map.Players.size() >= 2;
}

// True when no player of `map` has more frags than its player `at`.
bool Won(const StoredMap& map, std::size_t at);

// The skills of every player after each night, in league order:
// AfterNight[n][p] is player p's skill after night n.
struct Ratings {
  std::vector<std::vector<Skill>> AfterNight;
  std::vector<Skill> Final;
};
Ratings RateLeague(const League& league);

struct Totals {
  std::int64_t Nights = 0;
  std::int64_t Played = 0;  // every map played
  std::int64_t Maps = 0;    // rated maps
  std::int64_t MapsWon = 0;
  std::int64_t Frags = 0;
  std::int64_t Deaths = 0;
  std::int64_t Suicides = 0;
  std::int64_t Teamkills = 0;
};

struct Standing {
  std::size_t Player = 0;
  Skill Now;
  Totals Sum;
};

// Every player with a result, by rating, highest first; equal ratings by
// shown name, bytewise.
std::vector<Standing> Standings(const League& league, const Ratings& ratings,
                                const std::vector<std::string>& shown);

// The number of rated maps of the league.
std::int64_t RatedMaps(const League& league);

// The player that `name` names: by its shown name, else by its name.
std::optional<std::size_t> FindPlayer(const League& league, const std::vector<std::string>& shown,
                                      const std::string& name);

// Up to five shown names nearest to `name` by edit distance (in
// characters), nearest first, equal distances by shown name.
std::vector<std::string> NearestNames(const League& league, const std::vector<std::string>& shown,
                                      const std::string& name);

// One night of a player.
struct PlayerNight {
  std::size_t Night = 0;  // place in League::Nights
  Totals Sum;             // Nights is 1
  Skill After;
};
std::vector<PlayerNight> PlayerNights(const League& league, const Ratings& ratings,
                                      std::size_t player);

// Two players on the maps that both played.
struct Versus {
  std::int64_t Maps = 0;
  std::int64_t AAbove = 0;
  std::int64_t BAbove = 0;
  std::int64_t AKillsB = 0;
  std::int64_t BKillsA = 0;
};
struct VersusNight {
  std::size_t Night = 0;
  Versus Figures;
};
struct VersusAll {
  Versus Total;
  std::vector<VersusNight> Nights;
};
VersusAll Compare(const League& league, std::size_t a, std::size_t b);

// The players of `map` with its highest frags, in the map's order.
std::vector<std::size_t> Winners(const StoredMap& map);

// The summed frag matrix of the league over the players of `order`:
// cell [i][j] the kills of order[i] on order[j].
std::vector<std::vector<std::int64_t>> LeagueMatrix(const League& league,
                                                    const std::vector<std::size_t>& order);

}  // namespace gibtal::league
