/*
 * Checks the copying of an input log to tmp.out, first by single lines and then by whole logs. The
 * line tests fix which time stamps are cut off, which lines are dropped as noise and which are
 * server banners. The whole-log tests write their files into a ScratchDir, then run the program or
 * call CleanLog alone through RunPhase, and compare the copy, the console text, or the players and
 * marks gathered on the way. Expected slots, line numbers and seconds follow from the order of the
 * lines in each small log, so moving one changes them.
 */
#include "preclean/clean_log.h"

#include <gtest/gtest.h>

#include <iterator>

#include "analysis/find_players.h"
#include "config/name_fix_file.h"
#include "test_support.h"
#include "util/line_reader.h"
#include "util/line_source.h"

namespace gibtal {
namespace {

using testing_support::CrLf;
using testing_support::RunProgram;
using testing_support::ScratchDir;

// The stamp goes together with the one blank after it, so "[21:13] \tAl" keeps its tab. A second
// blank, or a tab in place of the blank, means no stamp at all, and the whole line comes back as
// it was.
TEST(StripTimeStamp, FourFormsFollowedByExactlyOneBlank) {
  struct Case {
    std::string line;
    std::string stripped;
  } cases[] = {
      {"2024-11-05 21:13:06 Al joined at 3", "Al joined at 3"},
      {"[2024-11-05 21:13:06] Al died", "Al died"},
      {"[21:13:06] Al died", "Al died"},
      {"[21:13] Al died", "Al died"},
      {"[21:13] ", ""},
      {"[21:13] \tAl", "\tAl"},
      {"[21:13] [21:14] Al", "[21:14] Al"},  // only one stamp goes
      {"[99:99] x", "x"},                    // the digits are not checked further
      {"[21:13]Al died", "[21:13]Al died"},  // no blank
      {"[21:13]  Al died", "[21:13]  Al died"},
      {"[21:13]\tAl died", "[21:13]\tAl died"},
      {"[21:1x] Al died", "[21:1x] Al died"},
      {"[21:13]", "[21:13]"},
      {"2024-11-05T21:13:06 Al", "2024-11-05T21:13:06 Al"},
      {"2024-11-05 21:13 Al", "2024-11-05 21:13 Al"},
      {" [21:13] Al", " [21:13] Al"},
      {"[\xD9\xD9:13] Al", "[\xD9\xD9:13] Al"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.stripped, StripTimeStamp(PaddedString(c.line)).view());
  }
}

TEST(IsNoiseLine, PrefixesAndTheFirstCharacter) {
  const char* noise[] = {
      "You get 5 shells",
      "You got the rockets",
      "You receive",
      "Ring of Shadows",
      "backup play",
      "not enough ammo",
      "no weapon.",
      "Console initialized",
      "IPX initialized",
      "Serial driver",
      "Sound Initialization",
      "Sound sampling",
      "CD Audio Initialized",
      "execing quake.rc",
      "IPX driver",
      "VERSION 1.09",
      "--> client",
      "Unknown command",
      "Quad Damage",
      "Protection",
      "Air supply low",
      "Gravity is 800",
      "Max jump 3",
      "Level jump",
      "Max grenades",
      "inverse mouse",
      "Bot should",
      "Couldn't exec",
      "",
      " Bob died",
      "1Bob died",
      "[Bob] died",
      "_Bob",
      "`Bob",
      "\200Bob",  // bytes 0x80 and 0xC9 first, in octal to end the escape
      "\311Bob",
      "\tBob died",
      "@Bob",
  };
  for (const char* line : noise) EXPECT_TRUE(IsNoiseLine(line)) << "[" << line << "]";
  // Near misses of the phrases above: "You gotten" shows that "You got" does not count as the
  // start of a longer word, "Bot shoots" parts from "Bot should" only near its end, and "console
  // here" shows that case matters.
  const char* kept[] = {
      "You get", "You gotten", "VERSIONS 2", "console here", "Bob died",   "zed",
      "A",       "Quad",       "Couldnt",    "Ring of",      "Bot shoots",
  };
  for (const char* line : kept) EXPECT_FALSE(IsNoiseLine(line)) << "[" << line << "]";
}

// The first byte alone, every one of them, with -tags and without: without,
// only an ASCII letter may begin a kept line; with -tags also a sign, a byte
// above 127 and the game's gold brackets and digits (16 to 27).
TEST(IsNoiseLine, EveryFirstByte) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    // Built from a count and a character so that byte 0 is part of the line; a C string would end
    // there. The counter is an int because it must reach 256 for the loop to end.
    const std::string line = std::string(1, static_cast<char>(byte)) + "x died";
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    EXPECT_EQ(!letter, IsNoiseLine(line, false));
    const bool drops = byte <= 15 || (byte >= 28 && byte <= 32) || byte == 127;
    EXPECT_EQ(drops, IsNoiseLine(line, true));
  }
}

