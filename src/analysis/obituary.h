#pragma once
// The second pass over the temporary log: every line is recognised into
// what it tells (a value of the table of line forms), which the -debug trace
// shows, the tally books and, with -maps, the tally of the line's map too.

#include <cstdint>
#include <string_view>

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

}  // namespace gibtal
