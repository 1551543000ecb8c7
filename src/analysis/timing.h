#pragma once
// Join and leave lines: "<name> joined at <reading>" and
// "<name> left at <reading>", a reading in whole seconds.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// The value of a clock reading: an optional sign, then decimal digits or "$"
// and hexadecimal digits. Empty when the text is not such a number, or its
// decimal magnitude is above 2147483647, or its hexadecimal value is wider
// than 32 bits. A hexadecimal value is read as a 32-bit signed number, and
// its negation wraps in 32 bits.
std::optional<std::int64_t> ParseReading(std::string_view text);

// Tests one cleaned line of the second pass for the join and leave forms and
// stores the reading in the player's JoinTime or LeaveTime; a join line sets
// TimingFound. A line that names a player marks it NamedByTimingLine. A reading that is not a
// number, for a known player, prints "Error: Getting Timing 1" (join) or "Error: Getting Timing 2"
// (leave).
void ReadTimingLine(MatchState& state, std::string_view line, TextWriter& console);

// The same, given words 1 to 4 of the cleaned line; true when the line has
// the join or the leave form (whatever its name and reading).
bool ReadTimingWords(MatchState& state, const std::string_view* words, TextWriter& console);

}  // namespace gibtal
