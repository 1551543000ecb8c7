#pragma once
// The figures worked out after the second pass: rank, efficiency, game time
// and its text, frags per minute.

#include <cstdint>
#include <string>
#include <vector>

#include "core/figures.h"
#include "core/match.h"

namespace gibtal {

// The slots of the players that the reports list, in their order: every
// player found, in the order found; with -active only those who took part (a
// kill or death counted, a suicide, or named by a join or leave line); with
// -sorted by Frags, the most first, equal Frags in the order found.
std::vector<int> ReportedPlayers(const Match& match);

// Fills Rank, EffPercent, GameTime, GameTimeText and (with timing) FragsPerMin
// for every player found.
void ComputeDerivedStats(Match& match);

// Frags ÷ GameTime × 60 of `p`; 0.0 for a game time of 0.
double FragsPerMinute(const PlayerRecord& p);

// `seconds` as "45s", "2m 5s" or "1h 2m 5s"; "Error: Time TOO long?" below 0
// or above 9999 (with `long_hours`, above 9999 in hours as well).
std::string FormatDuration(std::int64_t seconds, bool long_hours = false);

}  // namespace gibtal
