// The league's parts in memory: the rating against the values of an
// implementation that is not this program's, the reading of reports, the
// store, the standings and the text tables.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "league/answers.h"
#include "league/json_out.h"
#include "league/night.h"
#include "league/rating.h"
#include "league/report_reader.h"
#include "league/standings.h"
#include "league/store.h"
#include "league/text_table.h"
#include "league_fuzz_input.h"

namespace gibtal::league {
namespace {

// The three vectors run in step: entry i of each belongs to the same player, with the skill before
// the map, the frags made on it and the skill expected after it.
struct RatingCase {
  std::vector<Skill> Before;
  std::vector<std::int64_t> Frags;
  std::vector<Skill> After;
};
// Players holds indexes into the season's table of skills, and Frags runs in step with it. No
// skills are kept here, because a map is rated from whatever the maps before it left in the table.
struct SeasonMap {
  std::vector<int> Players;
  std::vector<std::int64_t> Frags;
};

#include "league_rating_cases.inc"

TEST(LeagueRating, EachMapAsOpenskillRatesIt) {
  int index = 0;
  for (const RatingCase& c : kRatingCases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    const std::vector<Skill> after = RateMap(c.Before, c.Frags);
    // An ASSERT, because the loop below goes by the size of the result and would read past the end
    // of After if that one were shorter.
    ASSERT_EQ(after.size(), c.After.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].Mu, c.After[i].Mu, 1e-9) << "player " << i;
      EXPECT_NEAR(after[i].Sigma, c.After[i].Sigma, 1e-9) << "player " << i;
    }
  }
}

TEST(LeagueRating, ASeasonAsOpenskillRatesIt) {
  // Everyone starts from a default Skill, so the expected figures at the end hold only as long as
  // those starting values stay as they are.
  std::vector<Skill> table(kSeasonPlayers);
  for (const SeasonMap& m : kSeasonMaps) {
    std::vector<Skill> before;
    // The skills are gathered in the order of m.Players, so that place i here and place i of
    // m.Frags mean the same player.
    for (const int p : m.Players) before.push_back(table[static_cast<std::size_t>(p)]);
    const std::vector<Skill> after = RateMap(before, m.Frags);
    for (std::size_t i = 0; i < m.Players.size(); ++i) {
      // Written back only after the whole map is rated: each player is rated against what the
      // others had before the map, and the next map starts from the new values.
      table[static_cast<std::size_t>(m.Players[i])] = after[i];
    }
  }
  // Only the end of the season is compared, and more loosely than a single map (1e-6 against
  // 1e-9), since small rounding differences carry on from map to map.
  for (std::size_t p = 0; p < table.size(); ++p) {
    EXPECT_NEAR(table[p].Mu, kSeasonSkills[p].Mu, 1e-6) << "player " << p;
    EXPECT_NEAR(table[p].Sigma, kSeasonSkills[p].Sigma, 1e-6) << "player " << p;
  }
}

TEST(LeagueRating, AMapOfOnePlayerChangesNothing) {
  const std::vector<Skill> one = {{30.0, 2.0}};
  const std::vector<std::int64_t> frags = {5};
  const std::vector<Skill> after = RateMap(one, frags);
  // Compared exactly, not within a tolerance: with nobody to be rated against, the skill must come
  // back as the very same numbers.
  EXPECT_EQ(after[0].Mu, 30.0);
  EXPECT_EQ(after[0].Sigma, 2.0);
}

// A report of players given as "name frags deaths suicides" and a matrix.
std::string Players(const std::string& players, const std::string& matrix) {
  // The outer braces are left to the caller, so that the same text can serve as the top of a
  // report or as an entry of "maps", with other members beside it.
  return "\"players\": [" + players + "], \"frag_matrix\": [" + matrix + "]";
}
// Row i of the matrix holds the kills of player i, column j those on player j: Al killed Bo twice,
// Bo killed Al once and himself once, which is his one suicide.
const std::string kTwo = Players(
    R"({"name": "Al", "frags": 2, "deaths": 1, "suicides": 0},
       {"name": "Bo", "frags": 1, "deaths": 2, "suicides": 1})",
    "[0, 2], [1, 1]");

