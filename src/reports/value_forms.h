#pragma once
// The value forms of the reports: integers, right alignment in a width and
// the one-decimal form of frags per minute.

#include <cstdint>
#include <string>
#include <string_view>

namespace gibtal {

class TextWriter;

// Writes `text` with blanks before it up to `width`; a longer text is
// written whole.
void WriteRight(TextWriter& out, std::string_view text, std::size_t width);

// Writes `value` in decimal, right-aligned in `width`.
void WriteRightInt(TextWriter& out, std::int64_t value, std::size_t width);

// `value` rounded to the nearest tenth, a value exactly halfway rounded away
// from zero, as sign, digits, "." and one digit: "0.3" for 0.25, "-0.0" for
// -0.04, "0.0" for a zero of either sign.
std::string OneDecimal(double value);

// OneDecimal(value) right-aligned in 4.
void WriteOneDecimal(TextWriter& out, double value);

}  // namespace gibtal
