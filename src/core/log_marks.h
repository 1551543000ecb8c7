#pragma once
// What the copy into the temporary log marks for the second pass, which
// reads the temporary log only: with -clock the clock readings that it needs,
// with -maps where each map begins. Both grow with the lines they mark, never
// with the log.

#include <cstdint>
#include <string>
#include <vector>

namespace gibtal {

// A line of the temporary log, counted from 0, that says a player entered or
// left the game, with the clock reading of the input line it came from.
struct ClockLine {
  std::int64_t TempLine;
  std::int64_t Reading;
};

// A map: it begins at the first line of the temporary log kept after its
// banner line.
struct MapStart {
  std::int64_t TempLine;
  std::int64_t BannerLine;  // in the input log, counted from 1
  std::string Title;
};

struct LogMarks {
  // The length of the temporary log as the copy wrote it: the passes read no
  // further, whatever is added to the file after it (a trace led into it).
  // Unset, the largest number: to the file's end.
  std::uint64_t TempLength = UINT64_MAX;
  // A line of the input log has a clock reading; the first and last of them.
  bool Readings = false;
  std::int64_t FirstReading = 0;
  std::int64_t LastReading = 0;
  std::vector<ClockLine> ClockLines;  // in the order of the log
  std::vector<MapStart> Maps;         // after map 0, which begins the log
};

}  // namespace gibtal
