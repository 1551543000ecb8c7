#include "core/weapons.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

void WriteSummary(const MatchState& state, TextWriter& out) {
  out.WriteLine(state.TimingFound
                    ? "Player               frags  deaths  suicides  rank   eff%   gametime  "
                      "frags/minc"
                    : "Player               frags  deaths  suicides  rank   eff%");
  for (int i = 0; i < state.PlayerCount; ++i) {
    const PlayerRecord& p = state.PlayerTable[static_cast<std::size_t>(i)];
    WriteRight(out, p.Name, 15);
    for (std::int64_t value : {p.Frags, p.Deaths, p.Suicides, p.Rank, p.EffPercent}) {
      WriteRightInt(out, value, 8);
    }
    if (state.TimingFound) {
      WriteRight(out, p.GameTimeText, 8);
      out.Write("  ");
      WriteOneDecimal(out, p.FragsPerMin);
    }
    out.EndLine();
  }
}

void WriteMatrix(const MatchState& state, TextWriter& out) {
  out.WriteLine("        Victim");
  out.WriteLine("Killer");
  out.Write("            ");
  for (int k = 0; k < state.PlayerCount; ++k) {
    WriteRight(out, state.PlayerTable[static_cast<std::size_t>(k)].Name, 8);
  }
  out.EndLine();
  for (int i = 0; i < state.PlayerCount; ++i) {
    WriteRight(out, state.PlayerTable[static_cast<std::size_t>(i)].Name, 15);
    for (int k = 0; k < state.PlayerCount; ++k) {
      WriteRightInt(out, state.Matrix(i, k), 4);
      out.Write(' ');
    }
    out.EndLine();
  }
}

void WriteFullStats(const MatchState& state, TextWriter& out) {
  const auto players = [&](auto&& write_value) {
    for (int i = 0; i < state.PlayerCount; ++i) {
      write_value(state.PlayerTable[static_cast<std::size_t>(i)]);
    }
    out.EndLine();
  };
  out.Write(state.StatLabels[LabelPlayer]);
  players([&](const PlayerRecord& p) {
    out.Write(p.Name);
    out.Write("  ");
  });
  for (std::size_t k = 0; k < CountedStats.size(); ++k) {
    out.Write(state.StatLabels[LabelFirstCounted + k]);
    players([&](const PlayerRecord& p) { WriteRightInt(out, p.*CountedStats[k], 6); });
  }
  if (state.TimingFound) {
    out.Write(state.StatLabels[LabelTime]);
    players([&](const PlayerRecord& p) { WriteRight(out, p.GameTimeText, 8); });
    out.Write(state.StatLabels[LabelFragsPerMin]);
    players([&](const PlayerRecord& p) { WriteOneDecimal(out, p.FragsPerMin); });
  }
}

}  // namespace

void WriteTextReport(const MatchState& state, TextWriter& out) {
  if (state.Options.OptFull) {
    WriteMatrix(state, out);
    out.EndLine();
    WriteFullStats(state, out);
    out.EndLine();
  } else {
    WriteSummary(state, out);
    out.EndLine();
    WriteMatrix(state, out);
  }
}

}  // namespace gibtal
