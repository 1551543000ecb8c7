#include "analysis/find_players.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/console_lines.h"
#include "core/run_setup.h"
#include "core/run_stop.h"
#include "util/line_reader.h"
#include "util/line_routines.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr int kListedSlots = 8;

}  // namespace

bool IsNewPlayer(Roster& roster, std::string_view name, bool debug, TextWriter& console) {
  if (roster.Count() == 0) {
    roster.Add(name);
    if (debug) {
      console.Write("Player: ");
      console.Write(name);
      console.WriteLine(" added! -> 0");
    }
  } else if (debug) {
    console.Write("Searching range 1 to ");
    console.WriteInt(roster.Count() + 1);
    console.EndLine();
  }
  if (!debug) return roster.Find(name) < 0;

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

namespace {

void ReadingLine(TextWriter& console) {
  console.WriteLine(RuleLine);
  console.Write("Reading Quake-Log File:- ");
  console.WriteLine(TempName);
}

const char kTableFullLine[] = "Player table full: names after the 256th are ignored";

// The end of the first pass: the players found, or the stop when none is.
void ListFound(const Roster& roster, TextWriter& console) {
  if (roster.Count() == 0) throw RunStop{ExitStopped, "0 Players found?"};
  console.WriteLine("Players found:");
  for (int j = 0; j < roster.Count(); ++j) {
    console.Write("              ");
    console.WriteInt(j + 1);
    console.Write(". ");
    console.WriteLine(roster.Name(j));
  }
}

}  // namespace

PlayersFound FindPlayers(bool debug, TextWriter& console) {
  const std::string temp_name(TempName);
  ReadingLine(console);
  LineReader temp;
  if (!temp.Open(temp_name)) throw RunStop{ExitStopped, std::string(InputMissingLine)};
  PlayersFound found;
  Roster& roster = found.Players;
  bool full_reported = false;
  PaddedLine read;
  std::int64_t& line_no = found.TempLines;
  for (; temp.ReadLine(read); ++line_no) {
    const std::string_view candidate = FirstCleanWord(read);
    // Without -debug the search is a lookup in the index, made here.
    const bool is_new = debug || roster.Count() == 0
                            ? IsNewPlayer(roster, candidate, debug, console)
                            : roster.Find(candidate) < 0;
    if (debug) {
      console.WriteInt(line_no + 1);
      console.EndLine();
    }
    if (is_new) {
      if (!roster.Full()) {
        if (debug) {
          console.Write("New Player: ");
          console.WriteLine(candidate);
        }
        roster.Add(candidate);
      } else if (!full_reported) {
        console.WriteLine(kTableFullLine);
        full_reported = true;
      }
    }
    if (debug) {
      for (int i = 0; i < kListedSlots; ++i) {
        console.Write(roster.Name(i));
        console.Write(' ');
      }
    }
  }
  temp.Close();
  if (debug) console.EndLine();
  found.TableFull = full_reported;
  ListFound(roster, console);
  return found;
}

PlayersFound ListPlayers(PlayersFound found, TextWriter& console) {
  const std::string temp_name(TempName);
  ReadingLine(console);
  LineReader temp;
  if (!temp.Open(temp_name)) throw RunStop{ExitStopped, std::string(InputMissingLine)};
  temp.Close();
  if (found.TableFull) console.WriteLine(kTableFullLine);
  ListFound(found.Players, console);
  return found;
}

}  // namespace gibtal
