#include "util/multi_search.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace gibtal {
namespace {

// pattern -> leftmost position, by string_view::find.
std::map<int, std::size_t> Naive(const std::vector<std::string>& patterns,
                                 const std::string& text) {
  std::map<int, std::size_t> found;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    if (patterns[p].empty()) continue;
    const std::size_t at = text.find(patterns[p]);
    if (at != std::string::npos) found[static_cast<int>(p)] = at;
  }
  return found;
}

std::map<int, std::size_t> Scanned(const MultiSearch& search, const std::string& text,
                                   std::size_t* steps = nullptr) {
  std::map<int, std::size_t> found;
  const std::size_t taken = search.Scan(text, [&](int p, std::size_t at) {
    EXPECT_EQ(0u, found.count(p)) << "pattern " << p << " reported twice";
    found[p] = at;
  });
  if (steps != nullptr) *steps = taken;
  return found;
}

TEST(MultiSearch, AgreesWithFindOnRandomTextsAndPatterns) {
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    // A small alphabet makes patterns overlap, nest and repeat.
    const auto word = [&](std::size_t longest) {
      std::string s(random() % (longest + 1), 'a');
      for (char& c : s) c = static_cast<char>('a' + random() % 3);
      return s;
    };
    std::vector<std::string> patterns;
    const int count = 1 + static_cast<int>(random() % 40);
    patterns.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) patterns.push_back(word(6));
    if (round % 3 == 0) patterns.push_back(patterns.front());  // a pattern twice
    const std::vector<std::string_view> views(patterns.begin(), patterns.end());
    // With the table of next states, and with fail links alone.
    const MultiSearch search(views);
    const MultiSearch linked(views, 0);
    for (int t = 0; t < 5; ++t) {
      const std::string text = word(80);
      SCOPED_TRACE(text);
      EXPECT_EQ(Naive(patterns, text), Scanned(search, text));
      EXPECT_EQ(Naive(patterns, text), Scanned(linked, text));
      // In the order the scan reports them, the plain twin's.
      std::vector<std::pair<int, std::size_t>> in_order;
      search.Scan(text, [&](int p, std::size_t at) { in_order.emplace_back(p, at); });
      EXPECT_EQ(FirstOccurrencesPlain(views, text), in_order);
    }
  }
}

TEST(MultiSearch, StepsDoNotGrowWithTheNumberOrLengthOfPatterns) {
  const std::string line(255, 'a');
  // One short pattern that never matches, against 256 patterns of 128 bytes
  // shaped a...aba...a, which nearly match everywhere.
  std::vector<std::string> one = {"b"};
  std::vector<std::string> crafted;
  for (int i = 0; i < 256; ++i) {
    std::string name(128, 'a');
    name[static_cast<std::size_t>(i % 128)] = 'b';
    crafted.push_back(name);
  }
  // And 128 patterns that all match: a, aa, aaa, ...
  std::vector<std::string> nested;
  for (std::size_t n = 1; n <= 128; ++n) nested.emplace_back(n, 'a');
  for (const std::vector<std::string>* patterns : {&one, &crafted, &nested}) {
    const std::vector<std::string_view> views(patterns->begin(), patterns->end());
    for (std::size_t budget : {std::size_t{0}, std::size_t{1} << 22}) {
      const MultiSearch search(views, budget);
      std::size_t steps = 0;
      const auto found = Scanned(search, line, &steps);
      EXPECT_EQ(Naive(*patterns, line), found);
      // Two steps a byte at most, and one for each pattern found.
      EXPECT_LE(steps, 2 * line.size() + found.size())
          << patterns->size() << " patterns, budget " << budget;
    }
  }
}

