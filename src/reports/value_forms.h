#pragma once
// The value forms of the reports: integers and frags per minute, right
// aligned in a width.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/figures.h"

namespace gibtal {

class TextWriter;

// Writes `text` with blanks before it up to `width`; a longer text is
// written whole.
void WriteRight(TextWriter& out, std::string_view text, std::size_t width);

// Writes `value` in decimal, right-aligned in `width`.
void WriteRightInt(TextWriter& out, std::int64_t value, std::size_t width);

// OneDecimal(value) right-aligned in 4.
void WriteOneDecimal(TextWriter& out, double value);

}  // namespace gibtal
