#pragma once
// The second pass over the temporary log: every line is recognised into
// what it tells (a value of the table of line forms), which the -debug trace
// shows, the tally books and, with -maps, the tally of the line's map too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/kept_lines.h"
#include "core/line_forms.h"
#include "core/log_marks.h"
#include "core/roster.h"
#include "core/run_setup.h"
#include "core/tally.h"

namespace gibtal {

class LineSource;
class TextWriter;

// Writes what the second pass shows of a line, words 1 to EventWordCount
// of which are `words`, that told `value`, as line `line_no` (from 0) of
// the temporary log: the line of a join or leave reading that is no number
// in every run; with `debug` the key of words 2 to 4 before and after its
// trailing blanks go, and the suicide line of the rows that have one.
void TraceLine(const std::string_view* words, const LineValue& value, std::int64_t line_no,
               bool debug, TextWriter& console);

// Reads the lines of the temporary log from `lines` a second time: every
// line is cleaned, recognised and traced, and what it tells is booked into
// the tally that the copy began in `marks` (with -clock its entering and
// leaving lines), with -maps into the tally of its map as well (the maps
// of `marks`). The trace numbers the lines on from `first_line_no` (from
// 0), where the first pass stopped. A line met before is told again from
// what the pass kept of it, unless `memo` is false (or with -debug, which
// cuts every line into its words for the trace anyway).
Tally ReadMatchEvents(LineSource& lines, const Roster& roster, std::int64_t first_line_no,
                      const RunOptions& options, LogMarks marks, TextWriter& console,
                      bool memo = true);

// The bounds of the tables of the pass made inside the copy.
struct EventsInCopyLimits {
  std::size_t Names = 64;    // names held, no player's yet
  std::size_t Events = 256;  // sides held under them, each with its count
  std::size_t Lines = 4096;  // lines waiting to be written
};

// The second pass made inside the copy, for a run without -debug:
// every kept line is recognised and booked as ReadMatchEvents would, as the
// copy writes it, word 1 in the slot that the copy's first pass gave it. A
// name that is no player's yet may become one with a later line: the side
// of a kill's killer (or of the victim of a row that names the killer
// first, or of the player of any other obituary) with such a name is held
// under it, and booked as soon as the name takes its slot, before the
// game's own count is compared at that line. The lines that the pass over
// the temporary log prints wait in a queue, to be written after the list
// of players. With -maps the maps are booked as the copy finds them, and
// their spans taken at the end. Everything is bounded: a log that fills a
// table, whose join or leave line names someone who may become a player
// (what it prints is known only at the end), or whose map ended with a
// side held under a name that becomes a player's later (the map's figures
// were taken without it), makes the pass give up, and the run reads the
// temporary log back with ReadMatchEvents.
class EventsInCopy : public KeptLineSink {
 public:
  virtual ~EventsInCopy() = default;
  // Whether the pass gave up.
  virtual bool Failed() const = 0;
  // The lines that the pass over the temporary log would have written.
  virtual void WriteLines(TextWriter& console) const = 0;
  // The tally that ReadMatchEvents would return with the copy's `marks`.
  virtual Tally Finish(LogMarks marks) = 0;
};

std::unique_ptr<EventsInCopy> MakeEventsInCopy(const RunOptions& options,
                                               const EventsInCopyLimits& limits = {});

}  // namespace gibtal
