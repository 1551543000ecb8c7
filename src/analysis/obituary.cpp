#include "analysis/obituary.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "util/bytes.h"
#include "util/line_memo.h"
#include "util/line_routines.h"
#include "util/line_source.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

// Joins words 2, 3 and 4 into `out` and returns the joined text, trailing
// blanks included.
std::string_view JoinKey(const std::string_view* words, char* out) {
  std::size_t size = 0;
  for (int n = 1; n < 4; ++n) {
    const std::string_view word = words[n];
    if (word.size() > MaxText - size) break;  // only a line over the limit gets here
    if (word.empty()) continue;               // an empty view may hold no address to copy from
    std::memcpy(out + size, word.data(), word.size());
    size += word.size();
  }
  return std::string_view(out, size);
}

}  // namespace

void TraceLine(const std::string_view* words, const LineValue& value, std::int64_t line_no,
               bool debug, TextWriter& console) {
  if (value.BadReading) {
    console.WriteLine(value.Told.Kind == EventKind::Join ? "Error: Getting Timing 1"
                                                         : "Error: Getting Timing 2");
  }
  if (!debug) return;
  // The words of the key are disjoint pieces of a line of at most 255 bytes.
  char joined[MaxText + 1];
  const std::string_view key = JoinKey(words, joined);
  console.Write("Before->");
  console.Write(key);
  console.WriteLine("<-");
  console.Write("After->");
  console.Write(TrimRight(key));
  console.WriteLine("<-");
  if (value.Form != nullptr && value.Form->TraceSuicide) {
    console.WriteInt(line_no + 1);
    console.Write(": Suicide: ");
    console.Write(value.PlayerName);
    console.Write(" ->");
    console.Write(value.Form->Phrase);
    console.WriteLine("<-");
  }
}

namespace {

// Books what the second pass recognises into the whole log's tally and,
// with -maps, into the tally of the map being read, which is handed on as
// the map's figures when the next map begins.
class Booking {
 public:
  Booking(Tally& whole, std::vector<MapStart> maps, bool split)
      : whole_(whole), maps_(std::move(maps)) {
    if (split) {
      map_ = std::make_unique<MapTally>();
      if (maps_.empty()) maps_.emplace_back();
      BeginMap();
    }
  }

  // Every event goes into the whole log's tally; with -maps an obituary goes
  // into its map's alone, whose figures are added into the whole at the
  // map's end, and a join or leave line into both (the whole log's sessions
  // run across maps).
  void Book(const Event& event) {
    if (map_ == nullptr) {
      whole_.Book(event);
      return;
    }
    map_->Book(event);
    if (!IsObituary(event.Kind)) whole_.Book(event);
  }

  // The frags booked on the player of `slot` so far.
  std::int64_t Frags(int slot) const {
    const std::int64_t whole = whole_.Players[static_cast<std::size_t>(slot)][Stat::Frags];
    return map_ == nullptr ? whole : whole + map_->Frags(slot);
  }

  // Before line `temp_line` (from 0) of the temporary log: ends the maps
  // that end before it.
  void StartLine(std::int64_t temp_line) {
    if (map_ == nullptr) return;
    while (map_at_ + 1 < maps_.size() && maps_[map_at_ + 1].TempLine <= temp_line) {
      EndMap();
      ++map_at_;
      BeginMap();
    }
  }

  // After the last line: ends the maps still to come, the last one included.
  void End() {
    if (map_ == nullptr) return;
    StartLine(INT64_MAX);
    EndMap();
  }

 private:
  void BeginMap() {
    for (int slot : maps_[map_at_].Clocked) map_->NameByClock(slot);
  }

  // A map in which a player took part is listed, up to the most that are.
  void EndMap() {
    MapStart& start = maps_[map_at_];
    MapFigures figures = map_->Take(std::move(start.Title), start.BannerLine, whole_);
    if (figures.Players.empty()) return;
    figures.Span = std::move(start.Span);
    if (whole_.Maps.size() < MaxListedMaps) {
      whole_.Maps.push_back(std::move(figures));
    } else {
      whole_.MoreMaps = true;
    }
  }

  Tally& whole_;
  std::vector<MapStart> maps_;
  std::unique_ptr<MapTally> map_;
  std::size_t map_at_ = 0;  // the map being read
};

// The game's own count of frags, checked at the lines the copy noted: an
// entering line takes the player's frags so far, a leaving line compares
// its count with the frags booked since.
class CountCheckWalk {
 public:
  explicit CountCheckWalk(std::vector<CountCheck> checks)
      : checks_(std::move(checks)), next_line_(checks_.empty() ? -1 : checks_.front().TempLine) {}

  // Whether a check stands at line `temp_line` of the temporary log.
  bool At(std::int64_t temp_line) const { return next_line_ == temp_line; }

  // Before line `temp_line` of the temporary log is booked, where At says.
  [[gnu::noinline]] void AtLine(std::int64_t temp_line, const Booking& booking, Tally& tally) {
    while (next_ < checks_.size() && checks_[next_].TempLine == temp_line) {
      CountCheck& check = checks_[next_++];
      const auto slot = static_cast<std::size_t>(check.Slot);
      const std::int64_t frags = booking.Frags(check.Slot);
      if (check.Enters) {
        entered_[slot] = frags;
        has_entered_[slot] = true;
      } else if (has_entered_[slot] && frags - entered_[slot] != check.Count) {
        tally.CountsDiffer.push_back(
            {check.Slot, std::move(check.Written), frags - entered_[slot], check.InputLine});
      }
    }
    next_line_ = next_ < checks_.size() ? checks_[next_].TempLine : -1;
  }

