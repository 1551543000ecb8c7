#pragma once
// The figures that every report of a player derives the same way, whatever
// reads them: the efficiency and the one-decimal form of frags per minute.

#include <cstdint>
#include <string>

#include "core/player_record.h"

namespace gibtal {

// Sets the rank (frags less deaths) and the efficiency of `p` from its
// frags and deaths: the figures that a player of the whole log and of one
// map alike are given.
void DeriveRank(PlayerCounts& p);

// The efficiency in percent, frags / (frags + deaths) rounded, 0 when both
// are 0.
std::int64_t Efficiency(std::int64_t frags, std::int64_t deaths);

// `value` rounded to the nearest tenth, a value exactly halfway rounded away
// from zero, as sign, digits, "." and one digit: "0.3" for 0.25, "-0.0" for
// -0.04, "0.0" for a zero of either sign.
std::string OneDecimal(double value);

}  // namespace gibtal
