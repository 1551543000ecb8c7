#pragma once
// The command line, the usage screen and the banner.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_setup.h"

namespace gibtal {

class TextWriter;

// An option word sets one flag of RunOptions (a report's word the flag of
// its report), or, as -today, every flag whose row is marked for it.
enum class OptionKind { Flag, Report, Today };
// Where the usage screens list a word: on the usage screen itself, or only
// on the longer one of "--help" and "-h", under "More options:".
enum class OptionPlace { UsageScreen, MoreOptions };

struct OptionWord {
  OptionKind Kind;
  std::string_view Word;
  bool RunOptions::*Flag;  // null for -today
  std::string_view Help;   // its line on the usage screen
  OptionPlace Place;
  bool InToday;  // -today sets this word's flag too
};

// The option words, in the order of the usage screens.
std::span<const OptionWord> OptionWords();

// Reads the arguments (without the program's name): a help word as the first
// argument shows the usage screen and stops the run with status 0,
// "--version" prints the version line and stops likewise; otherwise
// returns the input log's names and the options, and prints the banner.
// Stops the run (status 1, on standard error) when standard output is the
// input log or the temporary log.
RunSetup ReadCommandLine(const std::vector<std::string>& args, TextWriter& console);

// True when `word` is one of the option words of the usage screens (exact,
// lower case): a word is one by being in their table.
bool IsOptionWord(std::string_view word);

// The lines for standard error about arguments that the run takes otherwise
// than a user may mean: a first argument that is an option word (it names
// the input log), then every later argument that is no option word (it is
// ignored). None when the first argument is a help or version word.
std::vector<std::string> ArgumentHints(const std::vector<std::string>& args);

// Prints the banner and the usage screen (with `more`, followed by the list
// of the further option words), then stops the run with status 0.
[[noreturn]] void ShowUsage(TextWriter& console, bool more);

// Prints the three banner lines.
void ShowBanner(TextWriter& console);

}  // namespace gibtal
