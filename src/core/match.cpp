/*
 * Joins the roster's names with the tally's counts, slot for slot, into one Match.
 */
#include "core/match.h"

#include <utility>

namespace gibtal {

Match MakeMatch(const RunSetup& setup, const Roster& roster, Tally&& tally) {
  Match match;
  match.Options = setup.Options;
  match.InputName = setup.InputName;
  match.TimingFound = tally.TimingFound;
  match.PlayerCount = roster.Count();
  match.PlayerTable.resize(static_cast<std::size_t>(roster.Count()));
  for (int slot = 0; slot < roster.Count(); ++slot) {
    PlayerRecord& record = match.PlayerTable[static_cast<std::size_t>(slot)];
    // Assigns the PlayerCounts part alone, so the worked-out figures keep their start values;
    // tally.Players must have an entry for every roster slot.
    static_cast<PlayerCounts&>(record) = tally.Players[static_cast<std::size_t>(slot)];
    record.Name = roster.Name(slot);
  }
  match.Frags = std::move(tally.Frags);
  match.Maps = std::move(tally.Maps);
  return match;
}

}  // namespace gibtal
