#pragma once
// The second pass over the temporary log and the recognition of obituary
// lines: a victim and, for a kill, a killer around one of 32 fixed phrases.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/match_state.h"

namespace gibtal {

class TextWriter;

// A name cut from a line: word `word` less its last `drop` characters.
struct NameRule {
  std::int8_t word;
  std::int8_t drop;
};

// One row of the obituary table: the line matches when its key words, joined
// and with trailing blanks removed, equal `phrase`.
struct ObituaryRow {
  std::string_view phrase;
  std::array<std::int8_t, 5> key_words;  // word numbers, 0 after the last
  std::string_view kind;                 // "KILL" or "SUICIDE"
  char weapon;                           // blank for a suicide
  NameRule victim;
  NameRule killer;
  bool trace_suicide;  // writes the -debug suicide line
};

inline constexpr int ObituaryRowCount = 32;

// The obituary table in its order, for the manual page's list of phrases.
std::span<const ObituaryRow> ObituaryTable();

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
