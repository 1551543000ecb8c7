/*
 * Checks the figures worked out for a player from counts and times, and which players a report
 * lists. ComputeDerivedStats takes a Match whose inputs were set by hand and writes its results
 * into the same player record, where the tests read them. ReportedPlayers returns table indices;
 * its test switches two options on one state that is carried along, so the order of those steps
 * matters.
 */
#include "reports/derived_stats.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::MatchWithPlayers;

TEST(FormatDuration, EveryRangeAndItsEnds) {
  // Durations from 0 to 9999 get a text, anything outside the error text. Units above the largest
  // nonzero one are dropped, while those below it stay even at 0: 9999 is 2 * 3600 + 46 * 60 + 39.
  struct Case {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {-1, "Error: Time TOO long?"},
      {0, "0s"},
      {5, "5s"},
      {45, "45s"},
      {59, "59s"},
      {60, "1m 0s"},
      {125, "2m 5s"},
      {3599, "59m 59s"},
      {3600, "1h 0m 0s"},
      {3725, "1h 2m 5s"},
      {9999, "2h 46m 39s"},
      {10000, "Error: Time TOO long?"},
      {-40000, "Error: Time TOO long?"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FormatDuration(c.seconds)) << c.seconds;
}

TEST(ComputeDerivedStats, RankAndEfficiency) {
  // Rank is frags less deaths; eff is the rounded percentage frags / (frags + deaths), or 0 where
  // that sum is 0, as for -1 and 1. Halves go away from zero: 1 and 7 give 12.5, so 13. The row 23
  // and 17 pins the floating-point result: 100 * 23 / 40 would be exactly 57.5, but 23 / 40 has no
  // exact binary form, and 57 is expected.
  struct Case {
    std::int64_t frags, deaths, rank, eff;
  } cases[] = {
      {3, 1, 2, 75},     {1, 2, -1, 33},  {2, 1, 1, 67},          {1, 7, -6, 13},
      {-1, 9, -10, -13}, {0, 0, 0, 0},    {0, 4, -4, 0},          {-1, 1, -2, 0},
      {-2, 1, -3, 200},  {23, 17, 6, 57}, {40000, 0, 40000, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frags) + " frags, " + std::to_string(c.deaths) + " deaths");
    Match state = MatchWithPlayers({"Al"});
    state.PlayerTable[0][Stat::Frags] = c.frags;
    state.PlayerTable[0][Stat::Deaths] = c.deaths;
    ComputeDerivedStats(state);
    EXPECT_EQ(c.rank, state.PlayerTable[0][Stat::Rank]);
    EXPECT_EQ(c.eff, state.PlayerTable[0][Stat::EffPercent]);
  }
}

TEST(ComputeDerivedStats, GameTimeAndFragsPerMinute) {
  struct Case {
    // Only the rate depends on timing; the game time is leave less join either way and is not
    // clamped, so 250 and 0 give -250 and a rate of -1.2.
    bool timing;
    std::int64_t join, leave, frags;
    std::int64_t game_time;
    const char* text;
    double per_minute;
  } cases[] = {
      {false, 0, 0, 5, 0, "0s", 0.0},
      {false, 100, 700, 12, 600, "10m 0s", 0.0},  // no timing: no rate
      {true, 100, 700, 12, 600, "10m 0s", 1.2},
      {true, 250, 0, 5, -250, "Error: Time TOO long?", 5.0 / -250.0 * 60.0},
      {true, 40000, 0, 1, -40000, "Error: Time TOO long?", 1.0 / -40000.0 * 60.0},
      {true, 0, 0, 3, 0, "0s", 0.0},  // a game time of 0 gives 0.0
      {true, 10, 40010, 2, 40000, "Error: Time TOO long?", 2.0 / 40000.0 * 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Match state = MatchWithPlayers({"Al"});
    state.TimingFound = c.timing;
    PlayerRecord& p = state.PlayerTable[0];
    p.JoinTime = c.join;
    p.LeaveTime = c.leave;
    p[Stat::Frags] = c.frags;
    ComputeDerivedStats(state);
    EXPECT_EQ(c.game_time, p[Stat::GameTime]);
    EXPECT_EQ(c.text, p.GameTimeText);
    EXPECT_DOUBLE_EQ(c.per_minute, p.FragsPerMin);
  }
}

TEST(ReportedPlayers, TakingPartAndFragsOrder) {
  // Al booked nothing, Bo was killed, Cy only left, Di committed suicide,
  // Ed fragged twice: every figure of taking part, and one player without.
  Match state = MatchWithPlayers({"Al", "Bo", "Cy", "Di", "Ed"});
  state.PlayerTable[1][Stat::Deaths] = 1;
  state.PlayerTable[2].NamedByTimingLine = true;
  state.PlayerTable[3][Stat::Suicides] = 1;
  state.PlayerTable[3][Stat::Frags] = -1;
  state.PlayerTable[4][Stat::Frags] = 2;
  state.PlayerTable[4][Stat::TeleKills] = 2;
  const std::vector<int> all = {0, 1, 2, 3, 4};
  EXPECT_EQ(all, ReportedPlayers(state));
  state.Options.OptActive = true;
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), ReportedPlayers(state));
  state.Options.OptSorted = true;
  EXPECT_EQ((std::vector<int>{4, 1, 2, 3}), ReportedPlayers(state));
  state.Options.OptActive = false;
  EXPECT_EQ((std::vector<int>{4, 0, 1, 2, 3}), ReportedPlayers(state));  // ties keep their order
  // The order is by Frags, kills less suicides.
  state.PlayerTable[0][Stat::AxeKills] = 1;
  // One axe kill less two suicides makes -1, which ties Al with Di; Al stays ahead by table order.
  state.PlayerTable[0][Stat::Suicides] = 2;
  state.PlayerTable[0][Stat::Frags] = -1;
  EXPECT_EQ((std::vector<int>{4, 1, 2, 0, 3}), ReportedPlayers(state));
}

}  // namespace
}  // namespace gibtal
