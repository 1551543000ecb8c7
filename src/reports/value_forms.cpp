/*
 * Pads on the left and cuts nothing off, so a value wider than its column pushes the rest of its
 * line to the right.
 */
#include "reports/value_forms.h"

#include <charconv>

#include "util/text_writer.h"

namespace gibtal {

void WriteRight(TextWriter& out, std::string_view text, std::size_t width) {
  for (std::size_t i = text.size(); i < width; ++i) out.Write(' ');
  out.Write(text);
}

void WriteRightInt(TextWriter& out, std::int64_t value, std::size_t width) {
  // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
  // room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  WriteRight(out, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), width);
}

void WriteOneDecimal(TextWriter& out, double value) {
  WriteRight(out, OneDecimal(value), 4);
}

}  // namespace gibtal
