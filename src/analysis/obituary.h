#pragma once
// The second pass over the temporary log, and the recognition of obituary
// lines: a victim and, for a kill, a killer around one of 32 fixed phrases,
// and with -obits around 18 more that the game's own progs print.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/event.h"
#include "core/log_marks.h"
#include "core/roster.h"
#include "core/run_setup.h"
#include "core/tally.h"

namespace gibtal {

class TextWriter;

// A name cut from a line: word `word` less its last `drop` characters.
struct NameRule {
  std::int8_t Word;
  std::int8_t Drop;
};

// The most key words of a row.
inline constexpr int MaxKeyWords = 8;

// One row of the obituary table: the line matches when its key words, joined
// and with trailing blanks removed, equal `phrase`.
struct ObituaryRow {
  std::string_view Phrase;
  std::array<std::int8_t, MaxKeyWords> KeyWords;  // word numbers, 0 after the last
  EventKind Kind;                                 // Kill, Suicide or Teamkill
  char WeaponCode;                                // a weapon's code; blank for no weapon class
  NameRule Victim;
  NameRule Killer;    // the killer of a kill, the player of a suicide or teamkill
  bool TraceSuicide;  // writes the -debug suicide line
};

inline constexpr int ObituaryRowCount = 32;
inline constexpr int GameObituaryRowCount = 18;

// The obituary table in its order, for the manual page's list of phrases.
std::span<const ObituaryRow> ObituaryTable();

// The rows that -obits tests first, in their order.
std::span<const ObituaryRow> GameObituaryTable();

// The number of words of a line that the second pass looks at: the classic
// rows look at seven, the game's rows at nine.
inline constexpr int ClassicWordCount = 7;
inline constexpr int EventWordCount = 9;

// Where the recognition of a line writes its -debug trace: the line's number
// in the temporary log (from 0) and the console, with `debug` set.
struct LineTrace {
  bool Debug;
  std::int64_t LineNo;
  TextWriter& Console;
};

// Recognises the obituary in words 1 to EventWordCount of a cleaned line,
// testing the game's rows first with `obits`: returns the row the line
// matched and sets `event`, or returns null. With -debug, writes the key and,
// for most classic suicides, the suicide line.
const ObituaryRow* RecogniseObituary(const std::string_view* words, const Roster& roster,
                                     bool obits, const LineTrace& trace, Event& event);

// What one cleaned line of the second pass told: a join or leave time (or
// with the clock an entering or leaving), and the obituary row it matched
// (null for none) with its event.
struct LineEvents {
  bool Timing = false;
  Event TimingEvent;
  const ObituaryRow* Row = nullptr;
  Event Obituary;
};

// How a line is read: with the game's rows (-obits); with the clock, whose
// lines `clock_reading` points to the reading of, when the line has one
// that the entering and leaving forms need.
struct LineReading {
  bool WithObits = false;
  bool WithClock = false;
  const std::int64_t* ClockReading = nullptr;
};

// Recognises what words 1 to EventWordCount of a cleaned line tell: a join
// or leave time (with the clock, an entering or leaving instead), then an
// obituary. A join or leave reading that is not a number, for a known
// player, prints "Error: Getting Timing 1" (join) or "2" (leave) before the
// -debug key of the line.
LineEvents RecogniseLine(const std::string_view* words, const Roster& roster,
                         const LineReading& reading, const LineTrace& trace);

// Reads the temporary log a second time: every line is cleaned, tested for
// join and leave times and for an obituary, and what it tells is booked. The
// trace numbers its lines on from `first_line_no` (from 0), where the first
// pass stopped. With -clock the lines and readings of `marks` give the
// sessions, with -maps its maps each a tally of their own.
Tally ReadMatchEvents(const Roster& roster, std::int64_t first_line_no, const RunOptions& options,
                      const LogMarks& marks, TextWriter& console);

}  // namespace gibtal
