#include "preclean/repair_names.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "util/text_writer.h"

// How a line is repaired: every pair is searched in the line as it came in,
// and each find is recorded with its original position. The finds are then
// applied in table order. A find is moved by the length changes of the finds
// already applied wholly to its left, so that it still replaces the very
// occurrence the search found; a find that overlaps one already applied, or
// that the 255-byte cut has pushed out of the line, is skipped.

namespace gibtal {

namespace {

// A find of the search: the pair, from 0, and the position of its name in
// the line as it came in, from 0.
struct Find {
  std::int32_t pair;
  std::int32_t at;
};

// The finds of one line, in the order the search made them.
struct FindList {
  std::array<Find, MaxNameFixes> items;
  std::size_t count = 0;
};

void TraceFind(const MatchState& state, std::string_view bad, std::string_view line,
               const FindList& finds, TextWriter& console) {
  console.Write("Line: ");
  console.WriteInt(state.LineNo);
  console.Write(" Player: ");
  console.Write(bad);
  console.Write(" <");
  console.Write(line);
  console.WriteLine(">");
  console.Write("     Must Make: ");
  console.WriteInt(static_cast<std::int64_t>(finds.count));
  console.Write(" changes");
  for (std::size_t i = 0; i < finds.count; ++i) {
    console.Write(" at: ");
    console.WriteInt(finds.items[i].at + 1);
    console.Write(" 4Player: ");
    console.WriteInt(finds.items[i].pair + 1);
  }
  console.EndLine();
}

// The changes of one line, decided find by find in list order. Applied
// finds never overlap, so each starts at a place of its own in the line as
// it came in, and the one that starts last before a place is the only one
// that can reach over it: an overlap is found from one look at the starts,
// however many finds there are. The length of the line is followed all the
// way: until a change has made it longer than the limit, the line is the
// line as it came in with every change so far made, so no find can be cut
// off yet and where a find has moved to need not be known. From the first
// cut on, the sum of the length changes to the left of a place is kept in a
// tree of partial sums.
class LineChanges {
 public:
  explicit LineChanges(std::size_t length) : length_(length) {}

  // Decides on the find of `pair` at `start`, whose name of `bad` bytes is
  // to be replaced by `good` bytes. A find that overlaps an applied one, or
  // that the limit has cut off, is skipped (false). Otherwise it is
  // recorded and, when `moved` is asked for, set to where the find stands
  // in the line as changed so far.
  bool Apply(std::size_t pair, std::size_t start, std::size_t bad, std::size_t good,
             std::size_t* moved) {
    const std::size_t end = start + bad;
    if (Overlaps(start, end)) return false;
    if (cut_ || moved != nullptr) {
      const std::size_t at =
          static_cast<std::size_t>(static_cast<std::int32_t>(start) + ShiftBefore(start));
      if (at + bad > length_) return false;
      if (moved != nullptr) *moved = at;
    }
    starts_[start / 64] |= std::uint64_t{1} << (start % 64);
    end_[start] = static_cast<std::uint16_t>(end);
    pair_[start] = static_cast<std::uint16_t>(pair);
    const std::int32_t change = static_cast<std::int32_t>(good) - static_cast<std::int32_t>(bad);
    change_[start] = change;
    if (tracked_) AddToTree(start, change);
    length_ = length_ + good - bad;
    if (length_ > MaxText) {
      length_ = MaxText;
      cut_ = true;
    }
    any_ = true;
    return true;
  }

  bool any() const { return any_; }
  std::size_t length() const { return length_; }

  // Writes `line` with every applied find replaced, up to the length
  // followed, to `out` (which must hold MaxText + 16 bytes).
  void Write(PaddedLine line, const NameSearch& search, char* out) const {
    std::size_t written = 0;
    // The bytes at `from`, which may be read sixteen past `size`.
    const auto put = [&](const char* from, std::size_t size) {
      size = std::min(size, length_ - written);
      if (size <= 16) {
        std::memcpy(out + written, from, 16);
      } else {
        std::memcpy(out + written, from, size);
      }
      written += size;
    };
    std::size_t from = 0;  // the first byte of the line not yet passed
    for (std::size_t w = 0; w < kWords && written < length_; ++w) {
      for (std::uint64_t bits = starts_[w]; bits != 0 && written < length_; bits &= bits - 1) {
        const std::size_t start = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        put(line.data() + from, start - from);
        const PaddedLine good = search.Replacement(pair_[start]);
        put(good.data(), good.size());
        from = end_[start];
      }
    }
    put(line.data() + from, line.size() - from);
  }

 private:
  static constexpr std::size_t kPlaces = MaxText + 1;
  static constexpr std::size_t kWords = (kPlaces + 63) / 64;

  bool Overlaps(std::size_t start, std::size_t end) const {
    std::size_t word = (end - 1) / 64;
    std::uint64_t bits = starts_[word] & (~std::uint64_t{0} >> (63 - (end - 1) % 64));
    while (bits == 0 && word > 0) bits = starts_[--word];
    if (bits == 0) return false;
    const std::size_t last = word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
    return end_[last] > start;
  }

