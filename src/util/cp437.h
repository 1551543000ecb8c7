#pragma once
// Code page 437, the character set of the program's bytes from 128 to 255
// (the banner's box characters, and the names of old Quake clients), as
// Unicode and UTF-8.

#include <string>
#include <string_view>

namespace gibtal {

// The Unicode character that `byte` stands for in code page 437; a byte
// below 128 stands for the ASCII character of its code.
char32_t Cp437Character(unsigned char byte);

// The character that `byte` shows as on a code page 437 screen: the
// pictures of bytes 1 to 31 and 127 (1 is U+263A, 127 is U+2302), U+2400 for
// byte 0, otherwise Cp437Character(byte). Every byte gives a character that
// text can carry, and different bytes give different characters.
char32_t Cp437Glyph(unsigned char byte);

// The UTF-8 forms of Cp437Character(byte) and Cp437Glyph(byte), from tables
// made once, for writers that turn many bytes.
std::string_view Cp437CharacterUtf8(unsigned char byte);
std::string_view Cp437GlyphUtf8(unsigned char byte);

// Appends the UTF-8 form of `c` (below U+10000) to `out`.
void AppendUtf8(char32_t c, std::string& out);

}  // namespace gibtal
