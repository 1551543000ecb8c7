/*
 * Writes the match as an HTML fragment: a frag matrix, then a player summary in one of two shapes.
 * The short one has a row per player, the full one a row per statistic with a column per player.
 * Both follow the order of the given slot list and print time texts and rates already stored in
 * the records, so the derived figures must be filled in first. Cells are left open, as HTML lets
 * their end tags be omitted.
 */
#include "core/statistics.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/markup.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr std::string_view kTable = "<TABLE BORDER=1 ALIGN=CENTER BGCOLOR=#000000>";
constexpr std::string_view kTableEnd = "</TABLE><BR><BR>";

// Names are the only texts of the page that come from the log: the
// characters of markup are written as character references, other bytes as
// they are (the fragment names no character set).
void WriteHtmlName(TextWriter& out, std::string_view name) {
  WriteMarkupBytes(out, name);
}

void EndTable(TextWriter& out) {
  out.WriteLine(kTableEnd);
  out.EndLine();
  out.EndLine();
}

void WriteFragTable(const Match& match, PlayerList players, TextWriter& out) {
  out.WriteLine("<H2>Frag on Frag Summary</H2>");
  out.WriteLine(kTable);
  // The empty first cell is the corner above the column of row names.
  out.Write("<TR><TH>");
  for (int k : players) {
    out.Write("<TH>");
    WriteHtmlName(out, match.Player(k).Name);
  }
  out.WriteLine("</TR>");
  // Row and column i both stand for players[i], the row killing the column: with slots {2, 0},
  // matrix(0, 1) is how often slot 2 fragged slot 0.
  const FragTable matrix = match.MatrixOf(players);
  for (std::size_t i = 0; i < matrix.size(); ++i) {
    out.Write("<TR><TH>");
    WriteHtmlName(out, match.Player(players[i]).Name);
    for (std::size_t k = 0; k < matrix.size(); ++k) {
      out.Write("<TH>");
      out.WriteInt(matrix(i, k));
    }
    out.WriteLine("</TR>");
  }
  EndTable(out);
}

void WriteSummaryRow(const Match& match, const PlayerRecord& p, TextWriter& out) {
  out.Write("<TR><TH>");
  WriteHtmlName(out, p.Name);
  for (std::size_t row : SummaryRows) {
    const Statistic& s = Statistics[row];
    // The rows skipped here must match those of the heading line, or the counts slip under the
    // wrong columns; the name is no Count and is already written.
    if (s.Kind != StatKind::Count || s.Htm.empty()) continue;
    out.Write("<TH>");
    out.WriteInt(p[s.Held]);
  }
  if (!match.TimingFound) {
    out.WriteLine("</TR>");
    return;
  }
  // Game time, then rate: TimingRows must give the headings in the same order.
  out.Write("<TH>");
  out.Write(p.GameTimeText);
  out.Write("<TH>");
  WriteOneDecimal(out, p.FragsPerMin);
  out.WriteLine("</TR>");
}

void WriteShortSummary(const Match& match, PlayerList players, TextWriter& out) {
  out.Write("<TR>");
  for (std::size_t row : SummaryRows) {
    if (Statistics[row].Htm.empty()) continue;
    out.Write("<TH>");
    out.Write(Statistics[row].Htm);
  }
  for (std::size_t row : TimingRows) {
    if (!match.TimingFound) break;
    out.Write("<TH>");
    out.Write(Statistics[row].Htm);
  }
  out.WriteLine("</TR>");
  for (int i : players) WriteSummaryRow(match, match.Player(i), out);
}

void WriteFullSummary(const Match& match, PlayerList players, TextWriter& out) {
  // Writes a label and one cell per player; the callback runs before the call returns, so it may
  // hold the loop's s by reference.
  const auto row = [&](std::string_view label, auto&& write_value) {
    out.Write("<TR><TH>");
    out.Write(label);
    for (int i : players) {
      out.Write("<TH>");
      write_value(match.Player(i));
    }
    out.WriteLine("</TR>");
  };
  for (std::size_t index : FullRows) {
    const Statistic& s = Statistics[index];
    // The last argument stays false whatever OptObits says.
    if (!IsShown(s, match.TimingFound, false)) continue;
    row(s.Label, [&](const PlayerRecord& p) {
      switch (s.Kind) {
        case StatKind::Name:
          WriteHtmlName(out, p.Name);
          return;
        case StatKind::Count:
          out.WriteInt(p[s.Held]);
          return;
        case StatKind::GameTime:
          out.Write(p.GameTimeText);
          return;
        case StatKind::PerMinute:
          WriteOneDecimal(out, p.FragsPerMin);
          return;
      }
    });
  }
}

}  // namespace

void WriteHtmlReport(const Match& match, PlayerList players, TextWriter& out) {
  out.WriteLine("<Body Background=\"qback1.gif\" BGColor=#000000 Text=#FF80C0>");
  out.WriteLine("<BR><CENTER>");
  out.EndLine();
  out.WriteLine("<H1>LEVEL/SERVER</H1><BR><BR><BR>");
  out.EndLine();
  WriteFragTable(match, players, out);
  out.WriteLine("<H2>Player Summary</H2>");
  out.WriteLine(kTable);
  if (match.Options.OptFull) {
    WriteFullSummary(match, players, out);
  } else {
    WriteShortSummary(match, players, out);
  }
  EndTable(out);
  out.WriteLine("</CENTER>");
}

}  // namespace gibtal
