#include "util/name_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace gibtal {
namespace {

// The widths of block that this build runs on this processor.
std::vector<NameFilter::Width> Widths() {
  std::vector<NameFilter::Width> widths;
  for (const NameFilter::Width width : {NameFilter::Width::k16, NameFilter::Width::k32}) {
    if (NameFilter::Runs(width)) widths.push_back(width);
  }
  return widths;
}

// The filter's answer, block by block in every width and position by
// position, with the padding after the line holding `pad` (which no answer
// may look at).
void ExpectAnswer(const std::vector<std::string_view>& texts, const std::string& line,
                  bool expected, char pad = 'P') {
  const std::string padded = line + std::string(LinePadding, pad);
  const PaddedLine view(padded.data(), line.size(), padded.size());
  for (const NameFilter::Width width : Widths()) {
    const NameFilter filter(texts, width);
    EXPECT_EQ(expected, filter.MayHoldPlain(line)) << line;
    EXPECT_EQ(expected, filter.MayHold(view)) << line << " width " << std::size_t(width);
  }
}

TEST(NameFilter, WidestRuns) {
  EXPECT_TRUE(NameFilter::Runs(NameFilter::Width::k16));
  EXPECT_TRUE(NameFilter::Runs(NameFilter::Widest()));
}

// A text of each of many lengths up to the longest, alone, beside a text
// of another length, and beside two more: on lines of every length up to
// the longest, its first byte at every place, its last byte within the
// line, at its very end or in the padding (which holds the last byte). Each
// width agrees with the plain twin, which finds the text just when it ends
// within the line.
TEST(NameFilter, EveryPlace) {
  std::vector<std::size_t> sizes;
  for (std::size_t size = 1; size <= 40; ++size) sizes.push_back(size);
  for (const std::size_t size : {47, 48, 49, 63, 64, 65, 95, 96, 97, 127, 128, 200, 254, 255}) {
    sizes.push_back(size);
  }
  std::string bytes(2 * MaxText + LinePadding, '.');
  for (const std::size_t size : sizes) {
    const std::string text = "[" + std::string(size - 1, '-') + "]";
    const std::string_view name = std::string_view(text).substr(text.size() - size);
    const std::string other(size == 3 ? 4 : 3, '#');
    for (const std::vector<std::string_view>& texts :
         {std::vector<std::string_view>{name}, std::vector<std::string_view>{other, name},
          std::vector<std::string_view>{"\x01", name, "ab", other}}) {
      std::vector<NameFilter> filters;
      for (const NameFilter::Width width : Widths()) filters.emplace_back(texts, width);
      for (std::size_t line_size = 0; line_size <= MaxText; ++line_size) {
        std::fill(bytes.begin(), bytes.end(), '.');
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(line_size), bytes.end(), name.back());
        for (std::size_t at = 0; at <= line_size; ++at) {
          const std::size_t end = at + size - 1;
          const char kept_first = bytes[at];
          const char kept_last = bytes[end];
          bytes[at] = name.front();
          bytes[end] = name.back();
          const PaddedLine line(bytes.data(), line_size, bytes.size());
          const bool plain = filters.front().MayHoldPlain(line);
          ASSERT_EQ(end < line_size, plain) << size << " " << line_size << " " << at;
          for (const NameFilter& filter : filters) {
            ASSERT_EQ(plain, filter.MayHold(line)) << size << " " << line_size << " " << at;
          }
          bytes[end] = kept_last;
          bytes[at] = kept_first;
        }
      }
    }
  }
}

