#pragma once
// Join and leave lines: "<name> joined at <reading>" and
// "<name> left at <reading>", a reading in whole seconds.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/event.h"
#include "core/roster.h"

namespace gibtal {

// The value of a clock reading: an optional sign, then decimal digits or "$"
// and hexadecimal digits. Empty when the text is not such a number, or its
// decimal magnitude is above 2147483647, or its hexadecimal value is wider
// than 32 bits. A hexadecimal value is read as a 32-bit signed number, and
// its negation wraps in 32 bits.
std::optional<std::int64_t> ParseReading(std::string_view text);

// Recognises the join and leave forms in words 1 to 4 of a cleaned line of
// the second pass: true when the line has one of them (whatever its name and
// reading), and then `event` is the Join or Leave of the player named (-1
// for a name that is no player's), with the reading when it is a number.
bool RecogniseTiming(const std::string_view* words, const Roster& roster, Event& event);

}  // namespace gibtal
