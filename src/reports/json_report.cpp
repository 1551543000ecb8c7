#include <cstdint>
#include <string>

#include "core/weapons.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/cp437.h"
#include "util/text_writer.h"

// The JSON document, written as one player per block of lines:
//
//   {
//     "input": "qconsole.log",
//     "timing": true,
//     "players": [
//       {"name": "Al", "frags": 3, ..., "efficiency": 75,
//        "kills": {"axe": 0, ...},
//        "deaths_by": {"axe": 0, ...},
//        "game_time": 600, "frags_per_minute": 0.3}
//     ],
//     "frag_matrix": [
//       [0, 3]
//     ]
//   }

namespace gibtal {

namespace {

// A text as a JSON string: bytes below 128 as themselves, with the escapes
// JSON needs, bytes from 128 up as their code page 437 characters in UTF-8,
// so that every byte of a name can be recovered.
void WriteJsonString(TextWriter& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\"";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\b':
        text += "\\b";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\f':
        text += "\\f";
        break;
      case '\r':
        text += "\\r";
        break;
      default:
        if (byte < 32) {
          text += "\\u00";
          text += kHex[byte >> 4];
          text += kHex[byte & 15];
        } else {
          AppendUtf8(Cp437Character(byte), text);
        }
    }
  }
  text += '"';
  out.Write(text);
}

void WriteMember(TextWriter& out, std::string_view key, std::int64_t value) {
  WriteJsonString(out, key);
  out.Write(": ");
  out.WriteInt(value);
}

// {"axe": N, ...} of one counter of every weapon.
void WriteWeapons(TextWriter& out, const PlayerRecord& p,
                  std::int64_t PlayerCounts::*Weapon::*counter) {
  out.Write('{');
  for (const Weapon& weapon : Weapons) {
    if (&weapon != &Weapons.front()) out.Write(", ");
    WriteMember(out, weapon.name, p.*(weapon.*counter));
  }
  out.Write('}');
}

void WritePlayer(const Match& match, const PlayerRecord& p, TextWriter& out) {
  out.Write("    {\"name\": ");
  WriteJsonString(out, p.Name);
  out.Write(", ");
  WriteMember(out, "frags", p.Frags);
  out.Write(", ");
  WriteMember(out, "deaths", p.Deaths);
  out.Write(", ");
  WriteMember(out, "suicides", p.Suicides);
  if (match.Options.OptObits) {
    out.Write(", ");
    WriteMember(out, "teamkills", p.Teamkills);
  }
  out.Write(", ");
  WriteMember(out, "rank", p.Rank);
  out.Write(", ");
  WriteMember(out, "efficiency", p.EffPercent);
  out.WriteLine(",");
  out.Write("     \"kills\": ");
  WriteWeapons(out, p, &Weapon::kills);
  out.WriteLine(",");
  out.Write("     \"deaths_by\": ");
  WriteWeapons(out, p, &Weapon::deaths);
  out.WriteLine(",");
  if (match.TimingFound) {
    out.Write("     ");
    WriteMember(out, "game_time", p.GameTime);
    out.Write(", \"frags_per_minute\": ");
    out.Write(OneDecimal(p.FragsPerMin));
    out.Write('}');
  } else {
    out.Write("     \"game_time\": null, \"frags_per_minute\": null}");
  }
}

}  // namespace

void WriteJsonReport(const Match& match, PlayerList players, TextWriter& out) {
  out.WriteLine("{");
  out.Write("  \"input\": ");
  WriteJsonString(out, match.InputName);
  out.WriteLine(",");
  out.Write("  \"timing\": ");
  out.WriteLine(match.TimingFound ? "true," : "false,");
  out.Write("  \"players\": [");
  for (std::size_t i = 0; i < players.size(); ++i) {
    out.WriteLine(i == 0 ? "" : ",");
    WritePlayer(match, match.Player(players[i]), out);
  }
  if (!players.empty()) {
    out.EndLine();
    out.Write("  ");
  }
  out.WriteLine("],");
  out.Write("  \"frag_matrix\": [");
  for (std::size_t i = 0; i < players.size(); ++i) {
    out.WriteLine(i == 0 ? "" : ",");
    out.Write("    [");
    for (std::size_t j = 0; j < players.size(); ++j) {
      if (j > 0) out.Write(", ");
      out.WriteInt(match.Matrix(players[i], players[j]));
    }
    out.Write(']');
  }
  if (!players.empty()) {
    out.EndLine();
    out.Write("  ");
  }
  out.WriteLine("]");
  out.WriteLine("}");
}

}  // namespace gibtal
