#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/statistics.h"
#include "core/weapons.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
#include "util/cp437.h"
#include "util/markup.h"
#include "util/text_writer.h"

// The page: one HTML5 document that needs nothing outside itself.
//
//   <head>    character set, viewport, a policy that lets the browser load
//             nothing from elsewhere, the title and the style sheet
//   <header>  the input log and whether timing was found
//   #players  the player table, one row per reported player
//   #chart    the frags as bars on a horizontal axis (SVG)
//   #matrix   who fragged whom, each cell shaded by its count
//   <script>  sorting of the player table by a click on its heading; the
//             page reads the same without it

namespace gibtal {

namespace {

constexpr std::string_view kPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";

constexpr std::string_view kStyle[] = {
    ":root{color-scheme:dark;--bg:#101318;--panel:#171c23;--rule:#262d37;--text:#e8ebf0;",
    "--muted:#9aa4b2;--dim:#4d5663;--accent:#ff9f43;--minus:#ff6b6b}",
    "*{box-sizing:border-box}",
    "body{margin:0;background:var(--bg);color:var(--text);",
    "font:16px/1.45 system-ui,-apple-system,\"Segoe UI\",Roboto,sans-serif}",
    "main{max-width:72rem;margin:0 auto;padding:1.25rem 1rem 2.5rem}",
    "header{margin-bottom:1.5rem}",
    "h1{margin:0 0 .5rem;font-size:1.6rem;line-height:1.2;overflow-wrap:anywhere}",
    "h1 small{display:block;margin-bottom:.2rem;color:var(--accent);font-size:.75rem;",
    "letter-spacing:.12em;text-transform:uppercase}",
    "#timing{display:inline-block;margin:0;padding:.15rem .7rem;border:1px solid var(--rule);",
    "border-radius:1rem;color:var(--muted);font-size:.85rem}",
    "#timing.found{border-color:#2f6b4a;color:#8fe0b0}",
    "section{margin-bottom:2rem}",
    "h2{margin:0 0 .6rem;font-size:1.1rem}",
    ".box{overflow-x:auto;background:var(--panel);border:1px solid var(--rule);",
    "border-radius:.6rem}",
    "table{border-collapse:collapse;font-variant-numeric:tabular-nums;white-space:nowrap}",
    "th,td{padding:.45rem .7rem;text-align:right}",
    "thead th{color:var(--muted);font-size:.8rem;font-weight:600;vertical-align:bottom;",
    "border-bottom:1px solid var(--rule)}",
    "tbody tr+tr>*{border-top:1px solid var(--rule)}",
    "tbody th,thead th:first-child{position:sticky;left:0;z-index:1;background:var(--panel);",
    "text-align:left}",
    "tbody th{min-width:5rem;max-width:14rem;white-space:normal;overflow-wrap:break-word}",
    // A share of the width makes the player table honour the names' largest width.
    "#players tbody th{width:1%}",
    "#players{min-width:100%}",
    "#players td:first-of-type{color:var(--accent);font-weight:700}",
    "#players td.minus{color:var(--minus)}",
    "#players.sortable thead th{cursor:pointer;user-select:none}",
    "#players thead th[aria-sort=descending]::after{content:\" \\25BE\"}",
    "#players thead th[aria-sort=ascending]::after{content:\" \\25B4\"}",
    ".chart{padding:.5rem}",
    "#chart{display:block;width:100%;height:auto;margin:0 auto}",
    "#chart .axis{stroke:var(--muted);stroke-width:1}",
    "#chart .bar rect{fill:var(--accent)}",
    "#chart .bar.minus rect{fill:var(--minus)}",
    "#chart text{font-size:13px}",
    "#chart .value{fill:var(--text);font-weight:700;text-anchor:middle}",
    "#chart .name{fill:var(--muted);text-anchor:end}",
    "#chart .note{fill:var(--muted);text-anchor:middle}",
    "#matrix{min-width:min(20rem,100%)}",
    "#matrix caption{position:sticky;left:0;max-width:calc(100vw - 2.2rem);padding:.6rem .75rem;",
    "caption-side:top;color:var(--muted);font-size:.85rem;text-align:left;white-space:normal}",
    "#matrix thead th+th{writing-mode:vertical-rl;transform:rotate(180deg);text-align:left;",
    "max-height:10rem;padding:.6rem .3rem;border-bottom:0;overflow:hidden}",
    "#matrix td{min-width:2.75rem;padding:.5rem .4rem;text-align:center;font-weight:700;",
    "color:#fff}",
    "#matrix td:not([style]){color:var(--dim);font-weight:400}",
    "#matrix td.suicide{box-shadow:inset 0 0 0 1px #8d6bff}",
    "#matrix td.top{box-shadow:inset 0 0 0 2px #ffd166}",
    ".key{display:flex;flex-wrap:wrap;gap:.4rem 1.2rem;margin:.6rem 0 0;padding:0;",
    "color:var(--muted);font-size:.8rem;list-style:none}",
    ".key span{display:inline-block;width:.9rem;height:.9rem;margin-right:.35rem;",
    "vertical-align:-.15rem;border-radius:.2rem}",
    ".key .kill{background:rgb(229,57,53)}",
    ".key .self{background:rgb(141,107,255)}",
    ".key .top{box-shadow:inset 0 0 0 2px #ffd166}",
    "@media (max-width:30rem){main{padding:1rem .6rem 2rem}h1{font-size:1.3rem}",
    "th,td{padding:.4rem .5rem}tbody th{max-width:9rem}}",
    "@media print{:root{color-scheme:light;--bg:#fff;--panel:#fff;--text:#000;--muted:#444}",
    ".box{overflow:visible}}",
};

constexpr std::string_view kScript[] = {
    "(function () {",
    "  \"use strict\";",
    "  var table = document.getElementById(\"players\");",
    "  var heads = table.tHead.rows[0].cells;",
    "  var next = {ascending: \"descending\", descending: \"ascending\"};",
    "  function key(row, column) {",
    "    var cell = row.cells[column];",
    "    var text = cell.getAttribute(\"data-sort\") || cell.textContent;",
    "    var number = parseFloat(text);",
    "    return column === 0 ? text : isNaN(number) ? -Infinity : number;",
    "  }",
    "  function sortBy(column) {",
    "    var head = heads[column];",
    "    var order = next[head.getAttribute(\"aria-sort\")] ||",
    "        (column === 0 ? \"ascending\" : \"descending\");",
    "    var sign = order === \"ascending\" ? 1 : -1;",
    "    var body = table.tBodies[0];",
    "    var rows = Array.prototype.slice.call(body.rows);",
    "    rows.sort(function (a, b) {",
    "      var x = key(a, column), y = key(b, column);",
    "      return sign * ((x > y) - (x < y));",
    "    });",
    "    Array.prototype.forEach.call(heads, function (h) { h.removeAttribute(\"aria-sort\"); });",
    "    head.setAttribute(\"aria-sort\", order);",
    "    rows.forEach(function (row) { body.appendChild(row); });",
    "  }",
    "  Array.prototype.forEach.call(heads, function (head, column) {",
    "    head.tabIndex = 0;",
    "    head.addEventListener(\"click\", function () { sortBy(column); });",
    "    head.addEventListener(\"keydown\", function (e) {",
    "      if (e.key === \"Enter\" || e.key === \" \") { e.preventDefault(); sortBy(column); }",
    "    });",
    "  });",
    "  table.classList.add(\"sortable\");",
    "  table.title = \"Click a heading to sort by it\";",
    "})();",
};

// The shading of the matrix: kills red, suicides violet, each as opaque as
// its count is near the largest count.
constexpr std::string_view kKillShade = "229,57,53";
constexpr std::string_view kSuicideShade = "141,107,255";

// The chart, in user units: the width that the slots of the bars share
// (each at least kSlot wide), the room above the bars for their numbers, the
// height that the tallest bar and the deepest share, and the room below a
// bar that hangs from the axis for its number.
constexpr std::int64_t kSlots = 360;
constexpr std::int64_t kSlot = 36;
constexpr std::int64_t kBarWidth = 40;
constexpr std::int64_t kTop = 24;
constexpr std::int64_t kSpan = 200;
constexpr std::int64_t kBelow = 18;
// Names are drawn slanting down to the left from under their bar; the room
// they take is worked out for at most kNameRoom characters of about
// kNameStep units each, across and down alike.
constexpr std::int64_t kNameRoom = 20;
constexpr std::int64_t kNameStep = 5;
// Heights and y positions are held in 1/kFine of a user unit, so that every
// bar's height is the same whole multiple of its frags.
constexpr std::int64_t kFine = 100000;

// A text of the log (a name, the input name) as page text: each byte as the
// character it shows as on a code page 437 screen, markup characters as
// character references.
void WriteText(TextWriter& out, std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    const std::string_view reference = MarkupReference(c);
    if (reference.empty()) {
      AppendUtf8(Cp437Glyph(static_cast<unsigned char>(c)), text);
    } else {
      text += reference;
    }
  }
  out.Write(text);
}

// A length in 1/kFine units (not negative) as a plain decimal number.
void WriteFine(TextWriter& out, std::int64_t fine) {
  out.WriteInt(fine / kFine);
  std::string fraction = std::to_string(fine % kFine + kFine).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) {
    out.Write('.');
    out.Write(fraction);
  }
}

