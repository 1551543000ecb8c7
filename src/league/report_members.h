#pragma once
// The member names of the JSON report that the league reads. A player's own
// members are the names that gibtal's JSON report gives its statistics;
// only the members that hold the players, the matrix and the maps, and the
// plain form of a name, are named here.

#include <string_view>

#include "core/statistics.h"

namespace gibtal::league {

inline constexpr std::string_view kName = NameRow().Json;
inline constexpr std::string_view kFrags = RowOf(Stat::Frags).Json;
inline constexpr std::string_view kDeaths = RowOf(Stat::Deaths).Json;
inline constexpr std::string_view kSuicides = RowOf(Stat::Suicides).Json;
inline constexpr std::string_view kTeamkills = RowOf(Stat::Teamkills).Json;
inline constexpr std::string_view kPlainName = "plain_name";
inline constexpr std::string_view kPlayers = "players";
inline constexpr std::string_view kFragMatrix = "frag_matrix";
inline constexpr std::string_view kMaps = "maps";
inline constexpr std::string_view kTitle = "title";

// The report's members as its readers know them: a change of gibtal's JSON
// keys shows here first.
static_assert(kName == "name" && kFrags == "frags" && kDeaths == "deaths" &&
              kSuicides == "suicides" && kTeamkills == "teamkills");

}  // namespace gibtal::league
