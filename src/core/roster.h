#pragma once
// The players that the first pass found: their names in slots, in the order
// found, and an index from name to slot. Numbers shown to the user count
// from 1; slots count from 0.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_index.h"

namespace gibtal {

inline constexpr int MaxPlayers = 256;

// Players named by their slots, in the order a report lists them.
using PlayerList = std::span<const int>;

class Roster {
 public:
  // An empty roster: every slot free, holding the placeholder name "XXX".
  Roster();

  int Count() const { return count_; }
  bool Full() const { return count_ == MaxPlayers; }
  // The name in `slot`, the placeholder for a free slot.
  std::string_view Name(int slot) const { return names_[static_cast<std::size_t>(slot)]; }
  // The slot of the player named `name`, or -1.
  int Find(std::string_view name) const {
    return index_.Find(name, [this](int slot) { return Name(slot); });
  }
  // Stores `name` in the next free slot; there must be one, and the name
  // must not be in the roster yet.
  void Add(std::string_view name);

 private:
  std::vector<std::string> names_;
  NameIndex index_;
  int count_ = 0;
};

// What the first pass found: the players, and the number of lines of the
// temporary log, from which the second pass numbers its lines on; and
// whether a new name found the roster full.
struct PlayersFound {
  Roster Players;
  std::int64_t TempLines = 0;
  bool TableFull = false;

  // Takes the first word of a line of the temporary log: a name not met
  // before takes the next slot, while there is one. Returns the name's
  // slot, -1 when the roster was full.
  int Take(std::string_view name) {
    ++TempLines;
    if (const int slot = Players.Find(name); slot >= 0) return slot;
    if (Players.Full()) {
      TableFull = true;
      return -1;
    }
    Players.Add(name);
    return Players.Count() - 1;
  }
};

}  // namespace gibtal
