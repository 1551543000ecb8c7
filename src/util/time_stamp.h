#pragma once
// Time stamps at the start of a log line, and the clock readings they give.
//
// A stamp is one of four forms, D standing for a digit 0 to 9, followed by
// exactly one blank: "DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]",
// "[DD:DD:DD]" and "[DD:DD]".

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "util/padded_line.h"

namespace gibtal {

enum class StampForm : std::uint8_t { Date, BracketDate, Time, Minutes };

struct Stamp {
  StampForm Form;
  std::size_t Size;  // the stamp and its blank
};

// The stamp at the very start of `line`: its form followed by one blank and
// no second blank. The digits are not checked further.
std::optional<Stamp> FindStamp(std::string_view line);

// The seconds that the stamp of `line` reads, from its digits as written:
// H * 3600 + M * 60 + S ([DD:DD] has no seconds), and for the forms with a
// date 86400 times the days from 1970-01-01 to the date in the Gregorian
// calendar, a day past the month's end counting on into the next month.
// Empty for a date whose month is not 01 to 12 or whose day not 01 to 31.
std::optional<std::int64_t> StampSeconds(std::string_view line, Stamp stamp);

// The days from 1970-01-01 to the given date of the Gregorian calendar
// (day 1 of the month and on), negative before it.
std::int64_t DaysFromEpoch(std::int64_t year, int month, std::int64_t day);

// The readings of the stamps of one log, line after line: a reading without
// a date that falls more than 12 hours below the previous one without a date
// is taken as the next day, and so is every such reading after it.
class Clock {
 public:
  // The reading of `line`, whose stamp is `stamp`; empty when it has none.
  std::optional<std::int64_t> Read(PaddedLine line, Stamp stamp) {
    // The stamp's bytes as three words, those past it cleared: the line's
    // padding makes 24 bytes readable, and a stamp is at most 22 bytes.
    static_assert(LinePadding >= 24);
    const std::array<std::uint64_t, 3>& mask = kMasks[stamp.Size < 24 ? stamp.Size : 24];
    std::uint64_t words[3];
    std::memcpy(words, line.data(), sizeof words);
    for (std::size_t w = 0; w < 3; ++w) words[w] &= mask[w];
    if (stamp.Size == last_size_ && words[0] == last_[0] && words[1] == last_[1] &&
        words[2] == last_[2]) {
      return last_reading_;
    }
    last_size_ = stamp.Size;
    std::memcpy(last_, words, sizeof words);
    last_reading_ = ReadAnew(line, stamp);
    return last_reading_;
  }

 private:
  std::optional<std::int64_t> ReadAnew(std::string_view line, Stamp stamp);

  // For each size, the masks that keep that many first bytes of three words.
  static constexpr std::array<std::array<std::uint64_t, 3>, 25> kMasks = [] {
    std::array<std::array<std::uint64_t, 3>, 25> masks{};
    for (std::size_t size = 0; size <= 24; ++size) {
      for (std::size_t w = 0; w < 3; ++w) {
        const std::size_t bytes = size <= w * 8 ? 0 : size - w * 8 >= 8 ? 8 : size - w * 8;
        std::uint64_t mask = 0;
        for (std::size_t b = 0; b < bytes; ++b) {
          const std::size_t shift = std::endian::native == std::endian::little ? 8 * b : 56 - 8 * b;
          mask |= std::uint64_t{0xFF} << shift;
        }
        masks[size][w] = mask;
      }
    }
    return masks;
  }();

  std::int64_t day_offset_ = 0;
  std::optional<std::int64_t> previous_time_;
  // The stamp read last and its reading: the lines of a log share their
  // stamps by the hundred, and a stamp equal to the one before it reads the
  // same (a step of 0 wraps no day).
  std::uint64_t last_[3] = {};
  std::size_t last_size_ = 0;
  std::optional<std::int64_t> last_reading_;
};

}  // namespace gibtal
