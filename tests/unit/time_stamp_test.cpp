#include "util/time_stamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gibtal {
namespace {

// The word-wise finder against its plain twin, and both against what is
// expected: each form, cut short, with one blank, two or none after it, and
// near misses.
TEST(FindStamp, FormsAndNearMisses) {
  struct Case {
    std::string line;
    std::optional<StampForm> form;
  } cases[] = {
      {"2024-01-02 03:04:05 x", StampForm::Date},
      {"[2024-01-02 03:04:05] x", StampForm::BracketDate},
      {"[03:04:05] x", StampForm::Time},
      {"[03:04] x", StampForm::Minutes},
      {"[03:04:05] ", StampForm::Time},  // nothing after the blank
      {"[03:04] ", StampForm::Minutes},
      {"[99:99:99] \xff", StampForm::Time},
      {"[03:04:05]  x", std::nullopt},  // a second blank
      {"[03:04]  x", std::nullopt},
      {"2024-01-02 03:04:05  x", std::nullopt},
      {"[03:04:05]", std::nullopt},  // no blank
      {"[03:04:05]x", std::nullopt},
      {"[03:04", std::nullopt},
      {"", std::nullopt},
      {"[", std::nullopt},
      {"[03:04:0] x", std::nullopt},
      {"[03:0a:05] x", std::nullopt},
      {"[03:04:05) x", std::nullopt},
      {"[03-04-05] x", std::nullopt},
      {"2024/01/02 03:04:05 x", std::nullopt},
      {"2024-01-02T03:04:05 x", std::nullopt},
      {"[2024-01-02 03:04:05 x", std::nullopt},
      {" [03:04:05] x", std::nullopt},
      {"[03:04:05:06] x", std::nullopt},
      {"[/3:04:05] x", std::nullopt},  // the bytes just below and above the digits
      {"[:3:04:05] x", std::nullopt},
      {"[\xb0\xb3:04:05] x", std::nullopt},  // digits with the high bit set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<Stamp> plain = FindStampPlain(c.line);
    const std::optional<Stamp> found = FindStamp(PaddedString(c.line));
    ASSERT_EQ(c.form.has_value(), found.has_value());
    ASSERT_EQ(plain.has_value(), found.has_value());
    if (!found) continue;
    EXPECT_EQ(*c.form, found->Form);
    EXPECT_EQ(plain->Form, found->Form);
    EXPECT_EQ(plain->Size, found->Size);
  }
}

// Every byte value at every place of each form and the two bytes after it,
// and each form cut at every length, the padding after the line being
// blank, a digit or the byte that was cut: the two finders agree.
TEST(FindStamp, EveryByteAgreesWithThePlainTwin) {
  const std::string lines[] = {
      "2024-01-02 03:04:05 x",
      "[2024-01-02 03:04:05] x",
      "[03:04:05] x",
      "[03:04] x",
  };
  const auto agree = [](const std::string& line, char pad) {
    std::string padded = line + std::string(LinePadding, pad);
    const PaddedLine view(padded.data(), line.size(), padded.size());
    const std::optional<Stamp> plain = FindStampPlain(line);
    const std::optional<Stamp> found = FindStamp(view);
    return plain.has_value() == found.has_value() &&
           (!found || (plain->Form == found->Form && plain->Size == found->Size));
  };
  for (const std::string& form : lines) {
    for (std::size_t at = 0; at < form.size(); ++at) {
      std::string line = form;
      for (int byte = 0; byte < 256; ++byte) {
        line[at] = static_cast<char>(byte);
        ASSERT_TRUE(agree(line, ' ')) << form << " byte " << byte << " at " << at;
      }
    }
    for (std::size_t size = 0; size <= form.size(); ++size) {
      for (const char pad : {' ', '0', ':', ']', 'x'}) {
        ASSERT_TRUE(agree(form.substr(0, size), pad)) << form << " cut at " << size;
      }
    }
  }
}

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
    const std::optional<Stamp> stamp = FindStamp(PaddedString(c.line));
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(c.seconds, StampSeconds(c.line, *stamp));
  }
}

// The readings of a log's lines: past midnight twice, a small step back on
// the same day, a date form among the time-only forms, lines without one;
// and whether the last reading so far came from a stamp with a date.
TEST(Clock, MidnightWrapsAddADay) {
  struct Case {
    std::string line;
    std::optional<std::int64_t> reading;
    bool last_dated;
  } cases[] = {
      {"[23:59:30] a", 86370, false},
      {"[23:59] a", 86340, false},  // a step back of less than 12 hours
      {"[00:00:10] a", 86410, false},
      {"[00:00:10] b", 86410, false},                  // the same stamp again
      {"2024-01-01 00:00:00 a", 19723 * 86400, true},  // dates take no day offset
      {"[11:00:00] a", 86400 + 39600, false},
      {"[00:00:05] a", 86400 + 5, false},  // 11 hours back: the same day
      {"[23:00:00] a", 86400 + 82800, false},
      {"[10:00:00] a", 2 * 86400 + 36000, false},  // the second wrap
      {"[2024-01-02 00:00:00] d", 19724 * 86400, true},
      {"2024-13-01 00:00:00 a", std::nullopt, true},  // no reading: the last stays
      {"2024-13-01 00:00:00 b", std::nullopt, true},  // a bad date again
      {"[10:00:00] c", 2 * 86400 + 36000, false},
      {"no stamp", std::nullopt, false},
      {"[10:00:00]  two blanks", std::nullopt, false},
  };
  Clock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<Stamp> stamp = FindStamp(PaddedString(c.line));
    EXPECT_EQ(c.reading, stamp ? clock.Read(PaddedString(c.line), *stamp) : std::nullopt);
    EXPECT_EQ(c.last_dated, clock.LastDated());
  }
}

}  // namespace
}  // namespace gibtal
