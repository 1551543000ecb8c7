#pragma once
// The statistics of a player as the reports name them: one row per
// statistic, in the order of the full statistics (the player, the counted
// statistics in the order of CountedStats, then the game time and frags per
// minute). Each row says where the figure is held and how each report heads
// it: the text report's row label (also the .htm's full rows), the .htm
// summary's heading, the JSON key and the page's column heading. A row with
// no heading in a report is not a column of that report.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/player_record.h"
#include "core/weapons.h"

namespace gibtal {

enum class StatKind {
  Name,       // PlayerRecord::Name
  Count,      // a whole number: `count`
  GameTime,   // seconds in `count` (GameTime), shown as GameTimeText
  PerMinute,  // PlayerRecord::FragsPerMin, in the one-decimal form
};

struct Statistic {
  StatKind Kind;
  std::int64_t PlayerRecord::*Count;  // Count and GameTime rows; null otherwise
  std::string_view Label;             // text report and .htm full rows
  std::string_view Htm;               // .htm summary heading, or empty
  std::string_view Json;              // JSON key (a weapon's key within its group)
  std::string_view Page;              // page column heading
};

// The width of every label of the text report: the label, then blanks.
inline constexpr std::size_t StatLabelWidth = 13;

inline constexpr std::array<Statistic, 22> Statistics = {{
    {StatKind::Name, nullptr, "Player:      ", "Player", "name", "Player"},
    {StatKind::Count, &PlayerRecord::Frags, "Frags:       ", "Frags", "frags", "Frags"},
    {StatKind::Count, &PlayerRecord::Deaths, "Deaths:      ", "Deaths", "deaths", "Deaths"},
    {StatKind::Count, &PlayerRecord::Rank, "Rank:        ", "Rank", "rank", "Rank"},
    {StatKind::Count, &PlayerRecord::EffPercent, "Eff%:        ", "Efficiency%", "efficiency",
     "Efficiency %"},
    {StatKind::Count, &PlayerRecord::Suicides, "Suicides:    ", "Suicides", "suicides", "Suicides"},
    {StatKind::Count, &PlayerRecord::AxeKills, "Axe-Kill:    ", "", "axe", "Axe kills"},
    {StatKind::Count, &PlayerRecord::ShotKills, "Shot-Kill:   ", "", "shotgun", "Shotgun kills"},
    {StatKind::Count, &PlayerRecord::NailKills, "Nail-Kill:   ", "", "nailgun", "Nailgun kills"},
    {StatKind::Count, &PlayerRecord::RockKills, "Rock-Kill:   ", "", "rocket", "Rocket kills"},
    {StatKind::Count, &PlayerRecord::LightKills, "Light-Kill:  ", "", "lightning",
     "Lightning kills"},
    {StatKind::Count, &PlayerRecord::TeleKills, "Tele-Kill:   ", "", "telefrag", "Telefrag kills"},
    {StatKind::Count, &PlayerRecord::PipeKills, "Pipe-Kill:   ", "", "pipe", "Pipe kills"},
    {StatKind::Count, &PlayerRecord::AxeDeaths, "Axe-Death:   ", "", "axe", "Axe deaths"},
    {StatKind::Count, &PlayerRecord::ShotDeaths, "Shot-Death:  ", "", "shotgun", "Shotgun deaths"},
    {StatKind::Count, &PlayerRecord::NailDeaths, "Nail-Death:  ", "", "nailgun", "Nailgun deaths"},
    {StatKind::Count, &PlayerRecord::RockDeaths, "Rock-Death:  ", "", "rocket", "Rocket deaths"},
    {StatKind::Count, &PlayerRecord::LightDeaths, "Light-Death: ", "", "lightning",
     "Lightning deaths"},
    {StatKind::Count, &PlayerRecord::TeleDeaths, "Tele-Death:  ", "", "telefrag",
     "Telefrag deaths"},
    {StatKind::Count, &PlayerRecord::PipeDeaths, "Pipe-Death:  ", "", "pipe", "Pipe deaths"},
    {StatKind::GameTime, &PlayerRecord::GameTime, "Time:        ", "Game-Time", "game_time",
     "Game time"},
    {StatKind::PerMinute, nullptr, "Frags/Min:   ", "Frags/min", "frags_per_minute", "Frags/min"},
}};

// Places in Statistics.
inline constexpr std::size_t StatPlayer = 0;
inline constexpr std::size_t StatFirstCounted = 1;
inline constexpr std::size_t StatFirstKills = 6;
inline constexpr std::size_t StatFirstDeaths = StatFirstKills + Weapons.size();
inline constexpr std::size_t StatTime = 20;
inline constexpr std::size_t StatFragsPerMin = 21;

// The rows of the summary tables, in their column order: the player, frags,
// deaths, suicides, rank, efficiency; with timing then the game time and
// frags per minute.
inline constexpr std::array<std::size_t, 6> SummaryRows = {StatPlayer, 1, 2, 5, 3, 4};
inline constexpr std::array<std::size_t, 2> TimingRows = {StatTime, StatFragsPerMin};

// With -obits, the JSON report and the page give the teamkills right after
// the suicides; the text, .dat and .htm reports keep their layout.
inline constexpr std::size_t StatSuicides = 5;
inline constexpr Statistic TeamkillsStat = {
    StatKind::Count, &PlayerRecord::Teamkills, "", "", "teamkills", "Teamkills"};

// The JSON groups of the weapon rows: the kills, then the deaths by weapon.
inline constexpr std::string_view JsonKillsKey = "kills";
inline constexpr std::string_view JsonDeathsKey = "deaths_by";

namespace statistics_checks {

// Every label is the heading, a colon and blanks up to the width.
constexpr bool LabelsFitTheirWidth() {
  for (const Statistic& s : Statistics) {
    if (s.Label.size() != StatLabelWidth) return false;
    const std::size_t colon = s.Label.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (std::size_t i = colon + 1; i < s.Label.size(); ++i) {
      if (s.Label[i] != ' ') return false;
    }
  }
  return true;
}

// The counted rows are CountedStats, in its order, and only they count.
constexpr bool CountedRowsFollowCountedStats() {
  for (std::size_t i = 0; i < CountedStats.size(); ++i) {
    const Statistic& s = Statistics[StatFirstCounted + i];
    if (s.Kind != StatKind::Count || s.Count != CountedStats[i]) return false;
  }
  return Statistics[StatPlayer].Kind == StatKind::Name && Statistics[StatPlayer].Count == nullptr &&
         Statistics[StatTime].Kind == StatKind::GameTime &&
         Statistics[StatTime].Count == &PlayerRecord::GameTime &&
         Statistics[StatFragsPerMin].Kind == StatKind::PerMinute &&
         Statistics[StatFragsPerMin].Count == nullptr;
}

// The weapon rows follow the weapon table: its counters, its names as JSON
// keys, and page headings that begin with the name, capitalised.
constexpr bool WeaponRowsFollowWeapons() {
  for (std::size_t i = 0; i < Weapons.size(); ++i) {
    const Weapon& w = Weapons[i];
    const Statistic& kills = Statistics[StatFirstKills + i];
    const Statistic& deaths = Statistics[StatFirstDeaths + i];
    if (kills.Count != w.Kills || deaths.Count != w.Deaths) return false;
    if (kills.Json != w.Name || deaths.Json != w.Name) return false;
    for (const Statistic* s : {&kills, &deaths}) {
      if (!s->Htm.empty() || s->Page.size() <= w.Name.size()) return false;
      if (s->Page[0] != w.Name[0] - 'a' + 'A' ||
          s->Page.substr(1, w.Name.size() - 1) != w.Name.substr(1)) {
        return false;
      }
    }
    if (kills.Page.substr(w.Name.size()) != " kills") return false;
    if (deaths.Page.substr(w.Name.size()) != " deaths") return false;
  }
  return true;
}

// The summary's columns are the summary figures of SummaryStats.
constexpr bool SummaryRowsFollowSummaryStats() {
  if (SummaryRows[0] != StatPlayer) return false;
  for (std::size_t i = 0; i < SummaryStats.size(); ++i) {
    const Statistic& s = Statistics[SummaryRows[i + 1]];
    if (s.Count != SummaryStats[i] || s.Htm.empty()) return false;
  }
  return true;
}

}  // namespace statistics_checks

static_assert(Statistics.size() == 1 + CountedStats.size() + TimingRows.size());
static_assert(StatFirstDeaths + Weapons.size() == StatTime);
static_assert(StatFirstCounted + CountedStats.size() == StatTime);
static_assert(statistics_checks::LabelsFitTheirWidth());
static_assert(statistics_checks::CountedRowsFollowCountedStats());
static_assert(statistics_checks::WeaponRowsFollowWeapons());
static_assert(statistics_checks::SummaryRowsFollowSummaryStats());
static_assert(SummaryRows.size() == 1 + SummaryStats.size());

}  // namespace gibtal
