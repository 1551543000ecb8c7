#include "analysis/find_players.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/console_lines.h"
#include "core/plain_name.h"
#include "core/run_setup.h"
#include "core/run_stop.h"
#include "util/line_routines.h"
#include "util/line_source.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr int kListedSlots = 8;

}  // namespace

void AnnounceFirstPass(TextWriter& console) {
  console.WriteLine(RuleLine);
  console.Write("Reading Quake-Log File:- ");
  console.WriteLine(TempName);
}

namespace {

const char kTableFullLine[] = "Player table full: names after the 256th are ignored";

// The end of the first pass: the players found, or the stop when none is.
void ListFound(const Roster& roster, TextWriter& console, bool plain_names) {
  if (roster.Count() == 0) {
    throw RunStop{ExitStopped, "0 Players found?", false, StopReason::NoPlayers};
  }
  console.WriteLine("Players found:");
  for (int j = 0; j < roster.Count(); ++j) {
    console.Write("              ");
    console.WriteInt(j + 1);
    console.Write(". ");
    if (plain_names) {
      console.WriteLine(PlainName(roster.Name(j)));
    } else {
      console.WriteLine(roster.Name(j));
    }
  }
}

// True when `name` is not in the roster yet, tracing every comparison, the
// free slot after the players included, which never matches. The very first
// name of all is stored here, as player 1 (so for it the answer is false).
bool IsNewPlayer(Roster& roster, std::string_view name, TextWriter& console) {
  if (roster.Count() == 0) {
    roster.Add(name);
    console.Write("Player: ");
    console.Write(name);
    console.WriteLine(" added! -> 0");
  } else {
    console.Write("Searching range 1 to ");
    console.WriteInt(roster.Count() + 1);
    console.EndLine();
  }
  console.Write("For player: ");
  console.WriteLine(name);
  const int last = std::min(roster.Count() + 1, MaxPlayers);
  for (int i = 0; i < last; ++i) {
    const std::string_view slot_name = roster.Name(i);
    console.WriteInt(i + 1);
    console.Write(" Comparing:");
    console.Write(name);
    console.Write(": with :");
    console.Write(slot_name);
    console.Write(":");
    // The free slot still holds the placeholder name; it is shown but never
    // matches, so that a player named like the placeholder is still found.
    if (i < roster.Count() && name == slot_name) {
      console.WriteLine(" <- MATCH");
      return false;
    }
    console.WriteLine(" <- NO");
  }
  console.EndLine();
  return true;
}

}  // namespace

PlayersFound TraceFirstPass(LineSource& lines, TextWriter& console, bool plain_names) {
  PlayersFound found;
  PaddedLine read;
  Roster& roster = found.Players;
  for (std::int64_t& line_no = found.TempLines; lines.ReadLine(read); ++line_no) {
    const std::string_view candidate = FirstCleanWord(read);
    const bool is_new = IsNewPlayer(roster, candidate, console);
    console.WriteInt(line_no + 1);
    console.EndLine();
    if (is_new) {
      if (!roster.Full()) {
        console.Write("New Player: ");
        console.WriteLine(candidate);
        roster.Add(candidate);
      } else if (!found.TableFull) {
        console.WriteLine(kTableFullLine);
        found.TableFull = true;
      }
    }
    for (int i = 0; i < kListedSlots; ++i) {
      console.Write(roster.Name(i));
      console.Write(' ');
    }
  }
  console.EndLine();
  ListFound(roster, console, plain_names);
  return found;
}

void ListPlayers(const PlayersFound& found, TextWriter& console, bool plain_names) {
  if (found.TableFull) console.WriteLine(kTableFullLine);
  ListFound(found.Players, console, plain_names);
}

}  // namespace gibtal
