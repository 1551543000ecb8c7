#pragma once

#include <cstddef>

namespace gibtal {

// The longest text a line, a name or a label may hold, in bytes.
inline constexpr std::size_t MaxText = 255;

// Every line that the text reader hands out is followed by at least this
// many readable bytes of its buffer, so that a search over the line may read
// whole blocks past its end (and ignore what it finds there).
inline constexpr std::size_t LinePadding = 32;

}  // namespace gibtal
