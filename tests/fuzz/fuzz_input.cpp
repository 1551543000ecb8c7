#include "fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "app/run.h"
#include "core/name_index.h"
#include "preclean/follow_names.h"
#include "preclean/repair_names.h"
#include "util/fixed_text.h"
#include "util/line_memo.h"
#include "util/multi_search.h"
#include "util/padded_line.h"
#include "util/text_writer.h"

namespace gibtal::fuzz {

namespace {

constexpr std::uint8_t kNewMark = 0x10;
constexpr std::uint8_t kMarkBits = 0x30;
constexpr unsigned kWordsPerByte = 7;
constexpr std::uint8_t kMoreBytes = 0x80;
// The names that the twin of the name index keeps, at the most: few, so
// that names share buckets.
constexpr std::size_t MaxNames = 16;

// The stream is a temporary, so the file is closed by the end of the statement, before the run
// starts.
void WriteFile(const char* name, const char* data, std::size_t size) {
  std::ofstream(name, std::ios::binary | std::ios::trunc).write(data, static_cast<long>(size));
}

}  // namespace

FuzzFlags ReadFuzzFlags(const std::uint8_t* data, std::size_t size) {
  FuzzFlags flags;
  if (size < 1) return flags;
  const std::uint8_t first = data[0];
  // Bit 5 is among these, so an input without the header line can't also be marked as new.
  flags.drop_header = (first & 0xE0) == 0xE0;
  flags.args = {(first & kMarkBits) == kMarkBits ? "./tmp.out" : "in.log"};
  if (first & 1) flags.args.push_back("-html");
  if (first & 2) flags.args.push_back("-comma");
  if (first & 4) flags.args.push_back("-full");
  if (first & 8) flags.args.push_back("-debug");
  std::size_t at = 1;
  if ((first & kMarkBits) == kNewMark) {
    std::size_t word = 0;
    // The step also runs after the last later byte, so `at` ends on the length byte. Bytes 0x11
    // 0x84 0x01 give -html, then -active (word 2), then -clock (word 7), and a size of 3.
    for (bool more = true; more; ++at) {
      // A chain cut short leaves size at 0, which the caller must test before it uses the words
      // already gathered.
      if (at >= size) return flags;
      for (unsigned bit = 0; bit < kWordsPerByte; ++bit, ++word) {
        if (((data[at] >> bit) & 1) == 0) continue;
        if (word < kLaterWords.size()) {
          flags.args.emplace_back(kLaterWords[word]);
        } else {
          flags.unknown_bits = true;
        }
      }
      more = (data[at] & kMoreBytes) != 0;
    }
  }
  flags.size = at;
  return flags;
}

namespace {

// Writes the name-fix file and the input log of an input; false for an
// input too short to hold its flags and length byte.
bool WriteFuzzFiles(const FuzzFlags& flags, const std::uint8_t* data, std::size_t size) {
  if (flags.size == 0 || size < flags.size + 1) return false;
  const std::size_t rest = size - flags.size - 1;
  const std::size_t config_size = std::min<std::size_t>(data[flags.size], rest);
  const char* const body = reinterpret_cast<const char*>(data + flags.size + 1);
  std::string config = flags.drop_header ? "" : "GIBTAL_CONFIG_FILE\r\n";
  config.append(body, config_size);
  WriteFile("gibtal.cfg", config.data(), config.size());
  WriteFile("in.log", body + config_size, rest - config_size);
  return true;
}

// The files a run may write.
constexpr const char* kRunFiles[] = {"tmp.out", "in.dat", "in.htm", "in.json", "in.html"};

// What a whole run made in the ways of `ways`: its status, its console and
// the files it wrote (the reports removed before it).
std::string RunAndCollect(const FuzzFlags& flags, const RunWays& ways) {
  for (const char* name : kRunFiles) {
    if (std::string_view(name) != "tmp.out") std::remove(name);
  }
  std::string out;
  TextWriter console(&out);
  std::string made = std::to_string(RunGibtal(flags.args, console, ways)) + "\n" + out;
  for (const char* name : kRunFiles) {
    std::ifstream in(name, std::ios::binary);
    made += "\n== " + std::string(name) + (in ? " ==\n" : " absent\n");
    made.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return made;
}

}  // namespace

void RunFuzzInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFlags flags = ReadFuzzFlags(data, size);
  if (!WriteFuzzFiles(flags, data, size)) return;
  std::string out;
  TextWriter console(&out);
  RunGibtal(flags.args, console);
}

namespace {

// The lines of `text`, without their line ends, each cut to MaxText.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line.substr(0, MaxText));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// The pairs of the name-fix body: each line that holds the byte 0xAC, the
// name before it and the replacement after it, up to MaxNameFixes.
NameFixes ReadPairs(std::string_view body) {
  NameFixes fixes;
  for (std::string_view line : SplitLines(body)) {
    const std::size_t mark = line.find('\xAC');
    if (mark == std::string_view::npos || fixes.size() == MaxNameFixes) continue;
    fixes.push_back({std::string(line.substr(0, mark)), std::string(line.substr(mark + 1))});
  }
  return fixes;
}

}  // namespace

std::string TwinDifference(const std::uint8_t* data, std::size_t size) {
  const FuzzFlags flags = ReadFuzzFlags(data, size);
  if (flags.size == 0 || size < flags.size + 1) return "";
  const std::size_t rest = size - flags.size - 1;
  const std::size_t config_size = std::min<std::size_t>(data[flags.size], rest);
  const std::string_view body(reinterpret_cast<const char*>(data + flags.size + 1), rest);
  const NameFixes fixes = ReadPairs(body.substr(0, config_size));
  std::vector<std::string_view> names;
  for (const NameFix& fix : fixes) names.push_back(fix.Bad);
  const MultiSearch with_table(names);
  const MultiSearch without_table(names, 0);
  NameRepair repair(fixes, false);
  std::string ignored;
  TextWriter console(&ignored);
  std::int64_t plain_changes = 0;
  std::int64_t line_no = 0;
  // The memo of texts met before (few places, so that texts share them)
  // against a map of every text kept, and the index of names against a
  // list of them, on each line's text after its first blank and its first
  // word, as the passes look them up.
  LineMemo<int, 4> memo;
  std::map<std::string, int, std::less<>> kept;
  NameIndex index;
  index.Clear(static_cast<int>(MaxNames), 0x5EED);
  std::vector<std::string> listed;
  const auto name_of = [&](int slot) -> std::string_view { return listed[slot]; };
  // The copy's follower of names against the plain one, line after line.
  NameFollower quick_names;
  NameFollower plain_names(NameFollower::Way::Plain);
  for (std::string_view line : SplitLines(body.substr(config_size))) {
    const PaddedString padded(line);
    const std::string where = "line " + std::to_string(line_no + 1) + ": ";
    const std::size_t blank = std::min(line.find(' '), line.size());
    const PaddedLine after = padded.line().Suffix(blank + 1);
    if (const int* value = memo.Find(after)) {
      const auto at = kept.find(after.view());
      if (at == kept.end() || at->second != *value) {
        return where + "the memo answers for a text that it was not given";
      }
    } else if (memo.Waiting()) {
      memo.Keep(after, static_cast<int>(line_no));
      kept[std::string(after.view())] = static_cast<int>(line_no);
    }
    const std::string_view first = line.substr(0, blank);
    const auto listed_at = std::find(listed.begin(), listed.end(), first);
    const int slot = listed_at == listed.end() ? -1 : static_cast<int>(listed_at - listed.begin());
    if (index.Find(first, name_of) != slot) return where + "the name index differs from the list";
    if (slot < 0 && listed.size() < MaxNames) {
      index.Insert(first, static_cast<int>(listed.size()));
      listed.emplace_back(first);
    }
    if (std::string(repair.Repair(padded, line_no++, console)) !=
        RepairLinePlain(line, fixes, plain_changes)) {
      return where + "the name repair differs from the plain rule";
    }
    if (repair.ChangesMade() != plain_changes) return where + "the count of changes differs";
    const PaddedString kept_line(line.substr(0, MaxText));
    if (std::string(quick_names.Follow(kept_line.line())) !=
        std::string(plain_names.Follow(kept_line.line()))) {
      return where + "the names followed differ from the plain way";
    }
    const auto plain = FirstOccurrencesPlain(names, line);
    for (const MultiSearch* search : {&with_table, &without_table}) {
      std::vector<std::pair<int, std::size_t>> found;
      search->Scan(padded.view(), [&](int p, std::size_t at) { found.emplace_back(p, at); });
      if (found != plain) {
        return where +
               (search->HasTable() ? "the search with its table" : "the search without a table") +
               " differs from find";
      }
    }
  }
  // The second pass inside the copy against the pass over tmp.out read
  // back: with its tables as they are, and with tables of one place, which
  // a kill by a name that is no player's yet fills.
  if (!WriteFuzzFiles(flags, data, size)) return "";
  const std::string read_back = RunAndCollect(flags, RunWays{false, {}});
  if (RunAndCollect(flags, RunWays{}) != read_back) {
    return "the run with the second pass inside the copy differs from the run that reads tmp.out "
           "back";
  }
  if (RunAndCollect(flags, RunWays{true, {1, 1, 1}}) != read_back) {
    return "the run with the second pass inside the copy, its tables of one place, differs from "
           "the run that reads tmp.out back";
  }
  return "";
}

std::string MakeFuzzInput(const std::string& config_body, const std::string& log,
                          const std::string& options) {
  const auto given = [&options](std::string_view word) {
    // A whole word of the options, one a line or apart by blanks.
    for (std::size_t at = options.find(word); at != std::string::npos;
         at = options.find(word, at + 1)) {
      const std::size_t end = at + word.size();
      if ((at == 0 || options[at - 1] == '\n' || options[at - 1] == ' ') &&
          (end == options.size() || options[end] == '\n' || options[end] == '\r' ||
           options[end] == ' ')) {
        return true;
      }
    }
    return false;
  };
  std::uint8_t flags = 0;
  if (given("-html")) flags |= 1;
  if (given("-comma")) flags |= 2;
  if (given("-full")) flags |= 4;
  if (given("-debug")) flags |= 8;
  std::string later;
  for (std::size_t word = 0; word < kLaterWords.size(); ++word) {
    if (!given(kLaterWords[word])) continue;
    const std::size_t byte = word / kWordsPerByte;
    // -clock alone needs two bytes, 0x00 and 0x01; the loop below turns the first into 0x80 so
    // that the reader goes on.
    if (later.size() <= byte) later.resize(byte + 1, '\0');
    later[byte] = static_cast<char>(later[byte] | (1 << (word % kWordsPerByte)));
  }
  if (!later.empty()) {
    flags |= kNewMark;
    for (std::size_t i = 0; i + 1 < later.size(); ++i) {
      later[i] = static_cast<char>(later[i] | kMoreBytes);
    }
  }
  // The length must fit its single byte.
  const std::string body = config_body.substr(0, 255);
  std::string input;
  input += static_cast<char>(flags);
  input += later;
  input += static_cast<char>(body.size());
  return input + body + log;
}

}  // namespace gibtal::fuzz
