#include "util/line_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "test_support.h"

namespace gibtal {
namespace {

// Characters of the set form one run even when they differ, and the last of them stays: in "a- -b"
// the run "- -" becomes "-".
TEST(CollapseRuns, KeepsTheLastCharacterOfEveryRun) {
  struct Case {
    std::string in, chars, out;
  } cases[] = {
      {"", " ", ""},
      {" ", " ", " "},
      {"  ", " ", " "},
      {"  a", " ", " a"},
      {"a  ", " ", "a "},
      {"a     ", " ", "a "},
      {"a  b", " ", "a b"},
      {"a   b  c", " ", "a b c"},
      {"a\t\tb", " ", "a\t\tb"},  // only the set collapses
      {" -", " -", "-"},          // a run of mixed set characters
      {"a- -b", " -", "a-b"},
      {"aab", "", "aab"},  // an empty set changes nothing
      {"x", " ", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("in: [" + c.in + "] set: [" + c.chars + "]");
    // The routine changes its argument in place, so it gets a copy and the case stays as written.
    std::string s = c.in;
    CollapseRuns(s, c.chars);
    EXPECT_EQ(c.out, s);
  }
}

TEST(Trim, RemovesBlanksOnlyAtTheirEnd) {
  struct Case {
    std::string in, left, right;
  } cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"ab", "ab", "ab"},
      {"  a b  ", "a b  ", "  a b"},
      {"\ta\t", "\ta\t", "\ta\t"},  // a tab is no blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.in + "]");
    std::string left = c.in;
    TrimLeft(left);
    EXPECT_EQ(c.left, left);
    std::string right = c.in;
    TrimRight(right);
    EXPECT_EQ(c.right, right);
  }
}

// A count above the length empties the text, and zero or a negative count leaves it alone. "Al's "
// less 3 loses the 's and the blank and gives "Al".
TEST(DropTail, RemovesAtMostTheWholeText) {
  struct Case {
    std::string in;
    std::int64_t n;
    std::string out;
  } cases[] = {
      {"Al's ", 3, "Al"}, {"ab", 5, ""}, {"ab", 2, ""},      {"ab", 0, "ab"},
      {"ab", -3, "ab"},   {"", 1, ""},   {"Bob ", 1, "Bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in + " less " + std::to_string(c.n));
    std::string s = c.in;
    DropTail(s, c.n);
    EXPECT_EQ(c.out, s);
  }
}

// Words count from 1, and each blank ends one, so "a  b" holds "a ", " " and "b". A blank at the
// very end opens no further word. Numbers below 1 or past the last word give an empty text.
TEST(NthWord, EachWordKeepsTheBlankThatEndsIt) {
  struct Case {
    std::string s;
    std::int64_t n;
    std::string word;
  } cases[] = {
      {"", 1, ""},
      {"", 3, ""},
      {"abc", 1, "abc"},
      {"abc", 2, ""},
      {"a b", 1, "a "},
      {"a b", 2, "b"},
      {"a b", 3, ""},
      {"a b", 9, ""},
      {"a b ", 2, "b "},
      {"a b ", 3, ""},
      {"Bob was nailed by Al", 1, "Bob "},
      {"Bob was nailed by Al", 4, "by "},
      {"Bob was nailed by Al", 5, "Al"},
      {" a", 1, " "},  // a blank at the start is a word of its own
      {"a  b", 2, " "},
      {"a  b", 3, "b"},
      {"a\tb c", 1, "a\tb "},
      {"a b", 0, ""},
      {"a b", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.s + "] word " + std::to_string(c.n));
    EXPECT_EQ(c.word, NthWord(c.s, c.n));
  }
}

TEST(NthWord, HasNoLimitOnTheNumberOfBlanks) {
  std::string line;
  // Forty words with a blank each, then "last" as word 41 without one.
  for (int i = 1; i <= 40; ++i) line += "w" + std::to_string(i) + " ";
  line += "last";
  EXPECT_EQ("w16 ", NthWord(line, 16));
  EXPECT_EQ("w17 ", NthWord(line, 17));
  EXPECT_EQ("w40 ", NthWord(line, 40));
  EXPECT_EQ("last", NthWord(line, 41));
  EXPECT_EQ("", NthWord(line, 42));
}

TEST(FirstWords, AgreesWithNthWordOnAnyText) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const char alphabet[] = {' ', ' ', 'a', 'b', '\t'};
  for (int round = 0; round < 2000; ++round) {
    std::string s(random() % 20, ' ');
    // sizeof counts the entries, as a char is one byte and the list has no closing NUL.
    for (char& c : s) c = alphabet[random() % sizeof alphabet];
    std::string_view words[9];
    FirstWords(s, words, 9);
    for (int n = 1; n <= 9; ++n) {
      ASSERT_EQ(NthWord(s, n), words[n - 1]) << "[" << s << "] word " << n;
    }
  }
}

TEST(CleanWords, AgreesWithCleaningThenSplitting) {
  // Texts of blanks, letters and tabs, long enough to cross blocks of 16.
  std::mt19937 random(11);
  // Half of the entries are blanks, so runs of them are common, at the ends of the text too.
  const char alphabet[] = {' ', ' ', ' ', 'a', 'b', '\t'};
  for (int round = 0; round < 5000; ++round) {
    std::string s(random() % 60, ' ');
    for (char& c : s) c = alphabet[random() % sizeof alphabet];
    std::string cleaned;
    CleanLine(s, cleaned);
    std::string_view expected[7];
    FirstWords(cleaned, expected, 7);
    // The views in words own no text; padded and scratch are declared here so that they outlive
    // the comparisons below.
    const PaddedString padded(s);
    std::string scratch;
    std::string_view words[7];
    CleanWords(padded, scratch, words, 7);
    for (int n = 0; n < 7; ++n) ASSERT_EQ(expected[n], words[n]) << "[" << s << "] word " << n + 1;
    // FirstCleanWord gives the word without the blank that ends it, which FirstWords keeps, so
    // that blank is trimmed before comparing.
    ASSERT_EQ(TrimRight(expected[0]), FirstCleanWord(padded)) << "[" << s << "]";
  }
}

// Word 1's end and the pair in one look, against FirstCleanWord and find:
// lines up to 100 bytes of blanks, the pair's bytes and others, whose first
// blank may stand anywhere (or nowhere), so that word 1 ends and the pair
// stands on both sides of each block's edge.
TEST(LookAtWordOne, AgreesWithTheWordAndThePairFoundApart) {
  std::mt19937 random(13);
  const char alphabet[] = {' ', 'm', 'e', 'x', 'm', 'e'};
  for (int round = 0; round < 20000; ++round) {
    std::string s(1 + random() % 100, 'x');
    for (char& c : s) c = alphabet[random() % sizeof alphabet];
    // No blank before this place, and none at the line's start.
    const std::size_t no_blank = 1 + random() % 110;
    std::replace(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(std::min(no_blank, s.size())),
                 ' ', 'x');
    const PaddedString padded(s);
    const WordOneLook look = LookAtWordOne<true>(padded, 'm', 'e');
    ASSERT_EQ(FirstCleanWord(padded).size(), look.End) << "[" << s << "]";
    ASSERT_EQ(look.End, LookAtWordOne<false>(padded, 'm', 'e').End);
    const bool pair = s.find("me") != std::string::npos;
    ASSERT_EQ(pair, look.Pair) << "[" << s << "]";
    ASSERT_EQ(pair, HasPair(padded, 'm', 'e')) << "[" << s << "]";
  }
}

TEST(CleanLine, LeavesSingleBlanksBetweenWords) {
  std::string out;
  CleanLine("   Bob   was  nailed by   Al   ", out);
  EXPECT_EQ("Bob was nailed by Al", out);
  // out still holds the line before; the empty result shows that CleanLine replaces the text
  // instead of adding to it.
  CleanLine("    ", out);
  EXPECT_EQ("", out);
}

}  // namespace
}  // namespace gibtal
