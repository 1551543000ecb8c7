#pragma once
// The lines in which the game says that a player entered or left it, which
// with -clock give the sessions of the players: the player is word 1 less
// its blank, and the words after it are the form's.

#include <array>
#include <string_view>

#include "core/event.h"
#include "util/line_routines.h"

namespace gibtal {

struct ClockForm {
  std::array<std::string_view, 3> Words;  // words 2 on, empty after the last
  bool Ends;                              // the line ends after them
  EventKind Kind;                         // EnterGame or LeaveGame
};

inline constexpr std::array<ClockForm, 5> ClockForms = {{
    {{"entered", "the", "game"}, true, EventKind::EnterGame},
    {{"left", "the", "game"}, false, EventKind::LeaveGame},
    {{"timed", "out"}, true, EventKind::LeaveGame},
    {{"dropped"}, true, EventKind::LeaveGame},
    {{"was", "kicked"}, true, EventKind::LeaveGame},
}};

// The number of words of a cleaned line that the forms look at.
inline constexpr int ClockFormWords = 5;

// The form that words 1 to ClockFormWords of a cleaned line have, or null.
inline const ClockForm* FindClockForm(const std::string_view* words) {
  for (const ClockForm& form : ClockForms) {
    std::size_t n = 0;
    while (n < form.Words.size() && !form.Words[n].empty() && Bare(words[n + 1]) == form.Words[n]) {
      ++n;
    }
    if (n < form.Words.size() && !form.Words[n].empty()) continue;
    if (form.Ends && !words[n + 1].empty()) continue;
    return &form;
  }
  return nullptr;
}

}  // namespace gibtal