TEST(LeagueReport, RefusedReportsSayWhatIsWrong) {
  // Some cases have more than one fault and so fix which is told: the last has a bad byte and no
  // figures, and the byte is named. Integers go by how they are written, so 1.0 and 1e30 are
  // refused as no integers, while 18446744073709551615 is an integer but out of range.
  const struct {
    std::string Report;
    std::string Error;
  } cases[] = {
      {"", "empty"},
      {" \r\n", "empty"},
      {"{\"players\": [{\"name\": \"Al", "cut short"},
      {"{\"players\": [", "cut short"},
      {"plain text", "not JSON"},
      {"{\"players\": [] \"frag_matrix\": []}", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {"{\"input\": \"x\"}", "no \"players\" array"},
      {"{\"players\": 3, \"frag_matrix\": []}", "\"players\" is not an array"},
      {"{" + Players("7", "[0]") + "}", "players[0]: not an object"},
      {"{" + Players(R"({"frags": 1, "deaths": 0, "suicides": 0})", "[0]") + "}",
       "players[0]: no string \"name\""},
      {"{" + Players(R"({"name": "Al", "frags": 1.0, "deaths": 0, "suicides": 0})", "[0]") + "}",
       "players[0]: \"frags\" is not an integer"},
      {"{" + Players(R"({"name": "Al", "frags": 1, "suicides": 0})", "[0]") + "}",
       "players[0]: no \"deaths\""},
      {"{" +
           Players(R"({"name": "Al", "frags": 1, "deaths": 0, "suicides": 0, "teamkills": "2"})",
                   "[0]") +
           "}",
       "players[0]: \"teamkills\" is not an integer"},
      {"{" + Players(R"({"name": "Al", "frags": 1e30, "deaths": 0, "suicides": 0})", "[0]") + "}",
       "players[0]: \"frags\" is not an integer"},
      {"{" +
           Players(R"({"name": "Al", "frags": 18446744073709551615, "deaths": 0, "suicides": 0})",
                   "[0]") +
           "}",
       "players[0]: \"frags\" is out of range"},
      {"{" +
           Players(R"({"name": "Al", "frags": 1, "deaths": 0, "suicides": 0},
                        {"name": "Al", "frags": 0, "deaths": 1, "suicides": 0})",
                   "[0, 1], [0, 0]") +
           "}",
       "the name \"Al\" twice"},
      {"{\"players\": [], \"frag_matrix\": {}}", "\"frag_matrix\" is not an array"},
      {"{" + Players(R"({"name": "Al", "frags": 1, "deaths": 0, "suicides": 0})", "") + "}",
       "\"frag_matrix\" has 0 rows for 1 players"},
      {"{" + Players(R"({"name": "Al", "frags": 1, "deaths": 0, "suicides": 0})", "[0, 0]") + "}",
       "frag_matrix[0]: not a row of 1 integers"},
      {"{" + Players(R"({"name": "Al", "frags": 1, "deaths": 0, "suicides": 0})", "[true]") + "}",
       "frag_matrix[0]: a cell is not an integer"},
      {"{" + kTwo + ", \"maps\": 1}", "\"maps\" is not an array"},
      {"{" + kTwo + ", \"maps\": [{\"title\": \"E1M1\"}]}", "maps[0]: no \"players\" array"},
      {"{" + kTwo + ", \"maps\": [{\"title\": 3, " + kTwo + "}]}",
       "maps[0]: \"title\" is not a string"},
      {"{" + kTwo + ", \"maps\": [{" +
           Players(R"({"name": "Al", "frags": 1, "deaths": 0, "suicides": 0, "plain_name": 1})",
                   "[0]") +
           "}]}",
       "maps[0].players[0]: \"plain_name\" is not a string"},
      {"{\"players\": [{\"name\": \"\xff\"}]}", "not JSON: not UTF-8"},
  };
  // The table is copied into a list so that the two reports too long to write out can be built and
  // go through the same check.
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& c : cases) all.emplace_back(c.Report, c.Error);
  // The brackets balance, so this is well-formed JSON and only its depth can get it refused.
  all.emplace_back(std::string(5000, '[') + std::string(5000, ']'), "not JSON: nested too deep");
  std::string crowd = "{\"players\": [";
  // The `<=` makes one player more than the limit. The entries are empty objects without a name,
  // so the expected error also shows that the count is checked before any entry is read.
  for (std::size_t i = 0; i <= kMaxPlayers; ++i) crowd += i == 0 ? "{}" : ", {}";
  all.emplace_back(crowd + "], \"frag_matrix\": []}", "more than 1024 players");
  for (const auto& [report, error] : all) {
    SCOPED_TRACE(report.substr(0, 80));
    try {
      ReadReport(report);
      ADD_FAILURE() << "accepted";
    } catch (const ReportError& e) {
      // The whole message is compared, with the place it names, such as maps[0].players[0];
      // changing the wording in the reader means changing it in the table too.
      EXPECT_EQ(std::string(e.what()), error);
    }
  }
}

