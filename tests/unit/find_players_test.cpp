/*
 * Runs the first pass over a small temporary log and checks the roster it builds, the console text
 * and the exit status. Find writes the log, runs the pass through RunPhase and hands back all
 * three; Names turns the roster into a plain list. The plain path and the debug trace are separate
 * branches, so each has its own tests, including what happens once the table is full.
 */
#include "analysis/find_players.h"

#include <gtest/gtest.h>

#include "core/run_stop.h"
#include "test_support.h"
#include "util/line_reader.h"
#include "util/line_routines.h"
#include "util/line_source.h"

namespace gibtal {
namespace {

using testing_support::CrLf;
using testing_support::ScratchDir;

using Found = testing_support::PhaseRun<PlayersFound>;

// The first pass over the temporary log `temp_log`, as the run makes it:
// announced, then traced with `debug`, or else with the first word of each
// line taken as the copy takes it, and the players listed.
Found Find(const std::string& temp_log, bool debug = false) {
  // Must outlive the RunPhase call below, which opens tmp.out by its bare name.
  ScratchDir dir;
  dir.Write("tmp.out", temp_log);
  return testing_support::RunPhase([debug](TextWriter& console) {
    AnnounceFirstPass(console);
    LineReader reader;
    EXPECT_TRUE(reader.Open("tmp.out"));
    ReaderLines lines(reader);
    // ListPlayers is not called on this branch: the trace has to print the player list itself.
    if (debug) return TraceFirstPass(lines, console);
    PlayersFound found;
    PaddedLine line;
    while (lines.ReadLine(line)) found.Take(FirstCleanWord(line));
    ListPlayers(found, console);
    return found;
  });
}

std::vector<std::string> Names(const Found& found) {
  const Roster& roster = found.value.Players;
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(roster.Count()));
  for (int i = 0; i < roster.Count(); ++i) names.emplace_back(roster.Name(i));
  return names;
}

TEST(FindPlayers, FirstWordsInOrderOfFirstAppearance) {
  // Names are compared by exact bytes, so Bob, bob and Bob: are three players, though leading
  // blanks are skipped. TempLines counts lines, not names: 8 lines, 6 players.
  const Found f = Find(CrLf({"Bob was nailed by Al", "  bob   died", "Al died", "Bob: hi",
                             "XXX died", "Bob died", "Solo", "XXX rides Al's rocket"}));
  EXPECT_EQ(0, f.status);
  EXPECT_EQ((std::vector<std::string>{"Bob", "bob", "Al", "Bob:", "XXX", "Solo"}), Names(f));
  EXPECT_EQ(8, f.value.TempLines);
  EXPECT_TRUE(f.out.ends_with(
      CrLf({"Players found:", "              1. Bob", "              2. bob", "              3. Al",
            "              4. Bob:", "              5. XXX", "              6. Solo"})));
}

TEST(FindPlayers, EmptyTempLogFindsNobody) {
  const Found f = Find("");
  EXPECT_EQ(ExitStopped, f.status);
  EXPECT_EQ(CrLf({"-----------------------------------------------",
                  "Reading Quake-Log File:- tmp.out", "0 Players found?"}),
            f.out);
}

TEST(FindPlayers, AnEmptyLineGivesAnEmptyName) {
  // The blank line and the empty one share a single entry, which takes a place in the table like
  // any other name.
  const Found f = Find(CrLf({"   ", "Al died", ""}));
  EXPECT_EQ((std::vector<std::string>{"", "Al"}), Names(f));
}

TEST(FindPlayers, TableFullKeepsTheFirst256) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 300; ++i) lines.push_back("p" + std::to_string(i) + " died");
  // A name already in the table, met after it is full, must still be found at its old index and
  // bring no second notice.
  lines.push_back("p1 died");
  const Found f = Find(CrLf(lines));
  const Roster& roster = f.value.Players;
  ASSERT_EQ(256, roster.Count());
  EXPECT_EQ("p256", roster.Name(255));
  EXPECT_EQ(0, roster.Find("p1"));
  EXPECT_EQ(-1, roster.Find("p257"));
  const std::string full = "Player table full: names after the 256th are ignored\r\n";
  const std::size_t at = f.out.find(full);
  ASSERT_NE(std::string::npos, at);
  EXPECT_EQ(std::string::npos, f.out.find(full, at + 1));  // said once
  EXPECT_EQ(f.out.find("Players found:"), at + full.size());
}

TEST(FindPlayers, DebugTraceOfTwoLines) {
  const Found f = Find(CrLf({"Bob died", "XXX died"}), true);
  // Unfilled slots are shown as XXX, so a player really called XXX looks the same as a free slot.
  // The trace below must still say NO when comparing him with free slot 2, and then add him; a
  // match there would lose the player.
  const std::string slots = "Bob XXX XXX XXX XXX XXX XXX XXX ";
  EXPECT_EQ(
      CrLf({"-----------------------------------------------", "Reading Quake-Log File:- tmp.out",
            "Player: Bob added! -> 0", "For player: Bob", "1 Comparing:Bob: with :Bob: <- MATCH",
            "1", slots + "Searching range 1 to 2", "For player: XXX",
            "1 Comparing:XXX: with :Bob: <- NO", "2 Comparing:XXX: with :XXX: <- NO", "", "2",
            "New Player: XXX", "Bob XXX XXX XXX XXX XXX XXX XXX ",
            "Players found:", "              1. Bob", "              2. XXX"}),
      f.out);
}

TEST(FindPlayers, DebugTraceWhenTheTableIsFull) {
  std::vector<std::string> lines;
  // One name more than the table holds, so only the last line, p257, meets a full table.
  for (int i = 1; i <= 257; ++i) lines.push_back("p" + std::to_string(i));
  const Found f = Find(CrLf(lines), true);
  const std::string tail =
      "Searching range 1 to 257\r\nFor player: p257\r\n1 Comparing:p257: with :p1: <- NO\r\n";
  const std::size_t at = f.out.find(tail);
  ASSERT_NE(std::string::npos, at);
  // Searching from `at` keeps the match within the trace of p257. The notice stands where "New
  // Player:" would, and the slots shown are still the first eight.
  EXPECT_NE(std::string::npos, f.out.find("256 Comparing:p257: with :p256: <- NO\r\n\r\n257\r\n"
                                          "Player table full: names after the 256th are ignored\r\n"
                                          "p1 p2 p3 p4 p5 p6 p7 p8 \r\nPlayers found:",
                                          at));
  // The announced range reaches 257, but there is no such slot, so comparing has to end at 256.
  EXPECT_EQ(std::string::npos, f.out.find("257 Comparing"));
}

}  // namespace
}  // namespace gibtal
