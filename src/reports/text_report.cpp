#include "core/statistics.h"
#include "core/weapons.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

void WriteSummary(const MatchState& state, PlayerList players, TextWriter& out) {
  out.WriteLine(state.TimingFound
                    ? "Player               frags  deaths  suicides  rank   eff%   gametime  "
                      "frags/minc"
                    : "Player               frags  deaths  suicides  rank   eff%");
  for (int i : players) {
    const PlayerRecord& p = state.Player(i);
    WriteRight(out, p.Name, 15);
    for (auto figure : SummaryStats) WriteRightInt(out, p.*figure, 8);
    if (state.TimingFound) {
      WriteRight(out, p.GameTimeText, 8);
      out.Write("  ");
      WriteOneDecimal(out, p.FragsPerMin);
    }
    out.EndLine();
  }
}

void WriteMatrix(const MatchState& state, PlayerList players, TextWriter& out) {
  out.WriteLine("        Victim");
  out.WriteLine("Killer");
  out.Write("            ");
  for (int k : players) {
    WriteRight(out, state.Player(k).Name, 8);
  }
  out.EndLine();
  for (int i : players) {
    WriteRight(out, state.Player(i).Name, 15);
    for (int k : players) {
      WriteRightInt(out, state.Matrix(i, k), 4);
      out.Write(' ');
    }
    out.EndLine();
  }
}

void WriteFullStats(const MatchState& state, PlayerList players, TextWriter& out) {
  const auto row = [&](auto&& write_value) {
    for (int i : players) {
      write_value(state.Player(i));
    }
    out.EndLine();
  };
  out.Write(Statistics[StatPlayer].label);
  row([&](const PlayerRecord& p) {
    out.Write(p.Name);
    out.Write("  ");
  });
  for (std::size_t k = 0; k < CountedStats.size(); ++k) {
    out.Write(Statistics[StatFirstCounted + k].label);
    row([&](const PlayerRecord& p) { WriteRightInt(out, p.*CountedStats[k], 6); });
  }
  if (state.TimingFound) {
    out.Write(Statistics[StatTime].label);
    row([&](const PlayerRecord& p) { WriteRight(out, p.GameTimeText, 8); });
    out.Write(Statistics[StatFragsPerMin].label);
    row([&](const PlayerRecord& p) { WriteOneDecimal(out, p.FragsPerMin); });
  }
}

}  // namespace

void WriteTextReport(const MatchState& state, PlayerList players, TextWriter& out) {
  if (state.Options.OptFull) {
    WriteMatrix(state, players, out);
    out.EndLine();
    WriteFullStats(state, players, out);
    out.EndLine();
  } else {
    WriteSummary(state, players, out);
    out.EndLine();
    WriteMatrix(state, players, out);
  }
}

}  // namespace gibtal
