#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "app/hints.h"
#include "core/report_kinds.h"
#include "core/run_stop.h"
#include "util/file_identity.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr std::string_view kVersion = "Fraglogsifter 1.0";

// The banner in code page 437 box characters: 47 bytes a line.
constexpr std::string_view kBannerTop =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xBB";
constexpr std::string_view kBannerMiddle = "\xBA  Fraglogsifter 1.0 - Quake frag statistics  \xBA";
constexpr std::string_view kBannerBottom =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xBC";
static_assert(kBannerTop.size() == 47 && kBannerMiddle.size() == 47 && kBannerBottom.size() == 47);

// Rows of the option words' table.
constexpr OptionWord FlagWord(std::string_view word, bool RunOptions::*flag, std::string_view help,
                              OptionPlace place, bool in_today) {
  return {OptionKind::Flag, word, flag, help, place, in_today};
}
constexpr OptionWord ReportWord(ReportId id, OptionPlace place) {
  const ReportKind& kind = Report(id);
  return {OptionKind::Report, kind.Word, kind.Flag, kind.Help, place, false};
}

constexpr auto kUsage = OptionPlace::UsageScreen;
constexpr auto kMore = OptionPlace::MoreOptions;

// The option words, in the order of the usage screens: the usage screen's
// own, then those that only "--help" and "-h" list, under "More options:".
// A report's word and line come from its row of ReportKinds.
constexpr auto kOptionWords = std::to_array<OptionWord>({
    ReportWord(ReportId::Html, kUsage),
    ReportWord(ReportId::Comma, kUsage),
    FlagWord("-full", &RunOptions::OptFull, "Produce Comprehensive stats", kUsage, false),
    FlagWord("-debug", &RunOptions::OptDebug, "Produce Stuff on screen", kUsage, false),
    ReportWord(ReportId::Json, kMore),
    ReportWord(ReportId::Page, kMore),
    FlagWord("-active", &RunOptions::OptActive, "Leave out players who took no part", kMore, true),
    FlagWord("-sorted", &RunOptions::OptSorted, "List players by frags, most first", kMore, true),
    FlagWord("-stamps", &RunOptions::OptStamps, "Read lines that begin with a time stamp", kMore,
             true),
    FlagWord("-tags", &RunOptions::OptTags, "Keep players whose names begin with a sign", kMore,
             true),
    FlagWord("-obits", &RunOptions::OptObits, "Know every obituary that the game prints", kMore,
             true),
    FlagWord("-clock", &RunOptions::OptClock, "Take game time from the time stamps", kMore, true),
    FlagWord("-maps", &RunOptions::OptMaps, "Give the figures of each map as well", kMore, true),
    FlagWord("-names", &RunOptions::OptNames, "Follow names with blanks, renames and gold letters",
             kMore, true),
    // Sets every flag of the rows marked for it.
    {OptionKind::Today, "-today", nullptr, "All of these but -json and -page", kMore, false},
});

