#pragma once
// The first pass over the temporary log: the first word of every line is a
// player name, and every name not seen before takes the next slot.

#include <cstdint>
#include <string_view>

#include "core/roster.h"

namespace gibtal {

class TextWriter;

// Reads TempName, up to the `temp_length` bytes that the copy wrote, and
// returns the players found, listing them. Stops the run (status 1) when the
// file cannot be opened or no player is found. When the roster is full, later
// new names are left out and one line says so. With `debug`, traces every
// line.
PlayersFound FindPlayers(bool debug, TextWriter& console, std::uint64_t temp_length = UINT64_MAX);

// The same for players found while the temporary log was written: prints
// what FindPlayers prints of them (the temporary log is still opened, as
// the first pass opens it) and stops as it stops.
PlayersFound ListPlayers(PlayersFound found, TextWriter& console);

}  // namespace gibtal
