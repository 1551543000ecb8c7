#include "preclean/clean_log.h"

#include <bitset>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/console_lines.h"
#include "core/line_forms.h"
#include "core/report_kinds.h"
#include "core/run_stop.h"
#include "preclean/follow_names.h"
#include "preclean/repair_names.h"
#include "util/check.h"
#include "util/file_error.h"
#include "util/file_identity.h"
#include "util/fixed_text.h"
#include "util/line_reader.h"
#include "util/line_routines.h"
#include "util/text_writer.h"
#include "util/time_stamp.h"

namespace gibtal {

namespace {

// Refuses, before anything is created, the names that would make the run
// destroy its own input.
void RefuseNameClashes(const RunSetup& setup) {
  const std::string temp_name(TempName);
  if (SameFile(setup.InputName, temp_name)) {
    throw RunStop{ExitStopped,
                  "Input file is the temp file <" + temp_name + ">, execution aborted"};
  }
  for (const ReportKind& kind : ReportKinds) {
    if (!(setup.Options.*kind.Flag)) continue;
    const std::string report = setup.BaseName + std::string(kind.Extension);
    if (SameFile(setup.InputName, report)) {
      throw RunStop{ExitStopped, "Report file <" + report +
                                     "> would overwrite the input file, execution aborted"};
    }
  }
}

// Refuses, before anything is created, the names that would make the run
// overwrite its name-fix file: the temporary log, then each report asked
// for, in the order of the checks above.
void RefuseConfigClashes(const RunSetup& setup) {
  const std::string temp_name(TempName);
  const std::string config_name(ConfigName);
  const std::string clash =
      " would overwrite the config file <" + config_name + ">, execution aborted";
  if (SameFile(temp_name, config_name)) {
    throw RunStop{ExitStopped, "Temp file <" + temp_name + ">" + clash};
  }
  for (const ReportKind& kind : ReportKinds) {
    if (!(setup.Options.*kind.Flag)) continue;
    const std::string report = setup.BaseName + std::string(kind.Extension);
    if (SameFile(report, config_name)) {
      std::string message = "Report file <" + report + ">";
      message += clash;
      throw RunStop{ExitStopped, std::move(message)};
    }
  }
}

// A temporary log that exists and is no regular file (a symbolic link, a
// named pipe, a device, a socket) is refused before it is opened: a link
// would have the run write over the file it leads to, opening a pipe for
// writing waits for a reader, and what the passes read back would not be
// what was written.
void RefuseSpecialTempFile() {
  RefuseIrregularFile(std::string(TempName));
}

// The maps of the log: a banner line begins one, and the first of the six
// lines after it that begins with byte 2 and one more byte gives its title.
// Only the maps that may be listed are kept. A map is listed when a player
// takes part in it, which a kept line of it whose value names a player
// makes sure of (a slot of the roster is that of the end). A map none of
// whose lines tells anything is left out: its lines, booking nothing, go
// with the map before. Once more maps than are listed are sure, the rest
// of the log goes with the last of them.
class MapFinder {
 public:
  explicit MapFinder(std::vector<MapStart>& maps) : maps_(maps) { maps_.emplace_back(); }

  // Looks at line `line_no` (from 0) of the input log, before which `kept`
  // lines went to the temporary log.
  void Look(std::string_view line, std::int64_t line_no, std::int64_t kept) {
    if (closed_ || line.empty()) return;
    const char front = line.front();
    const LineForm* form =
        front == 'V' || front == 'F' || front == '\x02' ? RecogniseMapLine(line) : nullptr;
    if (form != nullptr && form->Kind == EventKind::MapBanner) {
      BeginMap(line_no, kept);
    } else if (title_lines_ > 0) {
      --title_lines_;
      if (form != nullptr && form->Kind == EventKind::MapTitle) {
        maps_.back().Title = TrimRight(TrimLeft(line.substr(1)));
        title_lines_ = 0;
      }
    }
  }

  // With -clock: a line of the input log (after its banner look) has the
  // reading `reading`, the last of `clock`. The first reading of a map begins
  // its span and ends that of the map before with one (whose open sessions
  // get their time in it); `booked` holds the sessions booked so far.
  void Reading(std::int64_t reading, const Clock& clock, const Tally& booked) {
    if (!current_read_) FirstReading(reading, clock.LastDated(), booked);
  }

