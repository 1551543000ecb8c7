#include "analysis/obituary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/timing.h"
#include "core/clock_forms.h"
#include "core/run_setup.h"
#include "core/weapons.h"
#include "util/bytes.h"
#include "util/file_error.h"
#include "util/line_memo.h"
#include "util/line_reader.h"
#include "util/line_routines.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr NameRule kWord1Less1{1, 1};

using Key = std::array<std::int8_t, MaxKeyWords>;

constexpr ObituaryRow Kill(std::string_view phrase, Key key, char weapon, NameRule killer) {
  return {phrase, key, EventKind::Kill, weapon, kWord1Less1, killer, false};
}

constexpr ObituaryRow Suicide(std::string_view phrase, Key key, bool trace) {
  return {phrase, key, EventKind::Suicide, ' ', kWord1Less1, kWord1Less1, trace};
}

constexpr ObituaryRow Teamkill(std::string_view phrase, Key key) {
  return {phrase, key, EventKind::Teamkill, ' ', kWord1Less1, kWord1Less1, false};
}

constexpr Key k234 = {2, 3, 4};
constexpr Key k2345 = {2, 3, 4, 5};
constexpr Key k2346 = {2, 3, 4, 6};
constexpr Key k24 = {2, 4};
constexpr Key k23 = {2, 3};

constexpr std::array<ObituaryRow, ObituaryRowCount> kClassicRows = {{
    Kill("was punctured by", k234, 'N', {5, 0}),
    Kill("was nailed by", k234, 'N', {5, 0}),
    Kill("was ax-murdered by", k234, 'A', {5, 0}),
    Kill("was telefragged by", k234, 'T', {5, 0}),
    Kill("chewed on boomstick", {2, 3, 5, 0, 0}, 'S', {4, 3}),
    Kill("ate 2 loads of buckshot", {2, 3, 4, 5, 7}, 'S', {6, 3}),
    Kill("was gibbed by grenade", k2346, 'R', {5, 3}),
    Kill("was gibbed by rocket", k2346, 'R', {5, 3}),
    Kill("was gibbed by pipe", k2346, 'P', {5, 3}),
    Kill("eats pineapple", k24, 'R', {3, 3}),
    Kill("rides rocket", k24, 'R', {3, 3}),
    Kill("accepts discharge", k24, 'L', {3, 3}),
    Kill("accepts shaft", k24, 'L', {3, 3}),
    Kill("smokes pipe", k24, 'P', {3, 3}),
    Suicide("discharges into the water", k2345, true),
    Suicide("tries to put the", k2345, true),
    Suicide("becomes bored with life", k2345, true),
    Suicide("checks if his weapon", k2345, true),
    Suicide("sleeps with the fishes", k2345, true),
    Suicide("gulped a load of", k2345, true),
    Suicide("can't exist on slime", k2345, true),
    Suicide("turned into hot slag", k2345, true),
    Suicide("fell to his death", k2345, true),
    Suicide("blows himself to bits", k2345, true),
    Suicide("sucks it down", k234, false),
    Suicide("burst into flames", k234, false),
    Suicide("ate a lavaball", k234, false),
    Suicide("tried to leave", k234, false),
    Suicide("blew up", k234, false),
    Suicide("was squished", k234, false),
    Suicide("was spiked", k234, false),
    Suicide("died", {2, 0, 0, 0, 0}, false),
}};

