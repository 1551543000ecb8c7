#pragma once
// What the copy hands each line it keeps to, so that a later pass can be
// made as the lines are written instead of by reading the temporary log
// back. The copy knows nothing of what is done with them.

#include <cstddef>
#include <cstdint>

#include "core/log_marks.h"
#include "core/roster.h"
#include "util/padded_line.h"

namespace gibtal {

class KeptLineSink {
 public:
  // Before the first line: the roster that the copy's first pass fills and
  // the marks that it makes, both valid until the copy ends.
  virtual void Begin(const Roster& roster, const LogMarks& marks) = 0;
  // The next kept line, as the temporary log holds it, after the copy took
  // its first word (the player of `slot`, -1 when the roster was full;
  // `added` when the name took its slot with this line) and made its own
  // look at it (an entering or leaving line booked, its count noted).
  // A line that does not begin with a blank has its word 1 end at
  // `first_end`, its first blank or its size, which the copy found.
  virtual void Line(PaddedLine line, std::size_t first_end, int slot, bool added) = 0;
  // After the last line, before the copy ends.
  virtual void End() = 0;

 protected:
  ~KeptLineSink() = default;
};

}  // namespace gibtal
