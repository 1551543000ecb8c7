#include "core/weapons.h"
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
    for (auto field : CountedStats) {
      out.Write(',');
      out.WriteInt(p.*field);
    }
    if (match.TimingFound) {
      out.Write(',');
      out.WriteInt(p.GameTime);
      out.Write(',');
      WriteOneDecimal(out, p.FragsPerMin);
    }
    out.EndLine();
  }
}

}  // namespace gibtal
