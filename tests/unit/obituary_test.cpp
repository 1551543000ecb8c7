#include "analysis/obituary.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "core/statistics.h"
#include "core/weapons.h"
#include "preclean/clean_log.h"
#include "test_support.h"
#include "util/line_reader.h"
#include "util/line_routines.h"
#include "util/line_source.h"

namespace gibtal {
namespace {

using testing_support::CrLf;
using testing_support::LineOf;
using testing_support::RosterOf;
using ObituaryRow = LineForm;

// Sum of every booked figure of a player (frags as their size): what a line
// that books nothing leaves at 0.
std::int64_t AllCounts(const PlayerCounts& p) {
  std::int64_t sum = 0;
  for (const Statistic& s : Statistics) {
    if (s.Booked != Booking::Derived) sum += std::abs(p[s.Held]);
  }
  return sum;
}

// What one line, cleaned, books for Al and Bob, and the row and event that
// recognising it gave.
struct Classified {
  Tally tally;
  int row = -1;  // of the classic table, from 0; -1 for none
  // Points into one of the two row tables; null when the line was not recognised.
  const ObituaryRow* matched = nullptr;
  Event event;
};

Classified Classify(const std::string& line, bool obits = false) {
  const Roster roster = RosterOf({"Al", "Bob"});
  Classified c;
  std::string cleaned;
  CleanLine(line, cleaned);
  std::string_view words[EventWordCount];
  FirstWords(cleaned, words, EventWordCount);
  const LineValue value =
      RecogniseLine(words, roster, FormSet(obits ? FormAlways | FormObits : FormAlways));
  c.matched = value.Form;
  c.event = value.Told;
  if (c.matched != nullptr) {
    c.tally.Book(c.event);
    const std::span<const ObituaryRow> classic = ObituaryTable();
    if (c.matched >= classic.data() && c.matched < classic.data() + classic.size()) {
      c.row = static_cast<int>(c.matched - classic.data());
    }
  }
  return c;
}

// Al is slot 0, Bob slot 1. Kills are Al fragging Bob; suicides are Al's.
TEST(ClassifyObituary, EveryRowOfTheTable) {
  struct Case {
    int row;
    std::string line;
    char weapon;  // blank for a suicide
  } cases[] = {
      {1, "Bob was punctured by Al", 'N'},
      {2, "Bob was nailed by Al", 'N'},
      {3, "Bob was ax-murdered by Al", 'A'},
      {4, "Bob was telefragged by Al", 'T'},
      {5, "Bob chewed on Al's boomstick", 'S'},
      {6, "Bob ate 2 loads of Al's buckshot", 'S'},
      {7, "Bob was gibbed by Al's grenade", 'R'},
      {8, "Bob was gibbed by Al's rocket", 'R'},
      {9, "Bob was gibbed by Al's pipe", 'P'},
      {10, "Bob eats Al's pineapple", 'R'},
      {11, "Bob rides Al's rocket", 'R'},
      {12, "Bob accepts Al's discharge", 'L'},
      {13, "Bob accepts Al's shaft", 'L'},
      {14, "Bob smokes Al's pipe", 'P'},
      {15, "Al discharges into the water", ' '},
      {16, "Al tries to put the pin back in", ' '},
      {17, "Al becomes bored with life", ' '},
      {18, "Al checks if his weapon is loaded", ' '},
      {19, "Al sleeps with the fishes", ' '},
      {20, "Al gulped a load of slime", ' '},
      {21, "Al can't exist on slime alone", ' '},
      {22, "Al turned into hot slag", ' '},
      {23, "Al fell to his death", ' '},
      {24, "Al blows himself to bits", ' '},
      {25, "Al sucks it down", ' '},
      {26, "Al burst into flames", ' '},
      {27, "Al ate a lavaball", ' '},
      {28, "Al tried to leave", ' '},
      {29, "Al blew up", ' '},
      {30, "Al was squished", ' '},
      {31, "Al was spiked", ' '},
      {32, "Al died", ' '},
      {5, "Bob chewed on Al's boomstick and more", 'S'},
      {10, "Bob eats Al's pineapple twice", 'R'},
      {32, "Al died laughing", ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + ": " + c.line);
    Classified r = Classify(c.line);
    Tally& s = r.tally;
    const PlayerCounts& al = s.Players[0];
    const PlayerCounts& bob = s.Players[1];
    EXPECT_EQ(c.row - 1, r.row);
    EXPECT_EQ(0, r.event.Player);
    if (c.weapon == ' ') {
      EXPECT_EQ(EventKind::Suicide, r.event.Kind);
      EXPECT_EQ(-1, al[Stat::Frags]);
      EXPECT_EQ(1, al[Stat::Suicides]);
      EXPECT_EQ(2, AllCounts(al));
      EXPECT_EQ(1, s.Matrix(0, 0));
      EXPECT_EQ(0, AllCounts(bob));
    } else {
      EXPECT_EQ(EventKind::Kill, r.event.Kind);
      EXPECT_EQ(1, r.event.Victim);
      const Weapon* weapon = FindWeapon(c.weapon);
      ASSERT_NE(nullptr, weapon);
      EXPECT_EQ(1, al[Stat::Frags]);
      EXPECT_EQ(1, al[weapon->Kills]);
      EXPECT_EQ(2, AllCounts(al));
      EXPECT_EQ(1, bob[Stat::Deaths]);
      EXPECT_EQ(1, bob[weapon->Deaths]);
      EXPECT_EQ(2, AllCounts(bob));
      EXPECT_EQ(1, s.Matrix(0, 1));
      EXPECT_EQ(0, s.Matrix(1, 0));
    }
  }
}

// Near misses of the classic rows. "blew up", "was squished" and "was spiked" must end the line,
// letters must match in case, and a full stop is part of its word. A tab does not split words, so
// "was\tnailed" is one word. Joining and leaving lines are no obituaries and leave the counters
// alone.
TEST(ClassifyObituary, LinesThatBookNothing) {
  for (const char* line : {
           "Al blew up now",
           "Al was squished again",
           "Al was spiked x",
           "Al Died",
           "Bob Was nailed by Al",
           "Bob was\tnailed by Al",
           "Al discharges into the water.",
           "Al",
           "",
           "Al fell",
           "Al fell to his",
           "Bob chewed on Al's",
           "Bob was gibbed by Al's",
           "Al joined at 30",
           "Al left at 630",
           "Bob rides Al's rocket-launcher",
       }) {
    SCOPED_TRACE(line);
    const Classified r = Classify(line);
    EXPECT_EQ(-1, r.row);
    EXPECT_EQ(0, AllCounts(r.tally.Players[0]));
    EXPECT_EQ(0, AllCounts(r.tally.Players[1]));
  }
}

TEST(ClassifyObituary, KillerRowsWithWordsAfterTheKillerBookTheDeathOnly) {
  for (const char* line : {"Bob was nailed by Al again", "Bob was telefragged by"}) {
    SCOPED_TRACE(line);
    Classified r = Classify(line);
    // The killer's name is "Al " (blank and all) or empty: no player's.
    EXPECT_EQ(-1, r.event.Player);
    EXPECT_EQ(0, AllCounts(r.tally.Players[0]));
    EXPECT_EQ(1, r.tally.Players[1][Stat::Deaths]);
    EXPECT_EQ(2, AllCounts(r.tally.Players[1]));
    EXPECT_EQ(0, r.tally.Matrix(0, 1));
  }
}

// The rows that -obits tests first. Al is slot 0, Bob slot 1; each line
// books for Al (the player, or the killer) and Bob (the victim) what its
// kind says, and each near miss (a word more where the line must end, a
// word less, a capital letter) books nothing, with -obits or without.
TEST(ClassifyObituary, GameRowsWithObits) {
  enum Books { kSuicide, kKillCommand, kKill, kKillNoWeapon, kTeamkill };
  struct Case {
    int row;  // from 1
    std::string line;
    Books books;
    std::vector<std::string> misses;
  } cases[] = {
      // A word more or less falls to the classic telefrag row (below).
      {1,
       "Al was telefragged by Bob's Satan's power",
       kSuicide,
       {"Al was Telefragged by Bob's Satan's power"}},
      {2,
       "Satan's power deflects Al's telefrag",
       kSuicide,
       {"Satan's power deflects Al's telefrag now", "satan's power deflects Al's telefrag",
        "Satan's power deflects Al's"}},
      {3,
       "Bob was brutalized by Al's quad rocket",
       kKill,
       {"Bob was brutalized by Al's quad", "Bob was Brutalized by Al's quad rocket"}},
      {3, "Bob was brutalized by Al's quad rocket and more", kKill, {}},
      {4, "Bob was smeared by Al's quad rocket", kKill, {"Bob was smeared by Al's Quad rocket"}},
      {5,
       "Al rips Bob a new one",
       kKill,
       {"Al rips Bob a new one now", "Al rips Bob a new", "Al Rips Bob a new one"}},
      {6, "Al squishes Bob", kKillNoWeapon, {"Al squishes Bob now", "Al Squishes Bob"}},
      {7, "Al discharges into the water.", kSuicide, {"Al discharges into the Water."}},
      {8, "Al discharges into the slime and more", kSuicide, {"Al discharges into the"}},
      {9, "Al discharges into the lava", kSuicide, {"Al discharges into the lava."}},
      {10, "Al electrocutes himself.", kSuicide, {"Al electrocutes himself"}},
      {11, "Al suicides", kKillCommand, {"Al suicides now", "Al Suicides"}},
      {12, "Al visits the Volcano God", kSuicide, {"Al visits the volcano God", "Al visits the"}},
      {13, "Al was zapped", kSuicide, {"Al was zapped now", "Al was Zapped"}},
      {14, "Al mows down a teammate", kTeamkill, {"Al mows down a teammate now", "Al mows down a"}},
      {15, "Al checks his glasses", kTeamkill, {"Al checks his glasses now", "Al checks his"}},
      {16,
       "Al gets a frag for the other team",
       kTeamkill,
       {"Al gets a frag for the other team now", "Al gets a frag for the other"}},
      {17, "Al loses another friend", kTeamkill, {"Al loses another friend now"}},
      {18, "Al squished a teammate", kTeamkill, {"Al squished a teammate now"}},
  };
  const std::span<const ObituaryRow> rows = GameObituaryTable();
  for (const Case& c : cases) {
    SCOPED_TRACE("row E" + std::to_string(c.row) + ": " + c.line);
    Classified r = Classify(c.line, true);
    ASSERT_EQ(&rows[static_cast<std::size_t>(c.row - 1)], r.matched);
    const PlayerCounts& al = r.tally.Players[0];
    const PlayerCounts& bob = r.tally.Players[1];
    switch (c.books) {
      case kSuicide:
      case kKillCommand: {
        // The kill command takes two frags: one more than a suicide.
        const int frags = c.books == kKillCommand ? 2 : 1;
        EXPECT_EQ(-frags, al[Stat::Frags]);
        EXPECT_EQ(1, al[Stat::Suicides]);
        EXPECT_EQ(frags + 1, AllCounts(al));
        EXPECT_EQ(1, r.tally.Matrix(0, 0));
        break;
      }
      case kKill:
        EXPECT_EQ(1, al[Stat::Frags]);
        EXPECT_EQ(1, al[Stat::RockKills]);
        EXPECT_EQ(1, bob[Stat::Deaths]);
        EXPECT_EQ(1, bob[Stat::RockDeaths]);
        EXPECT_EQ(2, AllCounts(bob));
        EXPECT_EQ(1, r.tally.Matrix(0, 1));
        break;
      case kKillNoWeapon:
        EXPECT_EQ(1, al[Stat::Frags]);
        EXPECT_EQ(1, al[Stat::OtherKills]);
        EXPECT_EQ(2, AllCounts(al));
        EXPECT_EQ(1, bob[Stat::Deaths]);
        EXPECT_EQ(1, AllCounts(bob));
        EXPECT_EQ(1, r.tally.Matrix(0, 1));
        break;
      case kTeamkill:
        EXPECT_EQ(-1, al[Stat::Frags]);
        EXPECT_EQ(1, al[Stat::Teamkills]);
        EXPECT_EQ(2, AllCounts(al));
        EXPECT_EQ(0, r.tally.Matrix(0, 0));
        break;
    }
    if (c.books != kTeamkill && c.books != kKill && c.books != kKillNoWeapon) {
      EXPECT_EQ(0, AllCounts(bob));
    }
    for (const std::string& miss : c.misses) {
      SCOPED_TRACE(miss);
      for (bool obits : {false, true}) {
        const Classified m = Classify(miss, obits);
        EXPECT_EQ(0, AllCounts(m.tally.Players[0]) + AllCounts(m.tally.Players[1]));
      }
    }
  }
}

// Without -obits, a Satan's power telefrag is row 4's telefrag of Al by
// "Bob's " (no player), and the game's rows book nothing.
TEST(ClassifyObituary, GameRowsOnlyWithObits) {
  for (const auto& [line, obits] :
       {std::pair("Al was telefragged by Bob's Satan's power", false),
        std::pair("Al was telefragged by Bob's Satan's power now", true),
        std::pair("Al was telefragged by Bob's Satan's", true)}) {
    SCOPED_TRACE(line);
    Classified r = Classify(line, obits);
    EXPECT_EQ(3, r.row);
    EXPECT_EQ(-1, r.event.Player);
    EXPECT_EQ(1, r.tally.Players[0][Stat::TeleDeaths]);
  }
  for (const char* line : {"Al squishes Bob", "Al suicides", "Al checks his glasses"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(nullptr, Classify(line).matched);
  }
}

// The killer-first rows with a victim that is no player's, or none at all.
TEST(ClassifyObituary, KillerFirstRowsWithoutTheVictim) {
  for (const char* line : {"Al squishes Carl", "Al squishes", "Al rips Carl a new one"}) {
    SCOPED_TRACE(line);
    Classified r = Classify(line, true);
    ASSERT_NE(nullptr, r.matched);
    EXPECT_EQ(0, r.event.Player);
    EXPECT_EQ(-1, r.event.Victim);
    EXPECT_EQ(1, r.tally.Players[0][Stat::Frags]);
    EXPECT_EQ(0, AllCounts(r.tally.Players[1]));
  }
}

TEST(ClassifyObituary, DebugTraceLines) {
  std::string trace;
  const Roster roster = RosterOf({"Al"});
  Tally tally;
  for (const char* line :
       {"Al fell to his death", "Al sucks it down", "Al", "Al was nailed by Bob again"}) {
    // One trace and one tally serve all four lines, so the expected text below is the traces in
    // the order of the lines. With 11 passed here, the suicide line is printed as 12.
    testing_support::BookLine(roster, tally, line, trace, true, 11);
  }
  // The trace shows at most three words after the player's name, before and after the blank at the
  // end is trimmed. "fell to his death" thus shows as "fell to his ", while "sucks it down" has no
  // blank to lose. A line that is only a name gives empty texts.
  EXPECT_EQ(CrLf({"Before->fell to his <-", "After->fell to his<-",
                  "12: Suicide: Al ->fell to his death<-", "Before->sucks it down<-",
                  "After->sucks it down<-", "Before-><-", "After-><-", "Before->was nailed by <-",
                  "After->was nailed by<-"}),
            trace);
}

TEST(ReadMatchEvents, TracesJoinAndLeaveLinesToo) {
  MemoryLines lines({"Al joined at 30", "Al died"});
  const Roster roster = RosterOf({"Al"});
  const auto run = testing_support::RunPhase([&](TextWriter& console) {
    RunOptions options;
    options.OptDebug = true;
    return ReadMatchEvents(lines, roster, 0, options, LogMarks{}, console);
  });
  EXPECT_EQ(
      CrLf({"Before->joined at 30<-", "After->joined at 30<-", "Before->died<-", "After->died<-"}),
      run.out);
  EXPECT_EQ(30, run.value.Players[0].JoinTime);
  EXPECT_EQ(-1, run.value.Players[0][Stat::Frags]);
}

// The reports of a log, run with -debug (which books every line afresh) and
// without (which books lines met again from what the pass kept of them).
std::pair<std::string, std::string> ReportsWithAndWithoutDebug(
    const std::vector<std::string>& lines) {
  std::string reports[2];
  for (int debug = 0; debug < 2; ++debug) {
    // A directory for each run, so the second cannot pick up files that the first one left.
    testing_support::ScratchDir dir;
    // A header without pairs, so no name is altered in either run.
    dir.Write("gibtal.cfg", "GIBTAL_CONFIG_FILE\r\n");
    dir.Write("game.log", CrLf(lines));
    std::vector<std::string> args = {"game.log", "-comma", "-html", "-full"};
    if (debug) args.push_back("-debug");
    EXPECT_EQ(0, testing_support::RunProgram(args).status);
    // Both reports in one string, so that a single comparison covers them.
    reports[debug] = dir.Read("game.dat") + dir.Read("game.htm");
  }
  // The plain run comes first and the debug run second; callers unpack the pair in this order.
  return {reports[0], reports[1]};
}

TEST(ReadMatchEvents, LinesMetAgainBookAsTheFirstTime) {
  std::mt19937 random(5);
  // The names are awkward on purpose of the test: "Al" and "Al " differ by a blank that cleaning
  // can remove, and "Dee:" ends in a colon.
  const std::vector<std::string> names = {"Al", "Bob", "Cy", "XXX", "Dee:", "Al "};
  const std::vector<std::string> forms = {
      "{v} was nailed by {k}",
      "{v} was nailed by {k} again",
      "{v} rides {k}'s rocket",
      "{v} died",
      "{v} blew up",
      "{v} blew up now",
      "{v}  was  telefragged by",
      "{v} joined at 1{n}",
      "{v} left at {n}",
      "{v} ate 2 loads of {k}'s buckshot and a very long tail of words after it all",
      "{v}: hello there",
      "{v}",
      " {v} died",
  };
  std::vector<std::string> lines;
  // The forms and names allow at most 786 different lines: 4 forms with 36 pairs of names, 7 with
  // 6 names and 2 with 6 names and 50 numbers. So at least 2214 of the 3000 lines have been met
  // before.
  for (int i = 0; i < 3000; ++i) {
    std::string line = forms[random() % forms.size()];
    // Replaces the first place of the key, which is enough as no form holds a key twice. A key
    // that the form lacks is passed over.
    const auto put = [&](const std::string& key, const std::string& value) {
      const std::size_t at = line.find(key);
      if (at != std::string::npos) line.replace(at, key.size(), value);
    };
    put("{v}", names[random() % names.size()]);
    put("{k}", names[random() % names.size()]);
    put("{n}", std::to_string(random() % 50));
    lines.push_back(line);
  }
  const auto [plain, debug] = ReportsWithAndWithoutDebug(lines);
  // The debug run books each line afresh, so it is the reference for the plain one.
  EXPECT_EQ(debug, plain);
}

TEST(ReadMatchEvents, LinesThatHardlyRepeatBookAsWell) {
  // A new killer on every line: nothing is met again, and the pass stops
  // keeping lines after a while.
  std::vector<std::string> lines = {"K5 died", "K20000 died"};
  // The victims repeat after 30 lines but the killer's number does not, so these 20000 lines all
  // differ. K5, who has a line of his own above, turns up as killer at i = 5.
  for (int i = 0; i < 20000; ++i) {
    lines.push_back("P" + std::to_string(i % 30) + " was nailed by K" + std::to_string(i));
  }
  // The loop ends with K19999, so K20000 is a killer here for the first time, though his own line
  // stood near the start.
  lines.push_back("P3 was nailed by K20000");  // after the pass stopped keeping lines
  const auto [plain, debug] = ReportsWithAndWithoutDebug(lines);
  EXPECT_EQ(debug, plain);
}

// Every count of a tally, its matrix and its maps, as text.
std::string Describe(const Tally& tally, int players) {
  std::string text = tally.TimingFound ? "timing\n" : "no timing\n";
  const auto counts = [&](const PlayerCounts& p) {
    for (std::size_t f = 0; f < StatCount; ++f) {
      text += std::to_string(p[static_cast<Stat>(f)]) + " ";
    }
    text += std::to_string(p.JoinTime) + " " + std::to_string(p.LeaveTime) + " " +
            std::to_string(p.NamedByTimingLine) + "\n";
  };
  for (int slot = 0; slot < players; ++slot) {
    counts(tally.Players[static_cast<std::size_t>(slot)]);
    for (int victim = 0; victim < players; ++victim) {
      text += std::to_string(
                  tally.Frags(static_cast<std::size_t>(slot), static_cast<std::size_t>(victim))) +
              " ";
    }
    text += "\n";
  }
  for (const MapFigures& map : tally.Maps) {
    text += "map " + map.Title + " " + std::to_string(map.BannerLine) + "\n";
    const MapSpan& span = map.Span;
    if (span.HasSpan) {
      text += "span " + std::to_string(span.Start) + (span.StartDated ? " dated " : " ") +
              std::to_string(span.End) + (span.EndDated ? " dated" : "") + "\n";
      for (const MapSpan::Time& time : span.Times) {
        text += std::to_string(time.Slot) + " for " + std::to_string(time.Seconds) + "\n";
      }
    }
    for (const MapFigures::Player& player : map.Players) {
      text += std::to_string(player.Slot) + ": ";
      counts(player.Counts);
    }
    for (const MapFigures::Cell& cell : map.Cells) {
      text += std::to_string(cell.Killer) + "," + std::to_string(cell.Victim) + "=" +
              std::to_string(cell.Count) + "\n";
    }
  }
  for (const Tally::CountDiffers& count : tally.CountsDiffer) {
    text += "count of " + std::to_string(count.Slot) + " " + count.Written + " booked " +
            std::to_string(count.Booked) + " line " + std::to_string(count.InputLine) + "\n";
  }
  return text + (tally.MoreMaps ? "more maps\n" : "");
}

// Lines made from every row of the table with names drawn at random (some
// no player's, some the placeholder, one with a blank after it), and lines
// that match no row, in random order.
std::vector<std::string> RandomLines(std::mt19937& random, int count) {
  const std::vector<std::string> names = {"Al", "Bob", "Cy", "XXX", "Dee:", "Al ", "Satan's"};
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    const std::string& player = names[random() % names.size()];
    const std::string& victim = names[random() % names.size()];
    const std::span<const LineForm> forms = LineForms();
    const LineForm& form = forms[random() % forms.size()];
    switch (random() % 8) {
      case 0:
        lines.push_back(player + ": hello there");
        break;
      case 1:
        lines.push_back(" " + victim + " died");
        break;
      case 2:
        lines.push_back(player + " joined at " + std::to_string(random() % 50) + "x");
        break;
      default:
        if (form.Shape > FormShape::Reading) {
          lines.push_back(player);
        } else {
          lines.push_back(LineOf(form, player, victim) + (random() % 4 == 0 ? " more" : ""));
        }
    }
  }
  return lines;
}

// The plain twins of the pass: the same lines booked with every line
// recognised afresh, without the memo, or read from a file through its
// reader, give the same tally, with and without -obits and -maps.
TEST(ReadMatchEvents, TheMemoBooksAsEveryLineRecognisedAfresh) {
  std::mt19937 random(11);
  const std::vector<std::string> lines = RandomLines(random, 6000);
  testing_support::ScratchDir dir;
  dir.Write("tmp.out", CrLf(lines));
  const Roster roster = RosterOf({"Al", "Bob", "XXX", "Dee:", "Satan's"});
  for (int obits = 0; obits < 2; ++obits) {
    for (int maps = 0; maps < 2; ++maps) {
      SCOPED_TRACE("obits " + std::to_string(obits) + ", maps " + std::to_string(maps));
      RunOptions options;
      options.OptObits = obits != 0;
      options.OptMaps = maps != 0;
      std::string described[3];
      std::string printed[3];
      // Without the memo, with it, and with it from the file.
      for (int run = 0; run < 3; ++run) {
        LogMarks marks;
        for (int at = 0; at < 6000; at += 700) marks.Maps.push_back({at, at + 1, "m", {}, {}});
        MemoryLines in_memory(lines);
        LineReader reader;
        ASSERT_TRUE(reader.Open("tmp.out"));
        ReaderLines from_file(reader);
        LineSource& source = run < 2 ? static_cast<LineSource&>(in_memory) : from_file;
        TextWriter console(&printed[run]);
        described[run] = Describe(
            ReadMatchEvents(source, roster, 0, options, std::move(marks), console, run != 0),
            roster.Count());
        console.Flush();
      }
      EXPECT_EQ(described[0], described[1]);
      EXPECT_EQ(printed[0], printed[1]);
      EXPECT_EQ(described[0], described[2]);
      EXPECT_EQ(printed[0], printed[2]);
      EXPECT_NE(std::string::npos, printed[0].find("Error: Getting Timing 1"));
    }
  }
}

// With -maps every event goes into the whole log's counts and into its
// map's; a map in which nobody took part is not listed, and at most
// MaxListedMaps are.
TEST(ReadMatchEvents, MapsBookEachEventIntoTheMapAndTheWhole) {
  const Roster roster = RosterOf({"Al", "Bob"});
  RunOptions options;
  options.OptMaps = true;
  std::vector<std::string> lines = {"Bob was nailed by Al", "Al died", "Al joined at 5"};
  LogMarks marks;
  marks.Maps.push_back({0, 0, "", {}, {}});
  marks.Maps.push_back({1, 10, "dm4", {}, {}});
  marks.Maps.push_back({3, 20, "empty", {}, {}});
  marks.Maps.push_back({3, 30, "clocked", {1}, {}});
  for (std::size_t map = 0; map < MaxListedMaps; ++map) {
    marks.Maps.push_back(
        {static_cast<std::int64_t>(lines.size()), static_cast<std::int64_t>(40 + map), "", {}, {}});
    lines.push_back("Bob died");
  }
  MemoryLines source(lines);
  std::string printed;
  TextWriter console(&printed);
  const Tally tally = ReadMatchEvents(source, roster, 0, options, std::move(marks), console);
  EXPECT_EQ(0, tally.Players[0][Stat::Frags]);
  EXPECT_EQ(1, tally.Players[0][Stat::NailKills]);
  EXPECT_EQ(1, tally.Players[0][Stat::Suicides]);
  EXPECT_EQ(5, tally.Players[0].JoinTime);
  EXPECT_EQ(1, tally.Players[1][Stat::Deaths]);
  EXPECT_EQ(static_cast<std::int64_t>(MaxListedMaps), tally.Players[1][Stat::Suicides]);
  EXPECT_EQ(1, tally.Frags(0, 1));
  EXPECT_EQ(static_cast<std::int64_t>(MaxListedMaps), tally.Frags(1, 1));
  ASSERT_EQ(MaxListedMaps, tally.Maps.size());
  EXPECT_TRUE(tally.MoreMaps);
  const MapFigures& map0 = tally.Maps[0];
  EXPECT_EQ(0, map0.BannerLine);
  ASSERT_EQ(2u, map0.Players.size());
  EXPECT_EQ(1, map0.Players[0].Counts[Stat::NailKills]);
  EXPECT_EQ(1, map0.Players[1].Counts[Stat::NailDeaths]);
  ASSERT_EQ(1u, map0.Cells.size());
  const MapFigures& dm4 = tally.Maps[1];
  EXPECT_EQ("dm4", dm4.Title);
  ASSERT_EQ(1u, dm4.Players.size());
  EXPECT_EQ(-1, dm4.Players[0].Counts[Stat::Frags]);
  EXPECT_EQ(5, dm4.Players[0].Counts.JoinTime);
  const MapFigures& clocked = tally.Maps[2];
  EXPECT_EQ("clocked", clocked.Title);
  ASSERT_EQ(1u, clocked.Players.size());
  EXPECT_EQ(1, clocked.Players[0].Slot);
  EXPECT_TRUE(clocked.Players[0].Counts.NamedByTimingLine);
  EXPECT_EQ(40, tally.Maps[3].BannerLine);
  EXPECT_EQ(40 + static_cast<std::int64_t>(MaxListedMaps) - 4, tally.Maps.back().BannerLine);
}

// The pass made inside the copy and the pass over the temporary log read
// back, on one input log: what each booked and printed, and whether the
// first gave up (when it did, the run reads the log back).
struct BothPasses {
  std::string InCopy, ReadBack;
  std::string InCopyPrinted, ReadBackPrinted;
  bool GaveUp = false;
};

BothPasses RunBothPasses(const std::vector<std::string>& log, const RunOptions& options,
                         const EventsInCopyLimits& limits) {
  testing_support::ScratchDir dir;
  dir.Write("q.log", CrLf(log));
  RunSetup setup;
  setup.InputName = "q.log";
  setup.Options = options;
  std::string ignored;
  TextWriter quiet(&ignored);
  BothPasses both;
  int players = 0;
  {
    // The copy holds the lock on tmp.out until its value goes.
    const std::unique_ptr<EventsInCopy> in_copy = MakeEventsInCopy(options, limits);
    CleanedLog copied = CleanLog(setup, NameFixes{}, quiet, in_copy.get());
    players = copied.FirstPass.Players.Count();
    both.GaveUp = in_copy->Failed();
    if (!both.GaveUp) {
      TextWriter console(&both.InCopyPrinted);
      in_copy->WriteLines(console);
      console.Flush();
      both.InCopy = Describe(in_copy->Finish(std::move(copied.Marks)), players);
    }
  }
  CleanedLog again = CleanLog(setup, NameFixes{}, quiet);
  LineReader reader;
  EXPECT_TRUE(reader.Open("tmp.out"));
  ReaderLines lines(reader);
  TextWriter console(&both.ReadBackPrinted);
  both.ReadBack =
      Describe(ReadMatchEvents(lines, again.FirstPass.Players, again.FirstPass.TempLines, options,
                               std::move(again.Marks), console),
               players);
  console.Flush();
  return both;
}

// Random lines of every row, entering and leaving lines that give the
// game's own count, banner and title lines, names that are killers' and
// victims' before they begin a line; with `stamps`, a time stamp on each
// (the clock a second a line).
std::vector<std::string> StampedLines(std::mt19937& random, int count, bool stamps) {
  const std::vector<std::string> names = {"Al", "Bob", "Cy", "Zed"};
  std::vector<std::string> lines = RandomLines(random, count);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& name = names[random() % names.size()];
    switch (random() % 10) {
      case 0:
        lines[i] = name + " entered the game";
        break;
      case 1:
        lines[i] = name + " left the game with " + std::to_string(int(random() % 4) - 1) + " frags";
        break;
      case 2:
        lines[i] =
            random() % 10 == 0 ? "VERSION 1.09 SERVER (24785 CRC)" : "\x02" + name + "'s map";
        break;
      default:
        break;
    }
    if (!stamps) continue;
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "[%02zu:%02zu:%02zu] ", i / 3600 % 24, i / 60 % 60, i % 60);
    lines[i] = stamp + lines[i];
  }
  return lines;
}

