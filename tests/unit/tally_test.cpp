#include "core/tally.h"

#include <gtest/gtest.h>

#include "core/statistics.h"
#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::RosterOf;

// Books `times` times the kill of `victim` by `killer` with the weapon of
// `weapon` (or, with `suicide`, the suicide of `killer`), the names looked up
// among Al, Bob and the empty name, as the second pass looks them up.
Tally Book(bool suicide, char weapon, const std::string& killer, const std::string& victim,
           int times = 1) {
  const Roster roster = RosterOf({"Al", "Bob", ""});
  Event event;
  event.Kind = suicide ? EventKind::Suicide : EventKind::Kill;
  event.Weapon = suicide ? nullptr : FindWeapon(weapon);
  event.Player = roster.Find(killer);
  event.Victim = suicide ? -1 : roster.Find(victim);
  Tally tally;
  for (int i = 0; i < times; ++i) tally.Book(event);
  return tally;
}

constexpr bool kKill = false;
constexpr bool kSuicide = true;

TEST(Tally, KillOfBByABooksRowAColumnB) {
  Tally b = Book(kKill, 'R', "Al", "Bob", 2);
  EXPECT_EQ(2, b.Players[0][Stat::Frags]);
  EXPECT_EQ(2, b.Players[0][Stat::RockKills]);
  EXPECT_EQ(2, b.Players[1][Stat::Deaths]);
  EXPECT_EQ(2, b.Players[1][Stat::RockDeaths]);
  EXPECT_EQ(2, b.Matrix(0, 1));
  EXPECT_EQ(0, b.Matrix(1, 0));
}

TEST(Tally, KillOfOneselfCountsBothSidesAndTheDiagonal) {
  Tally b = Book(kKill, 'T', "Bob", "Bob");
  const PlayerCounts& bob = b.Players[1];
  EXPECT_EQ(1, bob[Stat::Frags]);
  EXPECT_EQ(1, bob[Stat::Deaths]);
  EXPECT_EQ(1, bob[Stat::TeleKills]);
  EXPECT_EQ(1, bob[Stat::TeleDeaths]);
  EXPECT_EQ(1, b.Matrix(1, 1));
}

TEST(Tally, UnknownNamesBookOnlyTheKnownSide) {
  Tally b = Book(kKill, 'N', "Al ", "Bob");
  EXPECT_EQ(0, b.Players[0][Stat::Frags]);
  EXPECT_EQ(1, b.Players[1][Stat::Deaths]);
  EXPECT_EQ(1, b.Players[1][Stat::NailDeaths]);
  EXPECT_EQ(0, b.Matrix(0, 1));
  b = Book(kKill, 'N', "Al", "Carl");
  EXPECT_EQ(1, b.Players[0][Stat::Frags]);
  EXPECT_EQ(1, b.Players[0][Stat::NailKills]);
  b = Book(kSuicide, ' ', "Carl", "Carl");
  EXPECT_EQ(0, b.Players[0][Stat::Frags] + b.Players[1][Stat::Frags]);
}

TEST(Tally, EmptyNameMatchesAnEmptyPlayerName) {
  Tally b = Book(kKill, 'A', "", "Al");
  EXPECT_EQ(1, b.Players[2][Stat::AxeKills]);
  EXPECT_EQ(1, b.Matrix(2, 0));
}

TEST(Tally, SuicidesCanMakeFragsNegative) {
  Tally b = Book(kSuicide, ' ', "Al", "ignored", 3);
  EXPECT_EQ(-3, b.Players[0][Stat::Frags]);
  EXPECT_EQ(3, b.Players[0][Stat::Suicides]);
  EXPECT_EQ(0, b.Players[0][Stat::Deaths]);
  EXPECT_EQ(3, b.Matrix(0, 0));
}

TEST(Tally, WeaponOutsideTheTableBooksNoWeaponCounter) {
  Tally b = Book(kKill, 'X', "Al", "Bob");
  EXPECT_EQ(1, b.Players[0][Stat::Frags]);
  EXPECT_EQ(1, b.Players[1][Stat::Deaths]);
  EXPECT_EQ(1, b.Matrix(0, 1));
}

