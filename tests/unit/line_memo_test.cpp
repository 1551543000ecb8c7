#include "util/line_memo.h"

#include <gtest/gtest.h>

#include <string>

#include "util/padded_line.h"

namespace gibtal {
namespace {

// A memo of two places: of three texts, two must share one.
TEST(LineMemo, TwoTextsInOnePlaceNeverAnswerForEachOther) {
  LineMemo<int, 1> memo;
  const std::string texts[] = {"was nailed by Al", "was nailed by Bo", "died"};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(texts[i]);
      if (const int* value = memo.Find(PaddedString(texts[i]))) {
        EXPECT_EQ(i, *value);
      } else {
        EXPECT_TRUE(memo.Waiting());
        memo.Keep(texts[i], i);
        EXPECT_FALSE(memo.Waiting());
      }
    }
  }
  // Whatever place holds now, each text finds only its own value.
  int found = 0;
  for (int i = 0; i < 3; ++i) {
    if (const int* value = memo.Find(PaddedString(texts[i]))) {
      EXPECT_EQ(i, *value);
      ++found;
    }
  }
  EXPECT_GE(found, 1);
}

TEST(LineMemo, KeepsNothingLongerThanItsTexts) {
  LineMemo<int> memo;
  const std::size_t most = LineMemo<int>::kLongest;
  const std::string longer(most + 1, 'x');
  EXPECT_EQ(nullptr, memo.Find(PaddedString(longer)));
  EXPECT_FALSE(memo.Waiting());
  const std::string longest(most, 'x');
  EXPECT_EQ(nullptr, memo.Find(PaddedString(longest)));
  memo.Keep(longest, 5);
  ASSERT_NE(nullptr, memo.Find(PaddedString(longest)));
  EXPECT_EQ(5, *memo.Find(PaddedString(longest)));
  EXPECT_EQ(nullptr, memo.Find(PaddedString(std::string(most - 1, 'x'))));
}

// Texts that share their first bytes never answer for each other, at the
// sizes where their last block of sixteen bytes begins or ends.
TEST(LineMemo, TextsThatShareTheirFirstBytes) {
  LineMemo<int, 1> memo;
  const std::string text = "was gibbed by Al's rocket and more after it";
  const std::size_t sizes[] = {text.size(), 33, 32, 31, 17, 16, 15, 1};
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      const std::string cut = text.substr(0, sizes[i]);
      SCOPED_TRACE(cut);
      if (const int* value = memo.Find(PaddedString(cut))) {
        EXPECT_EQ(static_cast<int>(i), *value);
      } else {
        memo.Keep(cut, static_cast<int>(i));
      }
    }
  }
  const std::string last = text.substr(0, 1);
  ASSERT_NE(nullptr, memo.Find(PaddedString(last)));  // kept last, in its place still
  EXPECT_EQ(7, *memo.Find(PaddedString(last)));
}

// At every size a text may have, a text that differs from one kept in any
// one byte is never taken for it, wherever that byte stands among the
// blocks (the last block of a longer text overlaps the one before).
TEST(LineMemo, ATextDifferentInOneByteIsNotTheKeptOne) {
  const std::string base = "was gibbed by Al's rocket, and then by Bob's quad";
  ASSERT_GE(base.size(), LineMemo<int>::kLongest);
  for (std::size_t size = 1; size <= LineMemo<int>::kLongest; ++size) {
    LineMemo<int, 1> memo;
    const std::string text = base.substr(0, size);
    ASSERT_EQ(nullptr, memo.Find(PaddedString(text)));
    memo.Keep(text, 1);
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = text;
      other[at] = static_cast<char>(other[at] ^ 0x20);
      SCOPED_TRACE(other);
      EXPECT_EQ(nullptr, memo.Find(PaddedString(other)));
    }
    ASSERT_NE(nullptr, memo.Find(PaddedString(text)));
    EXPECT_EQ(1, *memo.Find(PaddedString(text)));
  }
}

TEST(LineMemo, EmptyTextIsNotFoundBeforeItIsKept) {
  LineMemo<int> memo;
  EXPECT_EQ(nullptr, memo.Find(PaddedString("")));
  memo.Keep("", 9);
  ASSERT_NE(nullptr, memo.Find(PaddedString("")));
  EXPECT_EQ(9, *memo.Find(PaddedString("")));
}

}  // namespace
}  // namespace gibtal