// The pass made inside the copy books and prints what the pass over the
// temporary log does: on random logs with every option that it serves, with
// its tables as they are and so small that it gives up on most; a name of
// a kill that becomes a player's booked before the game's own count is
// compared at its line; and logs that fill each table.
TEST(EventsInCopy, BooksAndPrintsAsThePassOverTheTemporaryLog) {
  RunOptions plain;
  RunOptions obits;
  obits.OptObits = true;
  RunOptions clocked = obits;
  clocked.OptStamps = clocked.OptClock = clocked.OptNames = true;
  RunOptions tags = clocked;
  tags.OptTags = true;
  RunOptions maps = obits;
  maps.OptMaps = true;
  RunOptions today = tags;
  today.OptMaps = today.OptActive = today.OptSorted = true;
  const std::string banner = "VERSION 1.09 SERVER (24785 CRC)";
  const EventsInCopyLimits as_they_are;
  const EventsInCopyLimits one_place{1, 1, 1};

  std::vector<std::string> unknown_killers;
  unknown_killers.reserve(70);
  for (int i = 0; i < 70; ++i) unknown_killers.push_back("Al was nailed by K" + std::to_string(i));
  std::vector<std::string> after_full;
  after_full.reserve(static_cast<std::size_t>(MaxPlayers) + unknown_killers.size());
  for (int i = 0; i < MaxPlayers; ++i) after_full.push_back("P" + std::to_string(i) + " died");
  after_full.insert(after_full.end(), unknown_killers.begin(), unknown_killers.end());
  const std::vector<std::string> bad_readings(4097, "Al joined at x");

  struct Case {
    std::string name;
    std::vector<std::string> log;
    RunOptions options;
    EventsInCopyLimits limits;
    std::optional<bool> gives_up;  // none when it may or may not
  };
  std::vector<Case> cases = {
      {"killer and victims held",
       {"[00:00:01] Bob was nailed by Zed", "[00:00:02] Al rips Zed a new one",
        "[00:00:03] Satan's power deflects Cy's telefrag", "[00:00:04] Al squishes Cy",
        "[00:00:05] Zed entered the game", "[00:00:06] Bob was nailed by Zed",
        "[00:00:07] Zed left the game with 1 frags", "[00:00:08] Cy died"},
       clocked,
       as_they_are,
       false},
      {"a name that never begins a line",
       {"Bob was nailed by Zed", "Bob died"},
       plain,
       as_they_are,
       false},
      {"more names than the table holds", unknown_killers, plain, as_they_are, true},
      {"no name held once the roster is full", after_full, plain, as_they_are, false},
      {"more timing lines than wait", bad_readings, plain, as_they_are, true},
      {"more timing lines than one place holds",
       {"Al joined at x", "Al died", "Al left at y"},
       plain,
       one_place,
       true},
      {"a name held past its map's end",
       {"Bob was nailed by Zed", banner, "Bob died", "Zed died"},
       maps,
       as_they_are,
       true},
      {"a name held past its map's end that never begins a line",
       {"Bob was nailed by Zed", banner, "Bob died", "Bob was nailed by Zed"},
       maps,
       as_they_are,
       false},
      {"a name held to the next map's first line",
       {"Bob was nailed by Zed", banner, "Zed died"},
       maps,
       as_they_are,
       false},
      {"maps that tell nothing left out",
       {"[00:00:01] " + banner, "[00:00:02] " + banner, "[00:00:03] Al died",
        "[00:00:04] " + banner, "[00:00:05] You got the Nailgun", "[00:00:06] " + banner,
        "[00:00:07] \x02The end", "[00:00:08] Bob was nailed by Al", "[00:00:09] " + banner},
       today,
       as_they_are,
       false},
      {"a name held within its map",
       {banner, "Bob was nailed by Zed", "Zed died", banner, "Bob died"},
       maps,
       as_they_are,
       false},
  };
  std::mt19937 random(31);
  const std::array<RunOptions, 6> random_options = {plain, obits, clocked, tags, maps, today};
  for (int run = 0; run < 18; ++run) {
    const RunOptions& options = random_options[static_cast<std::size_t>(run % 6)];
    std::vector<std::string> log = StampedLines(random, 3000, options.OptStamps);
    // With -maps, every name but Zed's begins a line first, so that most
    // maps end with no name held.
    if (options.OptMaps) {
      log.insert(log.begin(),
                 {"Al died", "Bob died", "Cy died", "XXX died", "Dee: died", "Satan's died"});
    }
    cases.push_back({"random " + std::to_string(run), log, options,
                     run < 12 ? as_they_are : one_place,
                     run < 12 && !options.OptMaps ? std::optional<bool>(false) : std::nullopt});
  }
  int gave_up = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BothPasses both = RunBothPasses(c.log, c.options, c.limits);
    if (c.gives_up) {
      EXPECT_EQ(*c.gives_up, both.GaveUp);
    }
    gave_up += both.GaveUp;
    if (both.GaveUp) continue;
    EXPECT_EQ(both.ReadBack, both.InCopy);
    EXPECT_EQ(both.ReadBackPrinted, both.InCopyPrinted);
  }
  EXPECT_GE(gave_up, 5);
  // The count at Zed's leaving line takes the kill before it and none of
  // the two before his entering line.
  EXPECT_EQ(std::string::npos,
            RunBothPasses(cases[0].log, clocked, as_they_are).InCopy.find("count"));
}

}  // namespace
}  // namespace gibtal
