/*
 * Checks ParseReading on its own, then how join and leave lines are booked. ReadLines passes lines
 * in order through BookLine into one Tally, so later lines act on what earlier ones left. The
 * roster is fixed, which makes Al Players[0] and Bob Players[1] in the checks.
 */
#include <gtest/gtest.h>

#include "core/line_forms.h"
#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::RosterOf;

TEST(ParseReading, NumberSyntaxAndLimits) {
  // Decimal numbers reach 2147483647 either side of zero, so -2147483648 is refused. Hex after $
  // fills 32 bits as two's complement: $FFFFFFFF is -1, and a minus sign before it gives 1.
  // Negating $80000000 wraps round to the same value. A sign must stand before the $, and a blank
  // at either end spoils the number.
  struct Case {
    std::string text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"0", 0},
      {"30", 30},
      {"+30", 30},
      {"-30", -30},
      {"007", 7},
      {"32767", 32767},
      {"32768", 32768},
      {"2147483647", 2147483647},
      {"-2147483647", -2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"$1f", 31},
      {"$1F", 31},
      {"+$3c", 60},
      {"$000000001F", 31},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", -2147483648LL},
      {"$FFFFFFFF", -1},
      {"-$80000000", -2147483648LL},
      {"-$FFFFFFFF", 1},
      {"-$1", -1},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"-$", std::nullopt},
      {"$G", std::nullopt},
      {"0x1F", std::nullopt},
      {"1.5", std::nullopt},
      {"12 ", std::nullopt},
      {" 12", std::nullopt},
      {"+-1", std::nullopt},
      {"$-1", std::nullopt},
  };
  for (const Case& c : cases) {
    // The brackets make empty texts and outer blanks visible in a failure message.
    SCOPED_TRACE("[" + c.text + "]");
    EXPECT_EQ(c.value, ParseReading(c.text));
  }
}

// What join and leave lines book for Al and Bob, and what they print.
struct Timed {
  Tally state;
  std::string out;
};

// Debug stays off, so the output holds error lines but no trace.
Timed ReadLines(const std::vector<std::string>& lines) {
  const Roster roster = RosterOf({"Al", "Bob"});
  Timed t;
  for (const std::string& line : lines) testing_support::BookLine(roster, t.state, line, t.out);
  return t;
}

TEST(RecogniseTiming, JoinAndLeaveLines) {
  const Timed t = ReadLines({"Al joined at 30", "Al left at 630", "Bob left at 99",
                             "Bob joined at 5", "Bob joined at 7"});
  EXPECT_TRUE(t.state.TimingFound);
  EXPECT_EQ(30, t.state.Players[0].JoinTime);
  EXPECT_EQ(630, t.state.Players[0].LeaveTime);
  EXPECT_EQ(7, t.state.Players[1].JoinTime);  // the last reading counts
  EXPECT_EQ(99, t.state.Players[1].LeaveTime);
  EXPECT_EQ("", t.out);
}

// The leave time is booked even though timing stays off.
TEST(RecogniseTiming, LeaveLinesAloneDoNotSwitchTimingOn) {
  const Timed t = ReadLines({"Al left at 30"});
  EXPECT_FALSE(t.state.TimingFound);
  EXPECT_EQ(30, t.state.Players[0].LeaveTime);
}

// Only the first two lines print: error 1 for a join, 2 for a leave. Carl is not in the roster,
// the fourth line has no reading, and the last two differ in case from the phrase.
TEST(RecogniseTiming, BadReadingsOfKnownPlayersAreReported) {
  const Timed t = ReadLines({"Al joined at 30 now", "Bob left at x", "Carl joined at x",
                             "Al joined at", "Al Joined at 5", "Al joined At 5"});
  EXPECT_TRUE(t.state.TimingFound);  // set by the first line, whatever its reading
  EXPECT_EQ(0, t.state.Players[0].JoinTime);
  EXPECT_EQ("Error: Getting Timing 1\r\nError: Getting Timing 2\r\n", t.out);
}

TEST(RecogniseTiming, UnknownNameSetsTimingOnly) {
  const Timed t = ReadLines({"Carl joined at 5"});
  EXPECT_TRUE(t.state.TimingFound);
  EXPECT_EQ(0, t.state.Players[0].JoinTime);
  EXPECT_EQ("", t.out);
}

}  // namespace
}  // namespace gibtal