// The obituaries of the game's own progs that the table above lacks, tested
// first with -obits: QuakeWorld's quad rockets and crushes, the teamplay
// lines, the telefrags that Satan's power deflects, and wordings with a full
// stop. Two name the killer first.
constexpr std::array<ObituaryRow, GameObituaryRowCount> kGameRows = {{
    Suicide("was telefragged by Satan's power", {2, 3, 4, 6, 7, 8}, false),
    {"Satan's power deflects telefrag",
     {1, 2, 3, 5, 6},
     EventKind::Suicide,
     ' ',
     {4, 3},
     {4, 3},
     false},
    Kill("was brutalized by quad rocket", {2, 3, 4, 6, 7}, 'R', {5, 3}),
    Kill("was smeared by quad rocket", {2, 3, 4, 6, 7}, 'R', {5, 3}),
    {"rips a new one", {2, 4, 5, 6, 7}, EventKind::Kill, 'R', {3, 1}, kWord1Less1, false},
    {"squishes", k24, EventKind::Kill, ' ', {3, 0}, kWord1Less1, false},
    Suicide("discharges into the water.", k2345, false),
    Suicide("discharges into the slime", k2345, false),
    Suicide("discharges into the lava", k2345, false),
    Suicide("electrocutes himself.", k23, false),
    Suicide("suicides", k23, false),
    Suicide("visits the Volcano God", k2345, false),
    Suicide("was zapped", k234, false),
    Teamkill("mows down a teammate", {2, 3, 4, 5, 6}),
    Teamkill("checks his glasses", k2345),
    Teamkill("gets a frag for the other team", {2, 3, 4, 5, 6, 7, 8, 9}),
    Teamkill("loses another friend", k2345),
    Teamkill("squished a teammate", k2345),
}};

// Every row in the order tested with -obits: the game's rows, then the
// classic ones, which alone are tested without it.
constexpr std::array<ObituaryRow, GameObituaryRowCount + ObituaryRowCount> kRows = [] {
  std::array<ObituaryRow, GameObituaryRowCount + ObituaryRowCount> rows{};
  std::size_t at = 0;
  for (const ObituaryRow& row : kGameRows) rows[at++] = row;
  for (const ObituaryRow& row : kClassicRows) rows[at++] = row;
  return rows;
}();
constexpr std::size_t kFirstClassicRow = GameObituaryRowCount;

// A row's phrase cut into its words, and its key words counted.
struct PhraseWords {
  std::array<std::string_view, MaxKeyWords> Words{};
  int Count = 0;
  int Keys = 0;
};

