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

// The option words, as the usage screens list them: the word, the flag it
// sets (none for -today, which sets several) and its line on the screen. The first four are the
// usage screen's own; the rest are listed only by "--help" and "-h", under "More options:".
struct OptionWord {
  std::string_view Word;
  bool RunOptions::*Flag;
  std::string_view Help;
};

// The words of the reports come from the table of reports.
constexpr const ReportKind& kComma = ReportKinds[0];
constexpr const ReportKind& kHtml = ReportKinds[1];
constexpr const ReportKind& kJson = ReportKinds[2];
constexpr const ReportKind& kPage = ReportKinds[3];
static_assert(kComma.Extension == "dat" && kHtml.Extension == "htm" && kJson.Extension == "json" &&
              kPage.Extension == "html");

constexpr std::size_t kUsageWords = 4;
constexpr std::array<OptionWord, 14> kOptionWords = {{
    {kHtml.Word, kHtml.Flag, "Produce a html document"},
    {kComma.Word, kComma.Flag, "Produce a comma-delimited document"},
    {"-full", &RunOptions::OptFull, "Produce Comprehensive stats"},
    {"-debug", &RunOptions::OptDebug, "Produce Stuff on screen"},
    {kJson.Word, kJson.Flag, "Produce a JSON document"},
    {kPage.Word, kPage.Flag, "Produce a page to open in a browser"},
    {"-active", &RunOptions::OptActive, "Leave out players who took no part"},
    {"-sorted", &RunOptions::OptSorted, "List players by frags, most first"},
    {"-stamps", &RunOptions::OptStamps, "Read lines that begin with a time stamp"},
    {"-tags", &RunOptions::OptTags, "Keep players whose names begin with a sign"},
    {"-obits", &RunOptions::OptObits, "Know every obituary that the game prints"},
    {"-clock", &RunOptions::OptClock, "Take game time from the time stamps"},
    {"-maps", &RunOptions::OptMaps, "Give the figures of each map as well"},
    {"-today", nullptr, "All of these but -json and -page"},
}};

// The words that -today gives at once.
constexpr std::array<bool RunOptions::*, 7> kTodayWords = {
    &RunOptions::OptStamps, &RunOptions::OptTags,   &RunOptions::OptObits,  &RunOptions::OptClock,
    &RunOptions::OptMaps,   &RunOptions::OptActive, &RunOptions::OptSorted,
};

// The usage screen before and after its list of option words.
constexpr std::array<std::string_view, 4> kUsageHead = {
    "",
    "        gibtal <inputfile.log> options",
    "",
    "Options:",
};
constexpr std::array<std::string_view, 9> kUsageTail = {
    "",
    "Default is <qconsole.log> and no options",
    "",
    "Notes:",
    "      Uses a standard Quake qconsole.log file from a dedicated server",
    "      or a client connection.",
    "      Input file should be 8 characters long or less.",
    "      Output will be <inputfile>.txt/htm/dat depending on options.",
    "      Ensure that a gibtal.cfg file with names to alter exists.",
};

// The help words of today's command lines, which show the longer screen.
bool IsLongHelpWord(std::string_view word) {
  return word == "--help" || word == "-h";
}

// Lists `words` as the usage screen does: nine blanks, the word in a column
// as wide as the longest, " : " and its line.
void ListOptionWords(std::span<const OptionWord> words, TextWriter& console) {
  std::size_t width = 0;
  for (const OptionWord& option : words) width = std::max(width, option.Word.size());
  for (const OptionWord& option : words) {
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
  const std::span<const OptionWord> words(kOptionWords);
  for (std::string_view line : kUsageHead) console.WriteLine(line);
  ListOptionWords(words.first(kUsageWords), console);
  for (std::string_view line : kUsageTail) console.WriteLine(line);
  if (more) {
    console.EndLine();
    console.WriteLine("More options:");
    ListOptionWords(words.subspan(kUsageWords), console);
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
      if (option.Flag != nullptr) {
        options.*option.Flag = true;
      } else {
        for (bool RunOptions::*word : kTodayWords) options.*word = true;
      }
    }
  }
  RefuseReportsAsOutput(setup, console);
  ShowBanner(console);
  return setup;
}

}  // namespace gibtal
