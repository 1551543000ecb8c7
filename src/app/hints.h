#pragma once
// Lines on standard error that tell a user where a run most likely went
// wrong. They add to what the run prints and change nothing of it: standard
// output, the files and the exit status are the same with them or without.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_setup.h"
#include "core/run_stop.h"

namespace gibtal {

// Writes `line` and CR LF on standard error, as far as it goes: a standard
// error that cannot take it is no failure of the run.
void WriteErrorLine(std::string_view line);

// Lines for standard error gathered into few writes (a run may have
// thousands to say), each ending in CR LF; written, as far as standard
// error takes them, when 64 KiB are gathered and by Flush.
class ErrorLines {
 public:
  ErrorLines() = default;
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  ~ErrorLines() { Flush(); }

  void Add(std::string_view line);
  void Flush();

 private:
  std::string bytes_;
};

// True when a line of the file `name`, read as the input log is read (its
// first `most` bytes, what the run took as its input), begins with a time
// stamp followed by one blank. False when `name` is no regular file (a pipe
// cannot be read twice) or cannot be read.
bool HasStampedLine(const std::string& name, std::uint64_t most = UINT64_MAX);

// The lines for a run that stopped as `stop` says: after finding no players
// in a run that leaves stamps in its lines, the hint to try -today when the
// input log has stamped lines; after an input log that exists but cannot be
// opened, why; after the missing gibtal.cfg, how to make one, but only when
// nothing of that name exists (which the hint would overwrite).
std::vector<std::string> StopHints(const RunSetup& setup, const RunStop& stop);

}  // namespace gibtal
