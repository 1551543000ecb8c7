#include "preclean/clean_log.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/console_lines.h"
#include "core/run_stop.h"
#include "preclean/repair_names.h"
#include "util/file_error.h"
#include "util/file_identity.h"
#include "util/hash.h"
#include "util/line_reader.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr std::array<std::string_view, 28> kNoisePrefixes = {
    "You get ", "You got ", "You rece", "Ring of ", "backup p", "not enou", "no weapo",
    "Console ", "IPX init", "Serial d", "Sound In", "Sound sa", "CD Audio", "execing ",
    "IPX driv", "VERSION ", "--> clie", "Unknown ", "Quad Dam", "Protecti", "Air supp",
    "Gravity ", "Max jump", "Level ju", "Max gren", "inverse ", "Bot shou", "Couldn't",
};

// The prefixes as 8-byte words in a small hash table, so that a line's
// beginning is tested with one or two integer compares (a run takes 4 to 5 %
// longer with a loop over the 28 words); and their first two bytes in a bit
// table, which turns most lines away with one test.
class PrefixTable {
 public:
  PrefixTable() {
    for (std::string_view prefix : kNoisePrefixes) {
      std::uint64_t word;
      std::memcpy(&word, prefix.data(), 8);
      std::size_t b = Bucket(word);
      while (used_[b]) b = (b + 1) % kBuckets;
      used_[b] = true;
      words_[b] = word;
      const unsigned pair = word & 0xFFFF;
      heads_[pair / 64] |= std::uint64_t{1} << (pair % 64);
    }
  }
  bool Contains(std::uint64_t word) const {
    const unsigned pair = word & 0xFFFF;
    if ((heads_[pair / 64] >> (pair % 64) & 1) == 0) return false;
    for (std::size_t b = Bucket(word); used_[b]; b = (b + 1) % kBuckets) {
      if (words_[b] == word) return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kBuckets = 64;
  static std::size_t Bucket(std::uint64_t word) { return HashWord(0, word) % kBuckets; }
  std::array<std::uint64_t, kBuckets> words_{};
  std::array<bool, kBuckets> used_{};
  std::array<std::uint64_t, 65536 / 64> heads_{};
};
const PrefixTable kPrefixTable;

// The forms of the time stamps that -stamps removes, D standing for a digit;
// each is followed by exactly one blank.
constexpr std::array<std::string_view, 4> kStampForms = {
    "DDDD-DD-DD DD:DD:DD",
    "[DDDD-DD-DD DD:DD:DD]",
    "[DD:DD:DD]",
    "[DD:DD]",
};

bool HasForm(std::string_view text, std::string_view form) {
  if (text.size() < form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char c = text[i];
    if (form[i] == 'D' ? c < '0' || c > '9' : c != form[i]) return false;
  }
  return true;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Refuses, before anything is created, the names that would make the run
// destroy its own input.
void RefuseNameClashes(const MatchState& state) {
  if (SameFile(state.InputName, state.TempName)) {
    throw RunStop{ExitStopped,
                  "Input file is the temp file <" + state.TempName + ">, execution aborted"};
  }
  const auto refuse_report = [&](const char* extension) {
    const std::string report = state.BaseName + extension;
    if (SameFile(state.InputName, report)) {
      throw RunStop{ExitStopped, "Report file <" + report +
                                     "> would overwrite the input file, execution aborted"};
    }
  };
  if (state.Options.OptComma) refuse_report("dat");
  if (state.Options.OptHtml) refuse_report("htm");
  if (state.Options.OptJson) refuse_report("json");
  if (state.Options.OptPage) refuse_report("html");
}

// Refuses, before anything is created, the names that would make the run
// overwrite its name-fix file: the temporary log, then each report asked
// for, in the order of the checks above.
void RefuseConfigClashes(const MatchState& state) {
  const std::string clash =
      " would overwrite the config file <" + state.ConfigName + ">, execution aborted";
  if (SameFile(state.TempName, state.ConfigName)) {
    throw RunStop{ExitStopped, "Temp file <" + state.TempName + ">" + clash};
  }
  const auto refuse_report = [&](const char* extension) {
    const std::string report = state.BaseName + extension;
    if (SameFile(report, state.ConfigName)) {
      throw RunStop{ExitStopped, "Report file <" + report + ">" + clash};
    }
  };
  if (state.Options.OptComma) refuse_report("dat");
  if (state.Options.OptHtml) refuse_report("htm");
  if (state.Options.OptJson) refuse_report("json");
  if (state.Options.OptPage) refuse_report("html");
}

// A temporary log that exists and is no regular file (a named pipe, a
// device, a socket, also through a link) is refused before it is opened:
// opening a pipe for writing waits for a reader, and what the passes read
// back would not be what was written. A folder is left to the opening,
// which names it.
void RefuseSpecialTempFile(const MatchState& state) {
  if (KindOfFile(state.TempName) == FileKind::Other) {
    throw FileError{"create", state.TempName, 0, "Not a regular file"};
  }
}

}  // namespace

bool IsNoiseLine(std::string_view line) {
  if (line.empty() || !IsAsciiLetter(line.front())) return true;
  if (line.size() < 8) return false;
  std::uint64_t head;
  std::memcpy(&head, line.data(), 8);
  return kPrefixTable.Contains(head);
}

std::span<const std::string_view> NoisePrefixes() {
  return kNoisePrefixes;
}

PaddedLine StripTimeStamp(PaddedLine line) {
  for (std::string_view form : kStampForms) {
    const std::size_t size = form.size();
    // The stamp, one blank, and no second blank.
    if (HasForm(line, form) && line.size() > size && line[size] == ' ' &&
        (line.size() == size + 1 || line[size + 1] != ' ')) {
      return line.Suffix(size + 1);
    }
  }
  return line;
}

void CleanLog(MatchState& state, TextWriter& console) {
  console.WriteLine(RuleLine);
  console.Write("Reading input File:- ");
  console.WriteLine(state.InputName);
  console.Write("Writing Temp File:- ");
  console.WriteLine(state.TempName);
  RefuseNameClashes(state);
  RefuseConfigClashes(state);
  RefuseSpecialTempFile(state);

  state.TempLock.Lock(state.TempName, [&] {
    console.Write("Waiting for another run to finish with ");
    console.Write(state.TempName);
    console.WriteLine("...");
    console.Flush();
  });
  TextWriter temp;
  temp.Create(state.TempName);
  LineReader input;
  if (!input.OpenSnapshot(state.InputName))
    throw RunStop{ExitStopped, std::string(InputMissingLine)};
  const bool debug = state.Options.OptDebug;
  const bool stamps = state.Options.OptStamps;
  const NameSearch search(state);
  std::string scratch;
  scratch.reserve(2 * MaxText + 2);
  state.LineNo = 0;
  PaddedLine read;
  while (input.ReadLine(read)) {
    if (stamps) read = StripTimeStamp(read);
    // The filter decides on the line as read, before any repair.
    const bool drop = IsNoiseLine(read);
    const std::string_view prefix = read.view().substr(0, 8);
    ++state.LineNo;
    const std::string_view line = RepairNames(state, search, read, scratch, console);
    if (!drop) {
      if (debug) {
        console.Write("Good line =>");
        console.Write(line);
        console.WriteLine("<=");
      }
      temp.WriteLine(line);
    } else if (debug) {
      console.Write("Bad line =====>");
      console.Write(line);
      console.Write("<====>");
      console.WriteLine(prefix);
    }
  }
  input.Close();
  temp.Close();
  console.WriteInt(state.ChangesMade);
  console.WriteLine(" changes made");
}

}  // namespace gibtal
