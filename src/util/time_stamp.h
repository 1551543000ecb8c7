#pragma once
// Time stamps at the start of a log line, and the clock readings they give.
//
// A stamp is one of four forms, D standing for a digit 0 to 9, followed by
// exactly one blank: "DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]",
// "[DD:DD:DD]" and "[DD:DD]".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gibtal {

enum class StampForm : std::uint8_t { Date, BracketDate, Time, Minutes };

struct Stamp {
  StampForm form;
  std::size_t size;  // the stamp and its blank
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
  std::optional<std::int64_t> Read(std::string_view line, Stamp stamp);

 private:
  std::int64_t day_offset_ = 0;
  std::optional<std::int64_t> previous_time_;
};

}  // namespace gibtal