// ` name="..."`, the value written by `write_value`.
template <typename WriteValue>
void WriteAttributeWith(TextWriter& out, std::string_view name, WriteValue write_value) {
  out.Write(' ');
  out.Write(name);
  out.Write("=\"");
  write_value();
  out.Write('"');
}

void WriteAttribute(TextWriter& out, std::string_view name, std::int64_t value) {
  WriteAttributeWith(out, name, [&] { out.WriteInt(value); });
}

void WriteFineAttribute(TextWriter& out, std::string_view name, std::int64_t fine) {
  WriteAttributeWith(out, name, [&] { WriteFine(out, fine); });
}

void WriteHead(const MatchState& state, TextWriter& out) {
  out.WriteLine("<!DOCTYPE html>");
  out.WriteLine("<html lang=\"en\">");
  out.WriteLine("<head>");
  out.WriteLine("<meta charset=\"utf-8\">");
  out.WriteLine("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  out.Write("<meta http-equiv=\"Content-Security-Policy\" content=\"");
  out.Write(kPolicy);
  out.WriteLine("\">");
  out.Write("<title>Frag statistics: ");
  WriteText(out, state.InputName);
  out.WriteLine("</title>");
  out.WriteLine("<style>");
  for (std::string_view line : kStyle) out.WriteLine(line);
  out.WriteLine("</style>");
  out.WriteLine("</head>");
}

