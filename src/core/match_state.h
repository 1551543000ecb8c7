#pragma once
// The match state: everything that the phases of one run share. There is one
// per run; every phase changes it in place.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_index.h"
#include "util/file_lock.h"
#include "util/fixed_text.h"

namespace gibtal {

// Capacities, chosen once for the whole program.
inline constexpr int MaxPlayers = 256;
inline constexpr int MaxNameFixes = 256;

// Players named by their slots, in the order a report lists them.
using PlayerList = std::span<const int>;

// One player's statistics. Counters are 64-bit: nothing wraps.
struct PlayerRecord {
  std::string Name = "XXX";
  std::int64_t Frags = 0;
  std::int64_t Deaths = 0;
  std::int64_t Rank = 0;
  std::int64_t EffPercent = 0;
  std::int64_t JoinTime = 0;
  std::int64_t LeaveTime = 0;
  std::int64_t GameTime = 0;
  std::string GameTimeText;
  std::int64_t Suicides = 0;
  std::int64_t AxeKills = 0;
  std::int64_t AxeDeaths = 0;
  std::int64_t ShotKills = 0;
  std::int64_t ShotDeaths = 0;
  std::int64_t NailKills = 0;
  std::int64_t NailDeaths = 0;
  std::int64_t RockKills = 0;
  std::int64_t RockDeaths = 0;
  std::int64_t LightKills = 0;
  std::int64_t LightDeaths = 0;
  std::int64_t TeleKills = 0;
  std::int64_t TeleDeaths = 0;
  std::int64_t PipeKills = 0;
  std::int64_t PipeDeaths = 0;
  double FragsPerMin = 0.0;
  // A join or leave line named the player (whatever its reading).
  bool NamedByTimingLine = false;
};

struct RunOptions {
  bool OptHtml = false;
  bool OptComma = false;
  bool OptFull = false;
  bool OptDebug = false;
  bool OptJson = false;
  bool OptPage = false;
  bool OptActive = false;
  bool OptSorted = false;
  bool OptStamps = false;
};

struct MatchState {
  // Slots 0..MaxPlayers-1; players stand in slots 0..PlayerCount-1 in the
  // order they were found. Numbers shown to the user count from 1.
  std::vector<PlayerRecord> PlayerTable;
  int PlayerCount = 0;
  // Finds a player's slot by name without scanning the table.
  NameIndex PlayerIndex;
  // FragMatrix[killer * MaxPlayers + victim].
  std::vector<std::int64_t> FragMatrix;

  // Name-fix pairs 0..NameFixCount-1 once the file is read. While it is read,
  // NameFixCount is one more than the pairs read so far (the next slot,
  // counted from 1), as the file reader keeps it.
  std::vector<std::string> BadName;
  std::vector<std::string> GoodName;
  std::int64_t NameFixCount = 1;

  // The finds of the line being repaired: position (from 1) and pair (from 1).
  std::vector<std::int64_t> ChangePos;
  std::vector<std::int64_t> ChangePair;
  std::int64_t ChangeCount = 0;

  RunOptions Options;
  bool TimingFound = false;
  FixedText KillerName;
  FixedText VictimName;

  // Held on the temporary log from just before it is emptied to the end of
  // the run, so that runs sharing a working folder take turns.
  FileLock TempLock;

  std::string InputName;
  std::string BaseName;
  std::string TempName;
  std::string ConfigName;
  std::string ReportName;

  std::int64_t LineNo = 1;
  std::int64_t ChangesMade = 0;
  std::int64_t TempLineNo = 0;

  // The slot (from 0) of the player named `name`, or -1.
  int FindPlayer(std::string_view name) const {
    return PlayerIndex.Find(name, [this](int slot) -> std::string_view {
      return PlayerTable[static_cast<std::size_t>(slot)].Name;
    });
  }
  // Stores `name` in the next free slot; the table must have one.
  void AddPlayer(std::string_view name) {
    PlayerTable[static_cast<std::size_t>(PlayerCount)].Name = name;
    PlayerIndex.Insert(name, PlayerCount);
    ++PlayerCount;
  }

  const PlayerRecord& Player(int slot) const { return PlayerTable[static_cast<std::size_t>(slot)]; }
  std::int64_t& Matrix(int killer, int victim) {
    return FragMatrix[static_cast<std::size_t>(killer) * MaxPlayers + victim];
  }
  std::int64_t Matrix(int killer, int victim) const {
    return FragMatrix[static_cast<std::size_t>(killer) * MaxPlayers + victim];
  }
};

// Gives the tables of the match state their start values: 256 free slots
// named "XXX" with every count 0, an empty matrix,
// empty name-fix pairs, LineNo 1, ChangesMade 0 and NameFixCount 1.
void InitMatchState(MatchState& state);

// The start of a run: TempLineNo 0, then InitMatchState, then no players,
// no timing, no options, and the names of the temporary log and the
// name-fix file.
void StartRun(MatchState& state);

}  // namespace gibtal
