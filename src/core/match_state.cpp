#include "core/match_state.h"

#include <random>

namespace gibtal {

namespace {

// A seed of its own for every run's name index.
std::uint64_t RunSeed() {
  std::random_device device;
  return static_cast<std::uint64_t>(device()) << 32 | device();
}

}  // namespace

void InitMatchState(MatchState& state) {
  state.PlayerTable.assign(MaxPlayers, PlayerRecord{});
  state.PlayerIndex.Clear(MaxPlayers, RunSeed());
  state.FragMatrix.assign(static_cast<std::size_t>(MaxPlayers) * MaxPlayers, 0);
  state.BadName.assign(MaxNameFixes, std::string());
  state.GoodName.assign(MaxNameFixes, std::string());
  // The repair records one find per pair at most; reserving that much keeps
  // the per-line work free of allocations.
  state.ChangePos.clear();
  state.ChangePos.reserve(MaxNameFixes);
  state.ChangePair.clear();
  state.ChangePair.reserve(MaxNameFixes);
  state.ChangeCount = 0;
  state.LineNo = 1;
  state.ChangesMade = 0;
  state.NameFixCount = 1;
}

void StartRun(MatchState& state) {
  state.TempLineNo = 0;
  InitMatchState(state);
  state.PlayerCount = 0;
  state.TimingFound = false;
  state.Options = RunOptions{};
  state.TempName = "tmp.out";
  state.ConfigName = "gibtal.cfg";
}

}  // namespace gibtal
