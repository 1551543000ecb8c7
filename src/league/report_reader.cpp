#include "league/report_reader.h"

#include <simdjson.h>

#include <unordered_set>

#include "league/report_members.h"

// The report is parsed whole into simdjson's document, then walked: the
// walk checks every member that the league keeps before any of it is
// taken, so a refused report leaves nothing behind. One parser serves every
// report of a run: its buffers grow to the largest report and are kept.

namespace gibtal::league {

namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// Where in the report a value stands, worded only when a refusal names it
// ("maps[1].players[3]"): the reading of a good report builds no text.
struct Where {
  const Where* Parent = nullptr;
  std::string_view Member;  // empty at the top of the report
  std::size_t Index = 0;

  std::string Text() const {
    std::string text = Parent != nullptr ? Parent->Text() : std::string();
    if (Member.empty()) return text;
    if (!text.empty()) text += '.';
    return text + std::string(Member) + '[' + std::to_string(Index) + ']';
  }
};

[[noreturn]] void Refuse(const Where& where, std::string_view what) {
  std::string line = where.Text();
  if (!line.empty()) line += ": ";
  line += what;
  throw ReportError(line);
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

std::int64_t Figure(element value, const Where& where, std::string_view what) {
  if (value.is_uint64() && !value.is_int64()) {
    Refuse(where, std::string(what) + " is out of range");
  }
  if (!value.is_int64()) Refuse(where, std::string(what) + " is not an integer");
  const std::int64_t figure = value.get_int64().value_unsafe();
  if (figure > kMaxFigure || figure < -kMaxFigure) {
    Refuse(where, std::string(what) + " is out of range");
  }
  return figure;
}

// The member `key` of `o`, when it has one.
bool Member(object o, std::string_view key, element& value) {
  return o.at_key(key).get(value) == simdjson::SUCCESS;
}

std::int64_t FigureMember(object o, std::string_view key, bool required, const Where& where) {
  element value;
  if (!Member(o, key, value)) {
    if (required) Refuse(where, "no " + Quoted(key));
    return 0;
  }
  return Figure(value, where, Quoted(key));
}

// The array member `key` of `o`.
array ArrayMember(object o, std::string_view key, const Where& where) {
  element value;
  if (!Member(o, key, value)) Refuse(where, "no " + Quoted(key) + " array");
  if (!value.is_array()) Refuse(where, Quoted(key) + " is not an array");
  return value.get_array().value_unsafe();
}

// The players and the matrix of a report's top level or of one of its maps
// (`where` names it in errors): every player, then only those with a figure.
MapResults ReadMap(object o, const Where& where) {
  MapResults map;
  const array players = ArrayMember(o, kPlayers, where);
  if (players.size() > kMaxPlayers) {
    Refuse(where, "more than " + std::to_string(kMaxPlayers) + " players");
  }
  std::vector<Result> all;
  std::size_t i = 0;
  for (const element player : players) {
    const Where place{&where, kPlayers, i++};
    if (!player.is_object()) Refuse(place, "not an object");
    const object p = player.get_object().value_unsafe();
    element name;
    if (!Member(p, kName, name) || !name.is_string()) Refuse(place, "no string " + Quoted(kName));
    Result r;
    r.Name = std::string(name.get_string().value_unsafe());
    if (element plain; Member(p, kPlainName, plain)) {
      if (!plain.is_string()) Refuse(place, Quoted(kPlainName) + " is not a string");
      r.PlainName = std::string(plain.get_string().value_unsafe());
    }
    r.Frags = FigureMember(p, kFrags, true, place);
    r.Deaths = FigureMember(p, kDeaths, true, place);
    r.Suicides = FigureMember(p, kSuicides, true, place);
    r.Teamkills = FigureMember(p, kTeamkills, false, place);
    all.push_back(std::move(r));
  }
  std::unordered_set<std::string_view> names;
  for (const Result& r : all) {
    if (!names.insert(r.Name).second) Refuse(where, "the name " + Quoted(r.Name) + " twice");
  }
  const array matrix = ArrayMember(o, kFragMatrix, where);
  const std::size_t n = all.size();
  if (matrix.size() != n) {
    Refuse(where, Quoted(kFragMatrix) + " has " + std::to_string(matrix.size()) + " rows for " +
                      std::to_string(n) + " players");
  }
  std::vector<bool> active(n, false);
  i = 0;
  for (const element row : matrix) {
    const Where place{&where, kFragMatrix, i};
    if (!row.is_array() || array(row.get_array().value_unsafe()).size() != n) {
      Refuse(place, "not a row of " + std::to_string(n) + " integers");
    }
    const array cells = row.get_array().value_unsafe();
    all[i].Kills.reserve(n);
    std::size_t j = 0;
    for (const element cell : cells) {
      const std::int64_t count = Figure(cell, place, "a cell");
      all[i].Kills.push_back(count);
      if (count != 0) active[i] = active[j] = true;
      ++j;
    }
    ++i;
  }
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < n; ++k) {
    const Result& r = all[k];
    if (active[k] || r.Frags != 0 || r.Deaths != 0 || r.Suicides != 0 || r.Teamkills != 0) {
      kept.push_back(k);
    }
  }
  for (const std::size_t k : kept) {
    Result r = std::move(all[k]);
    std::vector<std::int64_t> cells;
    cells.reserve(kept.size());
    for (const std::size_t j : kept) cells.push_back(r.Kills[j]);
    r.Kills = std::move(cells);
    map.Players.push_back(std::move(r));
  }
  return map;
}

// True when `bytes` end inside a string or with an object or array open:
// the end of a document that was cut short.
bool EndsOpen(std::string_view bytes) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (in_string) {
      if (c == '\\') ++i;
      if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return in_string || depth > 0;
}

element Parse(std::string_view bytes) {
  static simdjson::dom::parser parser;
  element doc;
  const auto error = parser.parse(bytes.data(), bytes.size()).get(doc);
  switch (error) {
    case simdjson::SUCCESS:
      return doc;
    case simdjson::EMPTY:
      throw ReportError("empty");
    case simdjson::UTF8_ERROR:
      throw ReportError("not JSON: not UTF-8");
    case simdjson::NUMBER_ERROR:
      throw ReportError("not JSON: a number it cannot read");
    case simdjson::DEPTH_ERROR:
      throw ReportError("not JSON: nested too deep");
    default:
      throw ReportError(EndsOpen(bytes) ? "cut short" : "not JSON");
  }
}

}  // namespace

Night ReadReport(std::string_view bytes) {
  const element report = Parse(bytes);
  if (!report.is_object()) throw ReportError("not a JSON object");
  const object top = report.get_object().value_unsafe();
  Night night;
  const Where top_where;
  night.Maps.push_back(ReadMap(top, top_where));
  element maps;
  if (!Member(top, kMaps, maps)) return night;
  if (!maps.is_array()) Refuse(top_where, Quoted(kMaps) + " is not an array");
  const array entries = maps.get_array().value_unsafe();
  if (entries.size() == 0) return night;
  night.Maps.clear();
  std::size_t m = 0;
  for (const element entry : entries) {
    const Where place{&top_where, kMaps, m++};
    if (!entry.is_object()) Refuse(place, "not an object");
    const object e = entry.get_object().value_unsafe();
    MapResults map = ReadMap(e, place);
    if (element title; Member(e, kTitle, title)) {
      if (!title.is_string()) Refuse(place, Quoted(kTitle) + " is not a string");
      map.Title = std::string(title.get_string().value_unsafe());
    }
    night.Maps.push_back(std::move(map));
  }
  return night;
}

}  // namespace gibtal::league
