#include "analysis/obituary.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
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
// the map's figures when the next map begins. The maps are read where the
// copy puts them, so that the booking may keep pace with a copy still
// finding them: a map that the copy leaves out once its lines are read
// booked nothing, and the next one takes its place.
class Booking {
 public:
  Booking(Tally& whole, const std::vector<MapStart>& maps, bool split)
      : whole_(whole), maps_(maps.empty() ? OneMap() : maps) {
    if (split) map_ = std::make_unique<MapTally>();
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

  // Books a kill of `victim` by `player` with `weapon`, as Book does an
  // event of it: inline, for the lines told again.
  void BookKill(int player, int victim, const Weapon* weapon) {
    if (map_ == nullptr) {
      whole_.BookKill(player, victim, weapon);
    } else {
      map_->BookKill(player, victim, weapon);
    }
  }

  // Books `count` more into the cell of a kill of `victim` by `killer`,
  // whose sides are booked already.
  void BookCell(int killer, int victim, std::int64_t count) {
    if (map_ == nullptr) {
      whole_.Matrix(killer, victim) += count;
    } else {
      map_->BookCell(killer, victim, count);
    }
  }

  // The frags booked on the player of `slot` so far.
  std::int64_t Frags(int slot) const {
    const std::int64_t whole = whole_.Players[static_cast<std::size_t>(slot)][Stat::Frags];
    return map_ == nullptr ? whole : whole + map_->Frags(slot);
  }

  // Whether a map ends before line `temp_line` (from 0) of the temporary log.
  bool EndsMapAt(std::int64_t temp_line) const {
    return map_ != nullptr && map_at_ + 1 < maps_.size() &&
           maps_[map_at_ + 1].TempLine <= temp_line;
  }

  // Before line `temp_line` of the temporary log: ends the maps that end
  // before it.
  void StartLine(std::int64_t temp_line) {
    while (EndsMapAt(temp_line)) {
      EndMap();
      ++map_at_;
    }
  }

  // The place among the copy's maps of each map listed in the whole log's
  // tally, in its order.
  const std::vector<std::size_t>& ListedFrom() const { return listed_from_; }

  // After the last line: ends the maps still to come, the last one included.
  void End() {
    if (map_ == nullptr) return;
    StartLine(INT64_MAX);
    EndMap();
  }

 private:
  static const std::vector<MapStart>& OneMap() {
    static const std::vector<MapStart> one(1);
    return one;
  }

  // A map in which a player took part is listed, up to the most that are.
  void EndMap() {
    const MapStart& start = maps_[map_at_];
    for (int slot : start.Clocked) map_->NameByClock(slot);
    MapFigures figures = map_->Take(start.Title, start.BannerLine, whole_);
    if (figures.Players.empty()) return;
    figures.Span = start.Span;
    if (whole_.Maps.size() < MaxListedMaps) {
      whole_.Maps.push_back(std::move(figures));
      listed_from_.push_back(map_at_);
    } else {
      whole_.MoreMaps = true;
    }
  }

  Tally& whole_;
  const std::vector<MapStart>& maps_;
  std::vector<std::size_t> listed_from_;
  std::unique_ptr<MapTally> map_;
  std::size_t map_at_ = 0;  // the map being read
};

// The game's own count of frags, checked at the lines the copy noted: an
// entering line takes the player's frags so far, a leaving line compares
// its count with the frags booked since. The checks are read where the copy
// puts them, so that the walk may keep pace with a copy still noting them.
class CountCheckWalk {
 public:
  explicit CountCheckWalk(const std::vector<CountCheck>& checks) : checks_(checks) {}

  // Whether a check stands at line `temp_line` of the temporary log.
  bool At(std::int64_t temp_line) const {
    return next_ < checks_.size() && checks_[next_].TempLine == temp_line;
  }

  // Before line `temp_line` of the temporary log is booked, where At says.
  [[gnu::noinline]] void AtLine(std::int64_t temp_line, const Booking& booking, Tally& tally) {
    while (next_ < checks_.size() && checks_[next_].TempLine == temp_line) {
      const CountCheck& check = checks_[next_++];
      const auto slot = static_cast<std::size_t>(check.Slot);
      const std::int64_t frags = booking.Frags(check.Slot);
      if (check.Enters) {
        entered_[slot] = frags;
        has_entered_[slot] = true;
      } else if (has_entered_[slot] && frags - entered_[slot] != check.Count) {
        tally.CountsDiffer.push_back(
            {check.Slot, check.Written, frags - entered_[slot], check.InputLine});
      }
    }
  }