void WriteHeader(const MatchState& state, TextWriter& out) {
  out.WriteLine("<header>");
  out.Write("<h1><small>Frag statistics</small><span id=\"input\">");
  WriteText(out, state.InputName);
  out.WriteLine("</span></h1>");
  out.WriteLine(state.TimingFound ? "<p id=\"timing\" class=\"found\">Extended timing info used</p>"
                                  : "<p id=\"timing\">No extended timing info found</p>");
  out.WriteLine("</header>");
}

// A section with its heading, opening the box of its table or chart.
void OpenSection(TextWriter& out, std::string_view heading, std::string_view box) {
  out.WriteLine("<section>");
  out.Write("<h2>");
  out.Write(heading);
  out.WriteLine("</h2>");
  out.Write("<div class=\"");
  out.Write(box);
  out.WriteLine("\">");
}

void CloseSection(TextWriter& out) {
  out.WriteLine("</div>");
  out.WriteLine("</section>");
}

// A heading cell of a player's name, for its row or its column.
void WriteNameCell(TextWriter& out, std::string_view scope, std::string_view name) {
  out.Write("<th scope=\"");
  out.Write(scope);
  out.Write("\">");
  WriteText(out, name);
  out.Write("</th>");
}

// "<td>N</td>", marked when N is below 0.
void WriteCountCell(TextWriter& out, std::int64_t value) {
  out.Write(value < 0 ? "<td class=\"minus\">" : "<td>");
  out.WriteInt(value);
  out.Write("</td>");
}

void WritePlayerTable(const MatchState& state, PlayerList players, TextWriter& out) {
  const bool full = state.Options.OptFull;
  OpenSection(out, "Players", "box");
  out.WriteLine("<table id=\"players\">");
  out.Write("<thead><tr>");
  const auto heading = [&](std::size_t row) {
    out.Write("<th>");
    out.Write(Statistics[row].page);
    out.Write("</th>");
  };
  for (std::size_t row : SummaryRows) heading(row);
  if (state.TimingFound) {
    for (std::size_t row : TimingRows) heading(row);
  }
  if (full) {
    for (std::size_t row = StatFirstKills; row < StatTime; ++row) heading(row);
  }
  out.WriteLine("</tr></thead>");
  out.WriteLine("<tbody>");
  for (int slot : players) {
    const PlayerRecord& p = state.Player(slot);
    out.Write("<tr>");
    WriteNameCell(out, "row", p.Name);
    for (auto figure : SummaryStats) WriteCountCell(out, p.*figure);
    if (state.TimingFound) {
      out.Write("<td");
      WriteAttribute(out, "data-sort", p.GameTime);
      out.Write('>');
      out.Write(p.GameTimeText);
      out.Write("</td><td>");
      out.Write(OneDecimal(p.FragsPerMin));
      out.Write("</td>");
    }
    for (const Weapon& weapon : Weapons) {
      if (full) WriteCountCell(out, p.*weapon.kills);
    }
    for (const Weapon& weapon : Weapons) {
      if (full) WriteCountCell(out, p.*weapon.deaths);
    }
    out.WriteLine("</tr>");
  }
  out.WriteLine("</tbody>");
  out.WriteLine("</table>");
  CloseSection(out);
}

