#pragma once
// Player-name repair: replaces, in one line, the leftmost occurrence of every
// misspelt name of the name-fix table by its replacement.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_fixes.h"
#include "util/bytes.h"
#include "util/fixed_text.h"
#include "util/multi_search.h"
#include "util/name_filter.h"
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
  // Takes the misspelt names of `fixes`, which must outlive the search.
  explicit NameSearch(const NameFixes& fixes);

  // Calls found(pair, at) for every pair (from 0, in table order) whose
  // misspelt name occurs in `line`, with the position (from 0) of its first
  // occurrence.
  template <typename Found>
  void Search(PaddedLine line, Found&& found) const;

  // The same finds in the order in which those occurrences end (pairs of
  // one name in table order), as the automaton makes them.
  template <typename Found>
  void Scan(PaddedLine line, Found&& found) const {
    if (MayHold(line)) ScanHeld(line, found);
  }
  // The same for a line that MayHold let through.
  template <typename Found>
  void ScanHeld(PaddedLine line, Found&& found) const {
    automaton_->Scan(line, found);
  }

  // False when no name can stand in `line`; a true answer may be wrong.
  bool MayHold(PaddedLine line) const {
    return automaton_ != nullptr && (!filter_ || filter_->MayHold(line));
  }

  // What the repair needs of a pair: where its replacement stands, with at
  // least sixteen readable bytes after it, and the lengths.
  struct Pair {
    const char* Good;
    std::uint16_t GoodSize;
    std::uint16_t NameSize;  // of the misspelt name
  };
  // For the pairs from 0.
  const Pair* pairs() const { return pairs_.data(); }

  // Up to so many names go through the filter first; its walk grows with
  // the names. 22 % on the benchmark log (bench/README.md).
  static constexpr std::size_t kFewNames = NameFilter::kMaxTexts;

 private:
  // Turns most lines away before the automaton sees them, when there are
  // few names.
  std::optional<NameFilter> filter_;
  std::string replacements_;  // side by side, each with sixteen bytes after it
  std::vector<Pair> pairs_;
  std::unique_ptr<MultiSearch> automaton_;
  // The pairs found in the line in hand, a bit for each, and where.
  static constexpr std::size_t kWords = (MaxNameFixes + 63) / 64;
  mutable std::uint64_t found_[kWords] = {};
  mutable std::uint32_t at_[MaxNameFixes] = {};
};

// The repair of the lines of one log, name-fix pair by pair.
class NameRepair {
 public:
  // `fixes` must outlive the repair. With `debug`, every find and change is
  // traced.
  NameRepair(const NameFixes& fixes, bool debug) : fixes_(fixes), search_(fixes), debug_(debug) {
    scratch_.reserve(2 * MaxText + 2);
  }

  // Repairs `line`, line `line_no` (from 0) of the log, and returns the
  // repaired line: `line` itself when no name was found, otherwise a view of
  // the repair's own buffer, valid until the next call.
  std::string_view Repair(PaddedLine line, std::int64_t line_no, TextWriter& console) {
    GIBTAL_CHECK(line.size() <= MaxText);
    // Most lines hold no name: turned away here, without a call.
    if (!debug_ && !search_.MayHold(line)) return line;
    return RepairLine(line, line_no, console);
  }

  // The replacements made so far.
  std::int64_t ChangesMade() const { return changes_made_; }

 private:
  // Repairs a line that the search's filter let through, or any line when
  // traced.
  std::string_view RepairLine(PaddedLine line, std::int64_t line_no, TextWriter& console);
  std::string_view RepairTraced(PaddedLine line, std::int64_t line_no, TextWriter& console);

  const NameFixes& fixes_;
  NameSearch search_;
  bool debug_;
  std::string scratch_;
  std::int64_t changes_made_ = 0;
};

// The repair of one line by the plain rule, as slowly as it reads, for the
// tests and the fuzz target to hold NameRepair to: each pair's leftmost
// occurrence in the line as it came in, applied in table order, each moved
// by the length changes of the applied finds wholly to its left, skipped when
// it overlaps an applied one or has been cut off by the 255-byte limit. Adds
// the changes made to `changes`.
std::string RepairLinePlain(std::string_view line, const NameFixes& fixes, std::int64_t& changes);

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
