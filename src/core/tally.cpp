/*
 * Turns log events into counts per player slot and a killer-by-victim matrix, for the whole log or
 * one map at a time. Book adds each event to the figures or opens and closes clock sessions, and
 * CloseSessions settles what is still open at the last reading. Both measure some sessions from
 * FirstReading, which must be set by then. Take hands out a map's counts, adds the booked ones
 * into the whole log's tally and clears them for the next map.
 */
#include "core/tally.h"

#include <algorithm>
#include <utility>

#include "core/statistics.h"

namespace gibtal {

void Tally::Book(const Event& event) {
  const int player = event.Player;
  switch (event.Kind) {
    case EventKind::Kill:
      BookKill(player, event.Victim, event.Weapon);
      return;
    case EventKind::Suicide:
    case EventKind::KillCommand: {
      if (player < 0) return;
      PlayerCounts& counts = Players[static_cast<std::size_t>(player)];
      // The game's kill command takes two frags ("extra penalty").
      counts[Stat::Frags] -= event.Kind == EventKind::KillCommand ? 2 : 1;
      ++counts[Stat::Suicides];
      ++Matrix(player, player);
      return;
    }
    case EventKind::Teamkill: {
      if (player < 0) return;
      PlayerCounts& counts = Players[static_cast<std::size_t>(player)];
      --counts[Stat::Frags];
      ++counts[Stat::Teamkills];
      return;
    }
    case EventKind::Join:
    case EventKind::Leave: {
      const bool join = event.Kind == EventKind::Join;
      // Set before the slot is tested, so a join by a player without a slot still counts as
      // timing.
      if (join) TimingFound = true;
      if (player < 0) return;
      PlayerCounts& counts = Players[static_cast<std::size_t>(player)];
      counts.NamedByTimingLine = true;
      if (event.HasReading) (join ? counts.JoinTime : counts.LeaveTime) = event.Reading;
      return;
    }
    case EventKind::EnterGame:
    case EventKind::LeaveGame: {
      if (player < 0) return;
      PlayerCounts& counts = Players[static_cast<std::size_t>(player)];
      counts.NamedByTimingLine = true;
      // Entering again closes the open session and starts another: entering at 10 and 30, then
      // leaving at 50, gives 20 + 20 = 40. A reading that runs backwards adds 0.
      if (counts.InSession) {
        counts.ClockTime += std::max<std::int64_t>(0, event.Reading - counts.SessionStart);
        counts.InSession = false;
      } else if (event.Kind == EventKind::LeaveGame && !counts.HadSession) {
        // Left without having entered: there from the start of the log.
        counts.ClockTime += std::max<std::int64_t>(0, event.Reading - FirstReading);
      }
      counts.HadSession = true;
      if (event.Kind == EventKind::EnterGame) {
        counts.InSession = true;
        counts.SessionStart = event.Reading;
      }
      return;
    }
    case EventKind::MapBanner:
    case EventKind::MapTitle:
      // The copy splits the log into its maps; nothing is counted.
      return;
  }
}

// Call it once: HadSession stays false for a player given the whole span, so a second call would
// add it again.
void Tally::CloseSessions(std::int64_t last) {
  for (PlayerCounts& counts : Players) {
    if (counts.InSession) {
      counts.ClockTime += std::max<std::int64_t>(0, last - counts.SessionStart);
      counts.InSession = false;
    } else if (!counts.HadSession && TookPart(counts)) {
      counts.ClockTime += std::max<std::int64_t>(0, last - FirstReading);
    }
  }
}

void MapTally::NameByClock(int slot) {
  // Take resets only noted slots; unnoted, the mark would carry into the next map.
  Touch(slot);
  tally_.Players[static_cast<std::size_t>(slot)].NamedByTimingLine = true;
}

MapFigures MapTally::Take(std::string title, std::int64_t banner_line, Tally& whole) {
  MapFigures map;
  map.Title = std::move(title);
  map.BannerLine = banner_line;
  std::sort(slots_.begin(), slots_.end());
  for (int slot : slots_) {
    PlayerCounts& counts = tally_.Players[static_cast<std::size_t>(slot)];
    if (TookPart(counts)) map.Players.push_back({slot, counts});
    AddBookedFigures(counts, whole.Players[static_cast<std::size_t>(slot)]);
    counts = PlayerCounts{};
    touched_[static_cast<std::size_t>(slot)] = 0;
  }
  slots_.clear();
  std::sort(cells_.begin(), cells_.end(), [](const MapFigures::Cell& a, const MapFigures::Cell& b) {
    return a.Killer != b.Killer ? a.Killer < b.Killer : a.Victim < b.Victim;
  });
  for (MapFigures::Cell& cell : cells_) {
    std::int64_t& count = tally_.Matrix(cell.Killer, cell.Victim);
    cell.Count = count;
    whole.Matrix(cell.Killer, cell.Victim) += count;
    // NoteCell lists a cell only while it is 0, so a count left here would hide the cell from the
    // next map.
    count = 0;
  }
  map.Cells = std::move(cells_);
  cells_.clear();
  return map;
}

}  // namespace gibtal
