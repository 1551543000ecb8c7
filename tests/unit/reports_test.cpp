/*
 * Checks the text, comma, HTML, JSON and page reports against exact expected text, either whole or
 * in the fragments that carry a rule. The tests fill a Match by hand, call ComputeDerivedStats,
 * then pass the state and a report function to Write, which returns the output as a string. The
 * derivation has to follow the last count or time set, because rank, efficiency and rate are
 * worked out from them. Options and TimingFound on the same Match decide which players and figures
 * come out.
 */
#include "reports/reports.h"

#include <gtest/gtest.h>

#include "reports/derived_stats.h"
#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::CrLf;
using testing_support::MatchWithPlayers;

// Picks the players through ReportedPlayers, so options such as OptActive must be set in the state
// beforehand. The writer holds a pointer to the local string and has to be flushed before that
// string is returned, or buffered text could be missing.
template <typename Writer>
std::string Write(const Match& state, Writer write) {
  std::string out;
  TextWriter writer(&out);
  write(state, ReportedPlayers(state), writer);
  writer.Flush();
  return out;
}

// Counts and matrix are set separately, so neither is derived from the other. Al's 3 frags and 1
// death give rank 3 - 1 = 2 and efficiency 3 / (3 + 1) = 75%.
Match TwoPlayers() {
  Match state = MatchWithPlayers({"Al", "Bartholomew-Longname"});
  PlayerRecord& al = state.PlayerTable[0];
  al[Stat::Frags] = 3;
  al[Stat::Deaths] = 1;
  al[Stat::RockKills] = 3;
  al[Stat::Suicides] = 1;
  state.PlayerTable[1][Stat::Deaths] = 3;
  // The first index is the killer's row, the second the victim's column; the diagonal holds
  // suicides.
  state.Matrix(0, 1) = 3;
  state.Matrix(1, 0) = 1;
  state.Matrix(0, 0) = 1;
  ComputeDerivedStats(state);
  return state;
}

TEST(WriteTextReport, SummaryAndMatrixWithoutTiming) {
  // The 20-character name is wider than its column: it is written whole and pushes the rest of its
  // line to the right instead of being cut.
  EXPECT_EQ(CrLf({
                "Player               frags  deaths  suicides  rank   eff%",
                "             Al       3       1       1       2      75",
                "Bartholomew-Longname       0       3       0      -3       0",
                "",
                "        Victim",
                "Killer",
                "                  AlBartholomew-Longname",
                "             Al   1    3 ",
                "Bartholomew-Longname   1    0 ",
            }),
            Write(TwoPlayers(), WriteTextReport));
}

TEST(WriteTextReport, FullStatisticsWithTiming) {
  Match state = MatchWithPlayers({"Al"});
  state.TimingFound = true;
  state.Options.OptFull = true;
  state.PlayerTable[0][Stat::Frags] = 1;
  // JoinTime stays 0, so the player was there for 240 seconds, shown as 4m 0s. One frag in 4
  // minutes is 0.25, which is expected to round up to 0.3.
  state.PlayerTable[0].LeaveTime = 240;
  ComputeDerivedStats(state);
  const std::string report = Write(state, WriteTextReport);
  EXPECT_TRUE(report.starts_with(
      CrLf({"        Victim", "Killer", "                  Al", "             Al   0 ", "",
            "Player:      Al  ", "Frags:            1"})));
  EXPECT_TRUE(report.ends_with(
      CrLf({"Pipe-Death:       0", "Time:           4m 0s", "Frags/Min:    0.3", ""})));
}

// A comma, a quote or a carriage return in a name forces quotes around it, and an inner quote is
// doubled; Rex stays bare.
TEST(WriteCommaReport, QuotesOnlyNamesThatNeedIt) {
  Match state = MatchWithPlayers({"Smith,J", "Big\"Q", "Rex", "a\rb"});
  ComputeDerivedStats(state);
  const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  EXPECT_EQ(
      CrLf({"\"Smith,J\"" + zeros, "\"Big\"\"Q\"" + zeros, "Rex" + zeros, "\"a\rb\"" + zeros}),
      Write(state, WriteCommaReport));
}

TEST(WriteCommaReport, TimingAddsSecondsAndTheRate) {
  Match state = MatchWithPlayers({"Al", "Bo"});
  state.TimingFound = true;
  state.PlayerTable[0][Stat::Frags] = 12;
  // 700 - 100 = 600 seconds, so 12 frags in 10 minutes make 1.2, padded to four characters. Bo's 1
  // frag in 6 seconds makes 10.0, which fills the field.
  state.PlayerTable[0].JoinTime = 100;
  state.PlayerTable[0].LeaveTime = 700;
  state.PlayerTable[1][Stat::Frags] = 1;
  state.PlayerTable[1].LeaveTime = 6;
  ComputeDerivedStats(state);
  EXPECT_EQ(CrLf({"Al,12,0,12,100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,600, 1.2",
                  "Bo,1,0,1,100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,6,10.0"}),
            Write(state, WriteCommaReport));
}