TEST(CleanLog, CountsEveryLineAndEveryRepair) {
  ScratchDir dir;
  // The literal is split after \xAC because a hex escape takes in every hex digit that follows,
  // and the B of "Bob" is one.
  dir.Write("gibtal.cfg", CrLf({"GIBTAL_CONFIG_FILE",
                                "Bobb\xAC"
                                "Bob"}));
  // Four line ends are mixed: CR LF, LF alone, CR alone and the end of the file. "Bobb" stands
  // twice, once in a line dropped as noise, and both repairs count, hence 2 changes. Of the 300 Z
  // only 255 reach the copy; the other 45 do not come back as a line of their own.
  dir.Write("q.log", "You get Bobb\r\n\r\nBobb died\n" + std::string(300, 'Z') + "\rAl died");
  const auto result = RunProgram({"q.log"});
  EXPECT_EQ(0, result.status);
  // The line break before the 2 keeps a count such as 12 from passing.
  EXPECT_NE(std::string::npos, result.out.find("\r\n2 changes made\r\n"));
  EXPECT_EQ(CrLf({"Bob died", std::string(255, 'Z'), "Al died"}), dir.Read("tmp.out"));
}

// A clash is found by what the paths lead to, not by their spelling: "./tmp.out",
// "sub/../game.htm" and a symbolic link are each caught. In the first two cases tmp.out does not
// exist yet, and it must not be created before the refusal.
TEST(CleanLog, RefusesToDestroyTheInput) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"tmp.out"}, "Input file is the temp file <tmp.out>, execution aborted"},
      {{"./tmp.out"}, "Input file is the temp file <tmp.out>, execution aborted"},
      {{"game.dat", "-comma"},
       "Report file <game.dat> would overwrite the input file, execution aborted"},
      {{"sub/../game.htm", "-html", "-comma"},
       "Report file <sub/../game.htm> would overwrite the input file, execution aborted"},
      // The page's name is longer than the input's: only a link can clash.
      {{"link.log", "-page", "-json"},
       "Report file <link.html> would overwrite the input file, execution aborted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    dir.Write("gibtal.cfg", "GIBTAL_CONFIG_FILE\r\n");
    dir.Write("game.dat", "Bob died\r\n");
    dir.Write("game.htm", "Bob died\r\n");
    dir.Write("link.html", "Bob died\r\n");
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_symlink("link.html", dir.path() / "link.log");
    const auto result = RunProgram(c.args);
    EXPECT_EQ(1, result.status);
    EXPECT_TRUE(result.out.ends_with("Writing Temp File:- tmp.out\r\n" + c.message + "\r\n"));
    EXPECT_FALSE(dir.Exists("tmp.out"));
    EXPECT_EQ("Bob died\r\n", dir.Read("game.dat"));
    EXPECT_EQ("Bob died\r\n", dir.Read("game.htm"));
    EXPECT_EQ("Bob died\r\n", dir.Read("link.html"));
    // Only the link case asks for -json: when one report is refused, the others may not be begun
    // either.
    EXPECT_FALSE(dir.Exists("link.json"));
  }
}

TEST(CleanLog, MissingInputLeavesAnEmptyTempLog) {
  ScratchDir dir;
  dir.Write("gibtal.cfg", "GIBTAL_CONFIG_FILE\r\n");
  dir.Write("tmp.out", "old\r\n");
  const auto result = RunProgram({"none.log"});
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(result.out.ends_with(
      CrLf({"-----------------------------------------------", "Reading input File:- none.log",
            "Writing Temp File:- tmp.out", "Input file doesn't exist, execution aborted"})));
  // The old text is gone although the run failed: the temporary log is emptied before the input is
  // found missing.
  EXPECT_EQ("", dir.Read("tmp.out"));
}