 private:
  const std::vector<CountCheck>& checks_;
  std::size_t next_ = 0;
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

// What the second pass does with each line, wherever the line comes from:
// it is recognised (or told again from the memo) and handed to `Sides`,
// which gives the slot of word 1, traces the line and books its value:
//   int SlotOf(std::string_view first): the slot of word 1;
//   void Trace(const std::string_view* words, const LineValue&, line_no);
//   void Book(const Event&): a value told again from the memo;
//   void BookKill(int player, int victim, const Weapon*): a kill told so;
//   void BookFresh(const LineValue&, const std::string_view* words);
//   bool MayKeep(int killer): whether a kill's killer's slot may be kept.
class LinePass {
 public:
  LinePass(const RunOptions& options, bool memo)
      : forms_(PassForms(options), table_), use_memo_(memo && !options.OptDebug) {
    scratch_.reserve(MaxText + LinePadding);
  }

  // Where word 1 of `read` ends (its first blank, or its size) when it
  // does not begin with a blank, as Line takes it.
  static std::size_t FirstEnd(PaddedLine read) {
    return read.empty() || read.front() == ' ' ? 0 : FindByte(read, ' ');
  }

  // Passes the line `read`, whose word 1 ends at `first_end` (FirstEnd).
  template <typename Sides>
  void Line(PaddedLine read, std::size_t first_end, const Roster& roster, std::int64_t line_no,
            Sides& sides) {
    // Word 1 and the rest of a line that does not begin with a blank.
    std::string_view first;
    PaddedLine rest;
    bool split = use_memo_ && !read.empty() && read.front() != ' ';
    if (split) {
      first = read.Prefix(first_end);
      rest = read.Suffix(first.size() + 1);
      split = forms_.Word1Keys().empty() || !KeyHoldsWord1(first, forms_);
    }
    if (split) {
      if (const Kept* told = kept_.Find(rest)) {
        if (told->Form >= 0) {
          const LineForm& form = table_[static_cast<std::size_t>(told->Form)];
          const int slot = sides.SlotOf(first);
          if (form.Kind == EventKind::Kill) {
            // Most lines told again, booked inline: a run does 5.3 % fewer
            // instructions than through the tally's call (1.6 % less time).
            sides.BookKill(told->Killer, slot, FindWeapon(form.WeaponCode));
          } else {
            sides.Book(ValueOf(form, slot, -1, first).Told);
          }
        }
        return;
      }
    }
    CleanWords(read, scratch_, words_, forms_.Words());
    const LineValue value = RecogniseLine(words_, roster, forms_);
    sides.Trace(words_, value, line_no);
    if (value.Form != nullptr) sides.BookFresh(value, words_);
    if (!split || !kept_.Waiting()) return;
    Kept keep;
    if (value.Form != nullptr) {
      if (!value.Form->SameAfterWord1) return;
      keep.Form = static_cast<std::int16_t>(value.Form - table_.data());
      if (value.Told.Kind == EventKind::Kill) {
        if (!sides.MayKeep(value.Told.Player)) return;
        keep.Killer = static_cast<std::int16_t>(value.Told.Player);
      }
    }
    kept_.Keep(rest, keep);
  }

 private:
  const std::span<const LineForm> table_ = LineForms();
  const FormSet forms_;
  const bool use_memo_;
  std::string scratch_;
  std::string_view words_[EventWordCount];
  // 2^15 places (2 MiB): a log of 256 players says more different things
  // than 2^13 places hold, and runs 17.5 % longer with them; a log of 16
  // players runs the same.
  LineMemo<Kept, 15> kept_;
};

// The sides of the pass over the temporary log, whose roster is whole.
struct ReadBackSides {
  const Roster& Players;
  Booking& Booked;
  TextWriter& Console;
  bool Debug;

