#pragma once
// The three reports: text on the console, comma-delimited data and an HTML
// page. Each writes the players in the order they were found.

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// The summary table (without -full), the Victim/Killer matrix and the full
// statistics (with -full), on `out`.
void WriteTextReport(const MatchState& state, TextWriter& out);

// One line of 20 fields (22 with timing) per player.
void WriteCommaReport(const MatchState& state, TextWriter& out);

// The HTML page fragment: the frag-on-frag table and the player summary.
void WriteHtmlReport(const MatchState& state, TextWriter& out);

}  // namespace gibtal
