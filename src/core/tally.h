#pragma once
// The counts of a match: what the second pass books, event by event.

#include <cstdint>
#include <vector>

#include "core/event.h"
#include "core/player_record.h"
#include "core/roster.h"

namespace gibtal {

struct Tally {
  // Counts of slots 0..MaxPlayers-1.
  std::vector<PlayerCounts> Players = std::vector<PlayerCounts>(MaxPlayers);
  // FragMatrix[killer * MaxPlayers + victim].
  std::vector<std::int64_t> FragMatrix =
      std::vector<std::int64_t>(static_cast<std::size_t>(MaxPlayers) * MaxPlayers);
  // A join line was met.
  bool TimingFound = false;

  std::int64_t& Matrix(int killer, int victim) {
    return FragMatrix[static_cast<std::size_t>(killer) * MaxPlayers +
                      static_cast<std::size_t>(victim)];
  }

  // Books `event`: a side whose player is -1 books nothing.
  void Book(const Event& event);
};

}  // namespace gibtal
