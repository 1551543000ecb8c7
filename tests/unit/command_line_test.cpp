/*
 * Checks how the arguments become a RunSetup: the first one names the input log, the later ones
 * are option words matched exactly. ReadArgs runs ReadCommandLine by itself and returns the setup,
 * while the tests of help screens, exit status and written files run the whole program. The
 * OptionWords tests walk the table of words row by row and hold the flags, the report kinds, the
 * usage screen and the fuzz input to it, so a new row is tested by being there and must be matched
 * in those places.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/report_kinds.h"
#include "core/run_stop.h"
#include "fuzz_input.h"
#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::Banner;
using testing_support::RunProgram;
using testing_support::ScratchDir;

// The writer is declared after the string it may fill, so it is destroyed first. It is flushed
// before the return, so that a caller who passed `out` finds all the text in it.
RunSetup ReadArgs(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::string ignored;
  TextWriter console(out != nullptr ? out : &ignored);
  RunSetup setup = ReadCommandLine(args, console);
  console.Flush();
  return setup;
}

// The base name is the input name less its last three characters, whatever they are: "game1.log"
// gives "game1.", to which a report's extension is added, while "day1.lg" gives "day1" with no dot
// and "abc" gives nothing. No argument and an empty one both mean qconsole.log.
TEST(ReadCommandLine, InputAndBaseName) {
  struct Case {
    std::vector<std::string> args;
    std::string input, base;
  } cases[] = {
      {{}, "qconsole.log", "qconsole."},
      {{""}, "qconsole.log", "qconsole."},
      {{"game1.log"}, "game1.log", "game1."},
      {{"logs/day1.log"}, "logs/day1.log", "logs/day1."},
      {{"day1.lg"}, "day1.lg", "day1"},
      {{"game"}, "game", "g"},
      {{"abc"}, "abc", ""},
      {{"-html"}, "-html", "-h"},
      {{"HELP"}, "HELP", "H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunSetup state = ReadArgs(c.args);
    EXPECT_EQ(c.input, state.InputName);
    EXPECT_EQ(c.base, state.BaseName);
  }
}

TEST(ReadCommandLine, OptionsAreExactWordsAfterTheFirst) {
  // Help words count only in first place, so "/?" and "--help" here neither stop the run nor set a
  // flag. An option given twice is the same as once.
  RunSetup state = ReadArgs({"-debug", "-HTML", "-Full", "/?", "--help", "-comma", "-comma"});
  EXPECT_FALSE(state.Options.OptDebug);  // the first argument is the input name
  EXPECT_FALSE(state.Options.OptHtml);
  EXPECT_FALSE(state.Options.OptFull);
  EXPECT_TRUE(state.Options.OptComma);
  state = ReadArgs({"x.log", "-full", "-html", "-debug"});
  EXPECT_TRUE(state.Options.OptHtml && state.Options.OptFull && state.Options.OptDebug);
  EXPECT_FALSE(state.Options.OptComma);
  EXPECT_FALSE(state.Options.OptJson || state.Options.OptPage || state.Options.OptActive ||
               state.Options.OptSorted || state.Options.OptStamps);
  state = ReadArgs({"x.log", "-json", "-page", "-active", "-sorted", "-stamps", "-JSON", "-PAGE"});
  EXPECT_TRUE(state.Options.OptJson && state.Options.OptPage && state.Options.OptActive &&
              state.Options.OptSorted && state.Options.OptStamps);
  EXPECT_FALSE(state.Options.OptHtml || state.Options.OptComma || state.Options.OptFull);
}

// A later word gets a hint even when it comes close to an option, such as "-JSON" or "--json", and
// an empty one shows as "<>". In first place only an exact option word gets a hint, so "--json"
// there passes as a file name. A help or version word in first place silences the hints for the
// rest.
TEST(ArgumentHints, OneLineForEveryWordTakenOtherwise) {
  const std::string ignored = "Ignored argument <";
  const std::string tail = ">: not an option word (gibtal -h lists them)";
  const std::string first = "The first argument names the input log: <";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{}, {}},
      {{"game.log", "-json", "-comma", "-stamps", "-page", "-active", "-sorted", "-html", "-full",
        "-debug"},
       {}},
      {{"game.log", "-jsno"}, {ignored + "-jsno" + tail}},
      {{"game.log", "other.log", "-JSON", "--json", "", "-json"},
       {ignored + "other.log" + tail, ignored + "-JSON" + tail, ignored + "--json" + tail,
        ignored + tail}},
      {{"-stamps"}, {first + "-stamps> is taken as a file name"}},
      {{"-html", "game.log", "-comma"},
       {first + "-html> is taken as a file name", ignored + "game.log" + tail}},
      {{"--json"}, {}},
      {{"--help", "-jsno"}, {}},
      {{"-h", "-jsno"}, {}},
      {{"/?", "-jsno"}, {}},
      {{"--version", "-jsno"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0] + " ... " + c.args.back());
    EXPECT_EQ(c.lines, ArgumentHints(c.args));
  }
}

TEST(ArgumentHints, EveryOptionWordOfTheHelpScreenIsOne) {
  std::string out;
  TextWriter console(&out);
  // ShowUsage prints and then throws RunStop, so the text is flushed here, once the throw has been
  // caught.
  EXPECT_THROW(ShowUsage(console, true), RunStop);
  console.Flush();
  // Each line "         -word   : text" of the screen names an option word.
  int words = 0;
  for (std::size_t at = out.find("\n         -"); at != std::string::npos;
       at = out.find("\n         -", at + 1)) {
    // The text sought is a line break, 9 blanks and a dash, so at + 10 is the dash, and the word
    // runs from it to the next blank.
    const std::size_t start = at + 10;
    const std::string word = out.substr(start, out.find(' ', start) - start);
    EXPECT_TRUE(IsOptionWord(word)) << word;
    ++words;
  }
  // Without a least count, a changed layout would yield no words and the loop would pass with
  // nothing checked.
  EXPECT_GE(words, 9);
  EXPECT_FALSE(IsOptionWord("-HTML"));
  EXPECT_FALSE(IsOptionWord("html"));
  EXPECT_FALSE(IsOptionWord("-h"));
}

// The flags of every row of the option words' table that sets one.
std::vector<bool RunOptions::*> AllFlags() {
  std::vector<bool RunOptions::*> flags;
  for (const OptionWord& row : OptionWords()) {
    // A row without a flag of its own holds a null member pointer, which may not be used with .*
    // later on.
    if (row.Flag != nullptr) flags.push_back(row.Flag);
  }
  return flags;
}

TEST(OptionWords, EveryRowSetsItsOwnFlagsAndNoOther) {
  const std::vector<bool RunOptions::*> flags = AllFlags();
  std::size_t today_flags = 0;
  for (const OptionWord& row : OptionWords()) {
    SCOPED_TRACE(row.Word);
    EXPECT_TRUE(IsOptionWord(row.Word));
    EXPECT_TRUE(ArgumentHints({"x.log", std::string(row.Word)}).empty());
    const RunOptions options = ReadArgs({"x.log", std::string(row.Word)}).Options;
    for (bool RunOptions::*flag : flags) {
      const auto in_today = [flag](const OptionWord& other) {
        return other.Flag == flag && other.InToday;
      };
      // A plain row must set its own flag and leave the others off. The Today row must set the
      // flag of each row marked InToday, so the whole table is searched for a row that has both
      // this flag and that mark.
      const bool wanted = row.Kind == OptionKind::Today
                              ? std::any_of(OptionWords().begin(), OptionWords().end(), in_today)
                              : flag == row.Flag;
      EXPECT_EQ(wanted, options.*flag);
    }
    today_flags += row.InToday ? 1 : 0;
  }
  // Eight, as the help text has it: the ten words listed under "More options" before -today, less
  // -json and -page.
  EXPECT_EQ(8u, today_flags);
  // An argument that is no row sets nothing, the empty one included.
  for (const char* word : {"", "-", "today", "-Today"}) {
    SCOPED_TRACE(word);
    const RunOptions options = ReadArgs({"x.log", word}).Options;
    for (bool RunOptions::*flag : flags) EXPECT_FALSE(options.*flag);
  }
}

TEST(OptionWords, EveryReportHasItsWord) {
  for (const ReportKind& kind : ReportKinds) {
    SCOPED_TRACE(kind.Word);
    const auto row = std::find_if(OptionWords().begin(), OptionWords().end(),
                                  [&](const OptionWord& w) { return w.Word == kind.Word; });
    // A missing word stops the test here, before the end iterator would be read through.
    ASSERT_NE(OptionWords().end(), row);
    EXPECT_EQ(OptionKind::Report, row->Kind);
    EXPECT_EQ(kind.Flag, row->Flag);
    EXPECT_EQ(kind.Help, row->Help);
  }
}

TEST(OptionWords, TheUsageScreensListEveryRowOnceInItsPlace) {
  std::string out;
  TextWriter console(&out);
  EXPECT_THROW(ShowUsage(console, true), RunStop);
  console.Flush();
  const std::size_t more = out.find("\r\nMore options:\r\n");
  ASSERT_NE(std::string::npos, more);
  std::size_t last = 0;
  for (const OptionWord& row : OptionWords()) {
    SCOPED_TRACE(row.Word);
    // The blank after the word keeps it from matching a longer word that begins the same way. The
    // second search, from at + 1, shows that no row is listed twice.
    const std::string line = std::string(row.Word) + " ";
    const std::size_t at = out.find("\n         " + line);
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(std::string::npos, out.find("\n         " + line, at + 1));
    EXPECT_EQ(row.Place == OptionPlace::MoreOptions, at > more);
    EXPECT_NE(std::string::npos, out.find(std::string(row.Help) + "\r\n", at));
    EXPECT_GT(at, last);
    last = at;
  }
}

// Every report of the table, asked for at once: each is announced, in the
// table's order, and written next to the input log under its extension.
TEST(OptionWords, EveryReportRowIsAnnouncedAndWrittenInItsOrder) {
  ScratchDir dir;
  dir.Write("gibtal.cfg", "GIBTAL_CONFIG_FILE\r\n");
  dir.Write("game.log", "Al was nailed by Bob\r\n");
  std::vector<std::string> args = {"game.log"};
  for (const ReportKind& kind : ReportKinds) args.emplace_back(kind.Word);
  const auto result = RunProgram(args);
  EXPECT_EQ(0, result.status);
  std::size_t last = 0;
  for (const ReportKind& kind : ReportKinds) {
    SCOPED_TRACE(kind.Word);
    const std::string name = "game." + std::string(kind.Extension);
    const std::size_t at = result.out.find(std::string(kind.Announcement) + name + "\r\n");
    ASSERT_NE(std::string::npos, at);
    // The banner is printed before the announcements, so even the first of them stands past 0.
    EXPECT_GT(at, last);
    last = at;
    EXPECT_TRUE(dir.Exists(name));
    EXPECT_FALSE(dir.Read(name).empty());
  }
}

// The fuzz input draws every option word: the first four from its first
// byte, the others from its later bytes.
TEST(OptionWords, TheFuzzInputDrawsEveryRow) {
  std::string options = "in.log";
  for (const OptionWord& row : OptionWords()) options += "\n" + std::string(row.Word);
  const std::string input = fuzz::MakeFuzzInput("", "log", options);
  const fuzz::FuzzFlags flags =
      fuzz::ReadFuzzFlags(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  for (const OptionWord& row : OptionWords()) {
    SCOPED_TRACE(row.Word);
    // A word added to the table but not drawn by the fuzz input's reader would count 0 here. The
    // size below allows one argument more than there are rows, for the input name.
    EXPECT_EQ(1, std::count(flags.args.begin(), flags.args.end(), std::string(row.Word)));
  }
  EXPECT_EQ(OptionWords().size() + 1, flags.args.size());
}

TEST(ReadCommandLine, PrintsTheBanner) {
  std::string out;
  ReadArgs({"x.log"}, &out);
  // The whole text is compared, so a command line with nothing wrong prints the banner and no
  // hint.
  EXPECT_EQ(Banner(), out);
}

TEST(ReadCommandLine, HelpWordsShowTheUsageScreenOnly) {
  ScratchDir dir;
  const std::string last = "      Ensure that a gibtal.cfg file with names to alter exists.\r\n";
  for (const char* word : {"/?", "?", "help", "--help", "-h"}) {
    SCOPED_TRACE(word);
    // The later arguments are not acted on: status 0 and the absence of tmp.out show that the run
    // ends with the screen.
    const auto result = RunProgram({word, "-debug", "x.log"});
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(0u, result.out.find(Banner()));
    EXPECT_NE(std::string::npos, result.out.find("\r\n        gibtal <inputfile.log> options\r\n"));
    const std::string_view word_view = word;
    if (word_view.starts_with("-")) {
      // Today's help words list the further option words after the screen.
      EXPECT_TRUE(result.out.ends_with(
          last +
          "\r\nMore options:\r\n"
          "         -json   : Produce a JSON document\r\n"
          "         -page   : Produce a page to open in a browser\r\n"
          "         -active : Leave out players who took no part\r\n"
          "         -sorted : List players by frags, most first\r\n"
          "         -stamps : Read lines that begin with a time stamp\r\n"
          "         -tags   : Keep players whose names begin with a sign\r\n"
          "         -obits  : Know every obituary that the game prints\r\n"
          "         -clock  : Take game time from the time stamps\r\n"
          "         -maps   : Give the figures of each map as well\r\n"
          "         -names  : Follow names with blanks, renames and gold letters\r\n"
          "         -today  : All of these but -json and -page\r\n"));
    } else {
      EXPECT_TRUE(result.out.ends_with(last));
    }
  }
  EXPECT_FALSE(dir.Exists("tmp.out"));
}

TEST(ReadCommandLine, VersionPrintsOneLine) {
  ScratchDir dir;
  const auto result = RunProgram({"--version"});
  EXPECT_EQ(0, result.status);
  // The whole output is compared, so the banner may not come before this line.
  EXPECT_EQ("Fraglogsifter 1.0\r\n", result.out);
}

}  // namespace
}  // namespace gibtal