// One bar: its rectangle from the axis, its number at its end, and its name
// slanting down from under the chart.
struct Bar {
  std::int64_t center;   // x, in user units
  std::int64_t top;      // y of the rectangle, fine
  std::int64_t height;   // fine
  std::int64_t value_y;  // fine
};

void WriteChart(const MatchState& state, PlayerList players, TextWriter& out) {
  std::int64_t most = 0;
  std::int64_t least = 0;
  std::size_t longest = 0;
  for (int slot : players) {
    const PlayerRecord& p = state.Player(slot);
    most = std::max(most, p.Frags);
    least = std::min(least, p.Frags);
    longest = std::max(longest, p.Name.size());
  }
  const std::int64_t span = most - least;
  const std::int64_t per_frag = span == 0 ? 0 : std::max<std::int64_t>(1, kSpan * kFine / span);
  const std::int64_t axis = kTop * kFine + most * per_frag;
  const std::int64_t bottom = axis - least * per_frag + (least < 0 ? kBelow * kFine : 0);
  const std::int64_t name_room =
      kNameStep * std::min<std::int64_t>(kNameRoom, static_cast<std::int64_t>(longest));
  const std::int64_t count = static_cast<std::int64_t>(players.size());
  const std::int64_t slot = std::max(kSlot, kSlots / std::max<std::int64_t>(count, 1));
  const std::int64_t bar_width = std::min(kBarWidth, slot * 2 / 3);
  const std::int64_t left = std::max<std::int64_t>(8, name_room - slot / 2);
  const std::int64_t plot_width = std::max(count * slot, kSlots);
  const std::int64_t width = left + plot_width + 8;
  const std::int64_t name_y = bottom / kFine + 16;
  const std::int64_t height = name_y + name_room + 8;

  OpenSection(out, "Frags", "box chart");
  out.Write("<svg id=\"chart\" role=\"img\" aria-label=\"The frags of each player as bars\"");
  out.Write(" viewBox=\"0 0 ");
  out.WriteInt(width);
  out.Write(' ');
  out.WriteInt(height);
  out.Write('"');
  WriteAttribute(out, "width", width);
  WriteAttribute(out, "height", height);
  // Drawn across the box, at most a quarter larger than its own size; below
  // two thirds of that the labels are too small to read, and a narrow screen
  // scrolls the chart in its box instead.
  out.Write(" style=\"max-width:");
  out.WriteInt(width * 5 / 4);
  out.Write("px;min-width:");
  out.WriteInt(width * 2 / 3);
  out.WriteLine("px\">");
  out.Write("<line class=\"axis\"");
  WriteAttribute(out, "x1", left - 4);
  WriteFineAttribute(out, "y1", axis);
  WriteAttribute(out, "x2", left + plot_width + 4);
  WriteFineAttribute(out, "y2", axis);
  out.WriteLine("/>");
  for (std::int64_t i = 0; i < count; ++i) {
    const PlayerRecord& p = state.Player(players[static_cast<std::size_t>(i)]);
    Bar bar{left + i * slot + slot / 2, axis, 0, axis - 6 * kFine};
    if (p.Frags > 0) {
      bar.height = p.Frags * per_frag;
      bar.top = axis - bar.height;
      bar.value_y = bar.top - 6 * kFine;
    } else if (p.Frags < 0) {
      bar.height = -p.Frags * per_frag;
      bar.value_y = axis + bar.height + 15 * kFine;
    }
    out.Write(p.Frags < 0 ? "<g class=\"bar minus\"><rect" : "<g class=\"bar\"><rect");
    WriteAttribute(out, "x", bar.center - bar_width / 2);
    WriteFineAttribute(out, "y", bar.top);
    WriteAttribute(out, "width", bar_width);
    WriteFineAttribute(out, "height", bar.height);
    out.Write("/><text class=\"value\"");
    WriteAttribute(out, "x", bar.center);
    WriteFineAttribute(out, "y", bar.value_y);
    out.Write('>');
    out.WriteInt(p.Frags);
    out.Write("</text><text class=\"name\"");
    WriteAttribute(out, "x", bar.center + 4);
    WriteAttribute(out, "y", name_y);
    out.Write(" transform=\"rotate(-45 ");
    out.WriteInt(bar.center + 4);
    out.Write(' ');
    out.WriteInt(name_y);
    out.Write(")\">");
    WriteText(out, p.Name);
    out.WriteLine("</text></g>");
  }
  if (count == 0) {
    out.Write("<text class=\"note\"");
    WriteAttribute(out, "x", left + plot_width / 2);
    WriteAttribute(out, "y", kTop - 8);
    out.WriteLine(">No player took part</text>");
  }
  out.WriteLine("</svg>");
  CloseSection(out);
}

