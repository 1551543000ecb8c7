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
// after line. All names go into one automaton, so that a line costs a
// bounded amount per byte however many names there are, however long and
// however the line is made. The usual few names are first tried by a filter
// that turns most lines away in one walk; a line that it lets through is
// searched by the automaton all the same, so no name is ever compared on its
// own, and the length of the names decides nothing.
class NameSearch {
 public:
  // Takes the pairs 1..NameFixCount of `state` as they stand now.
  explicit NameSearch(const MatchState& state);

  // Calls found(pair, at) for every pair (from 0, in table order) whose
  // misspelt name occurs in `line`, with the position (from 0) of its first
  // occurrence.
  template <typename Found>
  void Search(PaddedLine line, Found&& found) const;

  // The same finds in the order in which those occurrences end (pairs of
  // one name in table order), as the automaton makes them.
  template <typename Found>
  void Scan(PaddedLine line, Found&& found) const {
    if (automaton_ == nullptr || (filter_ && !MayHold(line))) return;
    automaton_->Scan(line, found);
  }

  // What the repair needs of a pair: where its replacement stands, with at
  // least sixteen readable bytes after it, and the lengths.
  struct Pair {
    const char* good;
    std::uint16_t good_size;
    std::uint16_t name_size;  // of the misspelt name
    std::uint16_t growth;     // how much longer the replacement is, or 0
  };
  // For the pairs from 0.
  const Pair* pairs() const { return pairs_.data(); }

  // Up to so many names go through the filter first; its walk grows with
  // the names. At eight, a run over the benchmark log takes 22 to 42 %
  // longer without it, and on the crafted file of eight names that it lets
  // every line through (bench/crafted_names.py) it costs nothing that can
  // be measured (see bench/README.md).
  static constexpr std::size_t kFewNames = 8;

 private:
  // False when no name can stand in `line`: no position of it holds the
  // first byte of a name with that name's last byte where it would end. One
  // walk for all names turns most lines away before the automaton sees them
  // (a run over the benchmark log takes 22 to 42 % longer without); a true answer
  // may be wrong.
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
    ByteMatcher first;
    ByteMatcher last;
  };
  std::vector<Needle> needles_;  // the names that are not empty, in table order
  bool filter_ = false;          // whether MayHold goes first
  std::string replacements_;     // side by side, each with sixteen bytes after it
  std::vector<Pair> pairs_;
  std::unique_ptr<MultiSearch> automaton_;
  // The pairs found in the line in hand, a bit for each, and where.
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
  // The automaton finds them in the order their occurrences end; they are
  // handed out in table order, from one bit for each pair.
  std::fill(std::begin(found_), std::end(found_), std::uint64_t{0});
  bool any = false;
  Scan(line, [&](int pair, std::size_t at) {
    const auto p = static_cast<std::size_t>(pair);
    found_[p / 64] |= std::uint64_t{1} << (p % 64);
    at_[p] = static_cast<std::uint32_t>(at);
    any = true;
  });
  if (!any) return;
  for (std::size_t w = 0; w < kWords; ++w) {
    for (std::uint64_t bits = found_[w]; bits != 0; bits &= bits - 1) {
      const std::size_t p = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      found(static_cast<int>(p), std::size_t{at_[p]});
    }
  }
}

}  // namespace gibtal
