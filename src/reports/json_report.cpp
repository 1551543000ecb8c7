#include <cstdint>
#include <span>

#include "core/plain_name.h"
#include "core/statistics.h"
#include "reports/map_report.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/json_writer.h"
#include "util/text_writer.h"

// The JSON document, written as one player per block of lines:
//
//   {
//     "input": "qconsole.log",
//     "timing": true,
//     "players": [
//       {"name": "Al", "frags": 3, ..., "efficiency": 75,
//        "kills": {"axe": 0, ...},
//        "deaths_by": {"axe": 0, ...},
//        "game_time": 600, "frags_per_minute": 0.3}
//     ],
//     "frag_matrix": [
//       [0, 3]
//     ]
//   }

namespace gibtal {

namespace {

using Layout = JsonWriter::Layout;

// {"axe": N, ...} of the weapon rows `rows`.
void WriteWeapons(JsonWriter& json, const PlayerRecord& p, std::span<const std::size_t> rows) {
  json.BeginObject();
  for (std::size_t row : rows) {
    json.Key(Statistics[row].Json);
    json.Int(p[Statistics[row].Held]);
  }
  json.EndObject();
}

// One player's object; a map's players have game time with -clock only.
void WritePlayer(const Match& match, const PlayerRecord& p, JsonWriter& json,
                 bool with_time = true) {
  json.BeginObject();
  for (std::size_t row : SummaryRows) {
    const Statistic& s = Statistics[row];
    if (s.Json.empty() || !IsShown(s, true, match.Options.OptObits)) continue;
    json.Key(s.Json);
    if (s.Kind == StatKind::Name) {
      json.String(p.Name);
      if (match.Options.OptNames) {
        json.Key("plain_name");
        json.String(PlainName(p.Name));
      }
    } else {
      json.Int(p[s.Held]);
    }
  }
  json.Wrap();
  json.Key(JsonKillsKey);
  WriteWeapons(json, p, KillRows);
  json.Wrap();
  json.Key(JsonDeathsKey);
  WriteWeapons(json, p, DeathRows);
  if (!with_time) {
    json.EndObject();
    return;
  }
  json.Wrap();
  // Without timing the members stand, as null.
  for (std::size_t row : TimingRows) {
    const Statistic& s = Statistics[row];
    json.Key(s.Json);
    if (!match.TimingFound) {
      json.Null();
    } else if (s.Kind == StatKind::PerMinute) {
      json.Number(OneDecimal(p.FragsPerMin));
    } else {
      json.Int(p[s.Held]);
    }
  }
  json.EndObject();
}

// "frag_matrix": the rows of `matrix`, one a line.
void WriteFragMatrix(const FragTable& matrix, JsonWriter& json) {
  json.Key("frag_matrix");
  json.BeginArray(Layout::Lines);
  for (std::size_t killer = 0; killer < matrix.size(); ++killer) {
    json.BeginArray();
    for (std::size_t victim = 0; victim < matrix.size(); ++victim) json.Int(matrix(killer, victim));
    json.EndArray();
  }
  json.EndArray();
}

// The members of one map: its title, its banner line, its players and their
// frag matrix.
void WriteMap(const Match& match, const MapReport& report, JsonWriter& json) {
  json.BeginObject(Layout::Lines);
  json.Key("title");
  json.String(report.Map->Title);
  json.Key("line");
  if (report.Map->BannerLine > 0) {
    json.Int(report.Map->BannerLine);
  } else {
    json.Null();
  }
  json.Key("players");
  json.BeginArray(Layout::Lines);
  for (const PlayerRecord& p : report.Players) WritePlayer(match, p, json, match.Options.OptClock);
  json.EndArray();
  WriteFragMatrix(report.Matrix(), json);
  json.EndObject();
}

}  // namespace

void WriteJsonReport(const Match& match, PlayerList players, TextWriter& out) {
  JsonWriter json(out);
  json.BeginObject(Layout::Lines);
  json.Key("input");
  json.String(match.InputName);
  json.Key("timing");
  json.Bool(match.TimingFound);
  json.Key("players");
  json.BeginArray(Layout::Lines);
  for (int slot : players) WritePlayer(match, match.Player(slot), json);
  json.EndArray();
  WriteFragMatrix(match.MatrixOf(players), json);
  if (match.Options.OptMaps) {
    // The maps in which at least one player took part, in log order.
    json.Key("maps");
    json.BeginArray(Layout::Lines);
    for (const MapFigures& map : match.Maps) {
      if (!map.Players.empty()) WriteMap(match, MakeMapReport(match, map), json);
    }
    json.EndArray();
  }
  json.EndObject();
  json.Finish();
}

}  // namespace gibtal
