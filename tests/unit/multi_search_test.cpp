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
