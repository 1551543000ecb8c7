#pragma once
// Pre-cleaning: copies the input log into the temporary log, repairing names
// in every line and leaving out the noise lines.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/log_marks.h"
#include "core/name_fixes.h"
#include "core/roster.h"
#include "core/run_setup.h"
#include "util/file_lock.h"
#include "util/padded_line.h"

namespace gibtal {

class TextWriter;

// True when `line` is left out of the temporary log: it is empty, does not
// begin with an ASCII letter (with `tags`: begins with a byte from 0 to 32
// or 127), or begins with one of the 28 noise prefixes.
bool IsNoiseLine(std::string_view line, bool tags = false);

// The noise prefixes in their order, 8 bytes each, for the manual page.
std::span<const std::string_view> NoisePrefixes();

// `line` without the time stamp at its very start, when it begins with one of
// the forms "DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]", "[DD:DD:DD]" or
// "[DD:DD]" (D a digit) followed by exactly one blank, which goes with it;
// otherwise `line` as it is.
PaddedLine StripTimeStamp(PaddedLine line);

// What the copy leaves to the rest of the run: the lock on the temporary
// log, held until the value goes, and the number of names repaired.
struct CleanedLog {
  FileLock TempLock;
  std::int64_t ChangesMade = 0;
  LogMarks Marks;
  // Without -debug, the first pass is made as the lines are written: the
  // players found in them.
  std::optional<PlayersFound> FirstPass;
};

// True when `line` begins a map: "VERSION " or "FITZQUAKE ", one or more
// bytes other than the blank, " SERVER (", one or more digits and " CRC)".
inline bool IsBannerLine(std::string_view line);

// The same, after its first byte is known to be a V or an F.
bool IsBannerRest(std::string_view line);

inline bool IsBannerLine(std::string_view line) {
  return !line.empty() && (line.front() == 'V' || line.front() == 'F') && IsBannerRest(line);
}

// Copies InputName into TempName (see above), repairing the names of `fixes`
// in every line, with -stamps (or -clock) removing the time stamp of every
// line first, and prints "N changes made". With -clock it marks the readings
// and the kept lines that say a player entered or left the game, with -maps
// the banner lines and their titles. The temporary log is locked before it is
// written over; a run that finds it locked says that it waits, and waits.
// Stops the run (status 1) when the input log cannot be opened, or when the
// run would destroy the input log: it is the temporary log, or a report
// asked for would overwrite it (in the order of ReportKinds).
CleanedLog CleanLog(const RunSetup& setup, const NameFixes& fixes, TextWriter& console);

}  // namespace gibtal