// States of many edges (a row of next states) and of few (one block of
// edge bytes), with the table and without: bytes of the whole range, high
// ones included, and patterns that share their first bytes.
TEST(MultiSearch, WideStatesAgreeWithFind) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    const auto alphabet = 2 + static_cast<unsigned>(random() % 60);
    const auto letter = [&] {
      return static_cast<char>(0x60 + 0x10 * (random() % 2) + random() % alphabet);
    };
    const auto word = [&](std::size_t longest) {
      std::string s(random() % (longest + 1), 'a');
      for (char& c : s) c = letter();
      return s;
    };
    std::vector<std::string> patterns;
    const std::string stem = word(3);
    const int count = 1 + static_cast<int>(random() % 80);
    patterns.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) patterns.push_back((random() % 2 == 0 ? stem : "") + word(5));
    const std::vector<std::string_view> views(patterns.begin(), patterns.end());
    const MultiSearch search(views);
    const MultiSearch linked(views, 0);
    EXPECT_FALSE(linked.HasTable());
    for (int t = 0; t < 5; ++t) {
      std::string text;
      while (text.size() < 120) text += random() % 3 == 0 ? stem : word(4);
      SCOPED_TRACE(text);
      EXPECT_EQ(Naive(patterns, text), Scanned(search, text));
      EXPECT_EQ(Naive(patterns, text), Scanned(linked, text));
    }
  }
}

// The shapes that cost most, at the size of a name-fix table: every state's
// step stays bounded with the table and without it.
TEST(MultiSearch, CraftedShapesTakeBoundedSteps) {
  std::vector<std::string> bytes;  // every byte but the ends of a line
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n' && b != 0x1A) bytes.emplace_back(1, static_cast<char>(b));
  }
  std::vector<std::string> shared;  // one first byte, 247 second ones
  for (int b = 0; b < 256 && shared.size() < 247; ++b) {
    if (b != 'a')
      shared.push_back("a" + std::string(1, static_cast<char>(b)) + std::string(198, 'b'));
  }
  std::vector<std::string> sixteen;  // a...aba...a, first and last byte a
  for (std::size_t k = 1; k <= 8; ++k)
    sixteen.push_back(std::string(k, 'a') + "b" + std::string(15 - k, 'a'));
  std::vector<std::string> nested;  // a, aa, aaa, ...
  for (std::size_t n = 1; n <= 255; ++n) nested.emplace_back(n, 'a');
  std::string distinct;  // 250 different bytes
  for (const std::string& b : bytes) {
    if (distinct.size() < 250) distinct += b;
  }
  const struct {
    const char* what;
    const std::vector<std::string>* patterns;
    std::string text;
    bool table;  // whether the default budget holds the table
  } cases[] = {
      {"shared first byte", &shared, std::string(255, 'a'), false},
      {"shared first byte, a hit", &shared, "x" + shared[100] + "y", false},
      {"sixteen bytes", &sixteen, std::string(255, 'a'), true},
      {"nested", &nested, std::string(255, 'a'), true},
      {"one byte each", &bytes, distinct, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string_view> views(c.patterns->begin(), c.patterns->end());
    for (std::size_t budget : {std::size_t{0}, std::size_t{1} << 22}) {
      const MultiSearch search(views, budget);
      EXPECT_EQ(budget != 0 && c.table, search.HasTable());
      std::size_t steps = 0;
      const auto found = Scanned(search, c.text, &steps);
      EXPECT_EQ(Naive(*c.patterns, c.text), found);
      EXPECT_LE(steps, 2 * c.text.size() + found.size()) << "budget " << budget;
    }
  }
}

// States of many edges that end a pattern themselves: each has a row, and
// each row leads to what its own state reports.
TEST(MultiSearch, RowsOfReportingStatesAgreeWithFind) {
  std::vector<std::string> patterns;
  for (const char* stem : {"x", "y", "zz"}) {
    patterns.emplace_back(stem);
    for (char c = 'a'; c < 'a' + 20; ++c) patterns.push_back(stem + std::string(1, c));
  }
  const std::vector<std::string_view> views(patterns.begin(), patterns.end());
  for (std::size_t budget : {std::size_t{0}, std::size_t{1} << 21}) {
    const MultiSearch search(views, budget);
    for (const std::string text : {"zzyxq", "yq zzt", "xzzyxa", "qqzzk"}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(Naive(patterns, text), Scanned(search, text)) << "budget " << budget;
    }
  }
}

TEST(MultiSearch, EmptyPatternsAndTextsFindNothing) {
  const std::vector<std::string_view> patterns = {"", "x", ""};
  const MultiSearch search(patterns);
  EXPECT_TRUE(Scanned(search, "").empty());
  EXPECT_EQ((std::map<int, std::size_t>{{1, 2}}), Scanned(search, "abxx"));
  const MultiSearch none(std::span<const std::string_view>{});
  EXPECT_TRUE(Scanned(none, "anything").empty());
}

}  // namespace
}  // namespace gibtal
