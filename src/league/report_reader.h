#pragma once
// Reads one JSON report of gibtal into a night: its maps, each with the
// players who have a figure on it.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "league/night.h"

namespace gibtal::league {

// What is wrong with a report, worded for the line that refuses it
// ("cut short", "players[2]: \"frags\" is not an integer").
class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest magnitude of a figure that a report may hold: far beyond any
// match, and small enough that a league's sums cannot overflow.
inline constexpr std::int64_t kMaxFigure = 1'000'000'000'000;

// The most players a map may have: gibtal reports 256 at the most, and the
// frag matrix grows with the square of the number.
inline constexpr std::size_t kMaxPlayers = 1024;

// The night of the report `bytes`. The maps are the entries of "maps" when
// it is there and not empty, else the whole report is one map with an empty
// title; a map's players are those with a figure that is not 0. Throws
// ReportError when the bytes are no report of gibtal.
Night ReadReport(std::string_view bytes);

}  // namespace gibtal::league
