#include "preclean/repair_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "test_support.h"

namespace gibtal {
namespace {

// A word of `shortest` to `longest` bytes of a, b and c, drawn from `random`.
std::string RandomWord(std::mt19937& random, std::size_t shortest, std::size_t longest) {
  std::string s(shortest + random() % (longest - shortest + 1), 'a');
  for (char& c : s) c = static_cast<char>('a' + random() % 3);
  return s;
}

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

// The rule written plainly, as the slow model the repair must agree with:
// every pair searched in the line as it came in; the finds applied in table
// order, each moved by the length changes of the applied finds wholly to its
// left and skipped when it overlaps an applied one or has been cut off; the
// trace as it goes.
Repaired Model(const std::vector<std::pair<std::string, std::string>>& pairs,
               const std::string& line, bool debug) {
  Repaired r{line, 0, ""};
  const auto out = [&](const std::string& text) { r.trace += text + "\r\n"; };
  std::vector<std::pair<std::size_t, std::size_t>> finds;  // pair, position
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    const std::size_t at = pairs[j].first.empty() ? std::string::npos : line.find(pairs[j].first);
    if (at == std::string::npos) continue;
    finds.emplace_back(j, at);
    if (!debug) continue;
    out("Line: 7 Player: " + pairs[j].first + " <" + line + ">");
    std::string t2 = "     Must Make: " + std::to_string(finds.size()) + " changes";
    for (const auto& [pair, pos] : finds) {
      t2 += " at: " + std::to_string(pos + 1) + " 4Player: " + std::to_string(pair + 1);
    }
    out(t2);
  }
  std::vector<bool> applied(finds.size(), false);
  for (std::size_t k = 0; k < finds.size(); ++k) {
    const auto& [bad, good] = pairs[finds[k].first];
    const std::size_t start = finds[k].second;
    std::ptrdiff_t shift = 0;
    bool blocked = false;
    for (std::size_t a = 0; a < k; ++a) {
      if (!applied[a]) continue;
      const auto& [a_bad, a_good] = pairs[finds[a].first];
      if (finds[a].second + a_bad.size() <= start) {
        shift +=
            static_cast<std::ptrdiff_t>(a_good.size()) - static_cast<std::ptrdiff_t>(a_bad.size());
      } else if (finds[a].second < start + bad.size()) {
        blocked = true;
      }
    }
    const auto moved = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) + shift);
    if (blocked || moved + bad.size() > r.line.size()) continue;
    if (debug) {
      std::string shown = std::to_string(finds.size()) + ": <";
      shown += r.line;
      shown += '>';
      out(shown);
      std::string pair = std::to_string(finds[k].first + 1) + " ->";
      pair += bad;
      pair += "<--->";
      pair += good;
      pair += "<- ";
      pair += std::to_string(bad.size());
      out(pair);
    }
    r.line.erase(moved, bad.size());
    if (debug) {
      out("DELETING: " + std::to_string(bad.size()) +
          " chars from posn: " + std::to_string(moved + 1) + " ->" + r.line + "<-");
    }
    r.line.insert(moved, good);
    if (r.line.size() > 255) r.line.resize(255);
    if (debug) out("INS: " + r.line);
    applied[k] = true;
    ++r.changes;
  }
  return r;
}

// The plain twin of the repair, on the same pairs.
Repaired Plain(const std::vector<std::pair<std::string, std::string>>& pairs,
               const std::string& line) {
  NameFixes fixes;
  for (const auto& [bad, good] : pairs) fixes.push_back({bad, good});
  Repaired result{"", 0, ""};
  result.line = RepairLinePlain(line, fixes, result.changes);
  return result;
}

// Finds out of table order that do not overlap, at the limit and one byte
// past it, growing by one find or by two: the line is the plain rule's and
// never longer than 255 bytes.
TEST(RepairNames, FindsOutOfOrderStopAtTheLimit) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const Pairs one = {{"a", "AA"}, {"b", "B"}};               // "b" ends first
  const Pairs two = {{"a", "AA"}, {"c", "CC"}, {"b", "B"}};  // grows by two
  const Pairs shrink = {{"a", "AA"}, {"bb", "B"}};           // grows by one, shrinks by one
  const struct {
    const Pairs* pairs;
    std::string line;
    std::size_t size;
  } cases[] = {
      {&one, "b" + std::string(252, 'x') + "a", 255},
      {&one, "b" + std::string(253, 'x') + "a", 255},
      {&one, "b" + std::string(252, 'x') + "ax", 255},
      {&two, "b" + std::string(251, 'x') + "ca", 255},
      {&two, "b" + std::string(252, 'x') + "ca", 255},
      {&two, "b" + std::string(250, 'x') + "ca", 255},
      {&two, "b" + std::string(249, 'x') + "ca", 254},
      {&shrink, "bb" + std::string(251, 'x') + "a", 254},
      {&shrink, "bb" + std::string(252, 'x') + "a", 254},  // cut by "a" before "bb" shrinks it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.size());
    const Repaired r = Repair(*c.pairs, c.line);
    EXPECT_EQ(Plain(*c.pairs, c.line).line, r.line);
    EXPECT_EQ(Plain(*c.pairs, c.line).changes, r.changes);
    EXPECT_EQ(c.size, r.line.size());
  }
}

