#include "util/line_memo.h"

#include <gtest/gtest.h>

#include <string>

namespace gibtal {
namespace {

// A memo of two places: of three texts, two must share one.
TEST(LineMemo, TwoTextsInOnePlaceNeverAnswerForEachOther) {
  LineMemo<int, 1> memo;
  const std::string texts[] = {"was nailed by Al", "was nailed by Bo", "died"};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(texts[i]);
      if (const int* value = memo.Find(texts[i])) {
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
    if (const int* value = memo.Find(texts[i])) {
      EXPECT_EQ(i, *value);
      ++found;
    }
  }
  EXPECT_GE(found, 1);
}

TEST(LineMemo, KeepsNothingLongerThanItsTexts) {
  LineMemo<int> memo;
  const std::string longer(65, 'x');
  EXPECT_EQ(nullptr, memo.Find(longer));
  EXPECT_FALSE(memo.Waiting());
  const std::string longest(64, 'x');
  EXPECT_EQ(nullptr, memo.Find(longest));
  memo.Keep(longest, 5);
  ASSERT_NE(nullptr, memo.Find(longest));
  EXPECT_EQ(5, *memo.Find(longest));
  EXPECT_EQ(nullptr, memo.Find(std::string(63, 'x')));
}

TEST(LineMemo, EmptyTextIsNotFoundBeforeItIsKept) {
  LineMemo<int> memo;
  EXPECT_EQ(nullptr, memo.Find(""));
  memo.Keep("", 9);
  ASSERT_NE(nullptr, memo.Find(""));
  EXPECT_EQ(9, *memo.Find(""));
}

}  // namespace
}  // namespace gibtal