  int SlotOf(std::string_view first) const { return Players.Find(first); }
  void Trace(const std::string_view* words, const LineValue& value, std::int64_t line_no) {
    TraceLine(words, value, line_no, Debug, Console);
  }
  void Book(const Event& event) { Booked.Book(event); }
  void BookKill(int player, int victim, const Weapon* weapon) {
    Booked.BookKill(player, victim, weapon);
  }
  void BookFresh(const LineValue& value, const std::string_view*) { Booked.Book(value.Told); }
  static bool MayKeep(int) { return true; }
};

// With the clock, a tally takes the copy's readings before the pass books
// into it, and its sessions close at the last reading after.
void TakeReadings(Tally& tally, const RunOptions& options, const LogMarks& marks) {
  if (!options.OptClock) return;
  tally.TimingFound = marks.Readings;
  tally.FirstReading = marks.FirstReading;
}
void CloseSessions(Tally& tally, const RunOptions& options, const LogMarks& marks) {
  if (options.OptClock) tally.CloseSessions(marks.LastReading);
}

// The pass over the lines of `lines`, a LineSource or, for the lines of a
// file, the LineReader itself, whose reading of a line is then inline.
template <typename Lines>
Tally ReadEvents(Lines& lines, const Roster& roster, std::int64_t first_line_no,
                 const RunOptions& options, LogMarks marks, TextWriter& console, bool memo) {
  Tally tally = std::move(marks.Booked);
  TakeReadings(tally, options, marks);
  Booking booking(tally, marks.Maps, options.OptMaps);
  CountCheckWalk counts(marks.CountChecks);
  LinePass pass(options, memo);
  ReadBackSides sides{roster, booking, console, options.OptDebug};
  PaddedLine read;
  for (std::int64_t temp_line = 0; lines.ReadLine(read); ++temp_line) {
    booking.StartLine(temp_line);
    if (counts.At(temp_line)) counts.AtLine(temp_line, booking, tally);
    pass.Line(read, LinePass::FirstEnd(read), roster, first_line_no + temp_line, sides);
  }
  booking.End();
  CloseSessions(tally, options, marks);
  return tally;
}

// Events of the pass made inside the copy whose player or victim has a
// name that is no player's yet, and may be one by the end: the side of
// such a name is kept under it, counted, and booked when the name takes
// its slot. With -maps, a map that ends with sides held is taken as if
// their names never became players', which the pass cannot book later:
// the name is kept, and Resolve says when it becomes a player's after
// all. Bounded: Hold says when a table is full.
class HeldEvents {
 public:
  explicit HeldEvents(const EventsInCopyLimits& limits) : most_events_(limits.Events) {
    names_.resize(limits.Names);
    for (Name& name : names_) name.Text.reserve(MaxText);
    held_.reserve(limits.Events);
  }

  bool Empty() const { return live_ == 0; }

  // Keeps the sides of `told` whose names are `player` and `victim` (each
  // held when not null); false when a table is full.
  bool Hold(const Event& told, const std::string_view* player, const std::string_view* victim) {
    Held held{told, -1, -1, 1};
    if (player != nullptr && (held.PlayerName = NameId(*player)) < 0) return false;
    if (victim != nullptr && (held.VictimName = NameId(*victim)) < 0) return false;
    for (Held& other : held_) {
      if (other.Same(held)) {
        ++other.Count;
        return true;
      }
    }
    if (held_.size() == most_events_) return false;
    held_.push_back(held);
    return true;
  }

  // The player of `name` took `slot`: the sides held under the name are
  // booked (a kill's cell too once both its names are players'). False
  // when a map ended with a side held under it.
  bool Resolve(std::string_view name, int slot, Booking& booking) {
    const int id = Find(name);
    if (id < 0) return true;
    Name& resolved = names_[static_cast<std::size_t>(id)];
    if (resolved.Ended) return false;
    resolved.Live = false;
    --live_;
    for (std::size_t i = 0; i < held_.size();) {
      Held& held = held_[i];
      Event& told = held.Told;
      const bool kill = told.Kind == EventKind::Kill;
      for (int side = 0; side < 2; ++side) {
        int& name_id = side == 0 ? held.PlayerName : held.VictimName;
        if (name_id != id) continue;
        name_id = -1;
        Event booked = told;
        if (kill) (side == 0 ? booked.Victim : booked.Player) = -1;
        (side == 0 ? booked.Player : booked.Victim) = slot;
        (side == 0 ? told.Player : told.Victim) = slot;
        for (std::int64_t n = 0; n < held.Count; ++n) booking.Book(booked);
        if (kill && told.Player >= 0 && told.Victim >= 0) {
          booking.BookCell(told.Player, told.Victim, held.Count);
        }
      }
      if (held.PlayerName < 0 && held.VictimName < 0) {
        held = held_.back();
        held_.pop_back();
      } else {
        ++i;
      }
    }
    return true;
  }

