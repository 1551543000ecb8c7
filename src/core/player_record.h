#pragma once
// A player's figures: the counts that the second pass books, and the record
// that the reports read, which adds the name and the figures worked out from
// the counts. Counters are 64-bit: nothing wraps.

#include <cstdint>
#include <string>

namespace gibtal {

// What the second pass books for one player.
struct PlayerCounts {
  std::int64_t Frags = 0;
  std::int64_t Deaths = 0;
  std::int64_t Suicides = 0;
  std::int64_t Teamkills = 0;
  // Kills of a line that gives no weapon class, which no weapon counter
  // holds.
  std::int64_t OtherKills = 0;
  std::int64_t AxeKills = 0;
  std::int64_t AxeDeaths = 0;
  std::int64_t ShotKills = 0;
  std::int64_t ShotDeaths = 0;
  std::int64_t NailKills = 0;
  std::int64_t NailDeaths = 0;
  std::int64_t RockKills = 0;
  std::int64_t RockDeaths = 0;
  std::int64_t LightKills = 0;
  std::int64_t LightDeaths = 0;
  std::int64_t TeleKills = 0;
  std::int64_t TeleDeaths = 0;
  std::int64_t PipeKills = 0;
  std::int64_t PipeDeaths = 0;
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

// Whether the player took part: a kill, death, suicide or teamkill booked,
// or a join or leave line naming it.
inline bool TookPart(const PlayerCounts& p) {
  const std::int64_t booked = p.AxeKills + p.ShotKills + p.NailKills + p.RockKills + p.LightKills +
                              p.TeleKills + p.PipeKills + p.OtherKills + p.Deaths + p.Suicides +
                              p.Teamkills;
  return booked > 0 || p.NamedByTimingLine;
}

// What the reports show of one player.
struct PlayerRecord : PlayerCounts {
  std::string Name;
  std::int64_t Rank = 0;
  std::int64_t EffPercent = 0;
  std::int64_t GameTime = 0;
  std::string GameTimeText;
  double FragsPerMin = 0.0;
};

}  // namespace gibtal
