#include "preclean/follow_names.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/plain_name.h"
#include "util/padded_line.h"

namespace gibtal {
namespace {

// Each case runs its lines through one follower, in order, and gives what
// each line becomes.
TEST(NameFollower, JoinsLongNamesAndPutsRenamesBack) {
  struct Step {
    std::string line;
    std::string becomes;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"a long name is joined where it stands whole",
       {{"Big Mo entered the game", "Big\xA0Mo entered the game"},
        {"Big Mo's rocket Big Mox xBig Mo Big Mo", "Big\xA0Mo's rocket Big Mox xBig Mo Big\xA0Mo"},
        {"Al was nailed by Big Mo", "Al was nailed by Big\xA0Mo"}}},
      {"the longest name that begins at a place is taken",
       {{"Big Mo entered the game", "Big\xA0Mo entered the game"},
        {"Big Mo Jr entered the game", "Big\xA0Mo\xA0Jr entered the game"},
        {"Big Mo Jr died", "Big\xA0Mo\xA0Jr died"}}},
      {"a rename keeps the name first met, through a second rename",
       {{"Kat renamed to Kitty", "Kat renamed to Kitty"},
        {"Kitty's Kittyx Kitty", "Kat's Kittyx Kat"},
        {"Kitty changed name to Kit", "Kat changed name to Kit"},
        {"Al was nailed by Kit", "Al was nailed by Kat"}}},
      {"a chat line that reads like a rename changes nothing",
       {{"Al: Kat renamed to Zed", "Al: Kat renamed to Zed"}, {"Zed died", "Zed died"}}},
      {"no rename to a word of the lines the program reads",
       {{"Zed renamed to was", "Zed renamed to was"},
        {"Bob was nailed by Al", "Bob was nailed by Al"}}},
      {"a rename to a long name maps the joined name",
       {{"Kat renamed to Big Cat",
         "Kat renamed to Big\xA0"
         "Cat"},
        {"Big Cat died", "Kat died"}}},
      {"names that begin or end with a blank, or are too long, are not joined",
       {{" Al entered the game", " Al entered the game"},
        {"An Extremely Long Name Of Thirty Three entered the game",
         "An Extremely Long Name Of Thirty Three entered the game"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NameFollower follower;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.line);
      EXPECT_EQ(step.becomes, std::string(follower.Follow(step.line)));
    }
  }
}

// The inline look that lets most lines by (a padded line without "me")
// follows names as the long way does, line after line.
TEST(NameFollower, TheQuickLookAgreesWithTheLongWay) {
  const std::vector<std::string> lines = {"Al was nailed by Bob",
                                          "Big Mo entered the game",
                                          "Big Mo died",
                                          "Kat renamed to Kitty",
                                          "Kitty was gibbed by Big Mo",
                                          "Kit changed name to Bo",
                                          "Bo entered the game",
                                          "Al: Bo renamed to Zed",
                                          "Zed died",
                                          "Big Mo's rocket hit Kitty",
                                          "Mo renamed to x",
                                          "Al was smeared by Bo's quad rocket",
                                          "Nm renamed to me"};
  NameFollower quick;
  NameFollower plain(NameFollower::Way::Plain);
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const PaddedString padded(line);
    const std::string by_quick(quick.Follow(padded.line()));
    EXPECT_EQ(std::string(plain.Follow(std::string_view(line))), by_quick);
  }
}

// The quick look of a follower that follows no name yet lets by only lines
// that cannot be name lines: each name line, with its phrase at every place
// of a line up to 80 bytes long (the line's start and end, across the
// blocks of 16 and 32 bytes), is followed as the long way follows it, and
// so are the lines after it.
TEST(NameFollower, TheQuickLookLetsNoNameLineBy) {
  std::vector<std::string> firsts;
  for (std::size_t size = 1; size <= 60; ++size) {
    const std::string old_name(size, 'o');
    firsts.push_back(old_name + " renamed to Bo");
    firsts.push_back(old_name + " changed name to Bo");
    firsts.push_back(old_name + " renamed to ");                        // no new name
    firsts.push_back("Big " + old_name + " changed name to Big Mama");  // a long new name
    firsts.push_back("Big " + old_name + " entered the game");
    firsts.push_back(old_name + " entered the game");
  }
  firsts.insert(firsts.end(),
                {" renamed to Bo", " changed name to Bo", "a renamed to", "Al renamed Bo",
                 " entered the game", "Big Mo entered the gam", "Al was nailed by Bo"});
  const std::vector<std::string> after = {"Bo died", "Big Mama died", "Big Mo died", "oooo died"};
  for (const std::string& first : firsts) {
    SCOPED_TRACE(first);
    NameFollower quick;
    NameFollower plain(NameFollower::Way::Plain);
    std::vector<std::string> lines = {first};
    lines.insert(lines.end(), after.begin(), after.end());
    for (const std::string& line : lines) {
      const PaddedString padded(line);
      EXPECT_EQ(std::string(plain.Follow(std::string_view(line))),
                std::string(quick.Follow(padded.line())));
    }
    EXPECT_EQ(plain.Limited(), quick.Limited());
  }
}

// While names are followed, the quick ways (a look at the word starts of a
// line, and only at the names that may stand there) give every line as the
// plain way gives it: random lines of names that share first bytes, of one
// byte, long and renamed, at the bounds and off them, through the limits of
// both tables and the cut to 255 bytes.
TEST(NameFollower, TheQuickWaysFollowNamesAsThePlainWay) {
  const std::vector<std::string> names = {"Al",        "Alf", "A",     "Big Mo",
                                          "Big Mo Jr", "Big", "B",     "Kat",
                                          "Kitty",     "K",   "Bo Bo", "x y",
                                          "Zed",       "Z",   "Mo",    "Al Fa",
                                          "Kat Woman", "Bob", "'",     std::string("a\xA0") + "b"};
  const std::vector<std::string> glue = {" ", "  ", "'s ", "x", "", " was nailed by ", ": "};
  std::mt19937 random(7);
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    NameFollower quick;
    NameFollower plain(NameFollower::Way::Plain);
    const int steps = round % 10 == 0 ? 800 : 60;  // some reach the limits
    for (int step = 0; step < steps; ++step) {
      std::string line;
      switch (random() % 6) {
        case 0:
          line = (steps > 60 && random() % 2 ? "L" + std::to_string(random() % 1000) + " x"
                                             : pick(names)) +
                 " entered the game";
          break;
        case 1:
          line = pick(names) + (random() % 2 ? " renamed to " : " changed name to ") +
                 (random() % 3 ? pick(names) : "N" + std::to_string(random() % 1000));
          break;
        default:
          for (int word = 0; word < 1 + static_cast<int>(random() % 6); ++word) {
            line += pick(names) + pick(glue);
          }
          if (random() % 20 == 0) line += std::string(220, 'k') + " Kat Kitty K";
          break;
      }
      line = line.substr(0, 255);
      SCOPED_TRACE(line);
      const PaddedString padded(line);
      const std::string by_plain(plain.Follow(padded.line()));
      ASSERT_EQ(by_plain, std::string(quick.Follow(padded.line())));
    }
    EXPECT_EQ(plain.Limited(), quick.Limited());
    EXPECT_EQ(plain.NameBeyondLimit(), quick.NameBeyondLimit());
  }
}

