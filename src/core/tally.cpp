#include "core/tally.h"

namespace gibtal {

void Tally::Book(const Event& event) {
  const int player = event.Player;
  switch (event.Kind) {
    case EventKind::Kill: {
      const Weapon* weapon = event.Weapon;
      if (player >= 0) {
        PlayerCounts& killer = Players[static_cast<std::size_t>(player)];
        ++killer.Frags;
        ++(weapon != nullptr ? killer.*weapon->kills : killer.OtherKills);
      }
      if (event.Victim >= 0) {
        PlayerCounts& victim = Players[static_cast<std::size_t>(event.Victim)];
        ++victim.Deaths;
        if (weapon != nullptr) ++(victim.*weapon->deaths);
      }
      if (player >= 0 && event.Victim >= 0) ++Matrix(player, event.Victim);
      return;
    }
    case EventKind::Suicide: {
      if (player < 0) return;
      PlayerCounts& counts = Players[static_cast<std::size_t>(player)];
      --counts.Frags;
      ++counts.Suicides;
      ++Matrix(player, player);
      return;
    }
    case EventKind::Teamkill: {
      if (player < 0) return;
      PlayerCounts& counts = Players[static_cast<std::size_t>(player)];
      --counts.Frags;
      ++counts.Teamkills;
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
  }
}

}  // namespace gibtal
