#include "core/statistics.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

// A name that holds a comma, a double quote or a line end is put in double
// quotes, its double quotes doubled, so that spreadsheets keep it one field.
void WriteCommaName(TextWriter& out, std::string_view name) {
  if (name.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.Write(name);
    return;
  }
  out.Write('"');
  for (char c : name) {
    if (c == '"') out.Write('"');
    out.Write(c);
  }
  out.Write('"');
}

}  // namespace

void WriteCommaReport(const Match& match, PlayerList players, TextWriter& out) {
  for (int i : players) {
    const PlayerRecord& p = match.Player(i);
    WriteCommaName(out, p.Name);
    // The fields of the full statistics after the name; the game time in
    // seconds.
    for (std::size_t index : FullRows) {
      const Statistic& s = Statistics[index];
      if (s.Kind == StatKind::Name || !IsShown(s, match.TimingFound, false)) continue;
      out.Write(',');
      if (s.Kind == StatKind::PerMinute) {
        WriteOneDecimal(out, p.FragsPerMin);
      } else {
        out.WriteInt(p[s.Held]);
      }
    }
    out.EndLine();
  }
}

}  // namespace gibtal
