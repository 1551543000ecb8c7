#pragma once
// What one line of the match tells: the small value that recognising a line
// gives, and that a tally books.

#include <cstdint>

#include "core/weapons.h"

namespace gibtal {

enum class EventKind : std::uint8_t {
  Kill,         // Player fragged Victim, with Weapon when it has a class
  Suicide,      // Player killed himself
  KillCommand,  // Player killed himself by the kill command, which costs one frag more
  Teamkill,     // Player killed a teammate (unnamed), which costs him a frag
  Join,         // Player joined at Reading (when HasReading)
  Leave,        // Player left at Reading (when HasReading)
  EnterGame,    // Player entered the game at the clock reading Reading
  LeaveGame,    // Player left the game at the clock reading Reading
  MapBanner,    // a new map begins (a line of the input log)
  MapTitle,     // the title of the map (a line of the input log)
};

// Whether `kind` is one of an obituary, which books a player's figures and
// the frag matrix (the others book times, or nothing). With -maps an
// obituary is booked into its map alone and added into the whole log at the
// map's end, so a new kind must say which it is: the compiler asks for its
// case here.
constexpr bool IsObituary(EventKind kind) {
  switch (kind) {
    case EventKind::Kill:
    case EventKind::Suicide:
    case EventKind::KillCommand:
    case EventKind::Teamkill:
      return true;
    case EventKind::Join:
    case EventKind::Leave:
    case EventKind::EnterGame:
    case EventKind::LeaveGame:
    case EventKind::MapBanner:
    case EventKind::MapTitle:
      return false;
  }
  return false;
}

// Players are slots of the roster, -1 for a name that is no player's.
struct Event {
  EventKind Kind = EventKind::Kill;
  const gibtal::Weapon* Weapon = nullptr;
  int Player = -1;
  int Victim = -1;
  bool HasReading = false;
  std::int64_t Reading = 0;
};

}  // namespace gibtal