namespace option_checks {

// Every word is one of its kind: a flag row and a report row set a flag, the
// -today row none; no word or flag twice; the usage screen's words first;
// every report has its row.
constexpr bool WordsAreWellFormed() {
  bool more = false;
  for (std::size_t i = 0; i < kOptionWords.size(); ++i) {
    const OptionWord& row = kOptionWords[i];
    if (row.Word.size() < 2 || row.Word[0] != '-' || row.Help.empty()) return false;
    if ((row.Kind == OptionKind::Today) != (row.Flag == nullptr)) return false;
    if (row.InToday && row.Kind != OptionKind::Flag) return false;
    if (row.Place == OptionPlace::MoreOptions) more = true;
    if (row.Place == OptionPlace::UsageScreen && more) return false;
    for (std::size_t j = i + 1; j < kOptionWords.size(); ++j) {
      if (row.Word == kOptionWords[j].Word) return false;
      if (row.Flag != nullptr && row.Flag == kOptionWords[j].Flag) return false;
    }
  }
  for (const ReportKind& kind : ReportKinds) {
    std::size_t rows = 0;
    for (const OptionWord& row : kOptionWords) rows += row.Flag == kind.Flag ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}

}  // namespace option_checks

static_assert(option_checks::WordsAreWellFormed());

// The usage screen before and after its list of option words.
constexpr auto kUsageHead = std::to_array<std::string_view>({
    "",
    "        gibtal <inputfile.log> options",
    "",
    "Options:",
});
constexpr auto kUsageTail = std::to_array<std::string_view>({
    "",
    "Default is <qconsole.log> and no options",
    "",
    "Notes:",
    "      Uses a standard Quake qconsole.log file from a dedicated server",
    "      or a client connection.",
    "      Input file should be 8 characters long or less.",
    "      Output will be <inputfile>.txt/htm/dat depending on options.",
    "      Ensure that a gibtal.cfg file with names to alter exists.",
});

// The help words of today's command lines, which show the longer screen.
bool IsLongHelpWord(std::string_view word) {
  return word == "--help" || word == "-h";
}

// Lists the words of `place` as the usage screens do: nine blanks, the word in a column
// as wide as the longest, " : " and its line.
void ListOptionWords(OptionPlace place, TextWriter& console) {
  std::size_t width = 0;
  for (const OptionWord& option : kOptionWords) {
    if (option.Place == place) width = std::max(width, option.Word.size());
  }
  for (const OptionWord& option : kOptionWords) {
    if (option.Place != place) continue;
    console.Write("         ");
    console.Write(option.Word);
    for (std::size_t i = option.Word.size(); i < width; ++i) console.Write(' ');
    console.Write(" : ");
    console.WriteLine(option.Help);
  }
}

// Stops the run, on standard error, because standard output is `what`, the
// file `name`.
[[noreturn]] void RefuseAsOutput(std::string_view what, const std::string& name) {
  std::string message = "Standard output is the ";
  message += what;
  message += " <" + name + ">, execution aborted";
  throw RunStop{ExitStopped, std::move(message), true};
}

// Stops the run before it writes anything when standard output is the input
// log or the temporary log, which the run would then read its own output
// from.
void RefuseOwnFilesAsOutput(const RunSetup& setup, const TextWriter& console) {
  const int fd = console.Descriptor();
  if (IsRegularFileNamed(fd, setup.InputName)) RefuseAsOutput("input file", setup.InputName);
  const std::string temp_name(TempName);
  if (IsRegularFileNamed(fd, temp_name)) RefuseAsOutput("temp file", temp_name);
}

// Stops the run, as above, when standard output is a report that this run
// would write (in the order of ReportKinds) or the name-fix file: the run
// would empty it under its own output or write its console into the names
// it reads next time.
void RefuseReportsAsOutput(const RunSetup& setup, const TextWriter& console) {
  const int fd = console.Descriptor();
  for (const ReportKind& kind : ReportKinds) {
    const std::string report = setup.BaseName + std::string(kind.Extension);
    if (setup.Options.*kind.Flag && IsRegularFileNamed(fd, report)) {
      RefuseAsOutput("report file", report);
    }
  }
  const std::string config_name(ConfigName);
  if (IsRegularFileNamed(fd, config_name)) RefuseAsOutput("config file", config_name);
}

bool IsHelpWord(std::string_view word) {
  return word == "/?" || word == "?" || word == "help" || IsLongHelpWord(word);
}

}  // namespace

std::span<const OptionWord> OptionWords() {
  return kOptionWords;
}

bool IsOptionWord(std::string_view word) {
  return std::any_of(kOptionWords.begin(), kOptionWords.end(),
                     [word](const OptionWord& option) { return option.Word == word; });
}

std::vector<std::string> ArgumentHints(const std::vector<std::string>& args) {
  std::vector<std::string> lines;
  if (args.empty() || IsHelpWord(args[0]) || args[0] == "--version") return lines;
  if (IsOptionWord(args[0])) {
    lines.push_back("The first argument names the input log: <" + args[0] +
                    "> is taken as a file name");
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!IsOptionWord(args[i])) {
      lines.push_back("Ignored argument <" + args[i] +
                      ">: not an option word (gibtal -h lists them)");
    }
  }
  return lines;
}

void ShowBanner(TextWriter& console) {
  console.WriteLine(kBannerTop);
  console.WriteLine(kBannerMiddle);
  console.WriteLine(kBannerBottom);
}

void ShowUsage(TextWriter& console, bool more) {
  ShowBanner(console);
  for (std::string_view line : kUsageHead) console.WriteLine(line);
  ListOptionWords(OptionPlace::UsageScreen, console);
  for (std::string_view line : kUsageTail) console.WriteLine(line);
  if (more) {
    console.EndLine();
    console.WriteLine("More options:");
    ListOptionWords(OptionPlace::MoreOptions, console);
  }
  throw RunStop{ExitSuccess, std::string()};
}

RunSetup ReadCommandLine(const std::vector<std::string>& args, TextWriter& console) {
  const std::string first = args.empty() ? std::string() : args[0];
  if (IsHelpWord(first)) ShowUsage(console, IsLongHelpWord(first));
  if (first == "--version") throw RunStop{ExitSuccess, std::string(kVersion)};

  RunSetup setup;
  setup.InputName = first.empty() ? "qconsole.log" : first;
  const std::size_t length = setup.InputName.size();
  setup.BaseName = length > 3 ? setup.InputName.substr(0, length - 3) : std::string();
  // Taken before the first line on standard error, which may go into the
  // input log itself.
  setup.InputLength = RegularFileLength(setup.InputName);
  for (const std::string& line : ArgumentHints(args)) WriteErrorLine(line);

  RefuseOwnFilesAsOutput(setup, console);

  RunOptions& options = setup.Options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    for (const OptionWord& option : kOptionWords) {
      if (args[i] != option.Word) continue;
      switch (option.Kind) {
        case OptionKind::Flag:
        case OptionKind::Report:
          options.*option.Flag = true;
          break;
        case OptionKind::Today:
          for (const OptionWord& row : kOptionWords) {
            if (row.InToday) options.*row.Flag = true;
          }
          break;
      }
    }
  }
  RefuseReportsAsOutput(setup, console);
  ShowBanner(console);
  return setup;
}

}  // namespace gibtal