// With the clock, the copy books each line in one of the entering and
// leaving forms at its reading, however many blanks stand between its
// words, and no line that only begins like one.
TEST(CleanLog, BooksTheEnteringAndLeavingLines) {
  enum Told { Nothing, Enters, Leaves };
  struct Case {
    std::string text;
    Told told;
  } cases[] = {
      {"Ann entered the game", Enters},
      {"Ann   entered  the   game  ", Enters},
      {"Ann left the game with 3 frags", Leaves},
      {"Ann timed out", Leaves},
      {"Ann dropped", Leaves},
      {"Ann was kicked", Leaves},
      {"Ann was   kicked", Leaves},
      {"Ann was kicked by Bob", Nothing},
      {"Ann was killed", Nothing},
      {"Ann was", Nothing},
      {"Ann entertained the game", Nothing},
      {"Ann left", Nothing},
      {"Ann dropped out", Nothing},
      {"Ann drops", Nothing},
      {"Ann timed", Nothing},
      {"Ann entered the game now", Nothing},
      {"Ann joined at 5", Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDir dir;
    // First words take slots in order: Zed 0, Ann 1, Bob 2. The readings in seconds are 9 * 3600 =
    // 32400, then 36000 for Ann's line and 36030 at the end. If she leaves, her time is 36000 -
    // 32400 = 3600; if she enters, her session is still open after the copy, with start 36000 and
    // no time added yet.
    dir.Write("q.log", CrLf({"[09:00:00] Zed died", "[10:00:00] " + c.text, "Bob died",
                             "[10:00:30] Zed died"}));
    RunSetup setup;
    setup.InputName = "q.log";
    setup.Options.OptClock = true;
    const auto run = testing_support::RunPhase(
        [&](TextWriter& console) { return CleanLog(setup, NameFixes{}, console).Marks; });
    ASSERT_EQ(0, run.status);
    EXPECT_TRUE(run.value.Readings);
    EXPECT_EQ(32400, run.value.FirstReading);
    EXPECT_EQ(36030, run.value.LastReading);
    const PlayerCounts& ann = run.value.Booked.Players[1];
    EXPECT_EQ(c.told != Nothing, ann.NamedByTimingLine);
    EXPECT_EQ(c.told != Nothing, ann.HadSession);
    EXPECT_EQ(c.told == Enters, ann.InSession);
    EXPECT_EQ(c.told == Enters ? 36000 : 0, ann.SessionStart);
    // Left without having entered: there from the first reading.
    EXPECT_EQ(c.told == Leaves ? 3600 : 0, ann.ClockTime);
    for (int slot : {0, 2}) EXPECT_FALSE(run.value.Booked.Players[slot].NamedByTimingLine);
  }
}

// The copy's first pass takes the first word of every kept line, as the
// traced first pass of -debug does from the temporary log.
TEST(CleanLog, FindsThePlayersOfTheKeptLines) {
  ScratchDir dir;
  dir.Write("gibtal.cfg",
            "GIBTAL_CONFIG_FILE\r\nAll\xAC"
            "Al\r\n");
  // Four lines are dropped: the rocket line and those that begin with a blank, "=" or "[". The
  // other 5 are kept. "All died" is repaired before its first word is taken, so it brings in Al,
  // not All. "Bob:" with its colon is a name of its own.
  dir.Write("q.log", CrLf({"Bob was nailed by Al", "You got the rocket", "  bob   died", "All died",
                           "Al died", "Bob: hi", "=X= died", "[1:00] Cy died", "Cy  died"}));
  RunSetup setup;
  setup.InputName = "q.log";
  const auto run = testing_support::RunPhase([&](TextWriter& console) {
    return CleanLog(setup, ReadNameFixFile(false, console), console).FirstPass;
  });
  ASSERT_EQ(0, run.status);
  const Roster& roster = run.value.Players;
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(roster.Count()));
  for (int i = 0; i < roster.Count(); ++i) names.emplace_back(roster.Name(i));
  EXPECT_EQ((std::vector<std::string>{"Bob", "Al", "Bob:", "Cy"}), names);
  EXPECT_EQ(5, run.value.TempLines);
  EXPECT_FALSE(run.value.TableFull);
  LineReader reader;
  ASSERT_TRUE(reader.Open("tmp.out"));
  ReaderLines lines(reader);
  std::string trace;
  TextWriter console(&trace);
  const PlayersFound traced = TraceFirstPass(lines, console);
  ASSERT_EQ(roster.Count(), traced.Players.Count());
  for (int i = 0; i < roster.Count(); ++i) EXPECT_EQ(roster.Name(i), traced.Players.Name(i));
  EXPECT_EQ(run.value.TempLines, traced.TempLines);
}

