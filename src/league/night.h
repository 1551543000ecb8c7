#pragma once
// A night of the league as one JSON report gives it: its maps, and on each
// map its players with their results.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gibtal::league {

// One player's results on one map.
struct Result {
  std::string Name;                      // the report's "name", UTF-8
  std::optional<std::string> PlainName;  // its "plain_name", when it has one
  std::int64_t Frags = 0;
  std::int64_t Deaths = 0;
  std::int64_t Suicides = 0;
  std::int64_t Teamkills = 0;
  // The row of the frag matrix: kills on each player of the map, in the
  // map's order (the diagonal holds the suicides).
  std::vector<std::int64_t> Kills;
};

struct MapResults {
  std::string Title;
  std::vector<Result> Players;
};

struct Night {
  std::vector<MapResults> Maps;
};

// True when the two nights have the same maps: titles, players and their
// results (the plain names aside).
bool SameMaps(const Night& a, const Night& b);

// A digest of what SameMaps compares, the same for nights that it finds the
// same.
std::int64_t MapsDigest(const Night& night);

}  // namespace gibtal::league
