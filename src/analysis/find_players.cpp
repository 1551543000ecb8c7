#include "analysis/find_players.h"

#include <algorithm>
#include <string>

#include "analysis/line_routines.h"
#include "core/console_lines.h"
#include "core/run_stop.h"
#include "util/line_reader.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr int kListedSlots = 8;

}  // namespace

bool LookupPlayer(MatchState& state, std::string_view name, TextWriter& console) {
  const bool debug = state.Options.OptDebug;
  if (state.PlayerCount == 0) {
    state.AddPlayer(name);
    if (debug) {
      console.Write("Player: ");
      console.Write(name);
      console.WriteLine(" added! -> 0");
    }
  } else if (debug) {
    console.Write("Searching range 1 to ");
    console.WriteInt(state.PlayerCount + 1);
    console.EndLine();
  }
  if (!debug) return state.FindPlayer(name) < 0;

  console.Write("For player: ");
  console.WriteLine(name);
  const int last = std::min(state.PlayerCount + 1, MaxPlayers);
  for (int i = 1; i <= last; ++i) {
    const std::string& slot_name = state.PlayerTable[static_cast<std::size_t>(i - 1)].Name;
    console.WriteInt(i);
    console.Write(" Comparing:");
    console.Write(name);
    console.Write(": with :");
    console.Write(slot_name);
    console.Write(":");
    // The free slot still holds the placeholder name; it is shown but never
    // matches, so that a player named like the placeholder is still found.
    if (i <= state.PlayerCount && name == slot_name) {
      console.WriteLine(" <- MATCH");
      return false;
    }
    console.WriteLine(" <- NO");
  }
  console.EndLine();
  return true;
}

void FindPlayers(MatchState& state, TextWriter& console) {
  console.WriteLine(RuleLine);
  console.Write("Reading Quake-Log File:- ");
  console.WriteLine(state.TempName);
  LineReader temp;
  if (!temp.Open(state.TempName)) throw RunStop{ExitStopped, std::string(InputMissingLine)};
  const bool debug = state.Options.OptDebug;
  bool full_reported = false;
  PaddedLine read;
  while (temp.ReadLine(read)) {
    ++state.TempLineNo;
    const std::string_view candidate = FirstCleanWord(read);
    // Without -debug the search is a lookup in the index, made here.
    const bool not_found = debug || state.PlayerCount == 0 ? LookupPlayer(state, candidate, console)
                                                           : state.FindPlayer(candidate) < 0;
    if (debug) {
      console.WriteInt(state.TempLineNo);
      console.EndLine();
    }
    if (not_found) {
      if (state.PlayerCount < MaxPlayers) {
        if (debug) {
          console.Write("New Player: ");
          console.WriteLine(candidate);
        }
        state.AddPlayer(candidate);
      } else if (!full_reported) {
        console.WriteLine("Player table full: names after the 256th are ignored");
        full_reported = true;
      }
    }
    if (debug) {
      for (int i = 0; i < kListedSlots; ++i) {
        console.Write(state.PlayerTable[static_cast<std::size_t>(i)].Name);
        console.Write(' ');
      }
    }
  }
  temp.Close();
  if (debug) console.EndLine();
  if (state.PlayerCount == 0) throw RunStop{ExitStopped, "0 Players found?"};
  console.WriteLine("Players found:");
  for (int j = 1; j <= state.PlayerCount; ++j) {
    console.Write("              ");
    console.WriteInt(j);
    console.Write(". ");
    console.WriteLine(state.PlayerTable[static_cast<std::size_t>(j - 1)].Name);
  }
}

}  // namespace gibtal
