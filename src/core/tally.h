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
// The readings that a map spans, and the seconds of each player's sessions
// that fall into it.
struct MapSpan {
  bool HasSpan = false;
  std::int64_t Start = 0;
  std::int64_t End = 0;
  // Whether each reading came from a stamp with a date.
  bool StartDated = false;
  bool EndDated = false;
  struct Time {
    int Slot;
    std::int64_t Seconds;
  };
  std::vector<Time> Times;

  void Add(int slot, std::int64_t seconds) {
    if (seconds <= 0) return;
    for (Time& time : Times) {
      if (time.Slot == slot) {
        time.Seconds += seconds;
        return;
      }
    }
    Times.push_back({slot, seconds});
  }
  std::int64_t Of(int slot) const {
    for (const Time& time : Times) {
      if (time.Slot == slot) return time.Seconds;
    }
    return 0;
  }
};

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
  // With -clock, the map's span of readings (from the first reading of a
  // line of it to the first reading of a line of a later map), and the time
  // of each player's sessions within it, for the slots that had any.
  MapSpan Span;
};

// The most maps that the reports list.
inline constexpr std::size_t MaxListedMaps = 4096;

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
  // With -maps, the figures of each map in which a player took part, in
  // log order, the first MaxListedMaps of them; and whether there were more.
  std::vector<MapFigures> Maps;
  bool MoreMaps = false;
  // With -names and -clock, each leaving line whose count of frags differs
  // from the frags booked since the player's last entering line.
  struct CountDiffers {
    int Slot = -1;
    std::string Written;
    std::int64_t Booked = 0;
    std::int64_t InputLine = 0;
  };
  std::vector<CountDiffers> CountsDiffer;

  std::int64_t& Matrix(int killer, int victim) {
    return Frags(static_cast<std::size_t>(killer), static_cast<std::size_t>(victim));
  }

  // Books `event`: a side whose player is -1 books nothing.
  void Book(const Event& event);
  // Books a kill of `victim` by `player` with `weapon` (null for none), as
  // Book does an event of it: inline, for the lines told again.
  void BookKill(int player, int victim, const Weapon* weapon) {
    if (player >= 0) {
      PlayerCounts& killer = Players[static_cast<std::size_t>(player)];
      ++killer[Stat::Frags];
      ++killer[weapon != nullptr ? weapon->Kills : Stat::OtherKills];
    }
    if (victim >= 0) {
      PlayerCounts& victim_counts = Players[static_cast<std::size_t>(victim)];
      ++victim_counts[Stat::Deaths];
      if (weapon != nullptr) ++victim_counts[weapon->Deaths];
    }
    if (player >= 0 && victim >= 0) ++Matrix(player, victim);
  }

  // Ends the sessions of the clock at `last`, the last reading of the log:
  // a session still open closes there, and a player who took part and met
  // no entering or leaving line was there from the first reading to it.
  void CloseSessions(std::int64_t last);
};

// The counts of one map, which cost memory and time in proportion to the
// players that its lines name and the cells of the matrix that they book,
// not to the roster: the same tables serve map after map, and only what a
// map booked is read and cleared at its end.
class MapTally {
 public:
  // Books `event` as a tally does.
  void Book(const Event& event) {
    if (event.Kind == EventKind::Kill) {
      BookKill(event.Player, event.Victim, event.Weapon);
      return;
    }
    const int player = event.Player;
    // The cell that the event books, if any.
    const bool cell = event.Kind == EventKind::Suicide || event.Kind == EventKind::KillCommand;
    NoteCell(player, cell ? player : -1, event.Victim);
    tally_.Book(event);
  }
  // Books a kill as a tally does.
  void BookKill(int player, int victim, const Weapon* weapon) {
    NoteCell(player, victim, victim);
    tally_.BookKill(player, victim, weapon);
  }
  // Books `count` more into the cell of a kill of `victim` by `killer`,
  // whose sides are booked already.
  void BookCell(int killer, int victim, std::int64_t count) {
    NoteCell(killer, victim, victim);
    tally_.Matrix(killer, victim) += count;
  }
  // A line of the copy said that the player of `slot` entered or left the
  // game in this map.
  void NameByClock(int slot);
  // The figures of the players who took part, in slot order, and the cells
  // that are not 0, titled as given; every figure that an obituary booked
  // and every cell are added into `whole`, and the counts start again from 0.
  MapFigures Take(std::string title, std::int64_t banner_line, Tally& whole);
  // The frags booked on the player of `slot` in this map so far.
  std::int64_t Frags(int slot) const {
    return tally_.Players[static_cast<std::size_t>(slot)][Stat::Frags];
  }

 private:
  // Notes the players of an event: its cell of `player` and `cell_victim`
  // when both are players' (a cell that is not 0 was booked in this map,
  // which noted its two players then), otherwise `player` and `victim`.
  void NoteCell(int player, int cell_victim, int victim) {
    if (player >= 0 && cell_victim >= 0) {
      if (tally_.Matrix(player, cell_victim) == 0) {
        cells_.push_back({player, cell_victim, 0});
        Touch(player);
        Touch(cell_victim);
      }
    } else {
      Touch(player);
      Touch(victim);
    }
  }
  void Touch(int slot) {
    if (slot < 0 || touched_[static_cast<std::size_t>(slot)] != 0) return;
    touched_[static_cast<std::size_t>(slot)] = 1;
    slots_.push_back(slot);
  }

  Tally tally_;
  std::vector<std::uint8_t> touched_ = std::vector<std::uint8_t>(MaxPlayers);
  std::vector<int> slots_;               // the slots that the map's lines named
  std::vector<MapFigures::Cell> cells_;  // the cells booked, their counts read at the end
};

}  // namespace gibtal
