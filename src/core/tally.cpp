#include "core/tally.h"

#include <algorithm>
#include <utility>

#include "core/statistics.h"

namespace gibtal {

void Tally::Book(const Event& event) {
  const int player = event.Player;
  switch (event.Kind) {
    case EventKind::Kill: {
      const Weapon* weapon = event.Weapon;
      if (player >= 0) {
        PlayerCounts& killer = Players[static_cast<std::size_t>(player)];
        ++killer[Stat::Frags];
        ++killer[weapon != nullptr ? weapon->Kills : Stat::OtherKills];
      }
      if (event.Victim >= 0) {
        PlayerCounts& victim = Players[static_cast<std::size_t>(event.Victim)];
        ++victim[Stat::Deaths];
        if (weapon != nullptr) ++victim[weapon->Deaths];
      }
      if (player >= 0 && event.Victim >= 0) ++Matrix(player, event.Victim);
      return;
    }
    case EventKind::Suicide: {
      if (player < 0) return;
      PlayerCounts& counts = Players[static_cast<std::size_t>(player)];
      --counts[Stat::Frags];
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
  }
}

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

MapFigures Tally::TakeMap(std::string title, std::int64_t banner_line, Tally* whole) {
  MapFigures map;
  map.Title = std::move(title);
  map.BannerLine = banner_line;
  for (int slot = 0; slot < MaxPlayers; ++slot) {
    PlayerCounts& counts = Players[static_cast<std::size_t>(slot)];
    if (TookPart(counts)) map.Players.push_back({slot, counts});
    if (whole != nullptr) AddBookedFigures(counts, whole->Players[static_cast<std::size_t>(slot)]);
  }
  // A cell counts kills or suicides, which make both its players take part:
  // only their rows and columns can hold one.
  for (const MapFigures::Player& killer : map.Players) {
    for (const MapFigures::Player& victim : map.Players) {
      std::int64_t& cell = Matrix(killer.Slot, victim.Slot);
      if (cell == 0) continue;
      map.Cells.push_back({killer.Slot, victim.Slot, cell});
      if (whole != nullptr) whole->Matrix(killer.Slot, victim.Slot) += cell;
      cell = 0;
    }
  }
  for (PlayerCounts& counts : Players) counts = PlayerCounts{};
  return map;
}

}  // namespace gibtal