  // The sum of the length changes of the applied finds that start before
  // `place`; for a find that overlaps none, those are the ones wholly to
  // its left. The tree is made when it is first asked for.
  std::int32_t ShiftBefore(std::size_t place) {
    if (!tracked_) {
      tracked_ = true;
      tree_.fill(0);
      for (std::size_t w = 0; w < kWords; ++w) {
        for (std::uint64_t bits = starts_[w]; bits != 0; bits &= bits - 1) {
          const std::size_t start = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
          AddToTree(start, change_[start]);
        }
      }
    }
    std::int32_t sum = 0;
    for (std::size_t i = place; i > 0; i &= i - 1) sum += tree_[i];
    return sum;
  }

  // The tree over the places 1..kPlaces: place p + 1 holds the change of
  // the find that starts at p.
  void AddToTree(std::size_t start, std::int32_t change) {
    for (std::size_t i = start + 1; i <= kPlaces; i += i & (~i + 1)) tree_[i] += change;
  }

  std::size_t length_;
  bool cut_ = false;
  bool any_ = false;
  bool tracked_ = false;
  std::uint64_t starts_[kWords] = {};
  // Valid at the starts of applied finds only.
  std::array<std::uint16_t, kPlaces> end_;
  std::array<std::uint16_t, kPlaces> pair_;
  std::array<std::int32_t, kPlaces> change_;
  std::array<std::int32_t, kPlaces + 1> tree_;
};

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
  if (needles_.empty()) return;
  filter_ = needles_.size() <= kFewNames;
  for (const Needle& needle : needles_) pair_of_.push_back(needle.pair);
  for (std::int64_t j = 0; j < state.NameFixCount; ++j) {
    replacements_.emplace_back(state.GoodName[j]);
  }
  std::vector<std::string_view> names;
  for (const Needle& needle : needles_) names.push_back(needle.text);
  automaton_ = std::make_unique<MultiSearch>(names);
}

std::string_view RepairNames(MatchState& state, PaddedLine line, std::string& scratch,
                             TextWriter& console) {
  return RepairNames(state, NameSearch(state), line, scratch, console);
}

std::string_view RepairNames(MatchState& state, const NameSearch& search, PaddedLine line,
                             std::string& scratch, TextWriter& console) {
  GIBTAL_CHECK(line.size() <= MaxText);
  LineChanges changes(line.size());
  if (!state.Options.OptDebug) {
    // Each find is decided as the search hands it out, and the line is
    // written once at the end.
    search.Search(line, [&](int pair, std::size_t at) {
      const auto p = static_cast<std::size_t>(pair);
      if (changes.Apply(p, at, state.BadName[p].size(), state.GoodName[p].size(), nullptr)) {
        ++state.ChangesMade;
      }
    });
    if (!changes.any()) return line;
    char out[MaxText + 16];
    changes.Write(line, search, out);
    scratch.assign(out, changes.length());
    return scratch;
  }

  // With the trace, every find is shown first; then each applied change is
  // made in turn and shown.
  FindList finds;
  search.Search(line, [&](int pair, std::size_t at) {
    finds.items[finds.count++] = Find{pair, static_cast<std::int32_t>(at)};
    TraceFind(state, state.BadName[pair], line, finds, console);
  });
  if (finds.count == 0) return line;
  scratch.assign(line);
  for (std::size_t k = 0; k < finds.count; ++k) {
    const auto pair = static_cast<std::size_t>(finds.items[k].pair);
    const std::string& bad = state.BadName[pair];
    const std::string& good = state.GoodName[pair];
    std::size_t moved = 0;
    if (!changes.Apply(pair, static_cast<std::size_t>(finds.items[k].at), bad.size(), good.size(),
                       &moved)) {
      continue;
    }
    console.WriteInt(static_cast<std::int64_t>(finds.count));
    console.Write(": <");
    console.Write(scratch);
    console.WriteLine(">");
    console.WriteInt(static_cast<std::int64_t>(pair) + 1);
    console.Write(" ->");
    console.Write(bad);
    console.Write("<--->");
    console.Write(good);
    console.Write("<- ");
    console.WriteInt(static_cast<std::int64_t>(bad.size()));
    console.EndLine();
    scratch.erase(moved, bad.size());
    console.Write("DELETING: ");
    console.WriteInt(static_cast<std::int64_t>(bad.size()));
    console.Write(" chars from posn: ");
    console.WriteInt(static_cast<std::int64_t>(moved) + 1);
    console.Write(" ->");
    console.Write(scratch);
    console.WriteLine("<-");
    scratch.insert(moved, good);
    if (scratch.size() > MaxText) scratch.resize(MaxText);
    console.Write("INS: ");
    console.WriteLine(scratch);
    ++state.ChangesMade;
  }
  GIBTAL_CHECK(scratch.size() == changes.length());
  return scratch;
}

}  // namespace gibtal
