/*
 * Prints a match as fixed-width console text. WriteTextReport picks the layout from OptFull: the
 * matrix and then the full statistics, or the summary and then the matrix. The summary has a line
 * per player, while the full statistics have a line per figure with the players side by side.
 * Which figures appear, and in what order, is decided by the row lists and the Statistics table,
 * not here.
 */
#include "core/statistics.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

// The width of game time: with -clock an evening's hours need 12 columns,
// so that they do not run into the efficiency.
std::size_t GameTimeWidth(const Match& match) {
  return match.Options.OptClock ? 12 : 8;
}

void WriteSummary(const Match& match, PlayerList players, TextWriter& out) {
  if (match.TimingFound) {
    out.Write("Player               frags  deaths  suicides  rank   eff%   ");
    // The four blanks are the difference between the 12 and the 8 columns of game time.
    if (GameTimeWidth(match) > 8) out.Write("    ");
    out.WriteLine("gametime  frags/minc");
  } else {
    out.WriteLine("Player               frags  deaths  suicides  rank   eff%");
  }
  for (int i : players) {
    const PlayerRecord& p = match.Player(i);
    WriteRight(out, p.Name, 15);
    // The counted columns of the summary that the .htm heads too.
    for (std::size_t row : SummaryRows) {
      // Rows of another kind are passed over; game time and frags per minute follow the loop, and
      // only with timing.
      const Statistic& s = Statistics[row];
      if (s.Kind == StatKind::Count && !s.Htm.empty()) WriteRightInt(out, p[s.Held], 8);
    }
    if (match.TimingFound) {
      WriteRight(out, p.GameTimeText, GameTimeWidth(match));
      out.Write("  ");
      WriteOneDecimal(out, p.FragsPerMin);
    }
    out.EndLine();
  }
}

void WriteMatrix(const Match& match, PlayerList players, TextWriter& out) {
  out.WriteLine("        Victim");
  out.WriteLine("Killer");
  out.Write("            ");
  for (int k : players) {
    WriteRight(out, match.Player(k).Name, 8);
  }
  out.EndLine();
  // The matrix is indexed by position in `players`, not by player number, hence players[i] for the
  // name: matrix(i, k) stands in the line of players[i] and the column of players[k].
  const FragTable matrix = match.MatrixOf(players);
  for (std::size_t i = 0; i < matrix.size(); ++i) {
    WriteRight(out, match.Player(players[i]).Name, 15);
    for (std::size_t k = 0; k < matrix.size(); ++k) {
      WriteRightInt(out, matrix(i, k), 4);
      out.Write(' ');
    }
    out.EndLine();
  }
}

void WriteFullStats(const Match& match, PlayerList players, TextWriter& out) {
  // Ends the line that the caller began with the label, after one value per player.
  const auto row = [&](auto&& write_value) {
    for (int i : players) {
      write_value(match.Player(i));
    }
    out.EndLine();
  };
  for (std::size_t index : FullRows) {
    const Statistic& s = Statistics[index];
    // Tested before the label is written, so a row left out leaves no empty line.
    if (!IsShown(s, match.TimingFound, false)) continue;
    out.Write(s.Label);
    row([&](const PlayerRecord& p) {
      switch (s.Kind) {
        case StatKind::Name:
          out.Write(p.Name);
          out.Write("  ");
          return;
        case StatKind::Count:
          WriteRightInt(out, p[s.Held], 6);
          return;
        case StatKind::GameTime:
          WriteRight(out, p.GameTimeText, GameTimeWidth(match));
          return;
        case StatKind::PerMinute:
          WriteOneDecimal(out, p.FragsPerMin);
          return;
      }
    });
  }
}

}  // namespace

void WriteTextReport(const Match& match, PlayerList players, TextWriter& out) {
  if (match.Options.OptFull) {
    WriteMatrix(match, players, out);
    out.EndLine();
    WriteFullStats(match, players, out);
    out.EndLine();
  } else {
    WriteSummary(match, players, out);
    out.EndLine();
    WriteMatrix(match, players, out);
  }
}

}  // namespace gibtal
