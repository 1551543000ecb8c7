#include "core/tally.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(2, b.Players[0].Frags);
  EXPECT_EQ(2, b.Players[0].RockKills);
  EXPECT_EQ(2, b.Players[1].Deaths);
  EXPECT_EQ(2, b.Players[1].RockDeaths);
  EXPECT_EQ(2, b.Matrix(0, 1));
  EXPECT_EQ(0, b.Matrix(1, 0));
}

TEST(Tally, KillOfOneselfCountsBothSidesAndTheDiagonal) {
  Tally b = Book(kKill, 'T', "Bob", "Bob");
  const PlayerCounts& bob = b.Players[1];
  EXPECT_EQ(1, bob.Frags);
  EXPECT_EQ(1, bob.Deaths);
  EXPECT_EQ(1, bob.TeleKills);
  EXPECT_EQ(1, bob.TeleDeaths);
  EXPECT_EQ(1, b.Matrix(1, 1));
}

TEST(Tally, UnknownNamesBookOnlyTheKnownSide) {
  Tally b = Book(kKill, 'N', "Al ", "Bob");
  EXPECT_EQ(0, b.Players[0].Frags);
  EXPECT_EQ(1, b.Players[1].Deaths);
  EXPECT_EQ(1, b.Players[1].NailDeaths);
  EXPECT_EQ(0, b.Matrix(0, 1));
  b = Book(kKill, 'N', "Al", "Carl");
  EXPECT_EQ(1, b.Players[0].Frags);
  EXPECT_EQ(1, b.Players[0].NailKills);
  b = Book(kSuicide, ' ', "Carl", "Carl");
  EXPECT_EQ(0, b.Players[0].Frags + b.Players[1].Frags);
}

TEST(Tally, EmptyNameMatchesAnEmptyPlayerName) {
  Tally b = Book(kKill, 'A', "", "Al");
  EXPECT_EQ(1, b.Players[2].AxeKills);
  EXPECT_EQ(1, b.Matrix(2, 0));
}

TEST(Tally, SuicidesCanMakeFragsNegative) {
  Tally b = Book(kSuicide, ' ', "Al", "ignored", 3);
  EXPECT_EQ(-3, b.Players[0].Frags);
  EXPECT_EQ(3, b.Players[0].Suicides);
  EXPECT_EQ(0, b.Players[0].Deaths);
  EXPECT_EQ(3, b.Matrix(0, 0));
}

TEST(Tally, WeaponOutsideTheTableBooksNoWeaponCounter) {
  Tally b = Book(kKill, 'X', "Al", "Bob");
  EXPECT_EQ(1, b.Players[0].Frags);
  EXPECT_EQ(1, b.Players[1].Deaths);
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
// cells that are not 0, and the counts start again.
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
  const MapFigures map = map_tally.Take("dm4", 12);
  EXPECT_EQ("dm4", map.Title);
  EXPECT_EQ(12, map.BannerLine);
  ASSERT_EQ(3u, map.Players.size());
  EXPECT_EQ(3, map.Players[0].Slot);
  EXPECT_EQ(3, map.Players[0].Counts.Deaths);
  EXPECT_EQ(1, map.Players[0].Counts.Suicides);
  EXPECT_EQ(7, map.Players[1].Slot);
  EXPECT_EQ(2, map.Players[1].Counts.RockKills);
  EXPECT_EQ(200, map.Players[2].Slot);
  EXPECT_TRUE(map.Players[2].Counts.NamedByTimingLine);
  ASSERT_EQ(2u, map.Cells.size());
  EXPECT_EQ(3, map.Cells[0].Killer);
  EXPECT_EQ(3, map.Cells[0].Victim);
  EXPECT_EQ(1, map.Cells[0].Count);
  EXPECT_EQ(7, map.Cells[1].Killer);
  EXPECT_EQ(3, map.Cells[1].Victim);
  EXPECT_EQ(2, map.Cells[1].Count);
  EXPECT_TRUE(map_tally.Take("", 20).Players.empty());
  // Nothing of the map before stays.
  map_tally.Book(kill);
  const MapFigures next = map_tally.Take("e1m1", 30);
  ASSERT_EQ(2u, next.Players.size());
  EXPECT_EQ(1, next.Players[0].Counts.Deaths);
  EXPECT_EQ(0, next.Players[0].Counts.Suicides);
  ASSERT_EQ(1u, next.Cells.size());
  EXPECT_EQ(1, next.Cells[0].Count);
}

}  // namespace
}  // namespace gibtal
