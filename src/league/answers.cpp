/*
 * Turns a loaded league into the finished text of a query, as an aligned table for a person or as
 * JSON for a script. Each answer first fetches the display names with ShownNames, and the
 * standings and the player's nights also need RateLeague before their rows can be built. The Form
 * then picks the branch, and both branches read the same league data, so they agree on the
 * figures. Players and nights are passed around as indexes into the league, so an index is good
 * only with the league it was found in.
 */
#include "league/answers.h"

#include <charconv>
#include <cstdio>

#include "core/figures.h"
#include "league/json_out.h"
#include "league/text_table.h"

namespace gibtal::league {

namespace {

std::string Number(std::int64_t v) {
  return std::to_string(v);
}

std::int64_t Count(std::size_t n) {
  return static_cast<std::int64_t>(n);
}

// The members that name player `p`.
void Who(JsonOut& json, const League& league, const std::vector<std::string>& shown,
         std::size_t p) {
  // Both names go out, the one the league holds and the one for display; `shown` must be indexed
  // like League::Players.
  json.Member("name", league.Players[p].Name);
  json.Member("shown_name", shown[p]);
}

// An object of the members that name player `p`.
void WhoObject(JsonOut& json, const League& league, const std::vector<std::string>& shown,
               std::size_t p) {
  // Who writes bare members and needs an open object; this opens one where the player is a value
  // of its own, as in an array or after a key.
  json.BeginObject();
  Who(json, league, shown, p);
  json.EndObject();
}

// Goes into the object the caller has open. The figures are handed over without TwoDecimals, which
// only the text tables use.
void SkillMembers(JsonOut& json, const Skill& s) {
  json.Member("rating", Rating(s));
  json.Member("mu", s.Mu);
  json.Member("sigma", s.Sigma);
}

// Serves the total at the top level and each night alike, so both carry the same member names.
void VersusMembers(JsonOut& json, const Versus& v) {
  json.Member("maps", v.Maps);
  json.Member("a_above", v.AAbove);
  json.Member("b_above", v.BAbove);
  json.Member("a_kills_b", v.AKillsB);
  json.Member("b_kills_a", v.BKillsA);
}

// The array keeps the order of `table`. No place is written, so a script takes it from the
// position in the array.
std::string TableJson(const League& league, const std::vector<Standing>& table,
                      const std::vector<std::string>& shown) {
  JsonOut json;
  json.BeginObject();
  json.Member("nights", Count(league.Nights.size()));
  json.Member("maps", RatedMaps(league));
  json.Key("players");
  json.BeginArray();
  for (const Standing& s : table) {
    json.BeginObject();
    Who(json, league, shown, s.Player);
    SkillMembers(json, s.Now);
    json.Member("nights", s.Sum.Nights);
    json.Member("maps", s.Sum.Maps);
    json.Member("maps_won", s.Sum.MapsWon);
    json.Member("frags", s.Sum.Frags);
    json.Member("deaths", s.Sum.Deaths);
    json.Member("suicides", s.Sum.Suicides);
    json.Member("teamkills", s.Sum.Teamkills);
    json.Member("efficiency", Efficiency(s.Sum.Frags, s.Sum.Deaths));
    json.Member("frags_per_map", FragsPerMap(s.Sum));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return json.Text();
}

std::string NightsJson(const League& league, const std::vector<std::string>& shown) {
  JsonOut json;
  json.BeginObject();
  json.Key("nights");
  json.BeginArray();
  for (const StoredNight& night : league.Nights) {
    json.BeginObject();
    json.Member("night", night.Number);
    json.Member("file", night.File);
    json.Member("added", night.Added);
    json.Key("maps");
    json.BeginArray();
    for (const StoredMap& map : night.Maps) {
      json.BeginObject();
      json.Member("title", map.Title);
      json.Key("winners");
      json.BeginArray();
      // Winners gives places in League::Players, and the array takes as many as there are, so a
      // shared win lists each winner.
      for (const std::size_t p : Winners(map)) WhoObject(json, league, shown, p);
      json.EndArray();
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return json.Text();
}

}  // namespace

std::string TwoDecimals(double value) {
  char text[64];
  // snprintf cuts at the end of the buffer rather than running past it. Sixty characters before
  // the point, sign included, still fit whole.
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string FragsPerMapText(const Totals& sum) {
  // Without a rated map the division below would be by zero. Otherwise 45 frags over 4 maps give
  // 11.25, which OneDecimal brings to its one-decimal form.
  if (sum.Maps == 0) return OneDecimal(0.0);
  return OneDecimal(static_cast<double>(sum.Frags) / static_cast<double>(sum.Maps));
}

// Reads the one-decimal text back, so that the JSON gives the figure the table prints: "7.5" comes
// back as 7.5, whatever longer quotient lay behind it. from_chars ignores the locale, and a text
// it cannot read leaves 0.0.
double FragsPerMap(const Totals& sum) {
  const std::string text = FragsPerMapText(sum);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string TableAnswer(const League& league, Form form) {
  const std::vector<std::string> shown = ShownNames(league);
  const Ratings ratings = RateLeague(league);
  const std::vector<Standing> table = Standings(league, ratings, shown);
  if (form == Form::Json) return TableJson(league, table, shown);
  // The flag is true for columns of figures and false for columns of text. The rows below must
  // give their cells in exactly this order.
  TextTable text({{"#", true},
                  {"Player", false},
                  {"Rating", true},
                  {"Mu", true},
                  {"Sigma", true},
                  {"Nights", true},
                  {"Maps", true},
                  {"Won", true},
                  {"Frags", true},
                  {"Deaths", true},
                  {"Suicides", true},
                  {"Teamkills", true},
                  {"Eff%", true},
                  {"Frags/map", true}});
  // Places count from 1 by position alone, so two players with equal ratings still get different
  // places.
  std::int64_t place = 0;
  for (const Standing& s : table) {
    text.Add({Number(++place), shown[s.Player], TwoDecimals(Rating(s.Now)), TwoDecimals(s.Now.Mu),
              TwoDecimals(s.Now.Sigma), Number(s.Sum.Nights), Number(s.Sum.Maps),
              Number(s.Sum.MapsWon), Number(s.Sum.Frags), Number(s.Sum.Deaths),
              Number(s.Sum.Suicides), Number(s.Sum.Teamkills),
              Number(Efficiency(s.Sum.Frags, s.Sum.Deaths)), FragsPerMapText(s.Sum)});
  }
  return std::to_string(league.Nights.size()) + " nights, " + std::to_string(RatedMaps(league)) +
         " rated maps\n" + text.Text();
}

// `player` indexes the names unchecked, so it must be a valid place; RunLeague gets it from Named.
std::string PlayerAnswer(const League& league, std::size_t player, Form form) {
  const std::vector<std::string> shown = ShownNames(league);
  const Ratings ratings = RateLeague(league);
  const std::vector<PlayerNight> nights = PlayerNights(league, ratings, player);
  if (form == Form::Json) {
    JsonOut json;
    json.BeginObject();
    Who(json, league, shown, player);
    json.Key("nights");
    json.BeginArray();
    for (const PlayerNight& n : nights) {
      // n.Night is a place in League::Nights, not the number to print, which is night.Number.
      const StoredNight& night = league.Nights[n.Night];
      json.BeginObject();
      json.Member("night", night.Number);
      json.Member("file", night.File);
      // Here "maps" is Played and "rated_maps" is Maps. In the standings' JSON "maps" is Maps, so
      // the same word counts differently in the two answers.
      json.Member("maps", n.Sum.Played);
      json.Member("rated_maps", n.Sum.Maps);
      json.Member("frags", n.Sum.Frags);
      json.Member("deaths", n.Sum.Deaths);
      json.Member("suicides", n.Sum.Suicides);
      json.Member("maps_won", n.Sum.MapsWon);
      SkillMembers(json, n.After);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
  }
  // Narrower than the JSON: mu, sigma and the rated maps are left out, and the Maps column shows
  // Played.
  TextTable text({{"Night", true},
                  {"File", false},
                  {"Maps", true},
                  {"Frags", true},
                  {"Deaths", true},
                  {"Suicides", true},
                  {"Won", true},
                  {"Rating", true}});
  for (const PlayerNight& n : nights) {
    const StoredNight& night = league.Nights[n.Night];
    text.Add({Number(night.Number), night.File, Number(n.Sum.Played), Number(n.Sum.Frags),
              Number(n.Sum.Deaths), Number(n.Sum.Suicides), Number(n.Sum.MapsWon),
              TwoDecimals(Rating(n.After))});
  }
  return Shown(shown[player]) + ": " + std::to_string(nights.size()) + " nights\n" + text.Text();
}

// `a` and `b` keep the order in which they were asked for. They may be the same player, since
// RunLeague lets one name be given twice.
std::string VersusAnswer(const League& league, std::size_t a, std::size_t b, Form form) {
  const std::vector<std::string> shown = ShownNames(league);
  const VersusAll all = Compare(league, a, b);
  if (form == Form::Json) {
    JsonOut json;
    json.BeginObject();
    json.Key("a");
    WhoObject(json, league, shown, a);
    json.Key("b");
    WhoObject(json, league, shown, b);
    VersusMembers(json, all.Total);
    json.Key("nights");
    json.BeginArray();
    for (const VersusNight& n : all.Nights) {
      json.BeginObject();
      json.Member("night", league.Nights[n.Night].Number);
      json.Member("file", league.Nights[n.Night].File);
      VersusMembers(json, n.Figures);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
  }
  const std::string& na = shown[a];
  const std::string& nb = shown[b];
  TextTable text({{"Night", true},
                  {"File", false},
                  {"Maps", true},
                  {na + " above", true},
                  {nb + " above", true},
                  {na + " kills", true},
                  {nb + " kills", true}});
  // One builder for the nights and the closing total, so that both fill the seven columns in the
  // same order.
  auto row = [&](std::string night, std::string file, const Versus& v) {
    text.Add({std::move(night), std::move(file), Number(v.Maps), Number(v.AAbove), Number(v.BAbove),
              Number(v.AKillsB), Number(v.BKillsA)});
  };
  for (const VersusNight& n : all.Nights) {
    row(Number(league.Nights[n.Night].Number), league.Nights[n.Night].File, n.Figures);
  }
  // The total comes ready from Compare and is not summed from the rows. It is added even when
  // there are no nights, so the table then has this row alone.
  row("", "all nights", all.Total);
  return Shown(na) + " and " + Shown(nb) + ": " + std::to_string(all.Total.Maps) +
         " maps together\n" + text.Text();
}

std::string NightsAnswer(const League& league, Form form) {
  const std::vector<std::string> shown = ShownNames(league);
  if (form == Form::Json) return NightsJson(league, shown);
  TextTable text({{"Night", true},
                  {"File", false},
                  {"Added", false},
                  {"Maps", true},
                  {"Map", false},
                  {"Winners", false}});
  for (const StoredNight& night : league.Nights) {
    std::vector<std::string> first = {Number(night.Number), night.File, night.Added,
                                      Number(Count(night.Maps.size()))};
    // A night without maps never enters the loop below, so its row is added here. It has four
    // cells under six headings, so Add must accept short rows.
    if (night.Maps.empty()) text.Add(first);
    for (std::size_t m = 0; m < night.Maps.size(); ++m) {
      // Only the first map's row carries the night's four cells; later rows begin with four empty
      // ones. A night of three maps thus takes three rows, two of them blank on the left.
      std::vector<std::string> cells = m == 0 ? first : std::vector<std::string>(4);
      std::string winners;
      for (const std::size_t p : Winners(night.Maps[m])) {
        if (!winners.empty()) winners += ", ";
        winners += shown[p];
      }
      cells.push_back(night.Maps[m].Title);
      cells.push_back(winners);
      text.Add(std::move(cells));
    }
  }
  return std::to_string(league.Nights.size()) + " nights\n" + text.Text();
}

}  // namespace gibtal::league
