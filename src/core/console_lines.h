#pragma once
// Console lines that more than one phase prints.

#include <string_view>

namespace gibtal {

// The rule line printed before the copy into the temporary log and before
// the first pass over it: 47 hyphens.
inline constexpr std::string_view RuleLine = "-----------------------------------------------";

// The stop when the input log, or the temporary log for the first pass,
// cannot be opened.
inline constexpr std::string_view InputMissingLine = "Input file doesn't exist, execution aborted";

}  // namespace gibtal
