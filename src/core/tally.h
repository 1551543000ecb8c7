#pragma once
// The counts of a match: what the second pass books, event by event.

#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/frag_matrix.h"
#include "core/player_record.h"
#include "core/roster.h"

namespace gibtal {

// What one map of the log counted: the players who took part in it, with
// their counts, and the cells of its frag matrix that are not 0.
struct MapFigures {
  std::string Title;
  // The banner line in the input log, counted from 1; 0 for map 0, the
  // lines before the first banner.
  std::int64_t BannerLine = 0;
  struct Player {
    int Slot;
    PlayerCounts Counts;
  };
  std::vector<Player> Players;  // in slot order
  struct Cell {
    int Killer;
    int Victim;
    std::int64_t Count;
  };
  std::vector<Cell> Cells;
};

struct Tally {
  // Counts of slots 0..MaxPlayers-1.
  std::vector<PlayerCounts> Players = std::vector<PlayerCounts>(MaxPlayers);
  // The frag matrix of slots 0..MaxPlayers-1.
  FragMatrix Frags = FragMatrix(MaxPlayers);
  // A join line was met, or with the clock a line of the log has a reading.
  bool TimingFound = false;
  // The first reading of the log, where a session that the player is seen
  // to leave without entering began.
  std::int64_t FirstReading = 0;
  // With -maps, the figures of each map in log order.
  std::vector<MapFigures> Maps;

  std::int64_t& Matrix(int killer, int victim) {
    return Frags(static_cast<std::size_t>(killer), static_cast<std::size_t>(victim));
  }

  // Books `event`: a side whose player is -1 books nothing.
  void Book(const Event& event);

  // Ends the sessions of the clock at `last`, the last reading of the log:
  // a session still open closes there, and a player who took part and met
  // no entering or leaving line was there from the first reading to it.
  void CloseSessions(std::int64_t last);

  // The figures of the players who took part, and the cells that are not
  // 0, titled as given; the counts start again from 0. With `whole`, the
  // obituaries' counts and cells are added to it (the tally of the whole
  // log, into which the events of a map's obituaries are not booked).
  MapFigures TakeMap(std::string title, std::int64_t banner_line, Tally* whole = nullptr);
};

}  // namespace gibtal