TEST(WriteHtmlReport, EscapesNamesAndWritesHeaderCellsOnly) {
  Match state = MatchWithPlayers({"<b>&\"x\""});
  ComputeDerivedStats(state);
  const std::string page = Write(state, WriteHtmlReport);
  EXPECT_NE(std::string::npos, page.find("\r\n<TR><TH><TH>&lt;b&gt;&amp;&quot;x&quot;</TR>\r\n"
                                         "<TR><TH>&lt;b&gt;&amp;&quot;x&quot;<TH>0</TR>\r\n"));
  EXPECT_EQ(std::string::npos, page.find("<TD"));
  EXPECT_EQ(std::string::npos, page.find("<b>"));
  EXPECT_TRUE(page.ends_with("</TABLE><BR><BR>\r\n\r\n\r\n</CENTER>\r\n"));
}

TEST(WriteJsonReport, NamesAsJsonStringsOfTheirCodePage437Characters) {
  // A quote, a backslash, a slash, control bytes, byte 127 and bytes above 127.
  Match state = MatchWithPlayers({std::string("\"\\/\b\t\n\f\r\x01\x1f\x7f\x80\xe9\xff", 14)});
  state.InputName = "logs/a\xc9.log";
  ComputeDerivedStats(state);
  const std::string json = Write(state, WriteJsonReport);
  EXPECT_NE(std::string::npos,
            json.find("{\"name\": \"\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001f\x7f\xc3\x87\xce\x98"
                      "\xc2\xa0\", \"frags\": 0,"));
  EXPECT_NE(std::string::npos, json.find("\"input\": \"logs/a\xe2\x95\x94.log\",\r\n"));
  // Without timing the two time figures are null, not 0, so a reader can tell unknown from none.
  EXPECT_NE(std::string::npos, json.find("\"game_time\": null, \"frags_per_minute\": null}"));
  EXPECT_TRUE(json.ends_with("\"frag_matrix\": [\r\n    [0]\r\n  ]\r\n}\r\n"));
}

TEST(WriteJsonReport, EmptyListOfPlayers) {
  Match state = MatchWithPlayers({"Al"});
  // Al has no counts, so this option leaves nobody to report; the matrix must then be empty as
  // well.
  state.Options.OptActive = true;
  state.InputName = "g.log";
  ComputeDerivedStats(state);
  EXPECT_EQ(CrLf({"{", "  \"input\": \"g.log\",", "  \"timing\": false,", "  \"players\": [],",
                  "  \"frag_matrix\": []", "}"}),
            Write(state, WriteJsonReport));
}

// With -names each name shows in its plain form, its bytes in the title
// of its cell and as the title of its bar.
TEST(WritePageReport, PlainNamesWithTheirBytesInTheTitle) {
  // The second literal is split because C is a hex digit and would otherwise be read as part of
  // the \x11 escape.
  Match state = MatchWithPlayers({"Big\xA0Mo",
                                  "\x10LGF\x11"
                                  "Cid"});
  state.Options.OptNames = true;
  state.PlayerTable[0][Stat::Frags] = 2;
  ComputeDerivedStats(state);
  const std::string page = Write(state, WritePageReport);
  EXPECT_NE(std::string::npos, page.find("<th scope=\"row\" title=\"Big\u00e1Mo\">Big Mo</th>"));
  EXPECT_NE(std::string::npos,
            page.find("<th scope=\"col\" title=\"\u25baLGF\u25c4Cid\">[LGF]Cid</th>"));
  // This name is short enough for its label, yet the bar has a title, because the plain form
  // differs from the bytes.
  EXPECT_NE(std::string::npos, page.find("<title>Big\u00e1Mo</title>"));
}

// With -names each map's span stands under its heading, a reading of a
// stamp with a date with its date.
TEST(WritePageReport, MapSpanUnderItsHeading) {
  Match state = MatchWithPlayers({"Al"});
  state.Options.OptNames = true;
  state.Options.OptMaps = true;
  MapFigures map;
  map.Title = "dm4";
  map.Players.push_back({0, PlayerCounts{}});
  map.Span.HasSpan = true;
  // 2024-02-29 23:59:58 (a leap day), and 86,400 + 3,661 of a stamp without one.
  map.Span.Start = (19782 * 86400) + (23 * 3600) + (59 * 60) + 58;
  map.Span.StartDated = true;
  // Only the start is marked as dated, so the whole day is dropped here and the remaining 3,661
  // seconds read 01:01:01.
  map.Span.End = 86400 + 3661;
  state.Maps.push_back(map);
  ComputeDerivedStats(state);
  const std::string page = Write(state, WritePageReport);
  EXPECT_NE(std::string::npos,
            page.find("<h2>Map 1: dm4</h2>\r\n<p class=\"span\">2024-02-29 23:59:58 to "
                      "01:01:01</p>"));
}

