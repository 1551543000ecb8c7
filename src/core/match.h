#pragma once
// The match as the reports see it: every player found, with the counts the
// second pass booked and the figures worked out from them, and the frag
// matrix.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/frag_matrix.h"
#include "core/player_record.h"
#include "core/roster.h"
#include "core/run_setup.h"
#include "core/tally.h"

namespace gibtal {

struct Match {
  // The options of the run, which say what the reports show.
  RunOptions Options;
  std::string InputName;
  bool TimingFound = false;
  // Players 0..PlayerCount-1 in the order found.
  std::vector<PlayerRecord> PlayerTable;
  int PlayerCount = 0;
  // The frag matrix of the slots.
  FragMatrix Frags;
  // With -maps, the figures of each map in log order.
  std::vector<MapFigures> Maps;

  const PlayerRecord& Player(int slot) const { return PlayerTable[static_cast<std::size_t>(slot)]; }
  PlayerRecord& Player(int slot) { return PlayerTable[static_cast<std::size_t>(slot)]; }
  std::int64_t& Matrix(int killer, int victim) {
    return Frags(static_cast<std::size_t>(killer), static_cast<std::size_t>(victim));
  }
  // The matrix between `players` (slots), in their order.
  FragTable MatrixOf(std::span<const int> players) const { return FragTable(Frags, players); }
};

// The match of `roster`, booked in `tally` (whose tables it takes over), for
// the run of `setup`. The figures worked out from the counts are left at 0.
Match MakeMatch(const RunSetup& setup, const Roster& roster, Tally&& tally);

}  // namespace gibtal
