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

#include "core/name_fixes.h"
#include "util/bytes.h"
#include "util/fixed_text.h"
#include "util/multi_search.h"
#include "util/padded_line.h"

namespace gibtal {

class TextWriter;

// The misspelt names of the name-fix table, prepared for searching line
// after line. The usual few short names are searched one by one behind a
// filter that turns most lines away in one walk; many names, or a long one,
// go into one automaton, so that a line costs the same however many names
// and however long.
class NameSearch {
 public:
  // Takes the misspelt names of `fixes`, which must outlive the search.
  explicit NameSearch(const NameFixes& fixes);

  // Calls found(pair, at) for every pair (from 0, in table order) whose
  // misspelt name occurs in `line`, with the position (from 0) of its first
  // occurrence.
  template <typename Found>
  void Search(PaddedLine line, Found&& found) const;

 private:
  // False when no name can stand in `line`: no position of it holds the
  // first byte of a name with that name's last byte where it would end. One
  // walk for all names turns most lines away before any name is searched (a
  // run takes 3 to 3.6 % longer without); a true answer may be wrong.
  bool MayHold(PaddedLine line) const {
    for (std::size_t i = 0; i < line.size(); i += 16) {
      unsigned hits = 0;
      for (const Needle& needle : needles_) {
        // A block past a name's last start position would read past the
        // padding of the line.
        if (needle.text.size() + i > line.size()) continue;
        hits |= needle.first.Mask(line, i) & needle.last.Mask(line, i + needle.text.size() - 1);
      }
      if (line.size() - i < 16) hits &= (1u << (line.size() - i)) - 1;
      if (hits != 0) return true;
    }
    return false;
  }

  // Up to so many names of up to so many bytes are searched one by one.
  static constexpr std::size_t kFewNames = 8;
  static constexpr std::size_t kShortName = 16;

  struct Needle {
    std::string_view text;
    int pair;
    ByteMatcher first;
    ByteMatcher last;
  };
  std::vector<Needle> needles_;
  std::unique_ptr<MultiSearch> automaton_;  // for many or long names
  mutable std::vector<std::pair<int, std::size_t>> finds_;
};

// The repair of the lines of one log, name-fix pair by pair.
class NameRepair {
 public:
  // `fixes` must outlive the repair. With `debug`, every find and change is
  // traced.
  NameRepair(const NameFixes& fixes, bool debug);

  // Repairs `line`, line `line_no` (from 0) of the log, and returns the
  // repaired line: `line` itself when no name was found, otherwise a view of
  // the repair's own buffer, valid until the next call.
  std::string_view Repair(PaddedLine line, std::int64_t line_no, TextWriter& console);

  // The replacements made so far.
  std::int64_t ChangesMade() const { return changes_made_; }

 private:
  // A misspelt name found in the line as it came in: its position and its
  // pair, both from 0.
  struct Find {
    std::int64_t at;
    int pair;
  };
  void TraceFind(std::string_view bad, std::string_view line, std::int64_t line_no,
                 TextWriter& console) const;

  const NameFixes& fixes_;
  NameSearch search_;
  bool debug_;
  std::string scratch_;
  std::vector<Find> finds_;
  std::int64_t changes_made_ = 0;
};

template <typename Found>
void NameSearch::Search(PaddedLine line, Found&& found) const {
  if (automaton_ != nullptr) {
    // The automaton finds them in the order their occurrences end; they are
    // handed out in table order.
    finds_.clear();
    automaton_->Scan(line, [&](int name, std::size_t at) { finds_.emplace_back(name, at); });
    std::sort(finds_.begin(), finds_.end());
    for (const auto& [name, at] : finds_) found(needles_[static_cast<std::size_t>(name)].pair, at);
    return;
  }
  // For each name in turn, sixteen start positions at a time, keeping those
  // where its first and its last byte stand; the rest of the name is compared
  // only there, and the first hit is its leftmost occurrence.
  const char* const begin = line.data();
  if (!MayHold(line)) return;
  for (const Needle& needle : needles_) {
    const std::size_t n = needle.text.size();
    if (n > line.size()) continue;
    const std::size_t starts = line.size() - n + 1;
    // The last block holds 1 to 16 start positions; the others all 16.
    const std::size_t last = (starts - 1) & ~std::size_t{15};
    const unsigned last_mask = (1u << (starts - last)) - 1;
    for (std::size_t i = 0; i < starts; i += 16) {
      unsigned hits = needle.first.Mask(line, i) & needle.last.Mask(line, i + n - 1);
      hits &= i == last ? last_mask : 0xFFFFu;  // not past the line
      for (; hits != 0; hits &= hits - 1) {
        const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(hits));
        if (std::string_view(begin + at, n) == needle.text) {
          found(needle.pair, at);
          goto next_needle;
        }
      }
    }
  next_needle:;
  }
}

}  // namespace gibtal