constexpr PhraseWords CutPhrase(const ObituaryRow& row) {
  PhraseWords cut;
  for (std::string_view rest = row.Phrase; !rest.empty();) {
    const std::size_t blank = rest.find(' ');
    cut.Words[static_cast<std::size_t>(cut.Count++)] = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  while (cut.Keys < MaxKeyWords && row.KeyWords[static_cast<std::size_t>(cut.Keys)] != 0) {
    ++cut.Keys;
  }
  return cut;
}

constexpr std::array<PhraseWords, kRows.size()> kPhrases = [] {
  std::array<PhraseWords, kRows.size()> phrases{};
  for (std::size_t r = 0; r < kRows.size(); ++r) phrases[r] = CutPhrase(kRows[r]);
  return phrases;
}();

// Joins the words named by `key` into `out` and returns the joined text,
// trailing blanks included.
std::string_view JoinKey(const std::string_view* words, const Key& key, char* out) {
  std::size_t size = 0;
  for (std::int8_t n : key) {
    if (n == 0) break;
    const std::string_view word = words[n - 1];
    if (word.size() > MaxText - size) break;  // only a line over the limit gets here
    if (word.empty()) continue;               // an empty view may hold no address to copy from
    std::memcpy(out + size, word.data(), word.size());
    size += word.size();
  }
  return std::string_view(out, size);
}

// Whether a cleaned line matches a row: its key, the row's key words joined
// and with trailing blanks removed, equals the phrase. In a cleaned line each
// word is a run of non-blanks with at most one blank after it, and only
// words past the end are empty; so the key equals the phrase exactly when
// the first key words, less their blank, are the words of the phrase and any
// further key words are empty. That is tested without joining anything.
bool MatchesRow(const PhraseWords& phrase, const ObituaryRow& row, const std::string_view* words) {
  for (int i = 0; i < phrase.Keys; ++i) {
    const std::string_view word = words[row.KeyWords[static_cast<std::size_t>(i)] - 1];
    if (i < phrase.Count ? Bare(word) != phrase.Words[static_cast<std::size_t>(i)]
                         : !word.empty()) {
      return false;
    }
  }
  return true;
}

std::string_view CutName(const std::string_view* words, NameRule rule) {
  return DropTail(words[rule.Word - 1], rule.Drop);
}

// What the second pass keeps in a memo of the lines it has met: the outcome
// of the rest of a line after its first word. A log says the same things
// over and over (the same players fragging each other with the same
// weapons), so a rest met again is booked from the memo instead of being cut
// into words and classified anew.
//
// Why the rest of the line is enough: the key words of the classic rows come
// after word 1, and so does the killer's name of every kill row; the victim
// of every row, and the player of every suicide, is word 1 less its blank,
// which for a line that does not begin with a blank is exactly what stands
// before its first blank. So the row and the killer depend on nothing but
// the rest of the line (and the roster), and the victim is looked up anew
// for each line. Join and leave lines, which set times, are never kept, and
// the memo is not used with -debug, which traces every line.
//
// Of the game's rows, two name the killer first and one holds word 1 in its
// key: their outcomes are never kept, and a line that begins with a word of
// such a key is never looked up, since its outcome depends on that word.
//
// An outcome is the row the rest matched (-1 for none) and, for a kill, the
// slot of its killer (-1 for a name that is no player's).
struct Outcome {
  std::int16_t Row = -1;
  std::int16_t Killer = -1;
};

// Whether the outcome of a line that matched `row` may be replayed for any
// other word 1: its key and its killer come after word 1, and its victim
// (or player) is word 1 less its blank.
constexpr bool Replayable(const ObituaryRow& row) {
  for (std::int8_t word : row.KeyWords) {
    if (word == 1) return false;
  }
  const bool word1_less1 = row.Victim.Word == 1 && row.Victim.Drop == 1;
  if (row.Kind == EventKind::Kill) return word1_less1 && row.Killer.Word != 1;
  return row.Killer.Word == 1 && row.Killer.Drop == 1;
}

constexpr std::array<bool, kRows.size()> kReplayable = [] {
  std::array<bool, kRows.size()> replayable{};
  for (std::size_t r = 0; r < kRows.size(); ++r) replayable[r] = Replayable(kRows[r]);
  return replayable;
}();
static_assert(std::all_of(kClassicRows.begin(), kClassicRows.end(), Replayable));

// The words that stand as word 1 in the key of a game row (only "Satan's"):
// a line that begins with one may match such a row, and its outcome then
// depends on that word.
constexpr std::size_t kWord1KeyCount = [] {
  std::size_t count = 0;
  for (std::size_t r = 0; r < kFirstClassicRow; ++r) count += kRows[r].KeyWords[0] == 1;
  return count;
}();
constexpr std::array<std::string_view, kWord1KeyCount> kWord1Keys = [] {
  std::array<std::string_view, kWord1KeyCount> keys{};
  std::size_t at = 0;
  for (std::size_t r = 0; r < kFirstClassicRow; ++r) {
    if (kRows[r].KeyWords[0] == 1) keys[at++] = kPhrases[r].Words[0];
  }
  return keys;
}();

// Whether a line whose word 1 is `first` (less its blank) may match a row
// whose key holds word 1.
bool KeyHoldsWord(std::string_view first) {
  for (std::string_view key : kWord1Keys) {
    if (key == first) return true;
  }
  return false;
}

// The event of a line met before, whose word 1 names the player `first`.
Event Replay(const Outcome& outcome, int first) {
  const ObituaryRow& row = kRows[static_cast<std::size_t>(outcome.Row)];
  Event event;
  event.Kind = row.Kind;
  if (row.Kind == EventKind::Kill) {
    event.Weapon = FindWeapon(row.WeaponCode);
    event.Player = outcome.Killer;
    event.Victim = first;
  } else {
    event.Player = first;
  }
  return event;
}

// A join or leave line whose reading is not a number, for a known player.
void TraceBadReading(const Event& event, TextWriter& console) {
  if (event.Player < 0 || event.HasReading) return;
  console.WriteLine(event.Kind == EventKind::Join ? "Error: Getting Timing 1"
                                                  : "Error: Getting Timing 2");
}

}  // namespace