  // The first reading of the map being read.
  [[gnu::noinline]] void FirstReading(std::int64_t reading, bool dated, const Tally& booked) {
    current_read_ = true;
    if (open_ >= 0) EndSpan(reading, dated, booked);
    open_ = current_;
    if (current_ < 0) return;
    MapSpan& span = maps_[static_cast<std::size_t>(current_)].Span;
    span.HasSpan = true;
    span.Start = span.End = reading;
    span.StartDated = span.EndDated = dated;
  }

  // After the last line: the span open runs to the last reading.
  [[gnu::noinline]] void EndReadings(std::int64_t last, bool dated, const Tally& booked) {
    if (open_ >= 0) EndSpan(last, dated, booked);
    open_ = -1;
  }

  // The session of the player of `slot` from `start` ends at `end`: its time
  // in the span open. With `from_log_start` (a leaving line of a player who
  // had no session), the session began at the log's first reading and has
  // its time in every span before too.
  [[gnu::noinline]] void SessionEnds(int slot, std::int64_t start, std::int64_t end,
                                     bool from_log_start) {
    if (from_log_start) {
      for (std::size_t i = 0; i < maps_.size(); ++i) {
        MapSpan& span = maps_[i].Span;
        if (!span.HasSpan || static_cast<int>(i) == open_) continue;
        span.Add(slot, std::min(end, span.End) - std::max(start, span.Start));
      }
    }
    if (open_ < 0) return;
    MapSpan& span = maps_[static_cast<std::size_t>(open_)].Span;
    span.Add(slot, end - std::max(start, span.Start));
  }

  // Whether it is not known yet that the map being read is listed.
  bool Unsure() const { return !sure_ && !closed_; }

  // A kept line of the map told `value`.
  void Told(const LineValue& value, const Roster& roster) {
    if (value.Form == nullptr) return;
    if (value.Told.Player >= 0 || value.Told.Victim >= 0) {
      sure_ = true;
    } else if (!roster.Full()) {
      // A name that is no player's yet may be one by the end.
      maybe_ = true;
    }
  }

  // An entering or leaving line of the map named the player of `slot`.
  void Clocked(int slot) {
    if (slot < 0) return;
    sure_ = true;
    if (clocked_.test(static_cast<std::size_t>(slot))) return;
    clocked_.set(static_cast<std::size_t>(slot));
    maps_.back().Clocked.push_back(slot);
  }

 private:
  void EndMap() {
    if (sure_) {
      if (++sure_maps_ > MaxListedMaps) closed_ = true;
    } else if (!maybe_ && maps_.size() > 1) {
      if (open_ == static_cast<int>(maps_.size()) - 1) open_ = -1;
      maps_.pop_back();
    }
    sure_ = maybe_ = false;
    clocked_.reset();
  }

  // A banner line, line `line_no` of the input log, begins a map.
  [[gnu::noinline]] void BeginMap(std::int64_t line_no, std::int64_t kept) {
    EndMap();
    current_ = -1;
    current_read_ = false;
    if (closed_) return;
    maps_.push_back({kept, line_no + 1, std::string(), {}, {}});
    current_ = static_cast<int>(maps_.size()) - 1;
    title_lines_ = kTitleLines;
  }

  // The span open ends at `end`: each session open gets its time in it.
  void EndSpan(std::int64_t end, bool dated, const Tally& booked) {
    MapSpan& span = maps_[static_cast<std::size_t>(open_)].Span;
    span.End = end;
    span.EndDated = dated;
    for (std::size_t slot = 0; slot < booked.Players.size(); ++slot) {
      const PlayerCounts& counts = booked.Players[slot];
      if (counts.InSession) {
        span.Add(static_cast<int>(slot), end - std::max(counts.SessionStart, span.Start));
      }
    }
  }

