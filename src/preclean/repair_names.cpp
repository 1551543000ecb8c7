#include "preclean/repair_names.h"

#include <algorithm>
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
  std::int32_t Pair;
  std::int32_t At;
};

// The finds of one line, in the order the search made them.
struct FindList {
  std::array<Find, MaxNameFixes> Items;
  std::size_t Count = 0;
};

void TraceFind(std::int64_t line_no, std::string_view bad, std::string_view line,
               const FindList& finds, TextWriter& console) {
  console.Write("Line: ");
  console.WriteInt(line_no + 1);
  console.Write(" Player: ");
  console.Write(bad);
  console.Write(" <");
  console.Write(line);
  console.WriteLine(">");
  console.Write("     Must Make: ");
  console.WriteInt(static_cast<std::int64_t>(finds.Count));
  console.Write(" changes");
  for (std::size_t i = 0; i < finds.Count; ++i) {
    console.Write(" at: ");
    console.WriteInt(finds.Items[i].At + 1);
    console.Write(" 4Player: ");
    console.WriteInt(finds.Items[i].Pair + 1);
  }
  console.EndLine();
}

// The places of a line, and the words of a set of bits of them.
constexpr std::size_t kPlaces = MaxText + 1;
constexpr std::size_t kWords = (kPlaces + 63) / 64;

