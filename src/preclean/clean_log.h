#pragma once
// Pre-cleaning: copies the input log into the temporary log, repairing names
// in every line and leaving out the noise lines.

#include <string_view>

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// True when `line` is left out of the temporary log: it is empty, does not
// begin with an ASCII letter, or begins with one of the 28 noise prefixes.
bool IsNoiseLine(std::string_view line);

// Copies InputName into TempName (see above) and prints "N changes made".
// Stops the run (status 1) when the input log cannot be opened, or when the
// run would destroy the input log: it is the temporary log, or a report
// asked for would overwrite it.
void CleanLog(MatchState& state, TextWriter& console);

}  // namespace gibtal
