#pragma once
// The bound on the length of a text.

#include <cstddef>

namespace gibtal {

// The longest text a line, a name or a label may hold, in bytes.
inline constexpr std::size_t MaxText = 255;

}  // namespace gibtal