// With -maps the copy marks where each map begins and its title, and
// leaves out the maps that nothing can make listed: one whose lines tell
// nothing goes with the map before it.
TEST(CleanLog, MarksTheMapsThatMayBeListed) {
  ScratchDir dir;
  const std::string banner = "VERSION 1.09 SERVER (34425 CRC)";
  dir.Write("q.log",
            CrLf({"Al died", banner, "\x02 dm4 ", "Bob was nailed by Al", banner, "\x02quiet",
                  "Bob: hi", "Al said nothing", banner, "Satan's power deflects Zed's telefrag",
                  banner, "[10:00:00] Bob entered the game", banner, "[10:00:05] Cy died",
                  "[10:00:06] Al dropped", "[10:00:07] Al dropped"}));
  RunSetup setup;
  setup.InputName = "q.log";
  setup.Options.OptMaps = true;
  setup.Options.OptObits = true;
  setup.Options.OptClock = true;
  const auto run = testing_support::RunPhase(
      [&](TextWriter& console) { return CleanLog(setup, NameFixes{}, console).Marks; });
  ASSERT_EQ(0, run.status);
  struct Expected {
    std::int64_t temp_line;
    std::int64_t banner_line;
    std::string title;
    std::vector<int> clocked;
  } expected[] = {
      {0, 0, "", {}},
      {1, 2, "dm4", {}},
      // "quiet" tells nothing; Zed may be a player by the end.
      {4, 9, "", {}},
      {5, 11, "", {1}},
      {6, 13, "", {0}},
  };
  ASSERT_EQ(std::size(expected), run.value.Maps.size());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const MapStart& map = run.value.Maps[i];
    EXPECT_EQ(expected[i].temp_line, map.TempLine);
    EXPECT_EQ(expected[i].banner_line, map.BannerLine);
    EXPECT_EQ(expected[i].title, map.Title);
    EXPECT_EQ(expected[i].clocked, map.Clocked);
  }
}

// Once more maps are sure to be listed than the reports list, the rest of
// the log goes with the last map marked; the reports list the first 4096
// and standard error says so, once.
TEST(CleanLog, MarksNoMoreMapsThanAreListed) {
  ScratchDir dir;
  dir.Write("gibtal.cfg", "GIBTAL_CONFIG_FILE\r\n");
  std::vector<std::string> lines;
  for (std::size_t map = 0; map < MaxListedMaps + 5; ++map) {
    lines.push_back("VERSION 1.09 SERVER (34425 CRC)");
    lines.push_back("Bob was nailed by Al");
  }
  dir.Write("q.log", CrLf(lines));
  RunSetup setup;
  setup.InputName = "q.log";
  setup.Options.OptMaps = true;
  const auto run = testing_support::RunPhase(
      [&](TextWriter& console) { return CleanLog(setup, NameFixes{}, console).Marks; });
  ASSERT_EQ(0, run.status);
  ASSERT_EQ(MaxListedMaps + 2, run.value.Maps.size());
  EXPECT_EQ(static_cast<std::int64_t>(2 * MaxListedMaps + 1), run.value.Maps.back().BannerLine);

  for (const bool json : {false, true}) {
    std::vector<std::string> args = {"q.log", "-maps", "-comma"};
    if (json) args.push_back("-json");
    ::testing::internal::CaptureStderr();
    const testing_support::RunOutput out = RunProgram(args);
    // GoogleTest holds one capture of standard error at a time, so each turn ends its own before
    // the next begins. Comparing the whole text also shows that the message comes once.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, out.status);
    EXPECT_EQ(json ? "More than 4096 maps: the reports list the first 4096\r\n" : "", errors);
  }
  const std::string json = dir.Read("q.json");
  std::size_t titles = 0;
  for (std::size_t at = json.find("\"title\""); at != std::string::npos;
       at = json.find("\"title\"", at + 1)) {
    ++titles;
  }
  EXPECT_EQ(MaxListedMaps, titles);
}

TEST(IsBannerLine, BothEnginesAndTheirShape) {
  for (const char* line : {"VERSION 1.09 SERVER (34425 CRC)",
                           "FITZQUAKE 0.85 SERVER (1 CRC) and on", "VERSION x SERVER (0 CRC)"}) {
    EXPECT_TRUE(IsBannerLine(line)) << line;
  }
  // These lines break the shape by a second blank, a missing or mixed number, small letters, no
  // closing bracket or another word in front. The short ones, down to "V", end inside the pattern,
  // where the match must fail.
  for (const char* line :
       {"VERSION  1.09 SERVER (34425 CRC)", "VERSION 1.09 SERVER ( CRC)",
        "VERSION 1.09 SERVER (12a CRC)", "VERSION 1.09 server (1 CRC)",
        "version 1.09 SERVER (1 CRC)", "VERSION 1.09 SERVER (1 CRC", "VERSION ",
        " VERSION 1.09 SERVER (1 CRC)", "QUAKE 1.09 SERVER (1 CRC)", "FITZQUAK 1 SERVER (1 CRC)",
        "FITZQUAKX 1 SERVER (1 CRC)", "VERSION", "V"}) {
    EXPECT_FALSE(IsBannerLine(line)) << line;
  }
}

}  // namespace
}  // namespace gibtal
