#include "reports/map_report.h"

#include <algorithm>
#include <numeric>

#include "reports/derived_stats.h"

namespace gibtal {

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
