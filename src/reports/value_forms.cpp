#include "reports/value_forms.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "util/text_writer.h"

namespace gibtal {

void WriteRight(TextWriter& out, std::string_view text, std::size_t width) {
  for (std::size_t i = text.size(); i < width; ++i) out.Write(' ');
  out.Write(text);
}

void WriteRightInt(TextWriter& out, std::int64_t value, std::size_t width) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  WriteRight(out, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), width);
}

std::string OneDecimal(double value) {
  if (value == 0.0) return "0.0";
  char text[512];  // room for the digits of any double
  // printf rounds the exact binary value correctly, but a value exactly
  // halfway between two tenths goes to the even digit. Such values are odd
  // multiples of a quarter; they are rounded away from zero here instead.
  const double quarters = std::fabs(value) * 4.0;
  if (quarters == std::floor(quarters) && std::fmod(quarters, 2.0) == 1.0 && quarters < 1e15) {
    const auto q = static_cast<long long>(quarters);
    const long long tenths = (5 * q + 1) / 2;
    std::snprintf(text, sizeof text, "%s%lld.%lld", value < 0 ? "-" : "", tenths / 10, tenths % 10);
    return text;
  }
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

void WriteOneDecimal(TextWriter& out, double value) {
  WriteRight(out, OneDecimal(value), 4);
}

}  // namespace gibtal
