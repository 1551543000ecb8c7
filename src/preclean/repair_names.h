#pragma once
// Player-name repair: replaces, in one line, the leftmost occurrence of every
// misspelt name of the name-fix table by its replacement.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/match_state.h"
#include "util/bytes.h"
#include "util/multi_search.h"
#include "util/padded_line.h"

namespace gibtal {

class TextWriter;

// The misspelt names of the name-fix table, prepared for searching line
// after line. All names go into one automaton, so that a line costs the
// same however many names there are and however long. The usual few names
// are first tried by a filter that turns most lines away in one walk; a line
// that it lets through is searched by the automaton all the same, so that no
// line, however it is made, has the names compared one by one.
class NameSearch {
 public:
  // Takes the pairs 1..NameFixCount of `state` as they stand now.
  explicit NameSearch(const MatchState& state);

  // Calls found(pair, at) for every pair (from 0, in table order) whose
  // misspelt name occurs in `line`, with the position (from 0) of its first
  // occurrence.
  template <typename Found>
  void Search(PaddedLine line, Found&& found) const;

  // The replacement of `pair` (from 0), as it stands in the table, with the
  // padding of a line after it.
  PaddedLine Replacement(std::size_t pair) const { return replacements_[pair].line(); }

  // Up to so many names go through the filter first. On the crafted name-fix
  // files of the benchmark (bench/crafted_names.py) and on its log, a run
  // takes ... (see bench/README.md).
  static constexpr std::size_t kFewNames = 8;

 private:
  // False when no name can stand in `line`: no position of it holds the
  // first byte of a name with that name's last byte where it would end. One
  // walk for all names turns most lines away before any name is searched (a
  // run takes 3 to 3.6 % longer without); a true answer may be wrong.
  bool MayHold(PaddedLine line) const {
    const char* const begin = line.data();
    for (std::size_t i = 0; i < line.size(); i += 16) {
      unsigned hits = 0;
      for (const Needle& needle : needles_) {
        // A block past a name's last start position would read past the
        // padding of the line.
        if (needle.text.size() + i > line.size()) continue;
        hits |= needle.first.Mask(begin + i) & needle.last.Mask(begin + i + needle.text.size() - 1);
      }
      if (line.size() - i < 16) hits &= (1u << (line.size() - i)) - 1;
      if (hits != 0) return true;
    }
    return false;
  }

  struct Needle {
    std::string_view text;
    int pair;
    ByteMatcher first;
    ByteMatcher last;
  };
  std::vector<Needle> needles_;  // the names that are not empty, in table order
  std::vector<int> pair_of_;     // the pair of each of them
  bool filter_ = false;          // whether MayHold goes first
  std::vector<PaddedString> replacements_;
  std::unique_ptr<MultiSearch> automaton_;
  // The names found in the line in hand, a bit for each, and where.
  static constexpr std::size_t kWords = (MaxNameFixes + 63) / 64;
  mutable std::uint64_t found_[kWords] = {};
  mutable std::uint32_t at_[MaxNameFixes] = {};
};

// Repairs `line` and returns the repaired line: `line` itself when nothing
// was found, otherwise a view of `scratch`, which holds the result. Counts
// every replacement in ChangesMade and writes the trace lines with -debug.
std::string_view RepairNames(MatchState& state, PaddedLine line, std::string& scratch,
                             TextWriter& console);

// The same with the names prepared once for the whole log.
std::string_view RepairNames(MatchState& state, const NameSearch& search, PaddedLine line,
                             std::string& scratch, TextWriter& console);

template <typename Found>
void NameSearch::Search(PaddedLine line, Found&& found) const {
  if (automaton_ == nullptr || (filter_ && !MayHold(line))) return;
  // The automaton finds them in the order their occurrences end; they are
  // handed out in table order, from one bit for each name.
  const std::size_t words = (needles_.size() + 63) / 64;
  std::fill(found_, found_ + words, std::uint64_t{0});
  automaton_->Scan(line, [&](int name, std::size_t at) {
    const auto n = static_cast<std::size_t>(name);
    found_[n / 64] |= std::uint64_t{1} << (n % 64);
    at_[n] = static_cast<std::uint32_t>(at);
  });
  for (std::size_t w = 0; w < words; ++w) {
    for (std::uint64_t bits = found_[w]; bits != 0; bits &= bits - 1) {
      const std::size_t n = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      found(pair_of_[n], std::size_t{at_[n]});
    }
  }
}

}  // namespace gibtal