TEST(LeagueReport, WithoutMapsTheReportIsOneMapOfThePlayersWithAFigure) {
  const Night night = ReadReport("{" +
                                 Players(R"({"name": "Al", "frags": 2, "deaths": 0, "suicides": 0},
              {"name": "Al:", "frags": 0, "deaths": 0, "suicides": 0},
              {"name": "Bo", "frags": 0, "deaths": 0, "suicides": 0, "teamkills": 1},
              {"name": "Cy", "frags": 0, "deaths": 2, "suicides": 0},
              {"name": "Di", "frags": 0, "deaths": 0, "suicides": 0})",
                                         "[0,0,0,1,0],[0,0,0,0,0],[0,0,0,1,0],[0,0,0,0,0],"
                                         "[0,0,0,0,0]") +
                                 ", \"maps\": []}");
  // An empty "maps" counts as none, so the players at the top become the one map. "Al:" and "Di"
  // have only zeros and are left out; Bo stays for a single teamkill, Cy for his deaths alone.
  ASSERT_EQ(night.Maps.size(), 1u);
  const MapResults& map = night.Maps[0];
  EXPECT_EQ(map.Title, "");
  ASSERT_EQ(map.Players.size(), 3u);
  EXPECT_EQ(map.Players[0].Name, "Al");
  EXPECT_EQ(map.Players[1].Name, "Bo");
  EXPECT_EQ(map.Players[1].Teamkills, 1);
  EXPECT_EQ(map.Players[2].Name, "Cy");
  // The matrix loses the rows and the columns of those left out: of Al's row 0,0,0,1,0 the columns
  // 0, 2 and 3 remain, which gives 0,0,1, and the kill still points at Cy.
  EXPECT_EQ(map.Players[0].Kills, (std::vector<std::int64_t>{0, 0, 1}));
  EXPECT_EQ(map.Players[1].Kills, (std::vector<std::int64_t>{0, 0, 1}));
}

TEST(LeagueReport, TheMapsAreTheEntriesOfMaps) {
  const Night night = ReadReport(
      "{" + kTwo + ", \"maps\": [{\"title\": \"The Necropolis\", \"line\": 4, " + kTwo +
      "}, {\"title\": \"E1M2\", " +
      Players(R"({"name": "Bo", "plain_name": "Bo!", "frags": -1, "deaths": 0, "suicides": 1})",
              "[1]") +
      "}]}");
  // Two, not three: once "maps" has entries, the players at the top of the report do not make a
  // map of their own.
  ASSERT_EQ(night.Maps.size(), 2u);
  EXPECT_EQ(night.Maps[0].Title, "The Necropolis");
  EXPECT_EQ(night.Maps[0].Players.size(), 2u);
  EXPECT_EQ(night.Maps[1].Title, "E1M2");
  ASSERT_EQ(night.Maps[1].Players.size(), 1u);
  // Place 0 is Bo here, though he is second in the map before: places and matrix columns count
  // within one map.
  EXPECT_EQ(night.Maps[1].Players[0].PlainName, std::optional<std::string>("Bo!"));
  EXPECT_EQ(night.Maps[1].Players[0].Frags, -1);
}

