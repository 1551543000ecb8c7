#pragma once
// The first pass over the temporary log: the first word of every line is a
// player name, and every name not seen before takes the next slot.

#include <string_view>

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// Reads TempName, fills the player table and lists the players found. Stops
// the run (status 1) when the file cannot be opened or no player is found.
// When the table is full, later new names are left out and one line says so.
void FindPlayers(MatchState& state, TextWriter& console);

// Looks `name` up in the player table and returns true when it is not there
// (the first name of all is stored here, as player 1). With -debug it traces
// every comparison, the free slot after the players included, which never
// matches.
bool LookupPlayer(MatchState& state, std::string_view name, TextWriter& console);

}  // namespace gibtal
