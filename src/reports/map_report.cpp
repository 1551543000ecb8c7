#include "reports/map_report.h"

#include <algorithm>
#include <numeric>

#include "core/statistics.h"
#include "reports/derived_stats.h"

namespace gibtal {

namespace {

// The game time of the player of `slot` in `map`: its sessions cut to the
// map's span; a player who took part and met no entering or leaving line
// was there the whole span.
void DeriveMapTime(const Match& match, const MapFigures& map, int slot, PlayerRecord& record) {
  const MapSpan& span = map.Span;
  std::int64_t seconds = span.Of(slot);
  const PlayerRecord& whole = match.Player(slot);
  if (span.HasSpan && !whole.HadSession && TookPart(whole)) {
    seconds += std::max<std::int64_t>(0, span.End - span.Start);
  }
  record[Stat::GameTime] = seconds;
  record.GameTimeText = FormatDuration(seconds, true);
  if (match.TimingFound) record.FragsPerMin = FragsPerMinute(record);
}

}  // namespace

MapReport MakeMapReport(const Match& match, const MapFigures& map) {
  MapReport report;
  report.Map = &map;
  std::vector<std::size_t> order(map.Players.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (match.Options.OptSorted) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return map.Players[a].Counts[Stat::Frags] > map.Players[b].Counts[Stat::Frags];
    });
  }
  // Where each slot stands in the report, for the cells.
  std::vector<int> place(static_cast<std::size_t>(MaxPlayers), -1);
  for (std::size_t at : order) {
    const MapFigures::Player& player = map.Players[at];
    place[static_cast<std::size_t>(player.Slot)] = static_cast<int>(report.Players.size());
    PlayerRecord record;
    static_cast<PlayerCounts&>(record) = player.Counts;
    record.Name = match.Player(player.Slot).Name;
    DeriveRank(record);
    if (match.Options.OptClock) DeriveMapTime(match, map, player.Slot, record);
    report.Players.push_back(std::move(record));
  }
  const std::size_t n = report.Players.size();
  report.Frags = FragMatrix(n);
  for (const MapFigures::Cell& cell : map.Cells) {
    const int killer = place[static_cast<std::size_t>(cell.Killer)];
    const int victim = place[static_cast<std::size_t>(cell.Victim)];
    // A cell of a player who did not take part cannot be: a kill books one.
    if (killer < 0 || victim < 0) continue;
    report.Frags(static_cast<std::size_t>(killer), static_cast<std::size_t>(victim)) = cell.Count;
  }
  return report;
}

}  // namespace gibtal
