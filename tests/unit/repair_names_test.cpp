#include "preclean/repair_names.h"

#include <gtest/gtest.h>

#include <random>

#include "test_support.h"

namespace gibtal {
namespace {

struct Repaired {
  std::string line;
  std::int64_t changes;
  std::string trace;
};

Repaired Repair(const std::vector<std::pair<std::string, std::string>>& pairs,
                const std::string& line, bool debug = false) {
  NameFixes fixes;
  for (const auto& [bad, good] : pairs) fixes.push_back({bad, good});
  NameRepair repair(fixes, debug);
  Repaired result;
  TextWriter console(&result.trace);
  // Line 7 of the log, counted from 1.
  result.line = std::string(repair.Repair(PaddedString(line), 6, console));
  console.Flush();
  result.changes = repair.ChangesMade();
  return result;
}

TEST(RepairNames, ReplacesTheFoundOccurrenceOfEveryPair) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string in, out;
    std::int64_t changes;
  } cases[] = {
      {"no find", {{"Bobb", "Bob"}}, "Al died", "Al died", 0},
      {"empty table", {}, "Bobb died", "Bobb died", 0},
      {"first occurrence only",
       {{"Bobb", "Bob"}},
       "Bobb was nailed by Bobb",
       "Bob was nailed by Bobb",
       1},
      {"inside a longer word", {{"ob", "OB"}}, "Bobby died", "BOBby died", 1},
      {"empty replacement", {{"[x]", ""}}, "[x]Al died", "Al died", 1},
      {"empty name never found", {{"", "Z"}}, "Al died", "Al died", 0},
      {"replacement not searched again",
       {{"Al", "Bobb"}, {"Bobb", "Bob"}},
       "Al died",
       "Bobb died",
       1},
      {"later pair to the left, growing",
       {{"Cy", "Cyrus"}, {"Al", "Alexander"}},
       "Al was nailed by Cy",
       "Alexander was nailed by Cyrus",
       2},
      {"earlier pair to the left, growing",
       {{"Al", "Alexander"}, {"Cy", "Cyrus"}},
       "Al was nailed by Cy",
       "Alexander was nailed by Cyrus",
       2},
      {"earlier pair to the left, shrinking",
       {{"Alexander", "Al"}, {"Cyrus", "Cy"}},
       "Alexander was nailed by Cyrus",
       "Al was nailed by Cy",
       2},
      {"touching finds", {{"Al", "AAA"}, {"Bo", "B"}}, "AlBo died", "AAAB died", 2},
      {"overlapping find skipped", {{"Bobb", "Bob"}, {"bby", "X"}}, "Bobby died", "Boby died", 1},
      {"a rejected line is repaired too", {{"Bobb", "Bob"}}, "  Bobb", "  Bob", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Repaired r = Repair(c.pairs, c.in);
    EXPECT_EQ(c.out, r.line);
    EXPECT_EQ(c.changes, r.changes);
  }
}

TEST(RepairNames, GrowthPastTheLimitIsCutAndCutOffFindsAreSkipped) {
  const std::string line = std::string(240, 'a') + " Al x Cy";
  const Repaired r = Repair({{"Al", std::string(20, 'L')}, {"Cy", "C"}}, line);
  EXPECT_EQ(255u, r.line.size());
  EXPECT_EQ(std::string(240, 'a') + " " + std::string(14, 'L'), r.line);
  EXPECT_EQ(1, r.changes);
}

TEST(RepairNames, DebugTraceOfTwoChanges) {
  const Repaired r = Repair({{"Cy", "Cyrus"}, {"Al", "Alex"}}, "Al nailed Cy", true);
  EXPECT_EQ("Alex nailed Cyrus", r.line);
  EXPECT_EQ(testing_support::CrLf({
                "Line: 7 Player: Cy <Al nailed Cy>",
                "     Must Make: 1 changes at: 11 4Player: 1",
                "Line: 7 Player: Al <Al nailed Cy>",
                "     Must Make: 2 changes at: 11 4Player: 1 at: 1 4Player: 2",
                "2: <Al nailed Cy>",
                "1 ->Cy<--->Cyrus<- 2",
                "DELETING: 2 chars from posn: 11 ->Al nailed <-",
                "INS: Al nailed Cyrus",
                "2: <Al nailed Cyrus>",
                "2 ->Al<--->Alex<- 2",
                "DELETING: 2 chars from posn: 1 -> nailed Cyrus<-",
                "INS: Alex nailed Cyrus",
            }),
            r.trace);
}

TEST(RepairNames, MovedPositionShownWhenShifted) {
  const Repaired r = Repair({{"Al", "Alex"}, {"Cy", "C"}}, "Al nailed Cy", true);
  EXPECT_EQ("Alex nailed C", r.line);
  EXPECT_NE(std::string::npos, r.trace.find("DELETING: 2 chars from posn: 13 ->Alex nailed <-"));
}

// Few short names are searched one by one, many or long ones by the
// automaton: both must hand out the same finds, leftmost, in table order.
TEST(NameSearch, FewAndManyNamesFindTheSame) {
  std::mt19937 random(3);
  const auto word = [&](std::size_t shortest, std::size_t longest) {
    std::string s(shortest + random() % (longest - shortest + 1), 'a');
    for (char& c : s) c = static_cast<char>('a' + random() % 3);
    return s;
  };
  for (int round = 0; round < 200; ++round) {
    const int count = 1 + static_cast<int>(random() % 20);
    const bool long_name = round % 4 == 0;
    NameFixes fixes;
    for (int i = 0; i < count; ++i) fixes.push_back({word(1, long_name && i == 0 ? 30 : 4), ""});
    const NameSearch search(fixes);
    for (int t = 0; t < 5; ++t) {
      const std::string line = word(0, 60);
      SCOPED_TRACE(line);
      std::vector<std::pair<int, std::size_t>> expected;
      for (int i = 0; i < count; ++i) {
        const std::size_t at = line.find(fixes[static_cast<std::size_t>(i)].Bad);
        if (at != std::string::npos) expected.emplace_back(i, at);
      }
      std::vector<std::pair<int, std::size_t>> found;
      search.Search(PaddedString(line),
                    [&](int pair, std::size_t at) { found.emplace_back(pair, at); });
      EXPECT_EQ(expected, found);
    }
  }
}

}  // namespace
}  // namespace gibtal
