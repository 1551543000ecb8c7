/*
 * Turns the program's arguments into the input name, the base name of the reports and the option
 * flags of the run. The first argument is read only as a help word, the version switch or the
 * input name; options count from the second on. A help or version request throws RunStop with a
 * success status, so control does not come back to the caller. Otherwise the banner is printed
 * once the state is filled in.
 */
#include "driver/command_line.h"

#include <array>
#include <string_view>

#include "driver/run_stop.h"

namespace gibtal {

namespace {

constexpr std::string_view kVersion = "Fraglogsifter 1.0";

// The banner in code page 437 box characters: 47 bytes a line.
constexpr std::string_view kBannerTop =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xBB";
// The space after the first \xBA ends the escape, which would otherwise swallow any hex digit that
// follows.
constexpr std::string_view kBannerMiddle = "\xBA  Fraglogsifter 1.0 - Quake frag statistics  \xBA";
constexpr std::string_view kBannerBottom =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xBC";
static_assert(kBannerTop.size() == 47 && kBannerMiddle.size() == 47 && kBannerBottom.size() == 47);

// Fewer lines than 17 would still compile, and print as blank lines at the end.
constexpr std::array<std::string_view, 17> kUsage = {
    "",
    "        gibtal <inputfile.log> options",
    "",
    "Options:",
    "         -html  : Produce a html document",
    "         -comma : Produce a comma-delimited document",
    "         -full  : Produce Comprehensive stats",
    "         -debug : Produce Stuff on screen",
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

bool IsHelpWord(std::string_view word) {
  return word == "/?" || word == "?" || word == "help" || word == "--help" || word == "-h";
}

}  // namespace

void ShowBanner(TextWriter& console) {
  console.WriteLine(kBannerTop);
  console.WriteLine(kBannerMiddle);
  console.WriteLine(kBannerBottom);
}

void ShowUsage(TextWriter& console) {
  ShowBanner(console);
  for (std::string_view line : kUsage) console.WriteLine(line);
  throw RunStop{ExitSuccess, std::string()};
}

void ReadCommandLine(MatchState& state, const std::vector<std::string>& args, TextWriter& console) {
  const std::string first = args.empty() ? std::string() : args[0];
  if (IsHelpWord(first)) ShowUsage(console);
  if (first == "--version") throw RunStop{ExitSuccess, std::string(kVersion)};

  state.InputName = first.empty() ? "qconsole.log" : first;
  const std::size_t length = state.InputName.size();
  // Cuts three characters but leaves the dot: qconsole.log gives "qconsole.", to which a report
  // adds "htm" or "dat". A name of three characters or fewer gives an empty base.
  state.BaseName = length > 3 ? state.InputName.substr(0, length - 3) : std::string();

  RunOptions& options = state.Options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "-html") options.OptHtml = true;
    if (word == "-comma") options.OptComma = true;
    if (word == "-full") options.OptFull = true;
    if (word == "-debug") options.OptDebug = true;
  }
  ShowBanner(console);
}

}  // namespace gibtal
