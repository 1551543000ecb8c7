#pragma once
// A player's figures: the counts that the second pass books, and the record
// that the reports read, which adds the name and the figures worked out from
// the counts. Every whole-number figure is held in one array indexed by
// Stat, so that a walk over the table of statistics (core/statistics.h)
// reaches each. Counters are 64-bit: nothing wraps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gibtal {

// The whole-number figures of a player. Which of them an obituary books,
// which make a player take part and how each report heads them is the table
// of statistics' to say.
enum class Stat : std::uint8_t {
  Frags,
  Deaths,
  Rank,
  EffPercent,
  Suicides,
  AxeKills,
  ShotKills,
  NailKills,
  RockKills,
  LightKills,
  TeleKills,
  PipeKills,
  AxeDeaths,
  ShotDeaths,
  NailDeaths,
  RockDeaths,
  LightDeaths,
  TeleDeaths,
  PipeDeaths,
  GameTime,
  Teamkills,
  // Kills of a line that gives no weapon class, which no weapon counter
  // holds.
  OtherKills,
  // Not a figure: the number of them. A new figure goes before it.
  End,
};
inline constexpr std::size_t StatCount = static_cast<std::size_t>(Stat::End);

// What the second pass books for one player.
struct PlayerCounts {
  std::array<std::int64_t, StatCount> Figures{};
  std::int64_t& operator[](Stat stat) { return Figures[static_cast<std::size_t>(stat)]; }
  std::int64_t operator[](Stat stat) const { return Figures[static_cast<std::size_t>(stat)]; }

  std::int64_t JoinTime = 0;
  std::int64_t LeaveTime = 0;
  // A join or leave line named the player (whatever its reading).
  bool NamedByTimingLine = false;
  // The sessions of the clock: the sum of those closed, and the one open.
  std::int64_t ClockTime = 0;
  std::int64_t SessionStart = 0;
  bool InSession = false;
  bool HadSession = false;
};

// What the reports show of one player.
struct PlayerRecord : PlayerCounts {
  std::string Name;
  std::string GameTimeText;
  double FragsPerMin = 0.0;
};

}  // namespace gibtal
