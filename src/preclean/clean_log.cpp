#include "preclean/clean_log.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/clock_forms.h"
#include "core/console_lines.h"
#include "core/report_kinds.h"
#include "core/run_stop.h"
#include "preclean/repair_names.h"
#include "util/file_error.h"
#include "util/file_identity.h"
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

// A temporary log that exists and is no regular file (a named pipe, a
// device, a socket, also through a link) is refused before it is opened:
// opening a pipe for writing waits for a reader, and what the passes read
// back would not be what was written. A folder is left to the opening,
// which names it.
void RefuseSpecialTempFile() {
  const std::string temp_name(TempName);
  if (KindOfFile(temp_name) == FileKind::Other) {
    throw FileError{"create", temp_name, 0, "Not a regular file"};
  }
}

// The maps of the log: a banner line begins one, and the first of the six
// lines after it that begins with byte 2 and one more byte gives its title.
class MapFinder {
 public:
  explicit MapFinder(std::vector<MapStart>& maps) : maps_(maps) {}

  // Looks at line `line_no` (from 0) of the input log, before which `kept`
  // lines went to the temporary log.
  void Look(std::string_view line, std::int64_t line_no, std::int64_t kept) {
    if (IsBannerLine(line)) {
      maps_.push_back({kept, line_no + 1, std::string()});
      title_lines_ = kTitleLines;
    } else if (title_lines_ > 0) {
      --title_lines_;
      if (line.size() >= 2 && line.front() == '\x02') {
        maps_.back().Title = TrimRight(TrimLeft(line.substr(1)));
        title_lines_ = 0;
      }
    }
  }

 private:
  static constexpr int kTitleLines = 6;
  std::vector<MapStart>& maps_;
  int title_lines_ = 0;
};

// The first four bytes of `word` as the number that loading them from
// memory gives.
constexpr std::uint32_t Head(const char (&word)[5]) {
  std::uint32_t head = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t byte = static_cast<unsigned char>(word[i]);
    head |= byte << (std::endian::native == std::endian::little ? 8 * i : 24 - 8 * i);
  }
  return head;
}

// Whether a kept line says that a player entered or left the game.
class ClockLineTest {
 public:
  ClockLineTest() { scratch_.reserve(2 * MaxText + 2); }
  // `first` is the first word of the line, FirstCleanWord(line).
  bool operator()(std::string_view line, std::string_view first) {
    // A look at the first bytes of word 2 before the line is cleaned, which
    // most lines, obituaries above all, do not pass: they must be the first
    // four of a form's second word, and "was" must be followed by a word
    // that begins with "k". Compared at once, without a branch for each
    // word: word 2 is "was" on a good share of the obituaries, and a branch
    // on its first byte made -today take 6.9 % longer.
    std::size_t at = static_cast<std::size_t>(first.data() - line.data()) + first.size();
    const std::size_t size = line.size();
    while (at < size && line[at] == ' ') ++at;
    if (size - at < 4) return false;
    std::uint32_t head;
    std::memcpy(&head, line.data() + at, 4);
    const char next = size - at > 4 ? line[at + 4] : '\0';
    const bool passes = (head == kEnte) | (head == kLeft) | (head == kTime) | (head == kDrop) |
                        ((head == kWas) & ((next == 'k') | (next == ' ')));
    if (!passes) return false;
    CleanLine(line, scratch_);
    std::string_view words[ClockFormWords];
    FirstWords(scratch_, words, ClockFormWords);
    return FindClockForm(words) != nullptr;
  }

 private:
  static constexpr std::uint32_t kEnte = Head("ente");
  static constexpr std::uint32_t kLeft = Head("left");
  static constexpr std::uint32_t kTime = Head("time");
  static constexpr std::uint32_t kDrop = Head("drop");
  static constexpr std::uint32_t kWas = Head("was ");
  std::string scratch_;
};

}  // namespace

bool IsBannerRest(std::string_view line) {
  std::string_view rest;
  if (line.starts_with("VERSION ")) {
    rest = line.substr(8);
  } else if (line.starts_with("FITZQUAKE ")) {
    rest = line.substr(10);
  } else {
    return false;
  }
  std::size_t at = 0;
  while (at < rest.size() && rest[at] != ' ') ++at;
  if (at == 0) return false;
  rest = rest.substr(at);
  if (!rest.starts_with(" SERVER (")) return false;
  rest = rest.substr(9);
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  return digits > 0 && rest.substr(digits).starts_with(" CRC)");
}

std::span<const std::string_view> NoisePrefixes() {
  return noise_detail::kPrefixes;
}

PaddedLine StripTimeStamp(PaddedLine line) {
  const std::optional<Stamp> stamp = FindStamp(line);
  return stamp ? line.Suffix(stamp->Size) : line;
}

namespace {

// Copies the lines of the input log into `temp`; returns the names
// repaired.
std::int64_t CopyLines(const RunSetup& setup, const NameFixes& fixes, TextWriter& temp,
                       LogMarks& marks, PlayersFound* first_pass, TextWriter& console) {
  LineReader input;
  if (!input.OpenSnapshot(setup.InputName)) {
    throw RunStop{ExitStopped, std::string(InputMissingLine)};
  }
  const bool debug = setup.Options.OptDebug;
  const bool clock_on = setup.Options.OptClock;
  const bool stamps = setup.Options.RemovesStamps();
  const bool tags = setup.Options.OptTags;
  const bool maps = setup.Options.OptMaps;
  NameRepair repair(fixes, debug);
  Clock clock;
  MapFinder map_finder(marks.Maps);
  ClockLineTest clock_line;
  std::int64_t kept = 0;
  std::int64_t line_no = 0;
  PaddedLine read;
  for (; input.ReadLine(read); ++line_no) {
    std::optional<std::int64_t> reading;
    if (stamps) {
      if (const std::optional<Stamp> stamp = FindStamp(read)) {
        if (clock_on) reading = clock.Read(read, *stamp);
        read = read.Suffix(stamp->Size);
      }
    }
    if (maps) map_finder.Look(read, line_no, kept);
    // The filter decides on the line as read, before any repair.
    const bool drop = IsNoiseLine(read, tags);
    const std::string_view prefix = read.view().substr(0, 8);
    const std::string_view line = repair.Repair(read, line_no, console);
    if (!drop) {
      if (debug) {
        console.Write("Good line =>");
        console.Write(line);
        console.WriteLine("<=");
      }
      temp.WriteLine(line);
      if (first_pass != nullptr || reading) {
        const std::string_view first = FirstCleanWord(line);
        if (first_pass != nullptr) first_pass->Take(first);
        if (reading && clock_line(line, first)) marks.ClockLines.push_back({kept, *reading});
      }
      ++kept;
    } else if (debug) {
      console.Write("Bad line =====>");
      console.Write(line);
      console.Write("<====>");
      console.WriteLine(prefix);
    }
  }
  input.Close();
  marks.Readings = clock.HasReadings();
  marks.FirstReading = clock.FirstReading();
  marks.LastReading = clock.LastReading();
  return repair.ChangesMade();
}

}  // namespace

CleanedLog CleanLog(const RunSetup& setup, const NameFixes& fixes, TextWriter& console) {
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
    // the temporary log back (a run takes 8.7 % longer reading it back);
    // with -debug it reads it, as its trace goes line by line.
    if (!setup.Options.OptDebug) cleaned.FirstPass.emplace();
    PlayersFound* first_pass = cleaned.FirstPass ? &*cleaned.FirstPass : nullptr;
    cleaned.ChangesMade = CopyLines(setup, fixes, temp, cleaned.Marks, first_pass, console);
    temp.Close();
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