TEST(WritePageReport, NamesAsCodePage437TextAndCellsShadedByTheLargestCount) {
  // The explicit length of 6 keeps the zero byte and the quote after it, where a plain literal
  // would end at the zero.
  Match state = MatchWithPlayers({std::string("<a&\x01\x00\"", 6), "B\x7f\xe9"});
  state.InputName = "logs/R&D.log";
  state.PlayerTable[0][Stat::Frags] = 4;
  state.PlayerTable[1][Stat::Frags] = -2;
  state.Matrix(0, 1) = 4;
  state.Matrix(1, 0) = 1;
  state.Matrix(1, 1) = 2;
  ComputeDerivedStats(state);
  const std::string page = Write(state, WritePageReport);
  EXPECT_NE(std::string::npos, page.find("<span id=\"input\">logs/R&amp;D.log</span>"));
  EXPECT_NE(std::string::npos, page.find("<th scope=\"row\">&lt;a&amp;\u263a\u2400&quot;</th>"));
  EXPECT_NE(std::string::npos, page.find("<th scope=\"col\">B\u2302\u0398</th>"));
  // Killer rows, victim columns; the cells off the diagonal shaded by the
  // largest of them, the suicide cell in a colour of its own by the largest
  // suicide count (2 is that: 1.00, where the kills' 4 would make it 0.50).
  EXPECT_NE(std::string::npos,
            page.find("<td class=\"suicide\">0</td><td class=\"top\" "
                      "style=\"background-color:rgba(229,57,53,1.00)\">4</td></tr>\r\n"));
  EXPECT_NE(std::string::npos,
            page.find("<td style=\"background-color:rgba(229,57,53,0.25)\">1</td><td "
                      "class=\"suicide top\" "
                      "style=\"background-color:rgba(141,107,255,1.00)\">2</td>"));
  // The bars share one scale: 4 frags stand on the axis, -2 hang from it.
  EXPECT_NE(std::string::npos, page.find("y1=\"157.33332\""));
  // The bars span 200 units for 6 frags. A step of 33.33333 per frag gives 4 x 33.33333 =
  // 133.33332 and 2 x 33.33333 = 66.66666, and the axis lies at 24 + 133.33332.
  EXPECT_NE(std::string::npos, page.find("y=\"24\" width=\"40\" height=\"133.33332\""));
  EXPECT_NE(std::string::npos, page.find("y=\"157.33332\" width=\"40\" height=\"66.66666\""));
  // The view needs its length too, since its first character is the zero byte.
  EXPECT_EQ(std::string::npos, page.find_first_of(std::string_view("\0\x01", 2)));
  for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1)) {
    ASSERT_EQ('\r', page[at - 1]) << at;
  }
}

TEST(WritePageReport, TheSmallestBarKeepsAHeightBesideAHugeOne) {
  Match state = MatchWithPlayers({"Al", "Bo"});
  state.PlayerTable[0][Stat::Frags] = 1;
  state.PlayerTable[1][Stat::Frags] = 100'000'000;
  ComputeDerivedStats(state);
  const std::string page = Write(state, WritePageReport);
  // Sharing 200 units among 100,000,000 frags would leave 0.000002 each, too small for five
  // decimals. The expected heights match a step of 0.00001, so the large bar grows to 1000.
  EXPECT_NE(std::string::npos, page.find("height=\"0.00001\"/>"));
  EXPECT_NE(std::string::npos, page.find("height=\"1000\"/>"));
}

TEST(WritePageReport, ALongNameIsCutShortInItsChartLabelAndKeptWholeInTheTitle) {
  // 20 characters fit a label; a longer name keeps 19 and an ellipsis.
  Match state = MatchWithPlayers({"Twenty_Characters_Ok", "Twenty_One_Characters<"});
  ComputeDerivedStats(state);
  const std::string page = Write(state, WritePageReport);
  // A bar whose label shows the whole name gets no title element.
  EXPECT_NE(std::string::npos, page.find("<g class=\"bar\"><rect"));
  EXPECT_NE(std::string::npos, page.find(")\">Twenty_Characters_Ok</text></g>"));
  EXPECT_NE(std::string::npos,
            page.find("<g class=\"bar\"><title>Twenty_One_Characters&lt;</title><rect"));
  // The cut counts the characters of the name before escaping.
  EXPECT_NE(std::string::npos, page.find(")\">Twenty_One_Characte\u2026</text></g>"));
  // The table and the matrix show it whole.
  EXPECT_NE(std::string::npos, page.find("<th scope=\"col\">Twenty_One_Characters&lt;</th>"));
}

}  // namespace
}  // namespace gibtal