  // The map ends: the sides held in it book nothing there, and the names
  // held may no longer become players'.
  void EndMap() {
    for (Name& name : names_) name.Ended = name.Live;
    held_.clear();
  }

  // The roster is full: no name held will be a player's, and a side whose
  // player is none books nothing.
  void Forget() {
    held_.clear();
    for (Name& name : names_) name.Live = false;
    live_ = 0;
  }

 private:
  struct Held {
    Event Told;      // a side held has slot -1
    int PlayerName;  // the names held, -1 for a side booked
    int VictimName;
    std::int64_t Count;
    bool Same(const Held& other) const {
      return Told.Kind == other.Told.Kind && Told.Weapon == other.Told.Weapon &&
             Told.Player == other.Told.Player && Told.Victim == other.Told.Victim &&
             PlayerName == other.PlayerName && VictimName == other.VictimName;
    }
  };
  struct Name {
    std::string Text;
    bool Live = false;
    bool Ended = false;  // a map ended with a side held under it
  };

  // The place of `name` among the names held, -1 when it is none of them.
  int Find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i].Live && names_[i].Text == name) return static_cast<int>(i);
    }
    return -1;
  }

  // The place of `name` among the names held, a free one if need be (a
  // name resolved left no side under it); -1 when none is free.
  int NameId(std::string_view name) {
    if (const int id = Find(name); id >= 0) return id;
    int free = -1;
    for (std::size_t i = 0; i < names_.size() && free < 0; ++i) {
      if (!names_[i].Live) free = static_cast<int>(i);
    }
    if (free < 0) return -1;
    Name& taken = names_[static_cast<std::size_t>(free)];
    taken.Text.assign(name);
    taken.Live = true;
    taken.Ended = false;
    ++live_;
    return free;
  }

  std::size_t most_events_;
  std::vector<Name> names_;
  std::vector<Held> held_;
  int live_ = 0;  // names held
};

// The second pass made inside the copy (see EventsInCopy).
class EventsInCopyPass final : public EventsInCopy {
 public:
  EventsInCopyPass(const RunOptions& options, const EventsInCopyLimits& limits)
      : options_(options), limits_(limits) {}

  // The tables are made once the copy has its own buffers: a run whose
  // memory cannot hold them too reads the temporary log back, as it would
  // without the pass.
  void Begin(const Roster& roster, const LogMarks& marks) override {
    roster_ = &roster;
    try {
      state_.emplace(options_, limits_, marks);
    } catch (const std::bad_alloc&) {
      state_.reset();
      failed_ = true;
    }
  }

  void Line(PaddedLine line, std::size_t first_end, int slot, bool added) override {
    if (failed_) return;
    State& state = *state_;
    if (added && !state.Held.Empty() &&
        !state.Held.Resolve(roster_->Name(slot), slot, state.Booked)) {
      GiveUp();
      return;
    }
    if (added && roster_->Full()) state.Held.Forget();
    if (state.Booked.EndsMapAt(temp_line_)) {
      state.Held.EndMap();
      state.Booked.StartLine(temp_line_);
    }
    if (state.Counts.At(temp_line_)) state.Counts.AtLine(temp_line_, state.Booked, state.Whole);
    slot_ = slot;
    state.Pass.Line(line, first_end, *roster_, temp_line_, *this);
    ++temp_line_;
    if (failed_) GiveUp();
  }

  void End() override {
    if (!failed_) state_->Booked.End();
  }

  bool Failed() const override { return failed_; }

