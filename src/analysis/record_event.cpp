/*
 * Books one kill or suicide into the match state: RecordEvent turns the stored names into player
 * slots, and BookKill or BookSuicide then changes the counters and the matrix in place.
 */
#include "analysis/record_event.h"

#include "core/weapons.h"
#include "util/text_writer.h"

namespace gibtal {

void BookKill(MatchState& state, char weapon, int killer, int victim) {
  const Weapon* counters = FindWeapon(weapon);
  if (killer >= 0) {
    PlayerRecord& player = state.PlayerTable[static_cast<std::size_t>(killer)];
    ++player.Frags;
    // Without a weapon entry the frag still counts, so a player's weapon counters can add up to
    // less than Frags.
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
  // A suicide costs a frag, so 3 frags become 2, and Deaths stays unchanged.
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
