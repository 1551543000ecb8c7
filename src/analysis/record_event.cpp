#include "analysis/record_event.h"

#include <array>

namespace gibtal {

namespace {

struct WeaponCounters {
  char code;
  std::int64_t PlayerRecord::*kills;
  std::int64_t PlayerRecord::*deaths;
};

constexpr std::array<WeaponCounters, 7> kWeapons = {{
    {'N', &PlayerRecord::NailKills, &PlayerRecord::NailDeaths},
    {'S', &PlayerRecord::ShotKills, &PlayerRecord::ShotDeaths},
    {'A', &PlayerRecord::AxeKills, &PlayerRecord::AxeDeaths},
    {'T', &PlayerRecord::TeleKills, &PlayerRecord::TeleDeaths},
    {'R', &PlayerRecord::RockKills, &PlayerRecord::RockDeaths},
    {'L', &PlayerRecord::LightKills, &PlayerRecord::LightDeaths},
    {'P', &PlayerRecord::PipeKills, &PlayerRecord::PipeDeaths},
}};

// The counters of every weapon code, by code byte; null for other bytes.
struct WeaponTable {
  std::array<const WeaponCounters*, 256> by_code{};
  WeaponTable() {
    for (const WeaponCounters& weapon : kWeapons) {
      by_code[static_cast<unsigned char>(weapon.code)] = &weapon;
    }
  }
};
const WeaponTable kWeaponTable;

const WeaponCounters* FindWeapon(char code) {
  return kWeaponTable.by_code[static_cast<unsigned char>(code)];
}

}  // namespace

void BookKill(MatchState& state, char weapon, int killer, int victim) {
  const WeaponCounters* counters = FindWeapon(weapon);
  if (killer >= 0) {
    PlayerRecord& player = state.PlayerTable[static_cast<std::size_t>(killer)];
    ++player.Frags;
    if (counters != nullptr) ++(player.*counters->kills);
  }
  if (victim >= 0) {
    PlayerRecord& player = state.PlayerTable[static_cast<std::size_t>(victim)];
    ++player.Deaths;
    if (counters != nullptr) ++(player.*counters->deaths);
  }
  if (killer >= 0 && victim >= 0) ++state.Matrix(killer, victim);
}

void BookSuicide(MatchState& state, int player) {
  if (player < 0) return;
  PlayerRecord& record = state.PlayerTable[static_cast<std::size_t>(player)];
  --record.Frags;
  ++record.Suicides;
  ++state.Matrix(player, player);
}

void RecordEvent(MatchState& state, std::string_view kind, char weapon, TextWriter& console) {
  if (kind == "KILL") {
    BookKill(state, weapon, state.FindPlayer(state.KillerName), state.FindPlayer(state.VictimName));
  } else if (kind == "SUICIDE") {
    BookSuicide(state, state.FindPlayer(state.KillerName));
  } else {
    console.Write("I do not understand: <");
    console.Write(kind);
    console.WriteLine(">");
  }
}

}  // namespace gibtal
