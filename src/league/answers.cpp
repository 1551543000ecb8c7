#include "league/answers.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/figures.h"
#include "league/text_table.h"

namespace gibtal::league {

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) {
  // Texts that are no UTF-8 (a file name of other bytes) are mended, never
  // a failure.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string Number(std::int64_t v) {
  return std::to_string(v);
}

Json Who(const League& league, const std::vector<std::string>& shown, std::size_t p) {
  Json who = Json::object();
  who["name"] = league.Players[p].Name;
  who["shown_name"] = shown[p];
  return who;
}

void SkillMembers(Json& json, const Skill& s) {
  json["rating"] = Rating(s);
  json["mu"] = s.Mu;
  json["sigma"] = s.Sigma;
}

}  // namespace

std::string TwoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string FragsPerMapText(const Totals& sum) {
  if (sum.Maps == 0) return OneDecimal(0.0);
  return OneDecimal(static_cast<double>(sum.Frags) / static_cast<double>(sum.Maps));
}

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
  if (form == Form::Json) {
    Json json = Json::object();
    json["nights"] = league.Nights.size();
    json["maps"] = RatedMaps(league);
    json["players"] = Json::array();
    for (const Standing& s : table) {
      Json row = Who(league, shown, s.Player);
      SkillMembers(row, s.Now);
      row["nights"] = s.Sum.Nights;
      row["maps"] = s.Sum.Maps;
      row["maps_won"] = s.Sum.MapsWon;
      row["frags"] = s.Sum.Frags;
      row["deaths"] = s.Sum.Deaths;
      row["suicides"] = s.Sum.Suicides;
      row["teamkills"] = s.Sum.Teamkills;
      row["efficiency"] = Efficiency(s.Sum.Frags, s.Sum.Deaths);
      row["frags_per_map"] = FragsPerMap(s.Sum);
      json["players"].push_back(std::move(row));
    }
    return Dump(json);
  }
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

std::string PlayerAnswer(const League& league, std::size_t player, Form form) {
  const std::vector<std::string> shown = ShownNames(league);
  const Ratings ratings = RateLeague(league);
  const std::vector<PlayerNight> nights = PlayerNights(league, ratings, player);
  if (form == Form::Json) {
    Json json = Who(league, shown, player);
    json["nights"] = Json::array();
    for (const PlayerNight& n : nights) {
      const StoredNight& night = league.Nights[n.Night];
      Json row = Json::object();
      row["night"] = night.Number;
      row["file"] = night.File;
      row["maps"] = night.Maps.size();
      row["rated_maps"] = n.Sum.Maps;
      row["frags"] = n.Sum.Frags;
      row["deaths"] = n.Sum.Deaths;
      row["suicides"] = n.Sum.Suicides;
      row["maps_won"] = n.Sum.MapsWon;
      SkillMembers(row, n.After);
      json["nights"].push_back(std::move(row));
    }
    return Dump(json);
  }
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
    text.Add({Number(night.Number), night.File, Number(n.Sum.Maps), Number(n.Sum.Frags),
              Number(n.Sum.Deaths), Number(n.Sum.Suicides), Number(n.Sum.MapsWon),
              TwoDecimals(Rating(n.After))});
  }
  return Shown(shown[player]) + ": " + std::to_string(nights.size()) + " nights\n" + text.Text();
}

std::string VersusAnswer(const League& league, std::size_t a, std::size_t b, Form form) {
  const std::vector<std::string> shown = ShownNames(league);
  const VersusAll all = Compare(league, a, b);
  auto members = [](Json& json, const Versus& v) {
    json["maps"] = v.Maps;
    json["a_above"] = v.AAbove;
    json["b_above"] = v.BAbove;
    json["a_kills_b"] = v.AKillsB;
    json["b_kills_a"] = v.BKillsA;
  };
  if (form == Form::Json) {
    Json json = Json::object();
    json["a"] = Who(league, shown, a);
    json["b"] = Who(league, shown, b);
    members(json, all.Total);
    json["nights"] = Json::array();
    for (const VersusNight& n : all.Nights) {
      Json row = Json::object();
      row["night"] = league.Nights[n.Night].Number;
      row["file"] = league.Nights[n.Night].File;
      members(row, n.Figures);
      json["nights"].push_back(std::move(row));
    }
    return Dump(json);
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
  auto row = [&](std::string night, std::string file, const Versus& v) {
    text.Add({std::move(night), std::move(file), Number(v.Maps), Number(v.AAbove), Number(v.BAbove),
              Number(v.AKillsB), Number(v.BKillsA)});
  };
  for (const VersusNight& n : all.Nights) {
    row(Number(league.Nights[n.Night].Number), league.Nights[n.Night].File, n.Figures);
  }
  row("", "all nights", all.Total);
  return Shown(na) + " and " + Shown(nb) + ": " + std::to_string(all.Total.Maps) +
         " maps together\n" + text.Text();
}

std::string NightsAnswer(const League& league, Form form) {
  const std::vector<std::string> shown = ShownNames(league);
  if (form == Form::Json) {
    Json json = Json::object();
    json["nights"] = Json::array();
    for (const StoredNight& night : league.Nights) {
      Json row = Json::object();
      row["night"] = night.Number;
      row["file"] = night.File;
      row["added"] = night.Added;
      row["maps"] = Json::array();
      for (const StoredMap& map : night.Maps) {
        Json m = Json::object();
        m["title"] = map.Title;
        m["winners"] = Json::array();
        for (const std::size_t p : Winners(map)) m["winners"].push_back(Who(league, shown, p));
        row["maps"].push_back(std::move(m));
      }
      json["nights"].push_back(std::move(row));
    }
    return Dump(json);
  }
  TextTable text({{"Night", true},
                  {"File", false},
                  {"Added", false},
                  {"Maps", true},
                  {"Map", false},
                  {"Winners", false}});
  for (const StoredNight& night : league.Nights) {
    std::vector<std::string> first = {Number(night.Number), night.File, night.Added,
                                      Number(static_cast<std::int64_t>(night.Maps.size()))};
    if (night.Maps.empty()) text.Add(first);
    for (std::size_t m = 0; m < night.Maps.size(); ++m) {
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
