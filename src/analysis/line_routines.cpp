/*
 * Cleans lines of text and cuts them into words, where a blank is the space character alone. The
 * view overloads hold the rules and return pieces of the caller's text; the string overloads only
 * apply the resulting length. A word keeps the one blank that ends it, so callers that want the
 * bare word must drop it.
 */
#include "analysis/line_routines.h"

#include <cstring>

namespace gibtal {

void CollapseRuns(std::string& s, std::string_view chars) {
  if (s.size() < 2 || chars.empty()) return;
  bool in_set[256] = {};
  for (unsigned char c : chars) in_set[c] = true;
  // A character of the set is dropped when the next one is in the set too,
  // which keeps the last character of every run.
  std::size_t out = 0;
  const std::size_t size = s.size();
  for (std::size_t i = 0; i < size; ++i) {
    const bool drop = i + 1 < size && in_set[static_cast<unsigned char>(s[i])] &&
                      in_set[static_cast<unsigned char>(s[i + 1])];
    // Writing in place works because out never passes i, so the characters still to be compared
    // are untouched.
    if (!drop) s[out++] = s[i];
  }
  s.resize(out);
}

std::string_view TrimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

void TrimLeft(std::string& s) {
  s.erase(0, s.size() - TrimLeft(std::string_view(s)).size());
}

std::string_view TrimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

void TrimRight(std::string& s) {
  s.resize(TrimRight(std::string_view(s)).size());
}

std::string_view DropTail(std::string_view s, std::int64_t n) {
  if (n <= 0) return s;
  // Checked before the subtraction below, which would otherwise wrap round.
  if (static_cast<std::uint64_t>(n) >= s.size()) return s.substr(0, 0);
  return s.substr(0, s.size() - static_cast<std::size_t>(n));
}

void DropTail(std::string& s, std::int64_t n) {
  s.resize(DropTail(std::string_view(s), n).size());
}

// Counts from 1: in "a b c" word 2 is "b ", word 3 is "c" and word 4 is empty. Two blanks in a row
// enclose a word that is just a blank.
std::string_view NthWord(std::string_view s, std::int64_t n) {
  if (n < 1) return s.substr(0, 0);
  std::size_t start = 0;
  for (std::int64_t blank = 1; blank < n; ++blank) {
    const std::size_t at = s.find(' ', start);
    if (at == std::string_view::npos) return s.substr(0, 0);
    start = at + 1;
  }
  const std::size_t at = s.find(' ', start);
  return s.substr(start, at == std::string_view::npos ? s.size() - start : at + 1 - start);
}

// Gives what NthWord gives for 1 to count, but in a single scan.
void FirstWords(std::string_view s, std::string_view* words, int count) {
  std::size_t start = 0;
  bool ended = false;  // the last word has been handed out
  for (int i = 0; i < count; ++i) {
    if (ended) {
      words[i] = s.substr(0, 0);
      continue;
    }
    const std::size_t at = s.find(' ', start);
    if (at == std::string_view::npos) {
      words[i] = s.substr(start);
      ended = true;
    } else {
      words[i] = s.substr(start, at + 1 - start);
      start = at + 1;
    }
  }
}

void CleanLine(std::string_view line, std::string& out) {
  out.assign(line);
  // Once runs are squeezed, at most one blank is left at each end: "  a  b " becomes " a b " and
  // then "a b".
  CollapseRuns(out, " ");
  TrimLeft(out);
  TrimRight(out);
}

}  // namespace gibtal
