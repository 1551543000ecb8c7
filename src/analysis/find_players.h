#pragma once
// The first pass over the temporary log: the first word of every line is a
// player name, and every name not seen before takes the next slot. The copy
// makes it as it writes the lines (PlayersFound::Take); with -debug it is
// made again, traced line by line, from the temporary log.

#include <cstdint>
#include <string_view>

#include "core/roster.h"

namespace gibtal {

class LineSource;
class TextWriter;

// The first lines of the pass: a rule and "Reading Quake-Log File:- tmp.out".
void AnnounceFirstPass(TextWriter& console);

// The first pass over `lines`, tracing every line, and the players found
// listed. Stops the run (status 1) when no player is found. When the roster
// is full, later new names are left out and one line says so.
PlayersFound TraceFirstPass(LineSource& lines, TextWriter& console, bool plain_names = false);

// The end of a first pass made without its trace: what TraceFirstPass
// prints after its trace, and the same stop.
void ListPlayers(const PlayersFound& found, TextWriter& console, bool plain_names = false);

}  // namespace gibtal
