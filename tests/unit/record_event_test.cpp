/*
 * Books kills and suicides on a small match state and checks the counters, the kill matrix and the
 * console text they leave. Book sets the two names in the state, repeats one event and hands back
 * the state together with the output. The tests then read players by index, 0 for Al, 1 for Bob
 * and 2 for the empty name, and the matrix as (killer, victim).
 */
#include "analysis/record_event.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::StateWithPlayers;

struct Booked {
  MatchState state;
  std::string out;
};

Booked Book(const std::string& kind, char weapon, const std::string& killer,
            const std::string& victim, int times = 1) {
  Booked b{StateWithPlayers({"Al", "Bob", ""}), ""};
  TextWriter console(&b.out);
  b.state.KillerName = killer;
  b.state.VictimName = victim;
  for (int i = 0; i < times; ++i) RecordEvent(b.state, kind, weapon, console);
  // Flushed before b is returned, so that text still held by the writer is in b.out when a test
  // compares it.
  console.Flush();
  return b;
}

TEST(RecordEvent, KillOfBByABooksRowAColumnB) {
  const Booked b = Book("KILL", 'R', "Al", "Bob", 2);
  EXPECT_EQ(2, b.state.PlayerTable[0].Frags);
  EXPECT_EQ(2, b.state.PlayerTable[0].RockKills);
  EXPECT_EQ(2, b.state.PlayerTable[1].Deaths);
  EXPECT_EQ(2, b.state.PlayerTable[1].RockDeaths);
  EXPECT_EQ(2, b.state.Matrix(0, 1));
  EXPECT_EQ(0, b.state.Matrix(1, 0));
}

TEST(RecordEvent, KillOfOneselfCountsBothSidesAndTheDiagonal) {
  // A self-kill booked as KILL gains a frag and a death, whereas each SUICIDE event takes a frag
  // away.
  const Booked b = Book("KILL", 'T', "Bob", "Bob");
  const PlayerRecord& bob = b.state.PlayerTable[1];
  EXPECT_EQ(1, bob.Frags);
  EXPECT_EQ(1, bob.Deaths);
  EXPECT_EQ(1, bob.TeleKills);
  EXPECT_EQ(1, bob.TeleDeaths);
  EXPECT_EQ(1, b.state.Matrix(1, 1));
}

TEST(RecordEvent, UnknownNamesBookOnlyTheKnownSide) {
  // The trailing space makes "Al " a different name, so no killer is found: Bob's death still
  // counts, but the matrix cell needs both players.
  Booked b = Book("KILL", 'N', "Al ", "Bob");
  EXPECT_EQ(0, b.state.PlayerTable[0].Frags);
  EXPECT_EQ(1, b.state.PlayerTable[1].Deaths);
  EXPECT_EQ(1, b.state.PlayerTable[1].NailDeaths);
  EXPECT_EQ(0, b.state.Matrix(0, 1));
  b = Book("KILL", 'N', "Al", "Carl");
  EXPECT_EQ(1, b.state.PlayerTable[0].Frags);
  EXPECT_EQ(1, b.state.PlayerTable[0].NailKills);
  b = Book("SUICIDE", ' ', "Carl", "Carl");
  EXPECT_EQ(0, b.state.PlayerTable[0].Frags + b.state.PlayerTable[1].Frags);
}

TEST(RecordEvent, EmptyNameMatchesAnEmptyPlayerName) {
  const Booked b = Book("KILL", 'A', "", "Al");
  EXPECT_EQ(1, b.state.PlayerTable[2].AxeKills);
  EXPECT_EQ(1, b.state.Matrix(2, 0));
}

TEST(RecordEvent, SuicidesCanMakeFragsNegative) {
  // "ignored" is no player, yet all three events count: a suicide goes by KillerName alone and
  // lands on that player's diagonal cell.
  const Booked b = Book("SUICIDE", ' ', "Al", "ignored", 3);
  EXPECT_EQ(-3, b.state.PlayerTable[0].Frags);
  EXPECT_EQ(3, b.state.PlayerTable[0].Suicides);
  EXPECT_EQ(0, b.state.PlayerTable[0].Deaths);
  EXPECT_EQ(3, b.state.Matrix(0, 0));
}

TEST(RecordEvent, WeaponOutsideTheTableBooksNoWeaponCounter) {
  const Booked b = Book("KILL", 'X', "Al", "Bob");
  EXPECT_EQ(1, b.state.PlayerTable[0].Frags);
  EXPECT_EQ(1, b.state.PlayerTable[1].Deaths);
  EXPECT_EQ(1, b.state.Matrix(0, 1));
}

TEST(RecordEvent, UnknownKindIsReportedAndBooksNothing) {
  const Booked b = Book("MURDER", 'N', "Al", "Bob");
  EXPECT_EQ("I do not understand: <MURDER>\r\n", b.out);
  EXPECT_EQ(0, b.state.PlayerTable[0].Frags);
  EXPECT_EQ(0, b.state.PlayerTable[1].Deaths);
  EXPECT_EQ(0, b.state.Matrix(0, 1));
}

}  // namespace
}  // namespace gibtal