// For every place, the bits of the places before it, looked up rather than
// worked out: the places of the line come in no order that a branch could
// foresee, and four words of shifts and clamps cost more than the look.
struct BelowTable {
  std::uint64_t bits[kPlaces + 1][kWords];
};
constexpr BelowTable MakeBelow() {
  BelowTable table{};
  for (std::size_t place = 0; place <= kPlaces; ++place) {
    for (std::size_t i = 0; i < place; ++i)
      table.bits[place][i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return table;
}
constexpr BelowTable kBelow = MakeBelow();

// Writes a line, piece by piece, to `out`, which holds MaxText + 16 bytes,
// up to `length` bytes. Every piece may be read sixteen bytes past its end
// (pieces of a padded line), so that a short one is copied in one move.
class LineOut {
 public:
  LineOut(char* out, std::size_t length) : out_(out), length_(length) {}
  bool full() const { return written_ == length_; }
  void Put(const char* from, std::size_t size) {
    size = std::min(size, length_ - written_);
    if (size <= 16) {
      std::memcpy(out_ + written_, from, 16);
    } else {
      std::memcpy(out_ + written_, from, size);
    }
    written_ += size;
  }

 private:
  char* out_;
  std::size_t length_;
  std::size_t written_ = 0;
};

// The changes of one line, decided find by find in list order. The bytes
// of the line as it came in that applied finds cover are a set of bits, so
// that an overlap is found from four words, however many finds there are
// and however long. Applied finds never overlap, so each starts at a place
// of its own, from which the line is written left to right. The length of the line is followed all
// the way: until a change has made it longer than the limit, the line is the line as it came in
// with every change so far made, so no find can be cut off yet and where a find has moved to need
// not be known. From the first cut on, the sum of the length changes to the left of a place is kept
// in a tree of partial sums.
class LineChanges {
 public:
  // With `disjoint`, the finds to come are known not to overlap one
  // another, and the set of bits is neither looked at nor kept. 14 % on the
  // crafted names that grow (bench/README.md).
  explicit LineChanges(std::size_t length, bool disjoint = false)
      : length_(length), disjoint_(disjoint) {}

  // Decides on the find of `pair` at `start`, whose name of `bad` bytes is
  // to be replaced by `good` bytes. A find that overlaps an applied one, or
  // that the limit has cut off, is skipped (false). Otherwise it is
  // recorded and, when `moved` is asked for, set to where the find stands
  // in the line as changed so far.
  bool Apply(std::size_t pair, std::size_t start, std::size_t bad, std::size_t good,
             std::size_t* moved) {
    const std::size_t end = start + bad;
    if (!disjoint_ && Overlaps(start, end)) return false;
    if (cut_ || moved != nullptr) {
      const std::int32_t shifted = static_cast<std::int32_t>(start) + ShiftBefore(start);
      const auto at = static_cast<std::size_t>(shifted);
      if (at + bad > length_) return false;
      if (moved != nullptr) *moved = at;
    }
    if (!disjoint_) {
      for (std::size_t w = start / 64; w <= (end - 1) / 64; ++w) covered_[w] |= Span(w, start, end);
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

  // Calls visit(start, end, pair) for every applied find from left to
  // right, while it returns true.
  template <typename Visit>
  void InOrder(Visit&& visit) const {
    for (std::size_t w = 0; w < kWords; ++w) {
      for (std::uint64_t bits = starts_[w]; bits != 0; bits &= bits - 1) {
        const std::size_t start = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (!visit(start, std::size_t{end_[start]}, std::size_t{pair_[start]})) return;
      }
    }
  }

 private:
  // The bits of word `w` of the places from `start` to `end`.
  static std::uint64_t Span(std::size_t w, std::size_t start, std::size_t end) {
    return kBelow.bits[end][w] & ~kBelow.bits[start][w];
  }

  bool Overlaps(std::size_t start, std::size_t end) const {
    // Word by word, as they are written: a wide load of words just
    // written one by one would wait for the writes.
    for (std::size_t w = start / 64; w <= (end - 1) / 64; ++w) {
      if ((covered_[w] & Span(w, start, end)) != 0) return true;
    }
    return false;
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
  bool disjoint_;
  bool cut_ = false;
  bool any_ = false;
  bool tracked_ = false;
  std::uint64_t covered_[kWords] = {};
  std::uint64_t starts_[kWords] = {};
  // Valid at the starts of applied finds only.
  std::array<std::uint16_t, kPlaces> end_;
  std::array<std::uint16_t, kPlaces> pair_;
  std::array<std::int32_t, kPlaces> change_;
  std::array<std::int32_t, kPlaces + 1> tree_;
};

// The finds in the order in which they end are in table order too, so they
// are decided in the order they came. No applied find ends after the one in
// hand: it overlaps one of them exactly when it starts before the end of the
// last applied, and all of them stand wholly to its left, so it is moved by
// the sum of their length changes. A find is decided in a compare or two,
// and the line is written from the applied finds as they are, left to
// right, to `out` (MaxText + 16 bytes). Sets `length` to the length of the
// line and `changes` to the number of finds applied, and returns true; or,
// as soon as a find is out of table order, returns false. 24 % on the
// crafted nested names (bench/README.md).
bool RepairInOrder(PaddedLine line, const Find* finds, std::size_t count,
                   const NameSearch::Pair* pairs, char* out, std::size_t& length,
                   std::size_t& changes) {
  Find applied[MaxNameFixes];
  std::size_t applied_count = 0;
  std::size_t last_end = 0;  // of the last applied find, in the line as it came in
  std::int32_t last_pair = -1;
  length = line.size();
  std::ptrdiff_t shift = 0;  // the length changes of the applied finds
  bool cut = false;          // whether a change has made the line longer than the limit
  for (std::size_t k = 0; k < count; ++k) {
    if (finds[k].Pair <= last_pair) return false;
    const auto at = static_cast<std::size_t>(finds[k].At);
    if (at < last_end) {
      last_pair = finds[k].Pair;
      continue;
    }
    last_pair = finds[k].Pair;
    const NameSearch::Pair& info = pairs[finds[k].Pair];
    // Until the first cut, the line is the line as it came in with every
    // change so far made, so no find can have been cut off.
    if (cut && static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + shift) + info.NameSize >
                   length) {
      continue;
    }
    applied[applied_count++] = finds[k];
    last_end = at + info.NameSize;
    shift +=
        static_cast<std::ptrdiff_t>(info.GoodSize) - static_cast<std::ptrdiff_t>(info.NameSize);
    length = length + info.GoodSize - info.NameSize;
    if (length > MaxText) {
      length = MaxText;
      cut = true;
    }
  }
  changes = applied_count;
  LineOut put(out, length);
  std::size_t from = 0;  // the first byte of the line not yet passed
  for (std::size_t k = 0; k < applied_count && !put.full(); ++k) {
    const NameSearch::Pair& info = pairs[applied[k].Pair];
    const auto at = static_cast<std::size_t>(applied[k].At);
    put.Put(line.data() + from, at - from);
    put.Put(info.Good, info.GoodSize);
    from = at + info.NameSize;
  }
  put.Put(line.data() + from, line.size() - from);
  return true;
}

}  // namespace

NameSearch::NameSearch(const NameFixes& fixes) {
  // An empty name is never found.
  std::vector<std::string_view> found_names;
  for (const NameFix& fix : fixes) {
    if (!fix.Bad.empty()) found_names.push_back(fix.Bad);
  }
  if (found_names.empty()) return;
  // The filter takes names as long as a line at most (a longer one is never
  // found).
  if (found_names.size() <= kFewNames &&
      std::all_of(found_names.begin(), found_names.end(),
                  [](std::string_view name) { return name.size() <= NameFilter::kMaxTextSize; })) {
    filter_.emplace(found_names);
  }
  std::vector<std::size_t> offsets;
  for (const NameFix& fix : fixes) {
    const std::string& bad = fix.Bad;
    const std::string& good = fix.Good;
    offsets.push_back(replacements_.size());
    replacements_ += good;
    replacements_.append(16, '\0');
    pairs_.push_back(
        {nullptr, static_cast<std::uint16_t>(good.size()), static_cast<std::uint16_t>(bad.size())});
  }
  for (std::size_t j = 0; j < pairs_.size(); ++j)
    pairs_[j].Good = replacements_.data() + offsets[j];
  // One pattern for every pair, an empty name too (which is never found),
  // so that a pattern is its pair.
  std::vector<std::string_view> names;
  for (const NameFix& fix : fixes) names.push_back(fix.Bad);
  automaton_ = std::make_unique<MultiSearch>(names);
}

std::string_view NameRepair::RepairLine(PaddedLine line, std::int64_t line_no,
                                        TextWriter& console) {
  if (debug_) return RepairTraced(line, line_no, console);
  {
    const NameSearch& search = search_;
    std::string& scratch = scratch_;
    // The finds in the order in which they end. When they are in table
    // order too, they are decided in the order they came; otherwise they
    // are decided one by one in table order.
    // The search only writes the list, so that little else is held while
    // it runs; the list is looked over afterwards.
    Find finds[MaxNameFixes];
    std::size_t count = 0;
    search.ScanHeld(line, [&](int pair, std::size_t at) {
      finds[count++] = Find{pair, static_cast<std::int32_t>(at)};
    });
    if (count == 0) return line;
    const NameSearch::Pair* const pairs = search.pairs();
    char out[MaxText + 16];
    // Finds out of table order show soon, as a rule.
    std::size_t length = 0;
    std::size_t applied = 0;
    if (RepairInOrder(line, finds, count, pairs, out, length, applied)) {
      changes_made_ += static_cast<std::int64_t>(applied);
      scratch.assign(out, length);
      return scratch;
    }
    std::size_t last_end = 0;
    bool overlap = false;
    for (std::size_t k = 0; k < count; ++k) {
      const auto at = static_cast<std::size_t>(finds[k].At);
      overlap |= at < last_end;
      last_end = at + pairs[finds[k].Pair].NameSize;
    }
    LineChanges changes(line.size(), !overlap);
    const auto decide = [&](std::size_t p, std::size_t at) {
      if (changes.Apply(p, at, pairs[p].NameSize, pairs[p].GoodSize, nullptr)) {
        ++changes_made_;
      }
    };
    std::uint64_t found[kWords] = {};
    std::uint32_t at_of[MaxNameFixes];
    for (std::size_t k = 0; k < count; ++k) {
      const auto p = static_cast<std::size_t>(finds[k].Pair);
      found[p / 64] |= std::uint64_t{1} << (p % 64);
      at_of[p] = static_cast<std::uint32_t>(finds[k].At);
    }
    for (std::size_t w = 0; w < kWords; ++w) {
      for (std::uint64_t bits = found[w]; bits != 0; bits &= bits - 1) {
        const std::size_t p = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        decide(p, at_of[p]);
      }
    }
    if (!changes.any()) return line;
    LineOut put(out, changes.length());
    std::size_t from = 0;  // the first byte of the line not yet passed
    changes.InOrder([&](std::size_t start, std::size_t end, std::size_t pair) {
      put.Put(line.data() + from, start - from);
      put.Put(pairs[pair].Good, pairs[pair].GoodSize);
      from = end;
      return !put.full();
    });
    put.Put(line.data() + from, line.size() - from);
    scratch.assign(out, changes.length());
    return scratch;
  }
}

std::string RepairLinePlain(std::string_view line, const NameFixes& fixes, std::int64_t& changes) {
  struct Applied {
    std::size_t Start;  // in the line as it came in
    std::size_t End;
    std::ptrdiff_t Change;
  };
  std::vector<Applied> applied;
  std::string out(line);
  for (const NameFix& fix : fixes) {
    const std::size_t start = fix.Bad.empty() ? std::string_view::npos : line.find(fix.Bad);
    if (start == std::string_view::npos) continue;
    const std::size_t end = start + fix.Bad.size();
    std::ptrdiff_t shift = 0;
    bool overlaps = false;
    for (const Applied& a : applied) {
      if (a.End <= start) {
        shift += a.Change;
      } else if (a.Start < end) {
        overlaps = true;
      }
    }
    const auto moved = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) + shift);
    if (overlaps || moved + fix.Bad.size() > out.size()) continue;
    out.replace(moved, fix.Bad.size(), fix.Good);
    if (out.size() > MaxText) out.resize(MaxText);
    applied.push_back({start, end,
                       static_cast<std::ptrdiff_t>(fix.Good.size()) -
                           static_cast<std::ptrdiff_t>(fix.Bad.size())});
    ++changes;
  }
  return out;
}

std::string_view NameRepair::RepairTraced(PaddedLine line, std::int64_t line_no,
                                          TextWriter& console) {
  std::string& scratch = scratch_;
  // With the trace, every find is shown first; then each applied change is
  // made in turn and shown.
  FindList finds;
  search_.Search(line, [&](int pair, std::size_t at) {
    finds.Items[finds.Count++] = Find{pair, static_cast<std::int32_t>(at)};
    TraceFind(line_no, fixes_[static_cast<std::size_t>(pair)].Bad, line, finds, console);
  });
  if (finds.Count == 0) return line;
  LineChanges changes(line.size());
  scratch.assign(line);
  for (std::size_t k = 0; k < finds.Count; ++k) {
    const auto pair = static_cast<std::size_t>(finds.Items[k].Pair);
    const std::string& bad = fixes_[pair].Bad;
    const std::string& good = fixes_[pair].Good;
    std::size_t moved = 0;
    if (!changes.Apply(pair, static_cast<std::size_t>(finds.Items[k].At), bad.size(), good.size(),
                       &moved)) {
      continue;
    }
    console.WriteInt(static_cast<std::int64_t>(finds.Count));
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
    ++changes_made_;
  }
  GIBTAL_CHECK(scratch.size() == changes.length());
  return scratch;
}

}  // namespace gibtal