// The sessions of the clock, for one player whose log runs from reading 100
// to reading 1000: its entering (E) and leaving (L) lines at their readings.
TEST(Tally, SessionsOfTheClock) {
  struct Step {
    char what;  // 'E', 'L', or 'K' for a kill that makes the player take part
    std::int64_t reading;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::int64_t game_time;
  } cases[] = {
      {"enter and leave", {{'E', 200}, {'L', 500}}, 300},
      {"leave alone: there from the first reading", {{'L', 400}}, 300},
      {"enter alone: there to the last reading", {{'E', 700}}, 300},
      {"enter, enter, leave", {{'E', 200}, {'E', 300}, {'L', 600}}, 400},
      {"enter, leave, enter", {{'E', 200}, {'L', 300}, {'E', 900}}, 200},
      {"leave, leave: the second does nothing", {{'L', 400}, {'L', 600}}, 300},
      {"a kill and no lines: first to last reading", {{'K', 0}}, 900},
      {"no lines and no events: no time", {}, 0},
      {"a step back counts 0", {{'E', 500}, {'L', 200}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tally tally;
    tally.FirstReading = 100;
    for (const Step& step : c.steps) {
      Event event;
      event.Kind = step.what == 'E'   ? EventKind::EnterGame
                   : step.what == 'L' ? EventKind::LeaveGame
                                      : EventKind::Kill;
      event.Player = 0;
      event.Victim = step.what == 'K' ? 1 : -1;
      event.HasReading = true;
      event.Reading = step.reading;
      tally.Book(event);
    }
    tally.CloseSessions(1000);
    EXPECT_EQ(c.game_time, tally.Players[0].ClockTime);
  }
}

// A map's figures hold the players who took part, in slot order, and the
// cells that are not 0, which are added into the whole log's, and the counts
// start again.
TEST(MapTally, TakeKeepsWhatTookPart) {
  MapTally map_tally;
  Event kill;
  kill.Kind = EventKind::Kill;
  kill.Weapon = FindWeapon('R');
  kill.Player = 7;
  kill.Victim = 3;
  Event suicide;
  suicide.Kind = EventKind::Suicide;
  suicide.Player = 3;
  Event unknown_killer = kill;
  unknown_killer.Player = -1;
  map_tally.Book(kill);
  map_tally.Book(suicide);
  map_tally.Book(kill);
  map_tally.Book(unknown_killer);
  map_tally.NameByClock(200);
  Tally whole;
  const MapFigures map = map_tally.Take("dm4", 12, whole);
  EXPECT_EQ("dm4", map.Title);
  EXPECT_EQ(12, map.BannerLine);
  ASSERT_EQ(3u, map.Players.size());
  EXPECT_EQ(3, map.Players[0].Slot);
  EXPECT_EQ(3, map.Players[0].Counts[Stat::Deaths]);
  EXPECT_EQ(1, map.Players[0].Counts[Stat::Suicides]);
  EXPECT_EQ(7, map.Players[1].Slot);
  EXPECT_EQ(2, map.Players[1].Counts[Stat::RockKills]);
  EXPECT_EQ(200, map.Players[2].Slot);
  EXPECT_TRUE(map.Players[2].Counts.NamedByTimingLine);
  ASSERT_EQ(2u, map.Cells.size());
  EXPECT_EQ(3, map.Cells[0].Killer);
  EXPECT_EQ(3, map.Cells[0].Victim);
  EXPECT_EQ(1, map.Cells[0].Count);
  EXPECT_EQ(7, map.Cells[1].Killer);
  EXPECT_EQ(3, map.Cells[1].Victim);
  EXPECT_EQ(2, map.Cells[1].Count);
  EXPECT_TRUE(map_tally.Take("", 20, whole).Players.empty());
  // Nothing of the map before stays.
  map_tally.Book(kill);
  const MapFigures next = map_tally.Take("e1m1", 30, whole);
  ASSERT_EQ(2u, next.Players.size());
  EXPECT_EQ(1, next.Players[0].Counts[Stat::Deaths]);
  EXPECT_EQ(0, next.Players[0].Counts[Stat::Suicides]);
  ASSERT_EQ(1u, next.Cells.size());
  EXPECT_EQ(1, next.Cells[0].Count);
  // Each map's figures and cells are added into the whole log's.
  EXPECT_EQ(4, whole.Players[3][Stat::Deaths]);
  EXPECT_EQ(1, whole.Players[3][Stat::Suicides]);
  EXPECT_EQ(3, whole.Players[7][Stat::RockKills]);
  EXPECT_EQ(3, whole.Matrix(7, 3));
  EXPECT_EQ(1, whole.Matrix(3, 3));
}

// Every row of the table of statistics: a booking of its figure alone makes
// a player take part exactly when its row says so, and a map's booked
// figures are added into the whole log's.
TEST(Tally, EveryBookedRowTakesPartAndAddsUpAsItsRowSays) {
  for (const Statistic& s : Statistics) {
    if (s.Kind != StatKind::Count) continue;
    SCOPED_TRACE(static_cast<int>(s.Held));
    PlayerCounts map;
    map[s.Held] = 3;
    EXPECT_EQ(s.Booked == Booking::TakesPart, TookPart(map));
    PlayerCounts whole;
    AddBookedFigures(map, whole);
    EXPECT_EQ(s.Booked == Booking::Derived ? 0 : 3, whole[s.Held]);
  }
}

// A kill without a weapon class is a player's only part in a map: the
// player is among the map's players (whom -maps -active reports), and its
// kill counts in the whole log.
TEST(Tally, AKillWithoutAWeaponClassTakesPartInItsMap) {
  MapTally tally;
  Event kill;
  kill.Kind = EventKind::Kill;
  kill.Player = 4;
  kill.Victim = -1;
  tally.Book(kill);
  Tally whole;
  const MapFigures map = tally.Take("e1m1", 3, whole);
  ASSERT_EQ(1u, map.Players.size());
  EXPECT_EQ(4, map.Players[0].Slot);
  EXPECT_EQ(1, map.Players[0].Counts[Stat::OtherKills]);
  EXPECT_EQ(1, whole.Players[4][Stat::OtherKills]);
  EXPECT_EQ(1, whole.Players[4][Stat::Frags]);
  EXPECT_TRUE(TookPart(whole.Players[4]));
}

}  // namespace
}  // namespace gibtal
