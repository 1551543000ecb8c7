#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/plain_name.h"
#include "core/statistics.h"
#include "core/weapons.h"
#include "reports/chart_layout.h"
#include "reports/map_report.h"
#include "reports/page_css.h"
#include "reports/page_js.h"
#include "reports/page_maps_css.h"
#include "reports/reports.h"
#include "reports/value_forms.h"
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

// The shading of the matrix: kills red, suicides violet, each as opaque as
// its count is near the largest count.
constexpr std::string_view kKillShade = "229,57,53";
constexpr std::string_view kSuicideShade = "141,107,255";

// Writes `text`, an asset of lines each ending in "\n", line by line.
void WriteAsset(MarkupWriter& page, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    page.RawLine(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// A length in 1/ChartFine units (not negative) as a plain decimal number.
std::string FineText(std::int64_t fine) {
  std::string text = std::to_string(fine / ChartFine);
  std::string fraction = std::to_string(fine % ChartFine + ChartFine).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += '.' + fraction;
  return text;
}

// A whole element of text: <tag>text</tag>.
void TextElement(MarkupWriter& page, std::string_view tag, std::string_view text) {
  page.Open(tag);
  page.Text(text);
  page.Close(tag);
}

void WriteHead(const Match& match, MarkupWriter& page) {
  page.RawLine("<!DOCTYPE html>");
  page.Open("html");
  page.Attribute("lang", "en");
  page.EndLine();
  page.Open("head");
  page.EndLine();
  page.Open("meta");
  page.Attribute("charset", "utf-8");
  page.CloseVoid();
  page.EndLine();
  page.Open("meta");
  page.Attribute("name", "viewport");
  page.Attribute("content", "width=device-width, initial-scale=1");
  page.CloseVoid();
  page.EndLine();
  page.Open("meta");
  page.Attribute("http-equiv", "Content-Security-Policy");
  page.Attribute("content", kPolicy);
  page.CloseVoid();
  page.EndLine();
  page.Open("title");
  page.Text("Frag statistics: ");
  page.Text(match.InputName);
  page.Close("title");
  page.EndLine();
  page.Open("style");
  page.EndLine();
  WriteAsset(page, assets::kPageCss);
  // The rules of the tables of each map (-maps), beside those of the whole
  // log's.
  if (match.Options.OptMaps) WriteAsset(page, assets::kPageMapsCss);
  page.Close("style");
  page.EndLine();
  page.Close("head");
  page.EndLine();
}

void WriteHeader(const Match& match, MarkupWriter& page) {
  page.Open("header");
  page.EndLine();
  page.Open("h1");
  TextElement(page, "small", "Frag statistics");
  page.Open("span");
  page.Attribute("id", "input");
  page.Text(match.InputName);
  page.Close("span");
  page.Close("h1");
  page.EndLine();
  page.Open("p");
  page.Attribute("id", "timing");
  if (match.TimingFound) page.Attribute("class", "found");
  page.Text(match.TimingFound ? "Extended timing info used" : "No extended timing info found");
  page.Close("p");
  page.EndLine();
  page.Close("header");
  page.EndLine();
}

// A section with its heading, opening the box of its table or chart.
void OpenSection(MarkupWriter& page, std::string_view heading, std::string_view box,
                 std::string_view span = {}) {
  page.Open("section");
  page.EndLine();
  TextElement(page, "h2", heading);
  page.EndLine();
  if (!span.empty()) {
    // A map's span of time, under its heading.
    page.Open("p");
    page.Attribute("class", "span");
    page.Text(span);
    page.Close("p");
    page.EndLine();
  }
  page.Open("div");
  page.Attribute("class", box);
  page.EndLine();
}

void CloseBox(MarkupWriter& page) {
  page.Close("div");
  page.EndLine();
}

void CloseSection(MarkupWriter& page) {
  page.Close("section");
  page.EndLine();
}

// A heading cell of a player's name, for its row or its column; with
// `plain` (-names) the name in its plain form, its bytes in the title, and
// with `star` a star after it.
void WriteNameCell(MarkupWriter& page, std::string_view scope, std::string_view name,
                   bool plain = false, bool star = false) {
  page.Open("th");
  page.Attribute("scope", scope);
  if (plain) {
    page.Attribute("title", name);
    page.Text(PlainName(name));
  } else {
    page.Text(name);
  }
  if (star) page.Raw("\u2605");
  page.Close("th");
}

// "<td>N</td>", marked when N is below 0.
void WriteCountCell(MarkupWriter& page, std::int64_t value) {
  page.Open("td");
  if (value < 0) page.Attribute("class", "minus");
  page.Text(std::to_string(value));
  page.Close("td");
}

// A table of players, one row each: the summary's columns (with -obits the
// teamkills after the suicides), with `timing` the game time and frags per
// minute, with `full` the weapon counters.
// With `plain` (-names) names in their plain form, and with `winners` the
// rows of the players with the most frags marked.
void WritePlayerRows(MarkupWriter& page, std::span<const PlayerRecord* const> rows, bool obits,
                     bool timing, bool full, bool plain = false, bool winners = false) {
  std::int64_t most = INT64_MIN;
  for (const PlayerRecord* record : rows) most = std::max(most, (*record)[Stat::Frags]);
  page.Open("thead");
  page.Open("tr");
  const auto heading = [&](std::size_t row) { TextElement(page, "th", Statistics[row].Page); };
  for (std::size_t row : SummaryRows) {
    if (IsShown(Statistics[row], timing, obits)) heading(row);
  }
  if (timing) {
    for (std::size_t row : TimingRows) heading(row);
  }
  if (full) {
    for (std::size_t row : KillRows) heading(row);
    for (std::size_t row : DeathRows) heading(row);
  }
  page.Close("tr");
  page.Close("thead");
  page.EndLine();
  page.Open("tbody");
  page.EndLine();
  for (const PlayerRecord* record : rows) {
    const PlayerRecord& p = *record;
    const bool winner = winners && p[Stat::Frags] == most;
    page.Open("tr");
    if (winner) page.Attribute("class", "winner");
    for (std::size_t row : SummaryRows) {
      const Statistic& s = Statistics[row];
      if (!IsShown(s, timing, obits)) continue;
      if (s.Kind == StatKind::Name) {
        WriteNameCell(page, "row", p.Name, plain, winner);
      } else {
        WriteCountCell(page, p[s.Held]);
      }
    }
    if (timing) {
      page.Open("td");
      page.Attribute("data-sort", p[Stat::GameTime]);
      page.Text(p.GameTimeText);
      page.Close("td");
      TextElement(page, "td", OneDecimal(p.FragsPerMin));
    }
    if (full) {
      for (std::size_t row : KillRows) WriteCountCell(page, p[Statistics[row].Held]);
      for (std::size_t row : DeathRows) WriteCountCell(page, p[Statistics[row].Held]);
    }
    page.Close("tr");
    page.EndLine();
  }
  page.Close("tbody");
  page.EndLine();
}

void WritePlayerTable(const Match& match, PlayerList players, MarkupWriter& page) {
  OpenSection(page, "Players", "box");
  page.Open("table");
  page.Attribute("id", "players");
  page.EndLine();
  std::vector<const PlayerRecord*> rows;
  for (int slot : players) rows.push_back(&match.Player(slot));
  WritePlayerRows(page, rows, match.Options.OptObits, match.TimingFound, match.Options.OptFull,
                  match.Options.OptNames);
  page.Close("table");
  page.EndLine();
  CloseBox(page);
  CloseSection(page);
}

void WriteChart(const Match& match, PlayerList players, MarkupWriter& page) {
  std::vector<ChartFigure> figures;
  figures.reserve(players.size());
  for (int slot : players) {
    const PlayerRecord& p = match.Player(slot);
    figures.push_back(
        {p[Stat::Frags], std::min(static_cast<std::int64_t>(p.Name.size()), ChartLabelLength)});
  }
  const ChartLayout chart = LayOutChart(figures);

  OpenSection(page, "Frags", "box chart");
  page.Open("svg");
  page.Attribute("id", "chart");
  page.Attribute("role", "img");
  page.Attribute("aria-label", "The frags of each player as bars");
  page.Attribute("viewBox",
                 "0 0 " + std::to_string(chart.Width) + ' ' + std::to_string(chart.Height));
  page.Attribute("width", chart.Width);
  page.Attribute("height", chart.Height);
  page.Attribute("style", "max-width:" + std::to_string(chart.MaxWidth) +
                              "px;min-width:" + std::to_string(chart.MinWidth) + "px");
  page.EndLine();
  page.Open("line");
  page.Attribute("class", "axis");
  page.Attribute("x1", chart.AxisX1);
  page.Attribute("y1", FineText(chart.AxisY));
  page.Attribute("x2", chart.AxisX2);
  page.Attribute("y2", FineText(chart.AxisY));
  page.CloseEmpty();
  page.EndLine();
  for (std::size_t i = 0; i < chart.Bars.size(); ++i) {
    const ChartBar& bar = chart.Bars[i];
    const PlayerRecord& p = match.Player(players[i]);
    page.Open("g");
    page.Attribute("class", p[Stat::Frags] < 0 ? "bar minus" : "bar");
    // A name too long for its label is cut short there; the bar's title
    // keeps it whole.
    // With -names the label is the plain form, and the title the bytes.
    const bool plain = match.Options.OptNames;
    const std::string label = plain ? PlainName(p.Name) : p.Name;
    const bool cut = static_cast<std::int64_t>(p.Name.size()) > ChartLabelLength;
    if (cut || plain) TextElement(page, "title", p.Name);
    page.Open("rect");
    page.Attribute("x", bar.X);
    page.Attribute("y", FineText(bar.Top));
    page.Attribute("width", bar.Width);
    page.Attribute("height", FineText(bar.Height));
    page.CloseEmpty();
    page.Open("text");
    page.Attribute("class", "value");
    page.Attribute("x", bar.Center);
    page.Attribute("y", FineText(bar.ValueY));
    page.Text(std::to_string(p[Stat::Frags]));
    page.Close("text");
    page.Open("text");
    page.Attribute("class", "name");
    page.Attribute("x", bar.NameX);
    page.Attribute("y", bar.NameY);
    page.Attribute("transform", "rotate(-45 " + std::to_string(bar.NameX) + ' ' +
                                    std::to_string(bar.NameY) + ')');
    if (cut) {
      page.Text(std::string_view(label).substr(0, ChartLabelLength - 1));
      page.Raw("\u2026");  // the ellipsis
    } else {
      page.Text(label);
    }
    page.Close("text");
    page.Close("g");
    page.EndLine();
  }
  if (chart.Bars.empty()) {
    page.Open("text");
    page.Attribute("class", "note");
    page.Attribute("x", chart.NoteX);
    page.Attribute("y", chart.NoteY);
    page.Text("No player took part");
    page.Close("text");
    page.EndLine();
  }
  page.Close("svg");
  page.EndLine();
  CloseBox(page);
  CloseSection(page);
}

// A count of the matrix: shaded by its share of the largest count `top` of
// its kind (its opacity that share to two decimals), the diagonal marked as
// suicides in a hue of its own, and the largest counts of each kind as tops.
void WriteMatrixCell(MarkupWriter& page, std::int64_t count, std::int64_t top, bool suicide) {
  const bool largest = count == top;
  page.Open("td");
  if (suicide || largest) {
    page.Attribute("class", suicide ? (largest ? "suicide top" : "suicide") : "top");
  }
  if (count > 0) {
    // Hundredths of the share, rounded half up.
    const std::int64_t alpha = (count * 200 + top) / (2 * top);
    std::string shade = "background-color:rgba(";
    shade += suicide ? kSuicideShade : kKillShade;
    shade += ',';
    shade += std::to_string(alpha / 100);
    shade += '.';
    shade += static_cast<char>('0' + alpha / 10 % 10);
    shade += static_cast<char>('0' + alpha % 10);
    shade += ')';
    page.Attribute("style", shade);
  }
  page.Text(std::to_string(count));
  page.Close("td");
}

// One entry of the matrix's key: its swatch and what it means.
void WriteKeyEntry(MarkupWriter& page, std::string_view swatch, std::string_view meaning) {
  page.Open("li");
  page.Open("span");
  page.Attribute("class", swatch);
  page.Close("span");
  page.Text(meaning);
  page.Close("li");
  page.EndLine();
}

// The rows and columns of the frag matrix `count` of `names`, each cell
// shaded by its count relative to the largest of its kind (kills off the
// diagonal, suicides on it).
void WriteMatrixRows(MarkupWriter& page, std::span<const std::string_view> names,
                     const FragTable& count, bool plain) {
  const std::size_t n = names.size();
  // The cells off the diagonal are shaded by the largest of them, so that
  // the cell that stands out is a rivalry; the diagonal by its own largest.
  std::int64_t top_kills = 0;
  std::int64_t top_suicides = 0;
  for (std::size_t killer = 0; killer < n; ++killer) {
    for (std::size_t victim = 0; victim < n; ++victim) {
      std::int64_t& top = killer == victim ? top_suicides : top_kills;
      top = std::max(top, count(killer, victim));
    }
  }
  page.Open("thead");
  page.Open("tr");
  TextElement(page, "th", "");
  for (std::string_view name : names) WriteNameCell(page, "col", name, plain);
  page.Close("tr");
  page.Close("thead");
  page.EndLine();
  page.Open("tbody");
  page.EndLine();
  for (std::size_t killer = 0; killer < n; ++killer) {
    page.Open("tr");
    WriteNameCell(page, "row", names[killer], plain);
    for (std::size_t victim = 0; victim < n; ++victim) {
      // A count of 0 is never the top: with every count 0 nothing is marked.
      const bool suicide = killer == victim;
      WriteMatrixCell(page, count(killer, victim),
                      std::max<std::int64_t>(suicide ? top_suicides : top_kills, 1), suicide);
    }
    page.Close("tr");
    page.EndLine();
  }
  page.Close("tbody");
  page.EndLine();
}

void WriteMatrix(const Match& match, PlayerList players, MarkupWriter& page) {
  OpenSection(page, "Who fragged whom", "box matrix");
  page.Open("table");
  page.Attribute("id", "matrix");
  page.Attribute("class", "frags");
  page.EndLine();
  TextElement(page, "caption", "Rows kill columns; the diagonal counts suicides.");
  page.EndLine();
  std::vector<std::string_view> names;
  for (int slot : players) names.push_back(match.Player(slot).Name);
  WriteMatrixRows(page, names, match.MatrixOf(players), match.Options.OptNames);
  page.Close("table");
  page.EndLine();
  CloseBox(page);
  page.Open("ul");
  page.Attribute("class", "key");
  page.EndLine();
  WriteKeyEntry(page, "kill", "kills, the brighter the more");
  WriteKeyEntry(page, "self", "suicides");
  WriteKeyEntry(page, "top", "the largest count");
  page.Close("ul");
  page.EndLine();
  CloseSection(page);
}

// A clock reading as "HH:MM:SS", with "YYYY-MM-DD " before it for a
// reading of a stamp with a date (seconds from 1970-01-01).
std::string ReadingText(std::int64_t reading, bool dated) {
  const std::int64_t days = reading >= 0 ? reading / 86400 : (reading - 86399) / 86400;
  const std::int64_t second = reading - days * 86400;
  char text[40];
  int at = 0;
  if (dated) {
    // The civil date of a day count, in the proleptic Gregorian calendar.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    at = std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld ", static_cast<long long>(year),
                       static_cast<long long>(month), static_cast<long long>(day));
  }
  std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), "%02lld:%02lld:%02lld",
                static_cast<long long>(second / 3600), static_cast<long long>(second / 60 % 60),
                static_cast<long long>(second % 60));
  return text;
}