std::span<const ObituaryRow> ObituaryTable() {
  return std::span<const ObituaryRow>(kRows).subspan(kFirstClassicRow);
}

std::span<const ObituaryRow> GameObituaryTable() {
  return std::span<const ObituaryRow>(kRows).first(kFirstClassicRow);
}

const ObituaryRow* RecogniseObituary(const std::string_view* words, const Roster& roster,
                                     bool obits, const LineTrace& trace, Event& event) {
  if (trace.Debug) {
    // The words of a key are disjoint pieces of a line of at most 255 bytes.
    char joined[MaxText + 1];
    const std::string_view joined234 = JoinKey(words, k234, joined);
    trace.Console.Write("Before->");
    trace.Console.Write(joined234);
    trace.Console.WriteLine("<-");
    trace.Console.Write("After->");
    trace.Console.Write(TrimRight(joined234));
    trace.Console.WriteLine("<-");
  }
  for (std::size_t r = obits ? 0 : kFirstClassicRow; r < kRows.size(); ++r) {
    const ObituaryRow& row = kRows[r];
    if (!MatchesRow(kPhrases[r], row, words)) continue;
    const std::string_view killer = CutName(words, row.Killer);
    if (row.TraceSuicide && trace.Debug) {
      trace.Console.WriteInt(trace.LineNo + 1);
      trace.Console.Write(": Suicide: ");
      trace.Console.Write(killer);
      trace.Console.Write(" ->");
      trace.Console.Write(row.Phrase);
      trace.Console.WriteLine("<-");
    }
    event = Event{};
    event.Kind = row.Kind;
    event.Player = roster.Find(killer);
    if (row.Kind == EventKind::Kill) {
      event.Weapon = FindWeapon(row.WeaponCode);
      event.Victim = roster.Find(CutName(words, row.Victim));
    }
    return &row;
  }
  return nullptr;
}

LineEvents RecogniseLine(const std::string_view* words, const Roster& roster,
                         const LineReading& reading, const LineTrace& trace) {
  LineEvents told;
  if (reading.ClockReading != nullptr) {
    // With the clock, a line with a reading may say that a player entered or
    // left the game; the join and leave lines count for nothing.
    if (const ClockForm* form = FindClockForm(words)) {
      told.Timing = true;
      told.TimingEvent.Kind = form->Kind;
      told.TimingEvent.Player = roster.Find(DropTail(words[0], 1));
      told.TimingEvent.HasReading = true;
      told.TimingEvent.Reading = *reading.ClockReading;
    }
  } else if (!reading.WithClock) {
    told.Timing = RecogniseTiming(words, roster, told.TimingEvent);
    if (told.Timing) TraceBadReading(told.TimingEvent, trace.Console);
  }
  told.Row = RecogniseObituary(words, roster, reading.WithObits, trace, told.Obituary);
  return told;
}

namespace {

// Books what the second pass recognises into the whole log's tally and,
// with -maps, into the tally of the map being read, which is handed on as
// the map's figures when the next map begins.
class Booking {
 public:
  Booking(Tally& whole, const LogMarks& marks, bool maps) : whole_(whole), marks_(marks) {
    if (maps) map_ = std::make_unique<Tally>();
  }

  // An obituary goes into the map's tally alone, whose counts go into the
  // whole log's when the map ends (a run of -maps books each once); the
  // lines of the clock and the join and leave lines go into both.
  void Book(const Event& event) {
    const bool obituary = event.Kind == EventKind::Kill || event.Kind == EventKind::Suicide ||
                          event.Kind == EventKind::Teamkill;
    if (map_ == nullptr || !obituary) whole_.Book(event);
    if (map_ != nullptr) map_->Book(event);
  }

  // Before line `temp_line` (from 0) of the temporary log: ends the maps
  // that end before it.
  void StartLine(std::int64_t temp_line) {
    if (map_ == nullptr) return;
    while (next_map_ < marks_.Maps.size() && marks_.Maps[next_map_].TempLine <= temp_line) {
      EndMap();
    }
  }