TEST(LeagueNight, SameMapsAndTheirDigest) {
  const Night a = ReadReport("{" + kTwo + "}");
  // The other "input" and the line ends change the text of the report but not its maps, so neither
  // the comparison nor the digest may notice them.
  Night b = ReadReport("{\"input\": \"other/path.log\",\r\n" + kTwo + "}\r\n");
  EXPECT_TRUE(SameMaps(a, b));
  EXPECT_EQ(MapsDigest(a), MapsDigest(b));
  // One cell is enough to make another night: Bo's kills of Al go from 1 to 2 while his frags stay
  // as they were.
  b.Maps[0].Players[1].Kills[0] = 2;
  EXPECT_FALSE(SameMaps(a, b));
  EXPECT_NE(MapsDigest(a), MapsDigest(b));
  // Set back to equal first, so that the title is the only difference in the last check.
  b = a;
  b.Maps[0].Title = "x";
  EXPECT_FALSE(SameMaps(a, b));
}

TEST(LeagueText, ShownTextHasNoControlCharacters) {
  EXPECT_EQ(Shown("Al"), "Al");
  EXPECT_EQ(Shown(std::string("A\x01\x7f", 3)), "A\xE2\x98\xBA\xE2\x8C\x82");
  // The length is given because a NUL would otherwise end the literal and leave an empty string to
  // test.
  EXPECT_EQ(Shown(std::string("\0", 1)), "\xE2\x90\x80");
  // Only the escape byte is replaced; without it the rest is plain text that a terminal does not
  // act on.
  EXPECT_EQ(Shown("\x1b[2J"), "\xE2\x86\x90[2J");
  EXPECT_EQ(Shown("caf\xC3\xA9"), "caf\xC3\xA9");
  // Bytes that are not valid UTF-8 each become one U+FFFD: one for a sequence cut short, two for
  // an overlong form, three for an encoded surrogate.
  EXPECT_EQ(Shown("\xC3"), "\xEF\xBF\xBD");
  EXPECT_EQ(Shown("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Shown("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  // Nine bytes but six characters: the accented letter takes two bytes and the last sign three.
  EXPECT_EQ(Characters("caf\xC3\xA9 \xE2\x98\xBA"), 6u);
}

TEST(LeagueText, TablesAlignByCharacters) {
  // The flag beside each heading puts the column to the right when true, to the left when false.
  TextTable table({{"#", true}, {"Player", false}, {"Frags", true}});
  table.Add({"1", "J\xC3\xB6rg", "12"});
  table.Add({"10", "Al", "-3"});
  // The name in the first row is five bytes but four characters, so it gets two spaces to fill the
  // width of "Player"; counted in bytes it would get one, and its frags would stand out of line.
  EXPECT_EQ(table.Text(),
            " #  Player  Frags\n"
            " 1  J\xC3\xB6rg       12\n"
            "10  Al         -3\n");
}

TEST(LeagueJson, ValuesAsJsonWritesThem) {
  JsonOut json;
  json.BeginObject();
  // The quote, the backslash and the control characters below 0x20 are escaped, 0x7f goes through
  // as it is, the stray 0xff becomes U+FFFD and the valid two-byte letter is kept.
  json.Member("text", std::string_view("a\"\\\x01\n\x7f\xff\xC3\xA9"));
  json.Member("whole", 25.0);
  // Written with just enough digits to read back as the same double.
  json.Member("third", 25.0 / 3.0);
  json.Member("tiny", 1e-300);
  json.Member("minus", std::int64_t{-3});
  // Key only names the member; the call after it gives the value. An array or object with nothing
  // in it closes on the same line.
  json.Key("none");
  json.BeginArray();
  json.EndArray();
  json.Key("list");
  json.BeginArray();
  json.Int(1);
  json.BeginObject();
  json.EndObject();
  json.EndArray();
  json.EndObject();
  EXPECT_EQ(json.Text(),
            "{\n"
            "  \"text\": \"a\\\"\\\\\\u0001\\n\x7f\xEF\xBF\xBD\xC3\xA9\",\n"
            "  \"whole\": 25,\n"
            "  \"third\": 8.333333333333334,\n"
            "  \"tiny\": 1e-300,\n"
            "  \"minus\": -3,\n"
            "  \"none\": [],\n"
            "  \"list\": [\n"
            "    1,\n"
            "    {}\n"
            "  ]\n"
            "}\n");
}

TEST(LeagueText, TwoDecimalsAsPrintf) {
  EXPECT_EQ(TwoDecimals(4.904), "4.90");
  // Rounds to zero but keeps its sign, as printf does with "%.2f".
  EXPECT_EQ(TwoDecimals(-0.004), "-0.00");
  EXPECT_EQ(TwoDecimals(25.0 / 3.0), "8.33");
}

// A league in memory, its nights given as reports.
League LeagueOf(const std::vector<std::string>& reports) {
  // The store is gone when this returns, so the league handed back has to stand on its own.
  Store store(":memory:", Store::Use::Create, {});
  // All nights go in under one file name, which does not make them the same night; two reports
  // with equal maps would, and the second would be skipped.
  for (const std::string& r : reports) store.Add(ReadReport(r), "r.json", r);
  return store.Load();
}

TEST(LeagueStore, AddSkipsTheSameNightAndDropKeepsNumbers) {
  Store store(":memory:", Store::Use::Create, {});
  const std::string one = "{" + kTwo + "}";
  // The same figures as `one`, but the map has a title, and that alone makes it another night.
  const std::string two = "{" + kTwo + ", \"maps\": [{\"title\": \"E1M1\", " + kTwo + "}]}";
  EXPECT_FALSE(store.Add(ReadReport(one), "a.json", one).Skipped);
  // Another file name does not help: the maps are the same, so nothing is added and the number of
  // the night already there comes back.
  const Store::Added again = store.Add(ReadReport(one), "b.json", one);
  EXPECT_TRUE(again.Skipped);
  EXPECT_EQ(again.Number, 1);
  EXPECT_EQ(store.Add(ReadReport(two), "c.json", two).Number, 2);
  EXPECT_TRUE(store.Drop(2));
  EXPECT_FALSE(store.Drop(2));
  // Once dropped, the night no longer counts as present and can be added again, but it gets 3: the
  // number 2 is not given out a second time.
  EXPECT_EQ(store.Add(ReadReport(two), "c.json", two).Number, 3);
  const League league = store.Load();
  ASSERT_EQ(league.Nights.size(), 2u);
  EXPECT_EQ(league.Nights[0].Number, 1);
  EXPECT_EQ(league.Nights[0].File, "a.json");
  EXPECT_EQ(league.Nights[1].Number, 3);
  ASSERT_EQ(league.Nights[1].Maps.size(), 1u);
  EXPECT_EQ(league.Nights[1].Maps[0].Title, "E1M1");
  const StoredResult& bo = league.Nights[1].Maps[0].Players[1];
  // Player is an index into the league's list of players, not a place within the map.
  EXPECT_EQ(league.Players[bo.Player].Name, "Bo");
  EXPECT_EQ(bo.Kills, (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(bo.Suicides, 1);
}

TEST(LeagueStore, MatrixCellsKeepTheirValues) {
  Night night;
  night.Maps.push_back({"t", {}});
  // Both signs and both ends of the allowed range, so that a change to how cells are stored cannot
  // lose a sign or cut a large value unnoticed.
  const std::vector<std::int64_t> cells = {0, -1, 63, 64, -65, kMaxFigure, -kMaxFigure, 1};
  // One player for each cell, because the matrix must be square: eight cells need eight rows.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Result r;
    r.Name = "p" + std::to_string(i);
    r.Frags = 1;
    r.Kills = cells;
    night.Maps[0].Players.push_back(r);
  }
  Store store(":memory:", Store::Use::Create, {});
  // The report text given along is an empty object, so the cells that come back can only be those
  // of the night itself.
  store.Add(night, "x", "{}");
  EXPECT_EQ(store.Load().Nights[0].Maps[0].Players[3].Kills, cells);
}

TEST(LeagueStandings, OrderWinsAndShownNames) {
  // The second player has the plain name "Al" whatever his own name is; the first has no plain
  // name.
  auto report = [](const std::string& a, int fa, const std::string& b, int fb) {
    return "{" +
           Players("{\"name\": \"" + a + "\", \"frags\": " + std::to_string(fa) +
                       ", \"deaths\": 1, \"suicides\": 0}, {\"name\": \"" + b +
                       "\", \"plain_name\": \"Al\", \"frags\": " + std::to_string(fb) +
                       ", \"deaths\": 1, \"suicides\": 0}",
                   "[0, 1], [1, 0]") +
           "}";
  };
  // All three players would be shown as "Al", so the later two get a number in the order they came
  // into the league. The first night is a draw at 3, the second goes to Al by 5 to 1.
  const League league = LeagueOf({report("Al", 3, "\xC3\x81l", 3), report("Al", 5, "Cy", 1)});
  const std::vector<std::string> shown = ShownNames(league);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Al");
  EXPECT_EQ(shown[1], "Al (2)");
  EXPECT_EQ(shown[2], "Al (3)");
  const Ratings ratings = RateLeague(league);
  const std::vector<Standing> table = Standings(league, ratings, shown);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].Player, 0u);
  EXPECT_EQ(table[0].Sum.Nights, 2);
  EXPECT_EQ(table[0].Sum.Maps, 2);
  EXPECT_EQ(table[0].Sum.MapsWon, 2);  // a shared top counts for each
  EXPECT_EQ(table[0].Sum.Frags, 8);
  EXPECT_EQ(table[1].Player, 1u);
  EXPECT_EQ(table[1].Sum.MapsWon, 1);
  // A player is found by the shown name or by the name in the reports: "Al (2)" and the accented
  // name lead to the same one.
  EXPECT_EQ(FindPlayer(league, shown, "Al (2)"), std::optional<std::size_t>(1));
  EXPECT_EQ(FindPlayer(league, shown, "\xC3\x81l"), std::optional<std::size_t>(1));
  EXPECT_EQ(FindPlayer(league, shown, "Cy"), std::optional<std::size_t>(2));
  EXPECT_EQ(FindPlayer(league, shown, "Zed"), std::nullopt);
  // The first two are one character away from what was asked and keep the order of the players;
  // "Al" is four away and comes last.
  EXPECT_EQ(NearestNames(league, shown, "Al (4)"),
            (std::vector<std::string>{"Al (2)", "Al (3)", "Al"}));
  // These two met only on the second night, so one map is counted and the first night has no
  // entry. Night is an index from 0: the 1 below is the night numbered 2.
  const VersusAll vs = Compare(league, 0, 2);
  EXPECT_EQ(vs.Total.Maps, 1);
  EXPECT_EQ(vs.Total.AAbove, 1);
  EXPECT_EQ(vs.Total.AKillsB, 1);
  EXPECT_EQ(vs.Nights[0].Night, 1u);
}

TEST(LeagueStandings, EqualRatingsGoByShownName) {
  const std::string report = "{" +
                             Players(R"({"name": "Zed", "frags": 1, "deaths": 1, "suicides": 0},
                {"name": "Amy", "frags": 1, "deaths": 1, "suicides": 0})",
                                     "[0, 1], [1, 0]") +
                             "}";
  // Equal frags from equal skills leave equal ratings. Zed comes first in the report, so only the
  // rule by name can put Amy above him.
  const League league = LeagueOf({report});
  const std::vector<std::string> shown = ShownNames(league);
  const std::vector<Standing> table = Standings(league, RateLeague(league), shown);
  EXPECT_EQ(shown[table[0].Player], "Amy");
  EXPECT_EQ(shown[table[1].Player], "Zed");
}

// Every input the fuzz target found a fault with runs through cleanly now.
TEST(LeagueFuzz, KeptInputsRunThrough) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LEAGUE_FUZZ_REGRESSIONS)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // No result is looked at: an input passes when the call comes back without a crash or an
    // exception.
    fuzz::RunLeagueFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++count;
  }
  // Without this the test would pass on an empty directory, having run nothing.
  EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace gibtal::league
