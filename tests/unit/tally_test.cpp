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

}  // namespace
}  // namespace gibtal
