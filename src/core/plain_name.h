#pragma once
// The plain form of a name: its bytes read in the game's own font, in which
// each byte from 128 up is the gold form of the byte 128 below it, 16 and 17
// are brackets, 18 to 27 digits and 28 a full stop. Byte 160, the game's
// own blank, is thus a blank.

#include <string>
#include <string_view>

namespace gibtal {

// The byte that `byte` shows in the game's font; "_" for the control bytes
// and DEL, which show nothing a reader knows.
constexpr char PlainByte(char byte) {
  unsigned b = static_cast<unsigned char>(byte);
  if (b >= 128) b -= 128;
  if (b >= 32 && b <= 126) return static_cast<char>(b);
  if (b == 16) return '[';
  if (b == 17) return ']';
  if (b >= 18 && b <= 27) return static_cast<char>('0' + (b - 18));
  if (b == 28) return '.';
  return '_';
}

inline std::string PlainName(std::string_view name) {
  std::string plain(name);
  for (char& c : plain) c = PlainByte(c);
  return plain;
}

}  // namespace gibtal
