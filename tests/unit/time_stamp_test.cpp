#include "util/time_stamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gibtal {
namespace {

// Each form, dates around a leap day, a bad month or day, a day past the
// month's end, and the days of the calendar's corners.
TEST(StampSeconds, FormsAndDates) {
  struct Case {
    std::string line;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"1970-01-01 00:00:00 x", 0},
      {"[1970-01-01 00:00:01] x", 1},
      {"[21:13:06] x", 21 * 3600 + 13 * 60 + 6},
      {"[21:13] x", 21 * 3600 + 13 * 60},
      {"[99:99:99] x", 99 * 3600 + 99 * 60 + 99},  // time digits are not checked
      {"2024-02-28 12:00:00 x", 19781 * 86400 + 43200},
      {"2024-02-29 12:00:00 x", 19782 * 86400 + 43200},  // the leap day
      {"2024-03-01 12:00:00 x", 19783 * 86400 + 43200},
      {"2023-03-01 00:00:00 x", 19417 * 86400},  // no leap day in 2023
      {"2026-02-31 00:00:00 x", 20515 * 86400},  // counts on: 2026-03-03
      {"2026-03-03 00:00:00 x", 20515 * 86400},
      {"2000-12-31 00:00:00 x", 11322 * 86400},
      {"1969-12-31 00:00:00 x", -86400},
      {"2024-13-01 00:00:00 x", std::nullopt},
      {"2024-00-10 00:00:00 x", std::nullopt},
      {"2024-01-00 00:00:00 x", std::nullopt},
      {"2024-01-32 00:00:00 x", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<Stamp> stamp = FindStamp(c.line);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(c.seconds, StampSeconds(c.line, *stamp));
  }
}

// The readings of a log's lines: past midnight twice, a small step back on
// the same day, a date form among the time-only forms, lines without one.
TEST(Clock, MidnightWrapsAddADay) {
  struct Case {
    std::string line;
    std::optional<std::int64_t> reading;
  } cases[] = {
      {"[23:59:30] a", 86370},
      {"[23:59] a", 86340},  // a step back of less than 12 hours
      {"[00:00:10] a", 86410},
      {"[00:00:10] b", 86410},                   // the same stamp again
      {"2024-01-01 00:00:00 a", 19723 * 86400},  // dates take no day offset
      {"[11:00:00] a", 86400 + 39600},
      {"[00:00:05] a", 86400 + 5},  // 11 hours back: the same day
      {"[23:00:00] a", 86400 + 82800},
      {"[10:00:00] a", 2 * 86400 + 36000},  // the second wrap
      {"2024-13-01 00:00:00 a", std::nullopt},
      {"2024-13-01 00:00:00 b", std::nullopt},  // a bad date again
      {"[10:00:00] c", 2 * 86400 + 36000},
      {"no stamp", std::nullopt},
      {"[10:00:00]  two blanks", std::nullopt},
  };
  Clock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<Stamp> stamp = FindStamp(c.line);
    EXPECT_EQ(c.reading, stamp ? clock.Read(PaddedString(c.line), *stamp) : std::nullopt);
  }
}

}  // namespace
}  // namespace gibtal
