#pragma once
// Console lines that more than one phase prints.

#include <string_view>

#include "util/text_writer.h"

namespace gibtal {

// The rule line printed before the copy into the temporary log and before
// the first pass over it: 47 hyphens.
inline constexpr std::string_view RuleLine = "-----------------------------------------------";

// The stop when the input log, or the temporary log for the first pass,
// cannot be opened.
inline constexpr std::string_view InputMissingLine = "Input file doesn't exist, execution aborted";

// The last line of a run that ran out of memory.
inline constexpr std::string_view OutOfMemoryLine = "Error: out of memory";

// Says, when a file that the run writes is locked by another run, that the
// run waits for it, and shows that at once.
inline void WriteWaitingLine(TextWriter& console, std::string_view name) {
  console.Write("Waiting for another run to finish with ");
  console.Write(name);
  console.WriteLine("...");
  console.Flush();
}

}  // namespace gibtal
