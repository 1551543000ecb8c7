/*
 * Prints the match as plain text tables, straight to the writer. The full option selects the
 * matrix followed by the detailed statistics; otherwise the summary comes before the matrix. Every
 * table walks the same player list, so rows and columns keep the caller's order.
 */
#include "core/statistics.h"
#include "core/weapons.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

void WriteSummary(const Match& match, PlayerList players, TextWriter& out) {
  out.WriteLine(match.TimingFound
                    ? "Player               frags  deaths  suicides  rank   eff%   gametime  "
                      "frags/minc"
                    : "Player               frags  deaths  suicides  rank   eff%");
  for (int i : players) {
    const PlayerRecord& p = match.Player(i);
    // The width is a minimum: a name over 15 characters is written whole and pushes the rest of
    // its row to the right.
    WriteRight(out, p.Name, 15);
    for (auto figure : SummaryStats) WriteRightInt(out, p.*figure, 8);
    if (match.TimingFound) {
      WriteRight(out, p.GameTimeText, 8);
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
  for (int i : players) {
    WriteRight(out, match.Player(i).Name, 15);
    for (int k : players) {
      // Row i is the killer and column k the victim, so the arguments must not be swapped. A count
      // of 12 gives two blanks, "12" and the separating blank.
      WriteRightInt(out, match.Matrix(i, k), 4);
      out.Write(' ');
    }
    out.EndLine();
  }
}

void WriteFullStats(const Match& match, PlayerList players, TextWriter& out) {
  // Writes one value per player and ends the line, so the row's label must be written before the
  // call.
  const auto row = [&](auto&& write_value) {
    for (int i : players) {
      write_value(match.Player(i));
    }
    out.EndLine();
  };
  out.Write(Statistics[StatPlayer].Label);
  row([&](const PlayerRecord& p) {
    out.Write(p.Name);
    out.Write("  ");
  });
  for (std::size_t k = 0; k < CountedStats.size(); ++k) {
    // Label and figure come from two tables walked in step: entry k of CountedStats must belong to
    // row StatFirstCounted + k, or figures appear under wrong labels.
    out.Write(Statistics[StatFirstCounted + k].Label);
    row([&](const PlayerRecord& p) { WriteRightInt(out, p.*CountedStats[k], 6); });
  }
  if (match.TimingFound) {
    out.Write(Statistics[StatTime].Label);
    row([&](const PlayerRecord& p) { WriteRight(out, p.GameTimeText, 8); });
    out.Write(Statistics[StatFragsPerMin].Label);
    row([&](const PlayerRecord& p) { WriteOneDecimal(out, p.FragsPerMin); });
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
