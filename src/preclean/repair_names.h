#pragma once
// Player-name repair: replaces, in one line, the leftmost occurrence of every
// misspelt name of the name-fix table by its replacement.

#include <string>
#include <string_view>

#include "driver/text_io.h"
#include "state/match_state.h"

namespace gibtal {

// Repairs `line` (which must be followed by LinePadding readable bytes, as
// the lines of the text reader are) and returns the repaired line: `line` itself when nothing
// was found, otherwise a view of `scratch`, which holds the result. Counts
// every replacement in ChangesMade and writes the trace lines with -debug.
std::string_view RepairNames(MatchState& state, std::string_view line, std::string& scratch,
                             TextWriter& console);

}  // namespace gibtal
