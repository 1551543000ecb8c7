#include "app/hints.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "analysis/find_players.h"
#include "config/name_fix_file.h"
#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::RunPhase;
using testing_support::ScratchDir;

TEST(HasStampedLine, AStampAndOneBlankAtTheStartOfAnyLine) {
  const struct {
    const char* what;
    std::string log;
    bool stamped;
  } cases[] = {
      {"bracketed time", "[21:00] Al died\r\n", true},
      {"date and time, on a later line", "Al died\r\n2026-12-19 21:00:05 Al died", true},
      {"seconds in brackets, lone LF", "x\n[21:00:05] y\n", true},
      {"stamp and blank alone", "[2026-12-19 21:00:05] ", true},
      {"two blanks", "[21:00]  Al died\r\n", false},
      {"a tab", "[21:00]\tAl died\r\n", false},
      {"not at the start", "Al [21:00] died\r\n", false},
      {"after Ctrl-Z", "Al died\r\n\x1a[21:00] Al died\r\n", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("game.log", c.log);
    EXPECT_EQ(c.stamped, HasStampedLine("game.log"));
  }
}

// Only the bytes the run took as its input log are looked at: a stamped line
// that this run's standard error appended to the log gives no hint.
TEST(HasStampedLine, OnlyTheLengthTakenAsInput) {
  ScratchDir dir;
  const std::string taken = "Al died\r\n";
  const std::string appended = "[21:00] Al died\r\n";
  dir.Write("game.log", taken + appended);
  EXPECT_FALSE(HasStampedLine("game.log", taken.size()));
  EXPECT_TRUE(HasStampedLine("game.log", taken.size() + appended.size()));
}

TEST(HasStampedLine, NoLookIntoWhatIsNoRegularFile) {
  ScratchDir dir;
  EXPECT_FALSE(HasStampedLine("missing.log"));
  std::filesystem::create_directory("folder.log");
  EXPECT_FALSE(HasStampedLine("folder.log"));
  // A named pipe would wait for a writer that never comes.
  ASSERT_EQ(0, ::mkfifo("pipe.log", 0600));
  EXPECT_FALSE(HasStampedLine("pipe.log"));
}

// The stops that get a hint, with the very lines their phases stop with.
TEST(StopHints, AfterTheirStopsOnly) {
  ScratchDir dir;
  const auto missing_cfg =
      RunPhase([](TextWriter& console) { return ReadNameFixFile(false, console); });
  const auto no_players = RunPhase([](TextWriter& console) {
    ListPlayers(PlayersFound{}, console);
    return 0;
  });
  ASSERT_TRUE(missing_cfg.out.starts_with("Can't find Config file <gibtal.cfg>"));
  ASSERT_TRUE(no_players.out.ends_with("0 Players found?\r\n"));
  const RunStop cfg_stop{ExitStopped, "", false, missing_cfg.reason};
  const RunStop players_stop{ExitStopped, "", false, no_players.reason};

  dir.Write("stamped.log", "[21:00] Al died\r\n");
  RunSetup state;
  state.InputName = "stamped.log";
  const std::string stamp_hint = "The lines of <stamped.log> begin with time stamps: try -today";
  const std::string cfg_hint =
      "A gibtal.cfg whose only line is GIBTAL_CONFIG_FILE repairs no names: "
      "echo GIBTAL_CONFIG_FILE > gibtal.cfg";
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Lines{stamp_hint}, StopHints(state, players_stop));
  EXPECT_EQ(Lines{cfg_hint}, StopHints(state, cfg_stop));
  EXPECT_EQ(Lines{}, StopHints(state, RunStop{ExitStopped, "", false, StopReason::Other}));

  state.Options.OptStamps = true;  // the stamps are taken off: no players for another reason
  EXPECT_EQ(Lines{}, StopHints(state, players_stop));
  state.Options.OptStamps = false;
  state.Options.OptClock = true;  // so does the clock
  EXPECT_EQ(Lines{}, StopHints(state, players_stop));
  state.Options.OptClock = false;
  state.InputName = "plain.log";
  dir.Write("plain.log", "[21:00]  two blanks\r\n");
  EXPECT_EQ(Lines{}, StopHints(state, players_stop));

  // A gibtal.cfg that exists but cannot be opened, even a link to nothing,
  // gets no hint: the command would overwrite it.
  std::filesystem::create_symlink("nowhere", "gibtal.cfg");
  EXPECT_EQ(Lines{}, StopHints(state, cfg_stop));
}

// An input log that cannot be opened gets the system's reason, but only when
// something of its name exists: a log that is not there needs no more words.
TEST(StopHints, SayWhyAnInputLogThatExistsCannotBeRead) {
  ScratchDir dir;
  RunSetup state;
  state.InputName = "q.log";
  const RunStop no_input{ExitStopped, "", false, StopReason::NoInput, ENOENT};
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Lines{}, StopHints(state, no_input));
  std::filesystem::create_symlink("nowhere", "q.log");
  EXPECT_EQ(Lines{"Cannot read <q.log>: No such file or directory"}, StopHints(state, no_input));
}

// Lines for standard error are gathered and written in order, each with CR
// LF: nothing before 64 KiB are gathered or Flush is called.
TEST(ErrorLines, GatheredIntoFewWrites) {
  ScratchDir dir;
  const int saved = ::dup(2);
  ASSERT_GE(saved, 0);
  const int file = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ASSERT_EQ(2, ::dup2(file, 2));
  ::close(file);
  std::string want;
  std::uintmax_t before_flush = 0;
  std::uintmax_t before_enough = 0;
  {
    ErrorLines lines;
    for (int i = 0; i < 2000; ++i) {
      const std::string line = "Al left the game with 3 frags, these figures give " +
                               std::to_string(i) + " (line " + std::to_string(i + 1) + ")";
      lines.Add(line);
      want += line + "\r\n";
      if (i == 99) before_enough = std::filesystem::file_size("stderr.txt");
    }
    lines.Add("");
    want += "\r\n";
    before_flush = std::filesystem::file_size("stderr.txt");
    lines.Flush();
    WriteErrorLine("one more");
    want += "one more\r\n";
  }
  ::dup2(saved, 2);
  ::close(saved);
  EXPECT_EQ(0u, before_enough);
  // 64 KiB gathered were written, the rest waited for Flush.
  EXPECT_LE(std::uintmax_t{1} << 16, before_flush);
  EXPECT_GT(std::uintmax_t{want.size()} - std::string_view("\r\none more\r\n").size(),
            before_flush);
  EXPECT_EQ(want, dir.Read("stderr.txt"));
}

}  // namespace
}  // namespace gibtal