TEST(NameFilter, Table) {
  struct Case {
    std::vector<std::string_view> texts;
    std::string line;
    bool holds;
  } cases[] = {
      {{"Rangr"}, "Rangr was gibbed", true},
      {{"Rangr"}, "Ranger was gibbed", false},
      {{"Rangr"}, "R...r", true},  // first and last byte only
      {{"Rangr"}, "Rang", false},
      {{"Rangr"}, "", false},
      {{"a"}, "a", true},
      {{"a"}, "b", false},
      {{"ab"}, "b a", false},
      {{"Rangr", "Gibbr", "Vortx"}, "x was gibbed by Vortx", true},
      {{"Rangr", "Gibbr", "Vortx"}, "Vortex was gibbed by Gibber", false},
      {{"Rangr", "Gibbr", "Vortx"}, std::string(40, '-') + "Gibbr", true},  // in the third block
      {{"Rangr", "Gibbr", "Vortx"}, std::string(40, '-') + "Gibb", false},
      // Of two lengths: each text's own last byte, at the line's end.
      {{"ab", "abcdefghijklmnopqrstuvwxyz"}, "x ab", true},
      {{"ab", "abcdefghijklmnopqrstuvwxyz"}, "a...z", false},
      {{"ab", "abcdefghijklmnopqrstuvwxyz"}, "a" + std::string(24, '.') + "z", true},
      {{"ab", "abcdefghijklmnopqrstuvwxyz"}, "a" + std::string(23, '.') + "z", false},
      {{"ab", "abcdefghijklmnopqrstuvwxyz"}, "a" + std::string(25, '.') + "z", false},
      // Eight texts, the last of them found.
      {{"q1", "w22", "e333", "r4444", "t55555", "y666666", "u7777777",
        "i8888888888888888888888888"},
       std::string(17, ' ') + "i" + std::string(24, ' ') + "8",
       true},
      {{"q1", "w22", "e333", "r4444", "t55555", "y666666", "u7777777",
        "i8888888888888888888888888"},
       std::string(17, ' ') + "i" + std::string(23, ' ') + "8",
       false},
  };
  for (const Case& c : cases) {
    ExpectAnswer(c.texts, c.line, c.holds);
    ExpectAnswer(c.texts, c.line, c.holds, c.line.empty() ? 'x' : c.line.back());
  }
}

// The last byte of a text that would end in the padding is never taken:
// each text and every line that is the text cut short, the padding after it
// made of the text's last byte; alone (texts of one length) and beside a
// text of one byte that no line holds (texts of two lengths).
TEST(NameFilter, NothingPastTheLine) {
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (std::size_t size = 1; size <= text.size(); ++size) {
    const std::string_view cut = std::string_view(text).substr(0, size);
    for (const std::vector<std::string_view>& texts :
         {std::vector<std::string_view>{cut}, std::vector<std::string_view>{"\x01", cut}}) {
      for (std::size_t start = 0; start < 40; ++start) {
        const std::string line = std::string(start, '.') + std::string(cut);
        ExpectAnswer(texts, line, true, text[size - 1]);
        ExpectAnswer(texts, line.substr(0, line.size() - 1), false, text[size - 1]);
      }
    }
  }
}

// Texts of the longest size and of one byte, on lines of the longest size.
TEST(NameFilter, LongestTexts) {
  const std::string longest(NameFilter::kMaxTextSize, 'z');
  const std::string line = std::string(MaxText - 1, 'z') + "y";
  ExpectAnswer({longest}, line, false, 'z');
  ExpectAnswer({longest, "y"}, line, true, 'z');
  ExpectAnswer({longest, "x"}, line, false, 'z');
  ExpectAnswer({longest, "x"}, std::string(MaxText, 'z'), true, 'z');
}

// Random texts and lines over a few bytes: the filter and its twin agree.
TEST(NameFilter, AgreesWithThePlainTwin) {
  std::mt19937 random(5);
  const char alphabet[] = {'a', 'b', 'c', '\xff'};
  const auto pick = [&](std::size_t size) {
    std::string s(size, ' ');
    for (char& c : s) c = alphabet[random() % sizeof alphabet];
    return s;
  };
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::string> owned;
    const std::size_t count = 1 + random() % NameFilter::kMaxTexts;
    for (std::size_t k = 0; k < count; ++k) owned.push_back(pick(1 + random() % 40));
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    for (const NameFilter::Width width : Widths()) {
      const NameFilter filter(texts, width);
      for (int n = 0; n < 8; ++n) {
        const std::string line = pick(random() % 100);
        const std::string padded = line + pick(LinePadding);
        const PaddedLine view(padded.data(), line.size(), padded.size());
        ASSERT_EQ(filter.MayHoldPlain(line), filter.MayHold(view)) << round << " " << line;
      }
    }
  }
}

}  // namespace
}  // namespace gibtal