// The repair decides the finds by the set of bytes already replaced, and
// writes the line at once when no finds overlap and it cannot grow past
// the limit: each way, the same line, count and trace as the model.
TEST(RepairNames, AgreesWithTheRuleOnCraftedAndRandomTables) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  Pairs nested, bytes, sixteen, shared;
  for (std::size_t n = 1; n <= 255; ++n)
    nested.emplace_back(std::string(n, 'a'), std::string(n, 'b'));
  std::string distinct;
  for (int b = 1; b < 256; ++b) {
    if (b == '\r' || b == '\n' || b == 0x1A) continue;
    bytes.emplace_back(std::string(1, static_cast<char>(b)), b == 'Z' ? "Y" : "Z");
    if (distinct.size() < 250) distinct += static_cast<char>(b);
  }
  std::reverse(distinct.begin(), distinct.end());  // finds out of table order
  for (std::size_t k = 1; k <= 8; ++k) {
    sixteen.emplace_back(std::string(k, 'a') + "b" + std::string(15 - k, 'a'), "G");
  }
  for (int b = 'b'; b < 'b' + 60; ++b) {
    shared.emplace_back("a" + std::string(1, static_cast<char>(b)) + std::string(30, 'b'), "S");
  }
  Pairs growing = bytes;  // one byte becomes two: the line is cut
  for (auto& [bad, good] : growing) good = bad + "+";
  // In table order, the second find overlapping the first, which cuts the
  // line: the last find then ends just at the limit, or one byte past it.
  const Pairs cut_fits = {{"ab", "AB" + std::string(201, 'W')}, {"abq", "X"}, {"zz", "ZZ"}};
  Pairs cut_off = cut_fits;
  cut_off[0].second += 'W';
  const std::string cut_line = "ab" + std::string(50, 'q') + "zzrrr";
  // In table order, four finds inside the first one and a fifth just after
  // it.
  const Pairs touching = {{"a", "A"},    {"aa", "X"},    {"aaa", "X"},
                          {"aaaa", "X"}, {"aaaaa", "X"}, {"aaaaab", "Y"}};
  const struct {
    const char* what;
    const Pairs* pairs;
    std::string line;
  } crafted[] = {
      {"nested names, all found at 0", &nested, std::string(255, 'a')},
      {"nested names, some found", &nested, std::string(40, 'a') + "b" + std::string(100, 'a')},
      {"one-byte names on distinct bytes", &bytes, distinct},
      {"one-byte names growing past the limit", &growing, distinct},
      {"sixteen-byte names on one letter", &sixteen, std::string(255, 'a')},
      {"sixteen-byte names found", &sixteen, std::string(20, 'a') + sixteen[3].first},
      {"names sharing a first byte", &shared, std::string(255, 'a')},
      {"names sharing a first byte, found", &shared, "x" + shared[7].first + shared[3].first},
      {"a cut line, the last find just fitting", &cut_fits, cut_line},
      {"a cut line, the last find cut off", &cut_off, cut_line},
      {"finds inside an applied one, then one just after it", &touching, "aaaaaab"},
  };
  for (const auto& c : crafted) {
    SCOPED_TRACE(c.what);
    for (bool debug : {false, true}) {
      const Repaired model = Model(*c.pairs, c.line, debug);
      const Repaired r = Repair(*c.pairs, c.line, debug);
      EXPECT_EQ(Plain(*c.pairs, c.line).line, r.line);
      EXPECT_EQ(Plain(*c.pairs, c.line).changes, r.changes);
      EXPECT_EQ(model.line, r.line);
      EXPECT_EQ(model.changes, r.changes);
      EXPECT_EQ(model.trace, r.trace);
    }
  }

  std::mt19937 random(9);
  const auto word = [&](std::size_t shortest, std::size_t longest) {
    return RandomWord(random, shortest, longest);
  };
  for (int round = 0; round < 3000; ++round) {
    Pairs pairs;
    const int count = 1 + static_cast<int>(random() % (round % 5 == 0 ? 40 : 10));
    for (int i = 0; i < count; ++i) {
      // Names short and long; replacements empty, alike, or long enough to
      // push the line past the limit.
      std::string bad = word(random() % 8 == 0 ? 0 : 1, random() % 6 == 0 ? 30 : 4);
      std::string good = random() % 7 == 0 ? word(60, 120) : word(0, 6);
      if (random() % 10 == 0 && !pairs.empty()) bad = pairs[random() % pairs.size()].first;
      pairs.emplace_back(bad, good);
    }
    const std::string line = word(0, round % 3 == 0 ? 255 : 60);
    SCOPED_TRACE(line);
    const bool debug = round % 4 == 0;
    const Repaired model = Model(pairs, line, debug);
    const Repaired r = Repair(pairs, line, debug);
    ASSERT_EQ(Plain(pairs, line).line, r.line) << "round " << round;
    ASSERT_EQ(model.line, r.line) << "round " << round;
    ASSERT_EQ(model.changes, r.changes) << "round " << round;
    ASSERT_EQ(model.trace, r.trace) << "round " << round;
  }
}

// Few names go through a filter before the automaton, many straight into
// it: both must hand out the same finds, leftmost, in table order.
TEST(NameSearch, FewAndManyNamesFindTheSame) {
  std::mt19937 random(3);
  const auto word = [&](std::size_t shortest, std::size_t longest) {
    return RandomWord(random, shortest, longest);
  };
  for (int round = 0; round < 200; ++round) {
    const int count = 1 + static_cast<int>(random() % (2 * NameSearch::kFewNames + 4));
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
