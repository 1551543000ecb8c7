#pragma once
// The seven weapons, in the order in which every report lists them: the
// code an obituary books, the name the reports use, and the two counters of
// a player that the weapon adds to.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/player_record.h"

namespace gibtal {

struct Weapon {
  char Code;              // as the obituary table books it
  std::string_view Name;  // "axe", "shotgun", ...
  std::int64_t PlayerCounts::*Kills;
  std::int64_t PlayerCounts::*Deaths;
};

inline constexpr std::array<Weapon, 7> Weapons = {{
    {'A', "axe", &PlayerCounts::AxeKills, &PlayerCounts::AxeDeaths},
    {'S', "shotgun", &PlayerCounts::ShotKills, &PlayerCounts::ShotDeaths},
    {'N', "nailgun", &PlayerCounts::NailKills, &PlayerCounts::NailDeaths},
    {'R', "rocket", &PlayerCounts::RockKills, &PlayerCounts::RockDeaths},
    {'L', "lightning", &PlayerCounts::LightKills, &PlayerCounts::LightDeaths},
    {'T', "telefrag", &PlayerCounts::TeleKills, &PlayerCounts::TeleDeaths},
    {'P', "pipe", &PlayerCounts::PipeKills, &PlayerCounts::PipeDeaths},
}};

// The weapons by code byte, for the booking of every kill.
inline constexpr std::array<const Weapon*, 256> WeaponsByCode = [] {
  std::array<const Weapon*, 256> by_code{};
  for (const Weapon& weapon : Weapons) by_code[static_cast<unsigned char>(weapon.Code)] = &weapon;
  return by_code;
}();

// The weapon of `code`, or null for a code that is no weapon's.
inline const Weapon* FindWeapon(char code) {
  return WeaponsByCode[static_cast<unsigned char>(code)];
}

// The integer figures of the summary table, in its column order: frags,
// deaths, suicides, rank, efficiency.
inline constexpr std::array<std::int64_t PlayerRecord::*, 5> SummaryStats = {
    &PlayerRecord::Frags, &PlayerRecord::Deaths, &PlayerRecord::Suicides, &PlayerRecord::Rank,
    &PlayerRecord::EffPercent};

// The integer statistics of the reports' rows, in order: frags, deaths,
// rank, efficiency, suicides, the seven kill and the seven death counters.
inline constexpr std::array<std::int64_t PlayerRecord::*, 19> CountedStats = [] {
  std::array<std::int64_t PlayerRecord::*, 19> stats = {
      &PlayerRecord::Frags, &PlayerRecord::Deaths, &PlayerRecord::Rank, &PlayerRecord::EffPercent,
      &PlayerRecord::Suicides};
  for (std::size_t i = 0; i < Weapons.size(); ++i) {
    stats[5 + i] = Weapons[i].Kills;
    stats[5 + Weapons.size() + i] = Weapons[i].Deaths;
  }
  return stats;
}();

}  // namespace gibtal