  static constexpr int kTitleLines = 6;
  std::vector<MapStart>& maps_;
  int title_lines_ = 0;
  bool sure_ = false;   // a player takes part in the map being read
  bool maybe_ = false;  // a line of it names someone who may be a player by the end
  std::size_t sure_maps_ = 0;
  bool closed_ = false;  // the rest of the log goes with the last map kept
  std::bitset<MaxPlayers> clocked_;
  int current_ = 0;            // the map being read, -1 when it is not kept
  bool current_read_ = false;  // a line of it had a reading
  int open_ = -1;              // the map whose span is open, -1 for none kept
};

}  // namespace

std::span<const std::string_view> NoisePrefixes() {
  return noise_detail::kPrefixes;
}

PaddedLine StripTimeStamp(PaddedLine line) {
  const std::optional<Stamp> stamp = FindStamp(line);
  return stamp ? line.Suffix(stamp->Size) : line;
}

namespace {

// What the copy learns of a kept line that has a clock reading, or of any
// kept line with -maps: the entering and leaving lines, booked at their
// readings, and whether the map being read is listed. Kept apart from the
// copy's loop, which most lines pass through without it.
class KeptLineLook {
 public:
  KeptLineLook(const RunOptions& options, LogMarks& marks, const Clock& clock)
      : pass_forms_(PassForms(options)),
        marks_(marks),
        clock_(clock),
        own_count_(options.OptNames && options.OptClock) {
    if (options.OptMaps) map_finder_.emplace(marks.Maps);
    scratch_.reserve(MaxText + LinePadding);
  }

  MapFinder* Maps() { return map_finder_ ? &*map_finder_ : nullptr; }

  // Whether the kept `line`, whose first word is `first`, may say that a
  // player entered or left the game: the first look at its word 2.
  bool MayBeClockLine(std::string_view line, std::string_view first) const {
    return may_be_clock_line_(line,
                              static_cast<std::size_t>(first.data() - line.data()) + first.size());
  }

  // Looks at the kept `line`, whose first word is `first`: with the clock
  // reading `reading` that MayBeClockLine let through, for an entering or
  // leaving line, and for the map while it is not known to be listed.
  // `kept` lines went to the temporary log before it, and it is line
  // `line_no` (from 0) of the input log.
  [[gnu::noinline]] void Look(std::string_view line, std::string_view first,
                              const std::optional<std::int64_t>& reading, const Roster& roster,
                              std::int64_t kept, std::int64_t line_no) {
    if (reading && MayBeClockLine(line, first)) {
      CleanLine(line, scratch_);
      FirstWords(scratch_, words_, clock_forms_.Words());
      const LineValue value = RecogniseLine(words_, roster, clock_forms_, *reading);
      if (value.Form != nullptr) {
        marks_.Booked.FirstReading = clock_.FirstReading();
        if (map_finder_ && value.Told.Player >= 0) TimeInMap(value.Told);
        marks_.Booked.Book(value.Told);
        if (map_finder_) map_finder_->Clocked(value.Told.Player);
        if (own_count_ && value.Told.Player >= 0) NoteCount(value.Told, kept, line_no);
      }
    }
    if (map_finder_ && map_finder_->Unsure()) {
      CleanLine(line, scratch_);
      FirstWords(scratch_, words_, pass_forms_.Words());
      map_finder_->Told(RecogniseLine(words_, roster, pass_forms_), roster);
    }
  }

 private:
  // The session that the entering or leaving line `told` ends, before it
  // is booked: its time in the maps.
  void TimeInMap(const Event& told) {
    const PlayerCounts& counts = marks_.Booked.Players[static_cast<std::size_t>(told.Player)];
    if (counts.InSession) {
      map_finder_->SessionEnds(told.Player, counts.SessionStart, told.Reading, false);
    } else if (told.Kind == EventKind::LeaveGame && !counts.HadSession) {
      map_finder_->SessionEnds(told.Player, marks_.Booked.FirstReading, told.Reading, true);
    }
  }

  // Notes an entering line, or a leaving line that gives the game's own
  // count ("left the game with N frags" and no more), for the second pass.
  void NoteCount(const Event& told, std::int64_t kept, std::int64_t line_no) {
    CountCheck check{kept, line_no + 1, told.Player, told.Kind == EventKind::EnterGame, 0, {}};
    if (!check.Enters && !ReadOwnCount(scratch_, check)) return;
    if (marks_.CountChecks.size() >= MaxCountChecks) {
      marks_.MoreCountChecks = true;
      return;
    }
    marks_.CountChecks.push_back(std::move(check));
  }

  // The count of the cleaned leaving line `line`: word 1, then "left the
  // game with ", one to nine digits (with one "-" before them when
  // negative), " frags" and the line's end.
  static bool ReadOwnCount(std::string_view line, CountCheck& check) {
    constexpr std::string_view kHead = "left the game with ";
    constexpr std::string_view kTail = " frags";
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    std::string_view rest = line.substr(blank + 1);
    if (!rest.starts_with(kHead) || !rest.ends_with(kTail)) return false;
    rest = rest.substr(kHead.size(), rest.size() - kHead.size() - kTail.size());
    const bool negative = rest.starts_with('-');
    const std::string_view digits = rest.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 9) return false;
    std::int64_t value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    check.Count = negative ? -value : value;
    check.Written = std::string(rest);
    return true;
  }

