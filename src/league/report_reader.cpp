#include "league/report_reader.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "league/report_members.h"

// The report is parsed whole into a document, then walked: a report is a
// few kilobytes, and the walk checks every member that the league keeps
// before any of it is taken, so a refused report leaves nothing behind.

namespace gibtal::league {

namespace {

using Json = nlohmann::json;

[[noreturn]] void Refuse(const std::string& where, std::string_view what) {
  std::string line = where;
  if (!line.empty()) line += ": ";
  line += what;
  throw ReportError(line);
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

const Json* Member(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::int64_t Figure(const Json& value, const std::string& where, std::string_view what) {
  if (!value.is_number_integer()) Refuse(where, std::string(what) + " is not an integer");
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{kMaxFigure}) {
    Refuse(where, std::string(what) + " is out of range");
  }
  const auto figure = value.get<std::int64_t>();
  if (figure > kMaxFigure || figure < -kMaxFigure) {
    Refuse(where, std::string(what) + " is out of range");
  }
  return figure;
}

std::int64_t FigureMember(const Json& object, std::string_view key, bool required,
                          const std::string& where) {
  const Json* value = Member(object, key);
  if (value == nullptr) {
    if (required) Refuse(where, "no " + Quoted(key));
    return 0;
  }
  return Figure(*value, where, Quoted(key));
}

std::string Place(const std::string& where, std::string_view member, std::size_t index) {
  std::string place = where;
  if (!place.empty()) place += '.';
  place += member;
  place += '[' + std::to_string(index) + ']';
  return place;
}

// The players and the matrix of a report's top level or of one of its maps
// (`where` names it in errors): every player, then only those with a figure.
MapResults ReadMap(const Json& object, const std::string& where) {
  MapResults map;
  const Json* players = Member(object, kPlayers);
  if (players == nullptr || !players->is_array()) {
    Refuse(where, players == nullptr ? "no " + Quoted(kPlayers) + " array"
                                     : Quoted(kPlayers) + " is not an array");
  }
  std::unordered_set<std::string_view> names;
  std::vector<Result> all;
  all.reserve(players->size());
  for (std::size_t i = 0; i < players->size(); ++i) {
    const Json& player = (*players)[i];
    const std::string place = Place(where, kPlayers, i);
    if (!player.is_object()) Refuse(place, "not an object");
    const Json* name = Member(player, kName);
    if (name == nullptr || !name->is_string()) Refuse(place, "no string " + Quoted(kName));
    Result r;
    r.Name = name->get<std::string>();
    if (const Json* plain = Member(player, kPlainName); plain != nullptr) {
      if (!plain->is_string()) Refuse(place, Quoted(kPlainName) + " is not a string");
      r.PlainName = plain->get<std::string>();
    }
    r.Frags = FigureMember(player, kFrags, true, place);
    r.Deaths = FigureMember(player, kDeaths, true, place);
    r.Suicides = FigureMember(player, kSuicides, true, place);
    r.Teamkills = FigureMember(player, kTeamkills, false, place);
    all.push_back(std::move(r));
  }
  for (const Result& r : all) {
    if (!names.insert(r.Name).second) Refuse(where, "the name " + Quoted(r.Name) + " twice");
  }
  const Json* matrix = Member(object, kFragMatrix);
  if (matrix == nullptr || !matrix->is_array()) {
    Refuse(where, matrix == nullptr ? "no " + Quoted(kFragMatrix) + " array"
                                    : Quoted(kFragMatrix) + " is not an array");
  }
  const std::size_t n = all.size();
  if (matrix->size() != n) {
    Refuse(where, Quoted(kFragMatrix) + " has " + std::to_string(matrix->size()) + " rows for " +
                      std::to_string(n) + " players");
  }
  std::vector<bool> active(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    const Json& row = (*matrix)[i];
    const std::string place = Place(where, kFragMatrix, i);
    if (!row.is_array() || row.size() != n) {
      Refuse(place, "not a row of " + std::to_string(n) + " integers");
    }
    all[i].Kills.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
      const std::int64_t cell = Figure(row[j], place, "a cell");
      all[i].Kills[j] = cell;
      if (cell != 0) active[i] = active[j] = true;
    }
  }
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < n; ++i) {
    const Result& r = all[i];
    if (active[i] || r.Frags != 0 || r.Deaths != 0 || r.Suicides != 0 || r.Teamkills != 0) {
      kept.push_back(i);
    }
  }
  for (const std::size_t i : kept) {
    Result r = std::move(all[i]);
    std::vector<std::int64_t> row;
    row.reserve(kept.size());
    for (const std::size_t j : kept) row.push_back(r.Kills[j]);
    r.Kills = std::move(row);
    map.Players.push_back(std::move(r));
  }
  return map;
}

Json Parse(std::string_view bytes) {
  try {
    return Json::parse(bytes.begin(), bytes.end());
  } catch (const Json::parse_error& e) {
    // The parser reads up to the byte that it fails on; past the last byte,
    // the document was cut short.
    if (e.byte >= bytes.size()) throw ReportError("cut short");
    throw ReportError("not JSON (at byte " + std::to_string(e.byte) + ")");
  }
}

}  // namespace

Night ReadReport(std::string_view bytes) {
  const Json report = Parse(bytes);
  if (!report.is_object()) throw ReportError("not a JSON object");
  Night night;
  night.Maps.push_back(ReadMap(report, ""));
  const Json* maps = Member(report, kMaps);
  if (maps == nullptr) return night;
  if (!maps->is_array()) Refuse("", Quoted(kMaps) + " is not an array");
  if (maps->empty()) return night;
  night.Maps.clear();
  for (std::size_t m = 0; m < maps->size(); ++m) {
    const Json& entry = (*maps)[m];
    const std::string place = Place("", kMaps, m);
    if (!entry.is_object()) Refuse(place, "not an object");
    MapResults map = ReadMap(entry, place);
    if (const Json* title = Member(entry, kTitle); title != nullptr) {
      if (!title->is_string()) Refuse(place, Quoted(kTitle) + " is not a string");
      map.Title = title->get<std::string>();
    }
    night.Maps.push_back(std::move(map));
  }
  return night;
}

}  // namespace gibtal::league
