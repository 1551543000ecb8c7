#pragma once
// Booking one obituary event into the counters and the frag matrix.

#include <string_view>

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// Books the event of kind "KILL" (KillerName fragged VictimName with the
// weapon of `weapon`) or "SUICIDE" (KillerName killed himself) into the
// players' counters and FragMatrix[killer][victim]. A name that is no
// player's books nothing for that side. Any other kind prints
// "I do not understand: <kind>" and books nothing.
void RecordEvent(MatchState& state, std::string_view kind, char weapon, TextWriter& console);

// The bookings of RecordEvent, for players already looked up (slots from 0,
// -1 for a name that is no player's): a kill of `victim` by `killer` with
// `weapon`, and a suicide of `player`.
void BookKill(MatchState& state, char weapon, int killer, int victim);
void BookSuicide(MatchState& state, int player);

}  // namespace gibtal