  // The rows that the second pass tries, for a look at the lines of a map.
  const FormSet pass_forms_;
  const FormSet clock_forms_{FormClock};
  const ClockLineLook may_be_clock_line_;
  LogMarks& marks_;
  const Clock& clock_;
  std::optional<MapFinder> map_finder_;
  const bool own_count_;
  std::string scratch_;
  std::string_view words_[EventWordCount];
};

// Whether a run's copy is the plain one: no stamps, no maps, no names
// followed, no trace, and a sink for the kept lines.
bool PlainCopy(const RunOptions& options, const KeptLineSink* sink) {
  return !options.RemovesStamps() && !options.OptMaps && !options.OptNames && !options.OptDebug &&
         sink != nullptr;
}

// Where word 1 ends, for a line whose word 1 is not known yet.
constexpr std::size_t kWordOneUnknown = SIZE_MAX;

// The kept `line` (`read`, unless repaired) as `follower` (null without
// -names) leaves it. For a line that stays as read and does not begin with a
// blank, `first_end` gets where its word 1 ends (FirstCleanWord): while no
// name is followed, the follower's look for a name line and the search for
// word 1 are one look at the line's blocks. It is kWordOneUnknown otherwise.
std::string_view FollowNames(NameFollower* follower, PaddedLine read, std::string_view line,
                             std::size_t& first_end) {
  first_end = kWordOneUnknown;
  if (line.data() != read.data()) return follower != nullptr ? follower->Follow(line) : line;
  if (read.empty() || read.front() == ' ') {
    return follower != nullptr ? follower->Follow(read) : line;
  }
  if (follower != nullptr && !follower->Following()) {
    constexpr std::string_view kMark = NameFollower::NameLineMark;
    const WordOneLook look = LookAtWordOne<true>(read, kMark[0], kMark[1]);
    first_end = look.End;
    if (!look.Pair) return line;
    line = follower->Follow(read.view());
  } else {
    first_end = LookAtWordOne<false>(read, 0, 0).End;
    if (follower == nullptr) return line;
    line = follower->Follow(read);
  }
  if (line.data() != read.data() || line.size() != read.size()) first_end = kWordOneUnknown;
  return line;
}

// Copies the lines of the input log into `temp`, taking the first word of
// each kept line into `found`; returns the names repaired. `kPlain` (where
// PlainCopy holds) leaves the tests of those options out of the loop.
template <bool kPlain>
std::int64_t CopyLines(const RunSetup& setup, const NameFixes& fixes, TextWriter& temp,
                       LogMarks& marks, PlayersFound& found, std::string& beyond_limit,
                       TextWriter& console, KeptLineSink* sink) {
  LineReader input;
  if (!input.OpenSnapshot(setup.InputName, setup.InputLength)) {
    throw RunStop{ExitStopped, std::string(InputMissingLine), false, StopReason::NoInput, errno};
  }
  const bool debug = !kPlain && setup.Options.OptDebug;
  const bool clock_on = setup.Options.OptClock;
  const bool stamps = !kPlain && setup.Options.RemovesStamps();
  const bool tags = setup.Options.OptTags;
  NameRepair repair(fixes, debug);
  std::optional<NameFollower> follower;
  if (!kPlain && setup.Options.OptNames) follower.emplace();
  Clock clock;
  KeptLineLook look(setup.Options, marks, clock);
  MapFinder* const map_finder = look.Maps();  // null without -maps
  std::int64_t kept = 0;
  std::int64_t line_no = 0;
  PaddedLine read;
  // A repaired or followed line, padded for the word search and the sink.
  const std::unique_ptr<char[]> padded = std::make_unique<char[]>(MaxText + LinePadding);
  if (sink != nullptr) sink->Begin(found.Players, marks);
  for (; input.ReadLine(read); ++line_no) {
    std::optional<std::int64_t> reading;
    if (stamps) {
      if (const std::optional<Stamp> stamp = FindStamp(read)) {
        if (clock_on) reading = clock.Read(read, *stamp);
        read = read.Suffix(stamp->Size);
      }
    }
    if (!kPlain && map_finder != nullptr) {
      map_finder->Look(read, line_no, kept);
      if (reading) map_finder->Reading(*reading, clock, marks.Booked);
    }
    // The filter decides on the line as read, before any repair.
    const bool drop = IsNoiseLine(read, tags);
    std::string_view line = repair.Repair(read, line_no, console);
    if (!drop) {
      std::size_t first_end = kWordOneUnknown;
      if (!kPlain) line = FollowNames(follower ? &*follower : nullptr, read, line, first_end);
      if (debug) {
        console.Write("Good line =>");
        console.Write(line);
        console.WriteLine("<=");
      }
      temp.WriteLine(line);
      PaddedLine written = read.Prefix(line.size());
      if (line.data() != read.data()) {
        // Kept lines are cut to MaxText.
        GIBTAL_CHECK(line.size() <= MaxText);
        std::memcpy(padded.get(), line.data(), line.size());
        written = PaddedLine(padded.get(), line.size(), MaxText + LinePadding);
      }
      // Word 1 found sixteen bytes at a time in the padded line, once for
      // the roster and the sink both.
      const std::string_view first = first_end != kWordOneUnknown
                                         ? written.view().substr(0, first_end)
                                         : FirstCleanWord(written);
      const int players = found.Players.Count();
      const int slot = found.Take(first);
      // Only the copy sees the readings: it books the entering and leaving
      // lines itself, at the reading of their line.
      if ((reading && look.MayBeClockLine(written, first)) ||
          (!kPlain && map_finder != nullptr && map_finder->Unsure())) {
        look.Look(written, first, reading, found.Players, kept, line_no);
      }
      if (kPlain || sink != nullptr) {
        sink->Line(written, static_cast<std::size_t>(first.data() - written.data()) + first.size(),
                   slot, found.Players.Count() != players);
      }
      ++kept;
    } else if (debug) {
      console.Write("Bad line =====>");
      console.Write(line);
      console.Write("<====>");
      console.WriteLine(read.view().substr(0, 8));  // the line's first 8 bytes, as read
    }
  }
  input.Close();
  if (sink != nullptr) sink->End();
  if (map_finder != nullptr && clock.HasReadings()) {
    map_finder->EndReadings(clock.LastReading(), clock.LastDated(), marks.Booked);
  }
  if (follower && follower->Limited()) beyond_limit = follower->NameBeyondLimit();
  marks.Readings = clock.HasReadings();
  marks.FirstReading = clock.FirstReading();
  marks.LastReading = clock.LastReading();
  return repair.ChangesMade();
}

}  // namespace

