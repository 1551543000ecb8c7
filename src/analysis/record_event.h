#pragma once
// Booking one obituary event into the counters and the frag matrix.

#include <string_view>

#include "driver/text_io.h"
#include "state/match_state.h"

namespace gibtal {

// Books the event of kind "KILL" (KillerName fragged VictimName with the
// weapon of `weapon`) or "SUICIDE" (KillerName killed himself) into the
// players' counters and FragMatrix[killer][victim]. A name that is no
// player's books nothing for that side. Any other kind prints
// "I do not understand: <kind>" and books nothing.
void RecordEvent(MatchState& state, std::string_view kind, char weapon, TextWriter& console);

}  // namespace gibtal
