#pragma once
// The run from start to end: the only place that knows the order of the
// phases.

#include <string>
#include <vector>

#include "driver/text_io.h"
#include "state/match_state.h"

namespace gibtal {

// Runs the phases in order on `state`, with `args` the command-line
// arguments without the program's name. Ends early by throwing RunStop.
void RunSequence(MatchState& state, const std::vector<std::string>& args, TextWriter& console);

// The whole program: runs the sequence, prints the line of a stop, flushes
// the console and returns the exit status.
int RunGibtal(const std::vector<std::string>& args, TextWriter& console);

}  // namespace gibtal
