/*
 * Works out the figures that reports show from the counts and times gathered in the match, and
 * chooses which player slots a report lists. ComputeDerivedStats writes its results into the
 * match's player table, while ReportedPlayers returns slot numbers, so sorting moves no record.
 */
#include "reports/derived_stats.h"

#include <algorithm>

#include "core/statistics.h"

namespace gibtal {

std::string FormatDuration(std::int64_t seconds, bool long_hours) {
  if (seconds < 0 || (seconds > 9999 && !long_hours)) return "Error: Time TOO long?";
  // Built from the smallest unit leftwards, stopping once no larger one is needed: 3725 gives 5s,
  // then 2m 5s, then 1h 2m 5s.
  std::string s = std::to_string(seconds % 60) + "s";
  if (seconds < 60) return s;
  std::string m = std::to_string((seconds / 60) % 60) + "m " + s;
  if (seconds < 3600) return m;
  return std::to_string(seconds / 3600) + "h " + m;
}

std::vector<int> ReportedPlayers(const Match& match) {
  std::vector<int> players;
  for (int slot = 0; slot < match.PlayerCount; ++slot) {
    if (!match.Options.OptActive || TookPart(match.Player(slot))) players.push_back(slot);
  }
  if (match.Options.OptSorted) {
    std::stable_sort(players.begin(), players.end(), [&](int a, int b) {
      return match.Player(a)[Stat::Frags] > match.Player(b)[Stat::Frags];
    });
  }
  return players;
}

double FragsPerMinute(const PlayerRecord& p) {
  // A game time of 0 gives no rate; it is shown as 0.0.
  return p[Stat::GameTime] == 0
             ? 0.0
             : static_cast<double>(p[Stat::Frags]) / static_cast<double>(p[Stat::GameTime]) * 60.0;
}

void ComputeDerivedStats(Match& match) {
  const bool clock = match.Options.OptClock;
  for (int i = 0; i < match.PlayerCount; ++i) {
    PlayerRecord& p = match.PlayerTable[static_cast<std::size_t>(i)];
    DeriveRank(p);
    // With the clock, the sum of the player's sessions.
    p[Stat::GameTime] = clock ? p.ClockTime : p.LeaveTime - p.JoinTime;
    // Needs the GameTime set just above, as FragsPerMinute does.
    p.GameTimeText = FormatDuration(p[Stat::GameTime], clock);
    if (match.TimingFound) {
      p.FragsPerMin = FragsPerMinute(p);
    }
  }
}

}  // namespace gibtal
