/*
 * Cuts lines into words at blanks. The string forms of the trims and of DropTail measure with
 * their string_view forms and then shorten the string, so both agree. CleanWords runs CleanLine
 * and then FirstWords over `scratch`; the words point into that string and hold only until it
 * changes.
 */
#include "util/line_routines.h"

#include <bit>
#include <cstring>

#include "util/bytes.h"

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
    // The characters of a run need not be equal: with ",;" as `chars`, "a,;b" becomes "a;b".
    const bool drop = i + 1 < size && in_set[static_cast<unsigned char>(s[i])] &&
                      in_set[static_cast<unsigned char>(s[i + 1])];
    // `out` never passes `i`, so writing in place leaves the characters still to be read
    // untouched.
    if (!drop) s[out++] = s[i];
  }
  s.resize(out);
}

void TrimLeft(std::string& s) {
  s.erase(0, s.size() - TrimLeft(std::string_view(s)).size());
}

void TrimRight(std::string& s) {
  s.resize(TrimRight(std::string_view(s)).size());
}

void DropTail(std::string& s, std::int64_t n) {
  s.resize(DropTail(std::string_view(s), n).size());
}

std::string_view NthWord(std::string_view s, std::int64_t n) {
  if (n < 1) return s.substr(0, 0);
  std::size_t start = 0;
  for (std::int64_t blank = 1; blank < n; ++blank) {
    const std::size_t at = s.find(' ', start);
    if (at == std::string_view::npos) return s.substr(0, 0);
    start = at + 1;
  }
  // After a blank at the very end `start` equals s.size(), which find and substr accept: word 2 of
  // "a " is empty.
  const std::size_t at = s.find(' ', start);
  return s.substr(start, at == std::string_view::npos ? s.size() - start : at + 1 - start);
}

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
  CollapseRuns(out, " ");
  TrimLeft(out);
  TrimRight(out);
}

void CleanWords(PaddedLine line, std::string& scratch, std::string_view* words, int count) {
  if (line.empty()) {
    // `scratch` keeps its old contents here, and the words do not point into it.
    for (int n = 0; n < count; ++n) words[n] = std::string_view();
    return;
  }
  CleanLine(line, scratch);
  FirstWords(scratch, words, count);
}

std::string_view FirstCleanWord(PaddedLine line) {
  // The size difference is the number of leading blanks. Runs need no collapsing, as the first
  // word ends at the first blank however many follow: "  ab  c" gives "ab".
  const PaddedLine rest = line.Suffix(line.size() - TrimLeft(line.view()).size());
  return rest.Prefix(FindByte(rest, ' '));
}

}  // namespace gibtal
