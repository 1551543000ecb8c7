#pragma once
// The small text routines with which the two passes clean a line and cut
// words and names out of it. The only separator they know is the blank;
// a tab or any other byte is an ordinary character to them.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/bytes.h"
#include "util/padded_line.h"

namespace gibtal {

// Shrinks every run of two or more neighbouring characters of `chars` in `s`
// to its last character.
void CollapseRuns(std::string& s, std::string_view chars);

// Removes every blank at the start of `s`.
void TrimLeft(std::string& s);
inline std::string_view TrimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// Removes every blank at the end of `s`.
void TrimRight(std::string& s);
inline std::string_view TrimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// A word of a cleaned line less the one blank that may follow it.
inline std::string_view Bare(std::string_view word) {
  return word.substr(0, word.size() - word.ends_with(' '));
}

// Removes the last `n` characters of `s` (all of them when `n` is as long as
// `s` or longer, none when `n` is 0 or negative).
void DropTail(std::string& s, std::int64_t n);
inline std::string_view DropTail(std::string_view s, std::int64_t n) {
  if (n <= 0) return s;
  if (static_cast<std::uint64_t>(n) >= s.size()) return s.substr(0, 0);
  return s.substr(0, s.size() - static_cast<std::size_t>(n));
}

// Word `n` (from 1) of `s`: the characters after blank n-1 (from the start
// for word 1) up to and including blank n, or to the end of `s` for the last
// word; empty beyond the last word and for `n` below 1. There is no limit on
// the number of blanks.
std::string_view NthWord(std::string_view s, std::int64_t n);

// Words 1 to `count` of `s` as NthWord gives them, found in one walk over
// the text: words[0] is word 1.
void FirstWords(std::string_view s, std::string_view* words, int count);

// Cleans a line as both passes do: runs of blanks collapsed, then blanks
// trimmed at both ends. `out` receives the result.
void CleanLine(std::string_view line, std::string& out);

// Words 1 to `count` of the cleaned `line` (see CleanLine), into words[0]
// onwards: the line is cleaned into `scratch`, and the words are views of it.
void CleanWords(PaddedLine line, std::string& scratch, std::string_view* words, int count);

// The first word of the cleaned `line` without the blank after it: the same
// as TrimRight(NthWord(cleaned line, 1)), found without copying.
std::string_view FirstCleanWord(PaddedLine line);
inline std::string_view FirstCleanWord(std::string_view line) {
  const std::string_view rest = TrimLeft(line);
  return rest.substr(0, rest.find(' '));
}

// FirstCleanWord of a `line` that is not empty and does not begin with a
// blank, as where it ends (the first blank, or the size), and with kPair
// whether HasPair(line, first, second): the blocks that the search for word
// 1 reads serve the search for the pair too.
struct WordOneLook {
  std::size_t End;
  bool Pair;
};
template <bool kPair>
inline WordOneLook LookAtWordOne(PaddedLine line, char first, char second) {
  const std::size_t size = line.size();
  const unsigned blanks = EqualMask16(line, 0, ' ') | EqualMask16(line, 16, ' ') << 16;
  const std::size_t end = blanks != 0 ? static_cast<std::size_t>(std::countr_zero(blanks))
                                      : 32 + FindByte(line.Suffix(32), ' ');
  bool pair = false;
  if constexpr (kPair) {
    // The first 32 places read the bytes of the first two blocks above.
    pair = HasPair32(line, 0, first, second) ||
           (size >= 32 + 2 && HasPair(line.Suffix(32), first, second));
  }
  return {end < size ? end : size, pair};
}

}  // namespace gibtal
