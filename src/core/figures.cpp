#include "core/figures.h"

#include <cmath>
#include <cstdio>

namespace gibtal {

void DeriveRank(PlayerCounts& p) {
  p[Stat::Rank] = p[Stat::Frags] - p[Stat::Deaths];
  p[Stat::EffPercent] = Efficiency(p[Stat::Frags], p[Stat::Deaths]);
}

std::int64_t Efficiency(std::int64_t frags, std::int64_t deaths) {
  const std::int64_t sum = frags + deaths;
  if (sum == 0) return 0;
  return static_cast<std::int64_t>(
      std::round(static_cast<double>(frags) / static_cast<double>(sum) * 100.0));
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

}  // namespace gibtal
