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

namespace {

void TraceFind(const MatchState& state, std::string_view bad, std::string_view line,
               TextWriter& console) {
  console.Write("Line: ");
  console.WriteInt(state.LineNo);
  console.Write(" Player: ");
  console.Write(bad);
  console.Write(" <");
  console.Write(line);
  console.WriteLine(">");
  console.Write("     Must Make: ");
  console.WriteInt(state.ChangeCount);
  console.Write(" changes");
  for (std::int64_t i = 0; i < state.ChangeCount; ++i) {
    console.Write(" at: ");
    console.WriteInt(state.ChangePos[i]);
    console.Write(" 4Player: ");
    console.WriteInt(state.ChangePair[i]);
  }
  console.EndLine();
}

}  // namespace

NameSearch::NameSearch(const MatchState& state) {
  for (std::int64_t j = 0; j < state.NameFixCount; ++j) {
    // An empty name is never found.
    const std::string& bad = state.BadName[j];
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

std::string_view RepairNames(MatchState& state, PaddedLine line, std::string& scratch,
                             TextWriter& console) {
  return RepairNames(state, NameSearch(state), line, scratch, console);
}

std::string_view RepairNames(MatchState& state, const NameSearch& search, PaddedLine line,
                             std::string& scratch, TextWriter& console) {
  const bool debug = state.Options.OptDebug;
  state.ChangeCount = 0;
  state.ChangePos.clear();
  state.ChangePair.clear();
  search.Search(line, [&](int pair, std::size_t at) {
    ++state.ChangeCount;
    state.ChangePos.push_back(static_cast<std::int64_t>(at) + 1);
    state.ChangePair.push_back(pair + 1);
    if (debug) TraceFind(state, state.BadName[pair], line, console);
  });
  if (state.ChangeCount == 0) return line;

  scratch.assign(line);
  std::array<bool, MaxNameFixes> applied{};
  for (std::int64_t k = 0; k < state.ChangeCount; ++k) {
    const std::int64_t pair = state.ChangePair[k] - 1;
    const std::string& bad = state.BadName[pair];
    const std::string& good = state.GoodName[pair];
    const std::int64_t start = state.ChangePos[k] - 1;
    const std::int64_t end = start + static_cast<std::int64_t>(bad.size());
    std::int64_t shift = 0;
    bool blocked = false;
    for (std::int64_t a = 0; a < k && !blocked; ++a) {
      if (!applied[a]) continue;  // a skipped find changed nothing
      const std::string& applied_bad = state.BadName[state.ChangePair[a] - 1];
      const std::int64_t a_start = state.ChangePos[a] - 1;
      const std::int64_t a_end = a_start + static_cast<std::int64_t>(applied_bad.size());
      if (a_end <= start) {
        shift += static_cast<std::int64_t>(state.GoodName[state.ChangePair[a] - 1].size()) -
                 static_cast<std::int64_t>(applied_bad.size());
      } else if (a_start < end) {
        blocked = true;
      }
    }
    const std::int64_t moved = start + shift;
    if (blocked ||
        moved + static_cast<std::int64_t>(bad.size()) > static_cast<std::int64_t>(scratch.size())) {
      continue;
    }
    if (debug) {
      console.WriteInt(state.ChangeCount);
      console.Write(": <");
      console.Write(scratch);
      console.WriteLine(">");
      console.WriteInt(pair + 1);
      console.Write(" ->");
      console.Write(bad);
      console.Write("<--->");
      console.Write(good);
      console.Write("<- ");
      console.WriteInt(static_cast<std::int64_t>(bad.size()));
      console.EndLine();
    }
    scratch.erase(static_cast<std::size_t>(moved), bad.size());
    if (debug) {
      console.Write("DELETING: ");
      console.WriteInt(static_cast<std::int64_t>(bad.size()));
      console.Write(" chars from posn: ");
      console.WriteInt(moved + 1);
      console.Write(" ->");
      console.Write(scratch);
      console.WriteLine("<-");
    }
    scratch.insert(static_cast<std::size_t>(moved), good);
    if (scratch.size() > MaxText) scratch.resize(MaxText);
    if (debug) {
      console.Write("INS: ");
      console.WriteLine(scratch);
    }
    applied[k] = true;
    ++state.ChangesMade;
  }
  return scratch;
}

}  // namespace gibtal
