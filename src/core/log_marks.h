#pragma once
// What the copy into the temporary log, which alone sees the input log's
// lines, hands on to the second pass: with -clock what it booked of the
// entering and leaving lines and the first and last readings, with -maps
// where each map begins. Neither grows with the log: the booking keeps what
// each player's sums need, and the maps are those that may be listed.

#include <cstdint>
#include <string>
#include <vector>

#include "core/roster.h"
#include "core/tally.h"

namespace gibtal {

// A map: it begins at the first line of the temporary log kept after its
// banner line.
struct MapStart {
  std::int64_t TempLine = 0;
  std::int64_t BannerLine = 0;  // in the input log, counted from 1; 0 for map 0
  std::string Title;
  // The slots of the players whom an entering or leaving line of the map
  // named, each once.
  std::vector<int> Clocked;
  // With -clock, the map's span and its players' time in it.
  MapSpan Span;
};

// With -names and -clock, what the game's own count of frags is checked
// by: an entering line of a player, or a leaving line that gives the frags
// the game counted ("Al left the game with 12 frags"), at its line of the
// temporary log.
struct CountCheck {
  std::int64_t TempLine = 0;
  std::int64_t InputLine = 0;  // counted from 1
  int Slot = -1;
  bool Enters = false;
  std::int64_t Count = 0;
  std::string Written;  // the count as the line writes it
};

// The most checks kept: the copy notes no more after them.
inline constexpr std::size_t MaxCountChecks = 1 << 16;

struct LogMarks {
  // The length of the temporary log as the copy wrote it: the passes read no
  // further, whatever is added to the file after it (a trace led into it).
  // Unset, the largest number: to the file's end.
  std::uint64_t TempLength = UINT64_MAX;
  // A line of the input log has a clock reading; the first and last of them.
  bool Readings = false;
  std::int64_t FirstReading = 0;
  std::int64_t LastReading = 0;
  // What the copy booked: with -clock, the entering and leaving lines.
  Tally Booked;
  // With -maps, map 0 (the lines before the first banner) and the maps after
  // it, in log order; a map that nothing of the log can make listed is left
  // out, and so are the maps after the one past the last that can be listed.
  std::vector<MapStart> Maps;
  // With -names and -clock, the checks of the game's own count, in line
  // order, and whether there were more than MaxCountChecks.
  std::vector<CountCheck> CountChecks;
  bool MoreCountChecks = false;
};

}  // namespace gibtal