 private:
  std::vector<CountCheck> checks_;
  std::size_t next_ = 0;
  std::int64_t next_line_;  // the line of the next check, -1 after the last
  std::vector<std::int64_t> entered_ = std::vector<std::int64_t>(MaxPlayers);
  std::vector<bool> has_entered_ = std::vector<bool>(MaxPlayers);
};

// What the second pass keeps of a line that it has met: what the rest of
// the line after its first word tells. A log says the same things over and
// over (the same players fragging each other with the same weapons), so a
// rest met again is told from the memo instead of being cut into words and
// recognised anew.
//
// Why the rest of the line is enough: a row whose value is the same for
// every line with the same words after word 1 but for the slot of word 1
// (LineForm::SameAfterWord1) tells, for a line that does not begin with a
// blank, what the rest tells with word 1 (what stands before the first
// blank) in that slot. The value of a line that matches no row depends on
// nothing but the rest, unless word 1 is a word of a key that holds word 1
// (KeyHoldsWord1): such lines are never looked up. Values of other rows
// are never kept.
//
// A value kept is its row (-1 for none) and, for a kill, the killer's slot.
struct Kept {
  std::int16_t Form = -1;
  std::int16_t Killer = -1;
};

}  // namespace

namespace {

// The pass over the lines of `lines`, a LineSource or, for the lines of a
// file, the LineReader itself, whose reading of a line is then inline.
template <typename Lines>
Tally ReadEvents(Lines& lines, const Roster& roster, std::int64_t first_line_no,
                 const RunOptions& options, LogMarks marks, TextWriter& console, bool memo) {
  Tally tally = std::move(marks.Booked);
  const bool clock = options.OptClock;
  if (clock) {
    tally.TimingFound = marks.Readings;
    tally.FirstReading = marks.FirstReading;
  }
  Booking booking(tally, std::move(marks.Maps), options.OptMaps);
  CountCheckWalk counts(std::move(marks.CountChecks));
  std::string scratch;
  scratch.reserve(MaxText + LinePadding);
  PaddedLine read;
  const bool debug = options.OptDebug;
  const std::span<const LineForm> table = LineForms();
  const FormSet forms(PassForms(options), table);
  std::string_view words[EventWordCount];
  const bool use_memo = memo && !debug;
  // 2^15 places (2 MiB): a log of 256 players says more different things
  // than 2^13 places hold, and runs 17.5 % longer with them; a log of 16
  // players runs the same.
  LineMemo<Kept, 15> kept;
  for (std::int64_t temp_line = 0; lines.ReadLine(read); ++temp_line) {
    booking.StartLine(temp_line);
    if (counts.At(temp_line)) counts.AtLine(temp_line, booking, tally);
    // Word 1 and the rest of a line that does not begin with a blank.
    std::string_view first;
    PaddedLine rest;
    bool split = use_memo && !read.empty() && read.front() != ' ';
    if (split) {
      first = read.Prefix(FindByte(read, ' '));
      rest = read.Suffix(first.size() + 1);
      split = forms.Word1Keys().empty() || !KeyHoldsWord1(first, forms);
    }
    if (split) {
      if (const Kept* told = kept.Find(rest)) {
        if (told->Form >= 0) {
          const LineForm& form = table[static_cast<std::size_t>(told->Form)];
          const int slot = roster.Find(first);
          const bool kill = form.Kind == EventKind::Kill;
          booking.Book(ValueOf(form, kill ? told->Killer : slot, kill ? slot : -1, first).Told);
        }
        continue;
      }
    }
    CleanWords(read, scratch, words, forms.Words());
    const LineValue value = RecogniseLine(words, roster, forms);
    TraceLine(words, value, first_line_no + temp_line, debug, console);
    if (value.Form != nullptr) booking.Book(value.Told);
    if (!split || !kept.Waiting()) continue;
    Kept keep;
    if (value.Form != nullptr) {
      if (!value.Form->SameAfterWord1) continue;
      keep.Form = static_cast<std::int16_t>(value.Form - table.data());
      if (value.Told.Kind == EventKind::Kill) {
        keep.Killer = static_cast<std::int16_t>(value.Told.Player);
      }
    }
    kept.Keep(rest, keep);
  }
  booking.End();
  if (clock) tally.CloseSessions(marks.LastReading);
  return tally;
}

}  // namespace

Tally ReadMatchEvents(LineSource& lines, const Roster& roster, std::int64_t first_line_no,
                      const RunOptions& options, LogMarks marks, TextWriter& console, bool memo) {
  // The lines of a file are read through the reader itself, so that its
  // inline window stays inline: a run takes 1.9 % longer through the
  // source's call for each line (ab.sh, 21 rounds, pinned).
  if (LineReader* reader = lines.Reader()) {
    return ReadEvents(*reader, roster, first_line_no, options, std::move(marks), console, memo);
  }
  return ReadEvents(lines, roster, first_line_no, options, std::move(marks), console, memo);
}

}  // namespace gibtal
