#include "preclean/clean_log.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::CrLf;
using testing_support::RunProgram;
using testing_support::ScratchDir;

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
  const char* kept[] = {
      "You get", "You gotten", "VERSIONS 2", "console here", "Bob died",   "zed",
      "A",       "Quad",       "Couldnt",    "Ring of",      "Bot shoots",
  };
  for (const char* line : kept) EXPECT_FALSE(IsNoiseLine(line)) << "[" << line << "]";
}

TEST(CleanLog, CountsEveryLineAndEveryRepair) {
  ScratchDir dir;
  dir.Write("gibtal.cfg", CrLf({"GIBTAL_CONFIG_FILE",
                                "Bobb\xAC"
                                "Bob"}));
  dir.Write("q.log", "You get Bobb\r\n\r\nBobb died\n" + std::string(300, 'Z') + "\rAl died");
  const auto result = RunProgram({"q.log"});
  EXPECT_EQ(0, result.status);
  EXPECT_NE(std::string::npos, result.out.find("\r\n2 changes made\r\n"));
  EXPECT_EQ(CrLf({"Bob died", std::string(255, 'Z'), "Al died"}), dir.Read("tmp.out"));
}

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
  EXPECT_EQ("", dir.Read("tmp.out"));
}

// With the clock, the copy keeps a reading for each line in one of the
// entering and leaving forms, however many blanks stand between its words,
// and for no line that only begins like one.
TEST(CleanLog, KeepsTheReadingsOfTheClockLines) {
  struct Case {
    std::string text;
    bool clock_line;
  } cases[] = {
      {"Ann entered the game", true},
      {"Ann   entered  the   game  ", true},
      {"Ann left the game with 3 frags", true},
      {"Ann timed out", true},
      {"Ann dropped", true},
      {"Ann was kicked", true},
      {"Ann was   kicked", true},
      {"Ann was kicked by Bob", false},
      {"Ann was killed", false},
      {"Ann was", false},
      {"Ann entertained the game", false},
      {"Ann left", false},
      {"Ann dropped out", false},
      {"Ann drops", false},
      {"Ann timed", false},
      {"Ann entered the game now", false},
      {"entered the game", false},
  };
  std::vector<std::string> lines;
  std::vector<std::int64_t> expected;
  for (const Case& c : cases) {
    if (c.clock_line) expected.push_back(static_cast<std::int64_t>(lines.size()));
    lines.push_back("[10:00:0" + std::to_string(lines.size() % 10) + "] " + c.text);
  }
  ScratchDir dir;
  dir.Write("gibtal.cfg", "GIBTAL_CONFIG_FILE\r\n");
  dir.Write("q.log", CrLf(lines));
  RunSetup setup;
  setup.InputName = "q.log";
  setup.Options.OptClock = true;
  const auto run = testing_support::RunPhase(
      [&](TextWriter& console) { return CleanLog(setup, NameFixes{}, console).Marks; });
  ASSERT_EQ(0, run.status);
  std::vector<std::int64_t> found;
  for (const ClockLine& line : run.value.ClockLines) {
    found.push_back(line.TempLine);
    EXPECT_EQ(36000 + line.TempLine % 10, line.Reading) << line.TempLine;
  }
  EXPECT_EQ(expected, found);
  EXPECT_TRUE(run.value.Readings);
  EXPECT_EQ(36000, run.value.FirstReading);
  EXPECT_EQ(36000 + static_cast<std::int64_t>((lines.size() - 1) % 10), run.value.LastReading);
}

TEST(IsBannerLine, BothEnginesAndTheirShape) {
  for (const char* line : {"VERSION 1.09 SERVER (34425 CRC)",
                           "FITZQUAKE 0.85 SERVER (1 CRC) and on", "VERSION x SERVER (0 CRC)"}) {
    EXPECT_TRUE(IsBannerLine(line)) << line;
  }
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