// With -maps, one section for each map in which a player took part,
// numbered from 1: its players and its frag matrix, shaded by the map's own
// largest cell.
void WriteMaps(const Match& match, MarkupWriter& page) {
  int number = 0;
  for (const MapFigures& map : match.Maps) {
    if (map.Players.empty()) continue;
    const MapReport report = MakeMapReport(match, map);
    const std::string id = "map-" + std::to_string(++number);
    std::string heading = "Map " + std::to_string(number);
    if (!map.Title.empty()) heading += ": " + map.Title;
    std::string span;
    if (match.Options.OptNames && map.Span.HasSpan) {
      span = ReadingText(map.Span.Start, map.Span.StartDated) + " to " +
             ReadingText(map.Span.End, map.Span.EndDated);
    }
    OpenSection(page, heading, "box", span);
    page.Open("table");
    page.Attribute("id", id + "-players");
    page.Attribute("class", "map-players");
    page.EndLine();
    std::vector<const PlayerRecord*> rows;
    std::vector<std::string_view> names;
    for (const PlayerRecord& p : report.Players) {
      rows.push_back(&p);
      names.push_back(p.Name);
    }
    // With -clock, each player's time in the map (its sessions cut to the
    // map's span) and frags per minute in it.
    WritePlayerRows(page, rows, match.Options.OptObits, match.Options.OptClock && match.TimingFound,
                    false, match.Options.OptNames, match.Options.OptNames);
    page.Close("table");
    page.EndLine();
    CloseBox(page);
    page.Open("div");
    page.Attribute("class", "box matrix");
    page.EndLine();
    page.Open("table");
    page.Attribute("id", id + "-matrix");
    page.Attribute("class", "frags");
    page.EndLine();
    WriteMatrixRows(page, names, report.Matrix(), match.Options.OptNames);
    page.Close("table");
    page.EndLine();
    CloseBox(page);
    CloseSection(page);
  }
}

}  // namespace

void WritePageReport(const Match& match, PlayerList players, TextWriter& out) {
  MarkupWriter page(out);
  WriteHead(match, page);
  page.Open("body");
  page.EndLine();
  page.Open("main");
  page.EndLine();
  WriteHeader(match, page);
  WritePlayerTable(match, players, page);
  WriteChart(match, players, page);
  WriteMatrix(match, players, page);
  if (match.Options.OptMaps) WriteMaps(match, page);
  page.Close("main");
  page.EndLine();
  page.Open("script");
  page.EndLine();
  WriteAsset(page, assets::kPageScript);
  page.Close("script");
  page.EndLine();
  page.Close("body");
  page.EndLine();
  page.Close("html");
  page.EndLine();
  page.Finish();
}

}  // namespace gibtal
