#pragma once
// The labels of the full statistics' rows: the player, the counted
// statistics (in the order of CountedStats), then the game time and frags
// per minute.

#include <array>
#include <cstddef>
#include <string_view>

namespace gibtal {

enum StatLabel : std::size_t {
  LabelPlayer = 0,
  LabelFirstCounted = 1,
  LabelTime = 20,
  LabelFragsPerMin = 21,
  StatLabelCount = 22,
};

inline constexpr std::array<std::string_view, StatLabelCount> StatLabels = {
    "Player:      ", "Frags:       ", "Deaths:      ", "Rank:        ", "Eff%:        ",
    "Suicides:    ", "Axe-Kill:    ", "Shot-Kill:   ", "Nail-Kill:   ", "Rock-Kill:   ",
    "Light-Kill:  ", "Tele-Kill:   ", "Pipe-Kill:   ", "Axe-Death:   ", "Shot-Death:  ",
    "Nail-Death:  ", "Rock-Death:  ", "Light-Death: ", "Tele-Death:  ", "Pipe-Death:  ",
    "Time:        ", "Frags/Min:   ",
};

}  // namespace gibtal