TEST(NameFollower, SaysOnceWhereALimitStopsIt) {
  NameFollower follower;
  EXPECT_FALSE(follower.Limited());
  const std::string long_name(33, 'a');
  follower.Follow("a " + long_name + " entered the game");
  ASSERT_TRUE(follower.Limited());
  EXPECT_EQ("a " + long_name, follower.NameBeyondLimit());
  follower.Follow("b " + long_name + " entered the game");
  EXPECT_EQ("a " + long_name, follower.NameBeyondLimit());

  NameFollower renames;
  for (std::size_t i = 0; i < NameFollower::MaxRenames; ++i) {
    renames.Follow("P" + std::to_string(i) + " renamed to Q" + std::to_string(i));
  }
  EXPECT_FALSE(renames.Limited());
  renames.Follow("X renamed to Y");
  EXPECT_EQ("Y", renames.NameBeyondLimit());
  EXPECT_EQ("Y died", std::string(renames.Follow("Y died")));  // the 65th is not kept
  // A name mapped already maps anew without a place of its own.
  renames.Follow("P1 renamed to Q0");
  EXPECT_EQ("P1 died", std::string(renames.Follow("Q0 died")));
}

TEST(NameFollower, CutsARenamedLineTo255Bytes) {
  NameFollower follower;
  const std::string old_name(200, 'k');
  follower.Follow(old_name + " renamed to K");
  const std::string line = "K K K";
  EXPECT_EQ(255u, follower.Follow(line).size());
}

TEST(PlainName, ReadsTheGamesFont) {
  EXPECT_EQ("[V]Rex", PlainName("\x90\xD6\x91\xD2\xE5\xF8"));
  EXPECT_EQ("[LGF]Cid", PlainName("\x10LGF\x11"
                                  "Cid"));
  EXPECT_EQ("Big Mo", PlainName("Big\xA0Mo"));
  EXPECT_EQ("0189.", PlainName("\x12\x13\x1A\x1B\x1C"));
  EXPECT_EQ("_____", PlainName(std::string("\x00\x0F\x1D\x1F\x7F", 5)));
}

}  // namespace
}  // namespace gibtal
