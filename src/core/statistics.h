#pragma once
// The statistics of a player: one row per statistic, which says where the
// figure is held, whether an obituary books it and whether booking it makes
// the player take part, where the summary tables place it and when the
// reports show it, and how each report heads it: the text report's row label
// (also the .htm's full rows and the fields of the .dat), the .htm summary's
// heading (also the text summary's columns), the JSON member and the page's
// column heading. A row with no heading in a report is not shown by it. The
// rows stand in the order of the full statistics; "took part", the sums of a
// map, the reports' columns and the tests' lists are all walks over them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/player_record.h"
#include "core/weapons.h"

namespace gibtal {

enum class StatKind {
  Name,       // PlayerRecord::Name
  Count,      // a whole number
  GameTime,   // seconds, shown as GameTimeText
  PerMinute,  // PlayerRecord::FragsPerMin, in the one-decimal form
};

// What the second pass does with a figure: nothing (it is worked out from
// the others), books it (and a map's figures add into the whole log's), or
// books it and a booking makes the player take part.
enum class Booking { Derived, Booked, TakesPart };

// When the reports that head a statistic show it.
enum class Shown { Always, WithTiming, WithObits };

// The JSON groups of the weapon rows: the kills, then the deaths by weapon.
enum class StatGroup { None, Kills, Deaths };

struct Statistic {
  StatKind Kind;
  Stat Held;  // Count and GameTime rows
  Booking Booked;
  Shown When;
  // Its column in the summary tables, which stand in the order of these
  // numbers (left with gaps, so that a new one fits between two); 0 for
  // none.
  int SummaryPlace;
  StatGroup Group;
  std::string_view Label;  // text report, .htm full rows, .dat fields
  std::string_view Htm;    // .htm and text summary heading
  std::string_view Json;   // JSON member (a weapon's within its group)
  std::string_view Page;   // page column heading
};

namespace statistic_rows {

constexpr Statistic Counted(Stat held, Booking booked, int place, std::string_view label,
                            std::string_view htm, std::string_view json, std::string_view page) {
  return {StatKind::Count, held,  booked, Shown::Always, place,
          StatGroup::None, label, htm,    json,          page};
}
constexpr Statistic WeaponRow(Stat held, Booking booked, StatGroup group, std::string_view label,
                              std::string_view json, std::string_view page) {
  return {StatKind::Count, held, booked, Shown::Always, 0, group, label, "", json, page};
}
constexpr auto kTakesPart = Booking::TakesPart;
constexpr auto kBooked = Booking::Booked;
constexpr auto kDerived = Booking::Derived;
constexpr auto kKills = StatGroup::Kills;
constexpr auto kDeaths = StatGroup::Deaths;

}  // namespace statistic_rows

// The width of every label of the text report: the label, then blanks.
inline constexpr std::size_t StatLabelWidth = 13;

inline constexpr auto Statistics = [] {
  using namespace statistic_rows;
  return std::to_array<Statistic>({
      {StatKind::Name, Stat::Frags, kDerived, Shown::Always, 10, StatGroup::None,
       "Player:      ", "Player", "name", "Player"},
      Counted(Stat::Frags, kBooked, 20, "Frags:       ", "Frags", "frags", "Frags"),
      Counted(Stat::Deaths, kTakesPart, 30, "Deaths:      ", "Deaths", "deaths", "Deaths"),
      Counted(Stat::Rank, kDerived, 60, "Rank:        ", "Rank", "rank", "Rank"),
      Counted(Stat::EffPercent, kDerived, 70, "Eff%:        ", "Efficiency%", "efficiency",
              "Efficiency %"),
      Counted(Stat::Suicides, kTakesPart, 40, "Suicides:    ", "Suicides", "suicides", "Suicides"),
      WeaponRow(Stat::AxeKills, kTakesPart, kKills, "Axe-Kill:    ", "axe", "Axe kills"),
      WeaponRow(Stat::ShotKills, kTakesPart, kKills, "Shot-Kill:   ", "shotgun", "Shotgun kills"),
      WeaponRow(Stat::NailKills, kTakesPart, kKills, "Nail-Kill:   ", "nailgun", "Nailgun kills"),
      WeaponRow(Stat::RockKills, kTakesPart, kKills, "Rock-Kill:   ", "rocket", "Rocket kills"),
      WeaponRow(Stat::LightKills, kTakesPart, kKills, "Light-Kill:  ", "lightning",
                "Lightning kills"),
      WeaponRow(Stat::TeleKills, kTakesPart, kKills, "Tele-Kill:   ", "telefrag", "Telefrag kills"),
      WeaponRow(Stat::PipeKills, kTakesPart, kKills, "Pipe-Kill:   ", "pipe", "Pipe kills"),
      WeaponRow(Stat::AxeDeaths, kBooked, kDeaths, "Axe-Death:   ", "axe", "Axe deaths"),
      WeaponRow(Stat::ShotDeaths, kBooked, kDeaths, "Shot-Death:  ", "shotgun", "Shotgun deaths"),
      WeaponRow(Stat::NailDeaths, kBooked, kDeaths, "Nail-Death:  ", "nailgun", "Nailgun deaths"),
      WeaponRow(Stat::RockDeaths, kBooked, kDeaths, "Rock-Death:  ", "rocket", "Rocket deaths"),
      WeaponRow(Stat::LightDeaths, kBooked, kDeaths, "Light-Death: ", "lightning",
                "Lightning deaths"),
      WeaponRow(Stat::TeleDeaths, kBooked, kDeaths, "Tele-Death:  ", "telefrag", "Telefrag deaths"),
      WeaponRow(Stat::PipeDeaths, kBooked, kDeaths, "Pipe-Death:  ", "pipe", "Pipe deaths"),
      {StatKind::GameTime, Stat::GameTime, kDerived, Shown::WithTiming, 0, StatGroup::None,
       "Time:        ", "Game-Time", "game_time", "Game time"},
      {StatKind::PerMinute, Stat::Frags, kDerived, Shown::WithTiming, 0, StatGroup::None,
       "Frags/Min:   ", "Frags/min", "frags_per_minute", "Frags/min"},
      // Only the JSON report and the page show the teamkills, with -obits,
      // after the suicides; the text, .dat and .htm reports keep their layout.
      {StatKind::Count, Stat::Teamkills, kTakesPart, Shown::WithObits, 50, StatGroup::None, "", "",
       "teamkills", "Teamkills"},
      // No report shows the kills without a weapon class; they count all the
      // same.
      {StatKind::Count, Stat::OtherKills, kTakesPart, Shown::Always, 0, StatGroup::None, "", "", "",
       ""},
  });
}();

// Whether row `s` is shown in a run with (or without) timing and -obits.
constexpr bool IsShown(const Statistic& s, bool timing, bool obits) {
  switch (s.When) {
    case Shown::Always:
      return true;
    case Shown::WithTiming:
      return timing;
    case Shown::WithObits:
      return obits;
  }
  return false;
}

// Whether a player with these counts took part: a booking of a figure whose
// row says so, or a join or leave line naming it.
inline bool TookPart(const PlayerCounts& p) {
  std::int64_t booked = 0;
  for (const Statistic& s : Statistics) {
    if (s.Booked == Booking::TakesPart) booked += p[s.Held];
  }
  return booked > 0 || p.NamedByTimingLine;
}

// Adds every figure that an obituary books from `from` into `into`.
inline void AddBookedFigures(const PlayerCounts& from, PlayerCounts& into) {
  for (const Statistic& s : Statistics) {
    if (s.Booked != Booking::Derived) into[s.Held] += from[s.Held];
  }
}

namespace statistics_checks {

template <typename Keep>
constexpr std::size_t CountRows(Keep keep) {
  return static_cast<std::size_t>(std::count_if(Statistics.begin(), Statistics.end(), keep));
}

// The places of the rows that `keep` keeps, in table order.
template <std::size_t N, typename Keep>
constexpr std::array<std::size_t, N> RowsWhere(Keep keep) {
  std::array<std::size_t, N> rows{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < Statistics.size(); ++i) {
    if (keep(Statistics[i])) rows[n++] = i;
  }
  return rows;
}

constexpr bool Labelled(const Statistic& s) {
  return !s.Label.empty();
}
constexpr bool InSummary(const Statistic& s) {
  return s.SummaryPlace > 0;
}
constexpr bool Timed(const Statistic& s) {
  return s.When == Shown::WithTiming;
}
constexpr bool Kill(const Statistic& s) {
  return s.Group == StatGroup::Kills;
}
constexpr bool Death(const Statistic& s) {
  return s.Group == StatGroup::Deaths;
}

}  // namespace statistics_checks

// The rows of the full statistics, in order: those with a label.
inline constexpr auto FullRows =
    statistics_checks::RowsWhere<statistics_checks::CountRows(statistics_checks::Labelled)>(
        statistics_checks::Labelled);

// The rows of the summary tables, in their column order.
inline constexpr auto SummaryRows = [] {
  auto rows =
      statistics_checks::RowsWhere<statistics_checks::CountRows(statistics_checks::InSummary)>(
          statistics_checks::InSummary);
  std::sort(rows.begin(), rows.end(), [](std::size_t a, std::size_t b) {
    return Statistics[a].SummaryPlace < Statistics[b].SummaryPlace;
  });
  return rows;
}();

// The rows that only a run with timing shows: the game time, then frags per
// minute.
inline constexpr auto TimingRows =
    statistics_checks::RowsWhere<statistics_checks::CountRows(statistics_checks::Timed)>(
        statistics_checks::Timed);

// The weapon rows: the kills, then the deaths, each in the weapons' order.
inline constexpr auto KillRows =
    statistics_checks::RowsWhere<statistics_checks::CountRows(statistics_checks::Kill)>(
        statistics_checks::Kill);
inline constexpr auto DeathRows =
    statistics_checks::RowsWhere<statistics_checks::CountRows(statistics_checks::Death)>(
        statistics_checks::Death);

// The row of a player's name, and the row that holds figure `f` (each
// figure has exactly one, which the checks below hold the table to).
constexpr const Statistic& NameRow() {
  return *std::find_if(Statistics.begin(), Statistics.end(),
                       [](const Statistic& s) { return s.Kind == StatKind::Name; });
}
constexpr const Statistic& RowOf(Stat f) {
  return *std::find_if(Statistics.begin(), Statistics.end(), [f](const Statistic& s) {
    return (s.Kind == StatKind::Count || s.Kind == StatKind::GameTime) && s.Held == f;
  });
}

// The JSON groups of the weapon rows.
inline constexpr std::string_view JsonKillsKey = "kills";
inline constexpr std::string_view JsonDeathsKey = "deaths_by";

namespace statistics_checks {

// Every label is the heading, a colon and blanks up to the width.
constexpr bool LabelsFitTheirWidth() {
  for (const Statistic& s : Statistics) {
    if (s.Label.empty()) continue;
    if (s.Label.size() != StatLabelWidth) return false;
    const std::size_t colon = s.Label.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (std::size_t i = colon + 1; i < s.Label.size(); ++i) {
      if (s.Label[i] != ' ') return false;
    }
  }
  return true;
}

// Every figure is held by exactly one counted or game-time row, and only
// counted rows are booked.
constexpr bool EveryFigureHasOneRow() {
  for (std::size_t f = 0; f < StatCount; ++f) {
    int rows = 0;
    for (const Statistic& s : Statistics) {
      const bool holds = s.Kind == StatKind::Count || s.Kind == StatKind::GameTime;
      if (holds && static_cast<std::size_t>(s.Held) == f) ++rows;
      if (!holds && s.Booked != Booking::Derived) return false;
    }
    if (rows != 1) return false;
  }
  return true;
}

// The weapon rows follow the weapon table: its counters, its names as JSON
// keys, and page headings that begin with the name, capitalised.
constexpr bool WeaponRowsFollowWeapons() {
  if (KillRows.size() != Weapons.size() || DeathRows.size() != Weapons.size()) return false;
  for (std::size_t i = 0; i < Weapons.size(); ++i) {
    const Weapon& w = Weapons[i];
    const Statistic& kills = Statistics[KillRows[i]];
    const Statistic& deaths = Statistics[DeathRows[i]];
    if (kills.Held != w.Kills || deaths.Held != w.Deaths) return false;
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

// The summary begins with the player, no two of its rows share a place,
// and the timing rows are the game time and frags per minute.
constexpr bool SummaryAndTimingRowsAreWhole() {
  for (std::size_t i = 1; i < SummaryRows.size(); ++i) {
    if (Statistics[SummaryRows[i]].SummaryPlace == Statistics[SummaryRows[i - 1]].SummaryPlace) {
      return false;
    }
  }
  return Statistics[SummaryRows[0]].Kind == StatKind::Name && TimingRows.size() == 2 &&
         Statistics[TimingRows[0]].Kind == StatKind::GameTime &&
         Statistics[TimingRows[1]].Kind == StatKind::PerMinute;
}

}  // namespace statistics_checks

static_assert(statistics_checks::LabelsFitTheirWidth());
static_assert(statistics_checks::EveryFigureHasOneRow());
static_assert(statistics_checks::WeaponRowsFollowWeapons());
static_assert(statistics_checks::SummaryAndTimingRowsAreWhole());

}  // namespace gibtal