  // After the last line: ends the maps still to come, the last one included.
  void End() {
    if (map_ == nullptr) return;
    while (next_map_ < marks_.Maps.size()) EndMap();
    EndMap();
  }

 private:
  void EndMap() {
    if (next_map_ == 0) {
      whole_.Maps.push_back(map_->TakeMap(std::string(), 0, &whole_));
    } else {
      const MapStart& start = marks_.Maps[next_map_ - 1];
      whole_.Maps.push_back(map_->TakeMap(start.Title, start.BannerLine, &whole_));
    }
    ++next_map_;
  }

  Tally& whole_;
  const LogMarks& marks_;
  std::unique_ptr<Tally> map_;
  std::size_t next_map_ = 0;  // the map after the one being read
};

}  // namespace

Tally ReadMatchEvents(const Roster& roster, std::int64_t first_line_no, const RunOptions& options,
                      const LogMarks& marks, TextWriter& console) {
  const std::string temp_name(TempName);
  LineReader temp;
  if (!temp.OpenSnapshot(temp_name, marks.TempLength)) throw FileError{"open", temp_name, errno};
  Tally tally;
  const bool clock = options.OptClock;
  if (clock) {
    tally.TimingFound = marks.Readings;
    tally.FirstReading = marks.FirstReading;
  }
  Booking booking(tally, marks, options.OptMaps);
  std::string scratch;
  scratch.reserve(MaxText + LinePadding);
  PaddedLine read;
  const bool debug = options.OptDebug;
  const bool obits = options.OptObits;
  // The game's rows look further into a line.
  const int word_count = obits ? EventWordCount : ClassicWordCount;
  std::string_view words[EventWordCount];
  const bool use_memo = !debug;
  // 2^15 places (2.6 MB): a log of 256 players says more different things
  // than 2^13 places hold, and runs 17.5 % longer with them; a log of 16
  // players runs the same.
  LineMemo<Outcome, 15> memo;
  std::size_t next_clock_line = 0;
  for (std::int64_t temp_line = 0; temp.ReadLine(read); ++temp_line) {
    booking.StartLine(temp_line);
    // The reading of a line that may say a player entered or left the game.
    const std::int64_t* clock_reading = nullptr;
    if (next_clock_line < marks.ClockLines.size() &&
        marks.ClockLines[next_clock_line].TempLine == temp_line) {
      clock_reading = &marks.ClockLines[next_clock_line++].Reading;
    }
    // Word 1 and the rest of a line that does not begin with a blank.
    std::string_view first;
    PaddedLine rest;
    bool split = use_memo && clock_reading == nullptr && !read.empty() && read.front() != ' ';
    if (split) {
      first = read.Prefix(FindByte(read, ' '));
      rest = read.Suffix(first.size() + 1);
      split = !obits || !KeyHoldsWord(first);
    }
    if (split) {
      if (const Outcome* outcome = memo.Find(rest)) {
        if (outcome->Row >= 0) booking.Book(Replay(*outcome, roster.Find(first)));
        continue;
      }
    }
    CleanWords(read, scratch, words, word_count);
    const LineEvents told = RecogniseLine(words, roster, LineReading{obits, clock, clock_reading},
                                          LineTrace{debug, first_line_no + temp_line, console});
    if (told.Timing) booking.Book(told.TimingEvent);
    if (told.Row != nullptr) booking.Book(told.Obituary);
    if (!split || told.Timing || !memo.Waiting()) continue;
    Outcome outcome;
    if (told.Row != nullptr) {
      const std::size_t r = static_cast<std::size_t>(told.Row - kRows.data());
      if (!kReplayable[r]) continue;
      outcome.Row = static_cast<std::int16_t>(r);
      if (told.Obituary.Kind == EventKind::Kill) {
        outcome.Killer = static_cast<std::int16_t>(told.Obituary.Player);
      }
    }
    memo.Keep(rest, outcome);
  }
  temp.Close();
  booking.End();
  if (clock) tally.CloseSessions(marks.LastReading);
  return tally;
}

}  // namespace gibtal
