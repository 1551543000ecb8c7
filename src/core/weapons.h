#pragma once
// The seven weapons, in the order in which every report lists them: the
// code an obituary books, the name the reports use, and the two counters of
// a player that the weapon adds to.

#include <array>
#include <string_view>

#include "core/player_record.h"

namespace gibtal {

struct Weapon {
  char Code;              // as the obituary table books it
  std::string_view Name;  // "axe", "shotgun", ...
  Stat Kills;
  Stat Deaths;
};

inline constexpr auto Weapons = std::to_array<Weapon>({
    {'A', "axe", Stat::AxeKills, Stat::AxeDeaths},
    {'S', "shotgun", Stat::ShotKills, Stat::ShotDeaths},
    {'N', "nailgun", Stat::NailKills, Stat::NailDeaths},
    {'R', "rocket", Stat::RockKills, Stat::RockDeaths},
    {'L', "lightning", Stat::LightKills, Stat::LightDeaths},
    {'T', "telefrag", Stat::TeleKills, Stat::TeleDeaths},
    {'P', "pipe", Stat::PipeKills, Stat::PipeDeaths},
});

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

}  // namespace gibtal
