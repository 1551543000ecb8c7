#pragma once
// The second pass over the temporary log, and the recognition of obituary
// lines: a victim and, for a kill, a killer around one of 32 fixed phrases.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/event.h"
#include "core/roster.h"
#include "core/tally.h"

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
  EventKind kind;                        // Kill or Suicide
  char weapon;                           // a weapon's code; blank for a suicide
  NameRule victim;
  NameRule killer;     // the killer of a kill, the player of a suicide
  bool trace_suicide;  // writes the -debug suicide line
};

inline constexpr int ObituaryRowCount = 32;

// The obituary table in its order, for the manual page's list of phrases.
std::span<const ObituaryRow> ObituaryTable();

// The number of words of a line that the second pass looks at.
inline constexpr int EventWordCount = 7;

// Where the recognition of a line writes its -debug trace: the line's number
// in the temporary log (from 0) and the console, with `debug` set.
struct LineTrace {
  bool debug;
  std::int64_t line_no;
  TextWriter& console;
};

// Recognises the obituary in words 1 to EventWordCount of a cleaned line:
// returns the row (from 0) the line matched and sets `event`, or returns -1.
// With -debug, writes the key and, for most suicides, the suicide line.
int RecogniseObituary(const std::string_view* words, const Roster& roster, const LineTrace& trace,
                      Event& event);

// What one cleaned line of the second pass told: whether it has the join or
// leave form, and the obituary row it matched (-1 for none) with its event.
struct LineEvents {
  bool timing = false;
  int row = -1;
  Event obituary;
};

// Recognises what words 1 to EventWordCount of a cleaned line tell, a join
// or leave time and then an obituary, and books it into `tally`, in that
// order; a join or leave reading that is not a number, for a known player,
// prints "Error: Getting Timing 1" (join) or "2" (leave) before the -debug
// key of the line.
LineEvents BookLineEvents(const std::string_view* words, const Roster& roster,
                          const LineTrace& trace, Tally& tally);

// Reads the temporary log a second time: every line is cleaned, tested for
// join and leave times and for an obituary, and what it tells is booked. The
// trace numbers its lines on from `first_line_no` (from 0), where the first
// pass stopped.
Tally ReadMatchEvents(const Roster& roster, std::int64_t first_line_no, bool debug,
                      TextWriter& console);

}  // namespace gibtal