// A count of the matrix: shaded by its share of the largest count `top`
// (its opacity that share to two decimals), the diagonal marked as suicides
// and the largest counts as the matrix's top.
void WriteMatrixCell(TextWriter& out, std::int64_t count, std::int64_t top, bool suicide) {
  const bool largest = count == top;
  out.Write("<td");
  if (suicide || largest) {
    out.Write(" class=\"");
    out.Write(suicide ? (largest ? "suicide top" : "suicide") : "top");
    out.Write('"');
  }
  if (count > 0) {
    // Hundredths of the share, rounded half up.
    const std::int64_t alpha = (count * 200 + top) / (2 * top);
    out.Write(" style=\"background-color:rgba(");
    out.Write(suicide ? kSuicideShade : kKillShade);
    out.Write(',');
    out.WriteInt(alpha / 100);
    out.Write('.');
    out.Write(static_cast<char>('0' + alpha / 10 % 10));
    out.Write(static_cast<char>('0' + alpha % 10));
    out.Write(")\"");
  }
  out.Write('>');
  out.WriteInt(count);
  out.Write("</td>");
}

void WriteMatrix(const MatchState& state, PlayerList players, TextWriter& out) {
  std::int64_t top = 0;
  for (int killer : players) {
    for (int victim : players) top = std::max(top, state.Matrix(killer, victim));
  }
  OpenSection(out, "Who fragged whom", "box");
  out.WriteLine("<table id=\"matrix\">");
  out.WriteLine("<caption>Rows kill columns; the diagonal counts suicides.</caption>");
  out.Write("<thead><tr><th></th>");
  for (int victim : players) WriteNameCell(out, "col", state.Player(victim).Name);
  out.WriteLine("</tr></thead>");
  out.WriteLine("<tbody>");
  for (int killer : players) {
    out.Write("<tr>");
    WriteNameCell(out, "row", state.Player(killer).Name);
    for (int victim : players) {
      // A count of 0 is never the top: with every count 0 nothing is marked.
      WriteMatrixCell(out, state.Matrix(killer, victim), std::max<std::int64_t>(top, 1),
                      killer == victim);
    }
    out.WriteLine("</tr>");
  }
  out.WriteLine("</tbody>");
  out.WriteLine("</table>");
  out.WriteLine("</div>");
  out.WriteLine("<ul class=\"key\">");
  out.WriteLine("<li><span class=\"kill\"></span>kills, the brighter the more</li>");
  out.WriteLine("<li><span class=\"self\"></span>suicides</li>");
  out.WriteLine("<li><span class=\"top\"></span>the largest count</li>");
  out.WriteLine("</ul>");
  out.WriteLine("</section>");
}

}  // namespace

void WritePageReport(const MatchState& state, PlayerList players, TextWriter& out) {
  WriteHead(state, out);
  out.WriteLine("<body>");
  out.WriteLine("<main>");
  WriteHeader(state, out);
  WritePlayerTable(state, players, out);
  WriteChart(state, players, out);
  WriteMatrix(state, players, out);
  out.WriteLine("</main>");
  out.WriteLine("<script>");
  for (std::string_view line : kScript) out.WriteLine(line);
  out.WriteLine("</script>");
  out.WriteLine("</body>");
  out.WriteLine("</html>");
}

}  // namespace gibtal
