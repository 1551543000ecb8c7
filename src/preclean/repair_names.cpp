#include "preclean/repair_names.h"

#include <array>

#include "util/text_writer.h"

// How a line is repaired: every pair is searched in the line as it came in,
// and each find is recorded with its original position. The finds are then
// applied in table order. A find is moved by the length changes of the finds
// already applied wholly to its left, so that it still replaces the very
// occurrence the search found; a find that overlaps one already applied, or
// that the 255-byte cut has pushed out of the line, is skipped.

namespace gibtal {

NameSearch::NameSearch(const NameFixes& fixes) {
  for (std::size_t j = 0; j < fixes.size(); ++j) {
    // An empty name is never found.
    const std::string& bad = fixes[j].Bad;
    if (!bad.empty()) {
      needles_.push_back(
          {bad, static_cast<int>(j), ByteMatcher(bad.front()), ByteMatcher(bad.back())});
    }
  }
  const bool all_short = std::all_of(needles_.begin(), needles_.end(), [](const Needle& needle) {
    return needle.text.size() <= kShortName;
  });
  if (needles_.size() > kFewNames || !all_short) {
    std::vector<std::string_view> names;
    for (const Needle& needle : needles_) names.push_back(needle.text);
    automaton_ = std::make_unique<MultiSearch>(names);
    finds_.reserve(needles_.size());
  }
}

NameRepair::NameRepair(const NameFixes& fixes, bool debug)
    : fixes_(fixes), search_(fixes), debug_(debug) {
  // One find per pair at most, and a line of at most MaxText bytes that a
  // replacement may lengthen before it is cut: no allocation per line.
  finds_.reserve(MaxNameFixes);
  scratch_.reserve(2 * MaxText + 2);
}

void NameRepair::TraceFind(std::string_view bad, std::string_view line, std::int64_t line_no,
                           TextWriter& console) const {
  console.Write("Line: ");
  console.WriteInt(line_no + 1);
  console.Write(" Player: ");
  console.Write(bad);
  console.Write(" <");
  console.Write(line);
  console.WriteLine(">");
  console.Write("     Must Make: ");
  console.WriteInt(static_cast<std::int64_t>(finds_.size()));
  console.Write(" changes");
  for (const Find& find : finds_) {
    console.Write(" at: ");
    console.WriteInt(find.at + 1);
    console.Write(" 4Player: ");
    console.WriteInt(find.pair + 1);
  }
  console.EndLine();
}

std::string_view NameRepair::Repair(PaddedLine line, std::int64_t line_no, TextWriter& console) {
  finds_.clear();
  search_.Search(line, [&](int pair, std::size_t at) {
    finds_.push_back({static_cast<std::int64_t>(at), pair});
    if (debug_) TraceFind(fixes_[static_cast<std::size_t>(pair)].Bad, line, line_no, console);
  });
  if (finds_.empty()) return line;

  const std::int64_t find_count = static_cast<std::int64_t>(finds_.size());
  scratch_.assign(line);
  std::array<bool, MaxNameFixes> applied{};
  for (std::size_t k = 0; k < finds_.size(); ++k) {
    const NameFix& fix = fixes_[static_cast<std::size_t>(finds_[k].pair)];
    const std::string& bad = fix.Bad;
    const std::string& good = fix.Good;
    const std::int64_t start = finds_[k].at;
    const std::int64_t end = start + static_cast<std::int64_t>(bad.size());
    std::int64_t shift = 0;
    bool blocked = false;
    for (std::size_t a = 0; a < k && !blocked; ++a) {
      if (!applied[a]) continue;  // a skipped find changed nothing
      const NameFix& applied_fix = fixes_[static_cast<std::size_t>(finds_[a].pair)];
      const std::int64_t a_start = finds_[a].at;
      const std::int64_t a_end = a_start + static_cast<std::int64_t>(applied_fix.Bad.size());
      if (a_end <= start) {
        shift += static_cast<std::int64_t>(applied_fix.Good.size()) -
                 static_cast<std::int64_t>(applied_fix.Bad.size());
      } else if (a_start < end) {
        blocked = true;
      }
    }
    const std::int64_t moved = start + shift;
    if (blocked || moved + static_cast<std::int64_t>(bad.size()) >
                       static_cast<std::int64_t>(scratch_.size())) {
      continue;
    }
    if (debug_) {
      console.WriteInt(find_count);
      console.Write(": <");
      console.Write(scratch_);
      console.WriteLine(">");
      console.WriteInt(finds_[k].pair + 1);
      console.Write(" ->");
      console.Write(bad);
      console.Write("<--->");
      console.Write(good);
      console.Write("<- ");
      console.WriteInt(static_cast<std::int64_t>(bad.size()));
      console.EndLine();
    }
    scratch_.erase(static_cast<std::size_t>(moved), bad.size());
    if (debug_) {
      console.Write("DELETING: ");
      console.WriteInt(static_cast<std::int64_t>(bad.size()));
      console.Write(" chars from posn: ");
      console.WriteInt(moved + 1);
      console.Write(" ->");
      console.Write(scratch_);
      console.WriteLine("<-");
    }
    scratch_.insert(static_cast<std::size_t>(moved), good);
    if (scratch_.size() > MaxText) scratch_.resize(MaxText);
    if (debug_) {
      console.Write("INS: ");
      console.WriteLine(scratch_);
    }
    applied[k] = true;
    ++changes_made_;
  }
  return scratch_;
}

}  // namespace gibtal
