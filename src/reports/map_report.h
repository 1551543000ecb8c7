#pragma once
// The figures of one map as the reports give them: the players who took
// part in it, each with that map's counts and the rank and efficiency
// worked out from them, in the reports' order, and their frag matrix.

#include <cstdint>
#include <vector>

#include "core/match.h"

namespace gibtal {

struct MapReport {
  const MapFigures* Map = nullptr;
  // The players who took part, in slot order, with -sorted by the map's
  // frags (equal frags in the order found).
  std::vector<PlayerRecord> Players;
  // The frag matrix of the players, in their order.
  FragMatrix Frags;

  FragTable Matrix() const { return FragTable(Frags); }
};

// The report of `map`, a map of `match`.
MapReport MakeMapReport(const Match& match, const MapFigures& map);

}  // namespace gibtal
