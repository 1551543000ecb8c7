#pragma once

#include <string_view>

namespace gibtal {

// The rule line printed before the copy into the temporary log and before
// the first pass over it: 47 hyphens.
inline constexpr std::string_view RuleLine = "-----------------------------------------------";

}  // namespace gibtal