CleanedLog CleanLog(const RunSetup& setup, const NameFixes& fixes, TextWriter& console,
                    KeptLineSink* sink) {
  const std::string temp_name(TempName);
  console.WriteLine(RuleLine);
  console.Write("Reading input File:- ");
  console.WriteLine(setup.InputName);
  console.Write("Writing Temp File:- ");
  console.WriteLine(temp_name);
  RefuseNameClashes(setup);
  RefuseConfigClashes(setup);
  RefuseSpecialTempFile();

  CleanedLog cleaned;
  cleaned.TempLock.Lock(temp_name, [&] { WriteWaitingLine(console, temp_name); });
  // Written over in place and cut to its length at the end: a file emptied
  // when it is opened costs the file system a discard and a flush at close
  // (a run takes 8.6 % longer with it emptied; a larger buffer than the
  // writer's 64 KiB saved under 3 %).
  TextWriter temp;
  temp.Overwrite(temp_name);
  try {
    // The first pass takes the lines as they are written instead of reading
    // the temporary log back (a run takes 8.7 % longer reading it back).
    cleaned.ChangesMade =
        PlainCopy(setup.Options, sink)
            ? CopyLines<true>(setup, fixes, temp, cleaned.Marks, cleaned.FirstPass,
                              cleaned.NameBeyondLimit, console, sink)
            : CopyLines<false>(setup, fixes, temp, cleaned.Marks, cleaned.FirstPass,
                               cleaned.NameBeyondLimit, console, sink);
    temp.Close();
    cleaned.Marks.TempLength = temp.Written();
  } catch (...) {
    // A run that stops during the copy leaves what it wrote, and no more.
    temp.CutQuietly();
    throw;
  }
  console.WriteInt(cleaned.ChangesMade);
  console.WriteLine(" changes made");
  return cleaned;
}

}  // namespace gibtal
