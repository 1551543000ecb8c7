#pragma once
// The second pass over the temporary log and the recognition of obituary
// lines: a victim and, for a kill, a killer around one of 32 fixed phrases.

#include <string_view>

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// Reads TempName a second time: every line is cleaned, counted in
// TempLineNo, tested for join and leave times and classified.
void ReadMatchEvents(MatchState& state, TextWriter& console);

// Books the event of one cleaned line, when it matches a row of the table.
void ClassifyObituary(MatchState& state, std::string_view line, TextWriter& console);

// The number of words of a line that the second pass looks at.
inline constexpr int EventWordCount = 7;

// The same, given words 1 to EventWordCount of the cleaned line; returns the
// row (from 0) the line matched, or -1.
int ClassifyWords(MatchState& state, const std::string_view* words, TextWriter& console);

}  // namespace gibtal
