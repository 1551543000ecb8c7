#pragma once
// Time stamps at the start of a log line, and the clock readings they give.
//
// A stamp is one of four forms, D standing for a digit 0 to 9, followed by
// exactly one blank: "DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]",
// "[DD:DD:DD]" and "[DD:DD]".

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "util/check.h"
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
    // The stamp's bytes as three words that lie within it and cover it: a
    // stamp has 8 bytes at least and 22 at most.
    const char* bytes = line.data();
    const std::size_t size = stamp.Size;
    GIBTAL_CHECK(size >= 8 && size <= 24 && size <= line.size());
    std::uint64_t words[3];
    std::memcpy(&words[0], bytes, 8);
    std::memcpy(&words[1], bytes + (size < 16 ? size - 8 : 8), 8);
    std::memcpy(&words[2], bytes + size - 8, 8);
    if (size == last_size_ &&
        ((words[0] ^ last_[0]) | (words[1] ^ last_[1]) | (words[2] ^ last_[2])) == 0) {
      return last_reading_;
    }
    last_size_ = size;
    std::memcpy(last_, words, sizeof words);
    last_reading_ = ReadAnew(line, stamp);
    return last_reading_;
  }

  // Whether any stamp gave a reading, and the first and the last reading.
  bool HasReadings() const { return has_readings_; }
  std::int64_t FirstReading() const { return first_reading_; }
  std::int64_t LastReading() const { return last_valid_; }

 private:
  std::optional<std::int64_t> ReadAnew(std::string_view line, Stamp stamp);

  std::int64_t day_offset_ = 0;
  std::optional<std::int64_t> previous_time_;
  // The stamp read last and its reading: the lines of a log share their
  // stamps by the hundred, and a stamp equal to the one before it reads the
  // same (a step of 0 wraps no day) and changes neither the first reading
  // nor the last.
  std::uint64_t last_[3] = {};
  std::size_t last_size_ = 0;
  std::optional<std::int64_t> last_reading_;
  bool has_readings_ = false;
  std::int64_t first_reading_ = 0;
  std::int64_t last_valid_ = 0;
};

}  // namespace gibtal
