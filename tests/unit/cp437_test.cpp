/*
 * Checks the code page 437 lookups over all 256 byte values. Cp437Glyph must give a distinct
 * character for each byte and agree with Cp437Character from 128 up, and the two ready-made UTF-8
 * tables must equal what AppendUtf8 makes of those characters.
 */
#include "util/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gibtal {
namespace {

std::string GlyphsAsUtf8(unsigned first, unsigned last) {
  std::string out;
  for (unsigned byte = first; byte <= last; ++byte) {
    AppendUtf8(Cp437Glyph(static_cast<unsigned char>(byte)), out);
  }
  return out;
}

TEST(Cp437Glyph, ControlBytesAsTheirPictures) {
  EXPECT_EQ("\u2400", GlyphsAsUtf8(0, 0));
  EXPECT_EQ("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼", GlyphsAsUtf8(1, 31));
  EXPECT_EQ("⌂", GlyphsAsUtf8(127, 127));
  EXPECT_EQ(" Az~", GlyphsAsUtf8(32, 32) + GlyphsAsUtf8('A', 'A') + GlyphsAsUtf8('z', 'z') +
                        GlyphsAsUtf8('~', '~'));
}

TEST(Cp437Glyph, EveryByteItsOwnCharacter) {
  std::set<char32_t> seen;
  // The counter is wider than a byte because an unsigned char would wrap from 255 to 0 and never
  // end the loop.
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    seen.insert(Cp437Glyph(c));
    if (byte >= 128) {
      EXPECT_EQ(Cp437Character(c), Cp437Glyph(c)) << byte;
    }
  }
  EXPECT_EQ(256u, seen.size());
}

TEST(Cp437Utf8, TablesHoldTheUtf8OfEveryCharacter) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    std::string character;
    AppendUtf8(Cp437Character(c), character);
    std::string glyph;
    AppendUtf8(Cp437Glyph(c), glyph);
    EXPECT_EQ(character, Cp437CharacterUtf8(c)) << byte;
    EXPECT_EQ(glyph, Cp437GlyphUtf8(c)) << byte;
  }
  EXPECT_EQ("\xe2\x95\x94", Cp437CharacterUtf8(0xC9));
  EXPECT_EQ("A", Cp437GlyphUtf8('A'));
  // The length is given because a view made from the bare literal would stop at the zero byte and
  // be empty.
  EXPECT_EQ(std::string_view("\0", 1), Cp437CharacterUtf8(0));
}

}  // namespace
}  // namespace gibtal
