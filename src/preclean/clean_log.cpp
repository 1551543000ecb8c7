#include "preclean/clean_log.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/console_lines.h"
#include "core/report_kinds.h"
#include "core/run_stop.h"
#include "preclean/repair_names.h"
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
void RefuseNameClashes(const RunSetup& setup) {
  const std::string temp_name(TempName);
  if (SameFile(setup.InputName, temp_name)) {
    throw RunStop{ExitStopped,
                  "Input file is the temp file <" + temp_name + ">, execution aborted"};
  }
  for (const ReportKind& kind : ReportKinds) {
    if (!(setup.Options.*kind.flag)) continue;
    const std::string report = setup.BaseName + std::string(kind.extension);
    if (SameFile(setup.InputName, report)) {
      throw RunStop{ExitStopped, "Report file <" + report +
                                     "> would overwrite the input file, execution aborted"};
    }
  }
}

}  // namespace

bool IsNoiseLine(std::string_view line, bool tags) {
  if (line.empty()) return true;
  const unsigned char first = static_cast<unsigned char>(line.front());
  // With -tags, a sign or a byte above 127 may begin a name; the blank, the
  // control bytes and DEL still drop the line.
  if (tags ? first <= ' ' || first == 127 : !IsAsciiLetter(line.front())) return true;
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

CleanedLog CleanLog(const RunSetup& setup, const NameFixes& fixes, TextWriter& console) {
  const std::string temp_name(TempName);
  console.WriteLine(RuleLine);
  console.Write("Reading input File:- ");
  console.WriteLine(setup.InputName);
  console.Write("Writing Temp File:- ");
  console.WriteLine(temp_name);
  RefuseNameClashes(setup);

  CleanedLog cleaned;
  cleaned.TempLock.Lock(temp_name, [&] {
    console.Write("Waiting for another run to finish with ");
    console.Write(temp_name);
    console.WriteLine("...");
    console.Flush();
  });
  TextWriter temp;
  temp.Create(temp_name);
  LineReader input;
  if (!input.Open(setup.InputName)) throw RunStop{ExitStopped, std::string(InputMissingLine)};
  const bool debug = setup.Options.OptDebug;
  const bool stamps = setup.Options.OptStamps;
  const bool tags = setup.Options.OptTags;
  NameRepair repair(fixes, debug);
  std::int64_t line_no = 0;
  PaddedLine read;
  for (; input.ReadLine(read); ++line_no) {
    if (stamps) read = StripTimeStamp(read);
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
    } else if (debug) {
      console.Write("Bad line =====>");
      console.Write(line);
      console.Write("<====>");
      console.WriteLine(prefix);
    }
  }
  input.Close();
  temp.Close();
  cleaned.ChangesMade = repair.ChangesMade();
  console.WriteInt(cleaned.ChangesMade);
  console.WriteLine(" changes made");
  return cleaned;
}

}  // namespace gibtal
