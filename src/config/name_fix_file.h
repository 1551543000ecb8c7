#pragma once
// The name-fix file gibtal.cfg: the header line GIBTAL_CONFIG_FILE, then
// comment lines (";" first), and pair lines, each a name to replace, the
// byte 0xAC and its replacement.

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// Reads ConfigName into the name-fix table and prints the count line. Stops
// the run (status 1) when the file cannot be opened, its first line is not
// the header, or it holds more pairs than the table.
void ReadNameFixFile(MatchState& state, TextWriter& console);

}  // namespace gibtal
