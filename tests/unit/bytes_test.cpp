#include "util/bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/padded_line.h"

namespace gibtal {
namespace {

// Every length from 0 to 48, with the byte sought nowhere, first, at 15, 16,
// 31 and 32 (the edges of the blocks), and last; copies of it also stand in
// the padding, where no search may find them.
struct SearchCase {
  std::string text;
  std::string what;
};

std::vector<SearchCase> SearchCases(char sought) {
  std::vector<SearchCase> cases;
  for (std::size_t n = 0; n <= 48; ++n) {
    cases.push_back({std::string(n, 'a'), "none in " + std::to_string(n)});
    std::vector<std::size_t> places = {0, 15, 16, 31, 32};
    if (n > 0) places.push_back(n - 1);
    for (std::size_t at : places) {
      if (at >= n) continue;
      std::string text(n, 'a');
      text[at] = sought;
      if (at + 3 < n) text[at + 3] = sought;  // a later hit never wins
      cases.push_back({text, "at " + std::to_string(at) + " of " + std::to_string(n)});
    }
  }
  return cases;
}

// A padded copy whose padding is made of the byte sought.
PaddedLine PaddedWith(const std::string& text, char fill, std::string& storage) {
  storage = text + std::string(LinePadding, fill);
  return PaddedLine(storage.data(), text.size(), storage.size());
}

std::size_t Expected(const std::string& text, std::string_view any_of) {
  const std::size_t at = std::string_view(text).find_first_of(any_of);
  return at == std::string_view::npos ? text.size() : at;
}

TEST(ByteSearch, FindByteAgreesWithFindOverBlockEdges) {
  std::string storage;
  for (const SearchCase& c : SearchCases(' ')) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Expected(c.text, " "), FindByte(PaddedWith(c.text, ' ', storage), ' '));
  }
}

TEST(ByteSearch, FindStopByteFindsCrLfAndControlZ) {
  std::string storage;
  for (char stop : {'\r', '\n', '\x1a'}) {
    for (const SearchCase& c : SearchCases(stop)) {
      SCOPED_TRACE(c.what + " for byte " + std::to_string(stop));
      EXPECT_EQ(Expected(c.text, std::string_view("\r\n\x1a", 3)),
                FindStopByte(PaddedWith(c.text, '\n', storage)));
    }
  }
}

TEST(ByteSearch, MasksMarkEveryHitOfABlock) {
  const std::string block = "a b\rc\nd\x1a  xyz  a";
  ASSERT_EQ(16u, block.size());
  const PaddedString padded(block);
  unsigned blanks = 0;
  unsigned stops = 0;
  unsigned as = 0;
  for (unsigned i = 0; i < 16; ++i) {
    blanks |= static_cast<unsigned>(block[i] == ' ') << i;
    stops |= static_cast<unsigned>(block[i] == '\r' || block[i] == '\n' || block[i] == '\x1a') << i;
    as |= static_cast<unsigned>(block[i] == 'a') << i;
  }
  EXPECT_EQ(blanks, EqualMask16(padded, 0, ' '));
  EXPECT_EQ(stops, StopMask16(padded, 0));
  EXPECT_EQ(as, ByteMatcher('a').Mask(padded, 0));
}

// A pair is found at each of the 32 places read and at none beyond them: a
// first byte at place 31 pairs with the 33rd byte read, one at place 32 is
// the next search's.
TEST(ByteSearch, PairAtEveryPlaceOfThirtyTwo) {
  for (std::size_t at = 0; at < 40; ++at) {
    SCOPED_TRACE(at);
    std::string text(40, 'x');
    text[at] = 'm';
    if (at + 1 < text.size()) text[at + 1] = 'e';
    const PaddedString padded(text);
    EXPECT_EQ(at < 32, HasPair32(padded, 0, 'm', 'e'));
    EXPECT_EQ(at >= 4 && at < 36, HasPair32(padded, 4, 'm', 'e'));
    text[at] = 'e';  // the pair the other way round
    if (at + 1 < text.size()) text[at + 1] = 'm';
    EXPECT_FALSE(HasPair32(PaddedString(text), 0, 'm', 'e'));
  }
  EXPECT_FALSE(HasPair32(PaddedString("m"), 0, 'm', 'e'));
}

#if defined(GIBTAL_CHECKS)
// The checked builds hold the padding's promise: a line without room for
// it, or a block read past it, stops the program.
TEST(PaddedLineDeathTest, BrokenPromisesStopTheCheckedBuilds) {
  const std::string bytes(40, 'x');
  EXPECT_DEATH(PaddedLine(bytes.data(), 9, 40), "check failed");
  const PaddedString line("sixteen bytes...");
  EXPECT_EQ(0u, EqualMask16(line, 32, 'x'));  // the last block of the padding
  EXPECT_DEATH(EqualMask16(line, 33, 'x'), "check failed");
}
#endif

TEST(PaddedLine, PartsKeepThePadding) {
  const PaddedString text("Bob was nailed");
  const PaddedLine line = text;
  EXPECT_EQ("was nailed", line.Suffix(4).view());
  EXPECT_EQ("", line.Suffix(99).view());
  EXPECT_EQ("Bob", line.Prefix(3).view());
  EXPECT_EQ(3u, FindByte(line, ' '));
  EXPECT_EQ(3u, FindByte(line.Suffix(4), ' '));
  EXPECT_EQ(0u, FindByte(PaddedLine(), ' '));
}

}  // namespace
}  // namespace gibtal