  void WriteLines(TextWriter& console) const override {
    for (const bool join : state_->Lines) {
      console.WriteLine(join ? "Error: Getting Timing 1" : "Error: Getting Timing 2");
    }
  }

  Tally Finish(LogMarks marks) override {
    // The copy booked the entering and leaving lines alone (sessions and
    // the players they name); every figure and cell is this pass's.
    Tally& whole = marks.Booked;
    Tally& own = state_->Whole;
    for (std::size_t slot = 0; slot < whole.Players.size(); ++slot) {
      PlayerCounts& into = whole.Players[slot];
      const PlayerCounts& from = own.Players[slot];
      into.Figures = from.Figures;
      into.JoinTime = from.JoinTime;
      into.LeaveTime = from.LeaveTime;
      into.NamedByTimingLine |= from.NamedByTimingLine;
    }
    whole.Frags = std::move(own.Frags);
    whole.TimingFound |= own.TimingFound;
    whole.CountsDiffer = std::move(own.CountsDiffer);
    // The spans of the maps grow to the copy's last reading.
    whole.Maps = std::move(own.Maps);
    whole.MoreMaps = own.MoreMaps;
    for (std::size_t i = 0; i < whole.Maps.size(); ++i) {
      whole.Maps[i].Span = marks.Maps[state_->Booked.ListedFrom()[i]].Span;
    }
    state_.reset();
    TakeReadings(whole, options_, marks);
    CloseSessions(whole, options_, marks);
    return std::move(whole);
  }

  // The sides, for LinePass.
  int SlotOf(std::string_view) const { return slot_; }
  void Trace(const std::string_view*, const LineValue& value, std::int64_t) {
    if (!value.BadReading) return;
    std::vector<bool>& lines = state_->Lines;
    if (lines.size() == limits_.Lines) {
      failed_ = true;
      return;
    }
    lines.push_back(value.Told.Kind == EventKind::Join);
  }
  void Book(const Event& event) { state_->Booked.Book(event); }
  void BookKill(int player, int victim, const Weapon* weapon) {
    state_->Booked.BookKill(player, victim, weapon);
  }
  void BookFresh(const LineValue& value, const std::string_view* words) {
    const Event& told = value.Told;
    state_->Booked.Book(told);
    if (roster_->Full()) return;
    const bool kill = told.Kind == EventKind::Kill;
    if (told.Player >= 0 && (!kill || told.Victim >= 0)) return;
    if (!IsObituary(told.Kind)) {
      // A join or leave line whose name may be a player's by the end:
      // what it prints is not known before.
      failed_ = true;
      return;
    }
    const NameRule rule = value.Form->Victim;
    const std::string_view victim = kill ? DropTail(words[rule.Word - 1], rule.Drop) : "";
    if (!state_->Held.Hold(told, told.Player < 0 ? &value.PlayerName : nullptr,
                           kill && told.Victim < 0 ? &victim : nullptr)) {
      failed_ = true;
    }
  }
  bool MayKeep(int killer) const { return killer >= 0 || roster_->Full(); }

 private:
  // What the pass made is no longer needed once it gives up.
  void GiveUp() {
    failed_ = true;
    state_.reset();
  }

  struct State {
    State(const RunOptions& options, const EventsInCopyLimits& limits, const LogMarks& marks)
        : Booked(Whole, marks.Maps, options.OptMaps),
          Pass(options, true),
          Held(limits),
          Counts(marks.CountChecks) {
      Lines.reserve(limits.Lines);
    }
    Tally Whole;
    Booking Booked;
    LinePass Pass;
    HeldEvents Held;
    std::vector<bool> Lines;  // the timing lines to write, true for a join line's
    CountCheckWalk Counts;
  };

  const RunOptions options_;
  const EventsInCopyLimits limits_;
  std::optional<State> state_;
  const Roster* roster_ = nullptr;
  std::int64_t temp_line_ = 0;
  int slot_ = -1;
  bool failed_ = false;
};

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

std::unique_ptr<EventsInCopy> MakeEventsInCopy(const RunOptions& options,
                                               const EventsInCopyLimits& limits) {
  return std::make_unique<EventsInCopyPass>(options, limits);
}

}  // namespace gibtal
