/*
 * Turns a league into one HTML string, and puts a text in place of a file. LeaguePage computes the
 * shown names, ratings and standings once, then hands them to helpers that append their sections
 * to the same string. The standings order decides the table rows, the chart's choice of players
 * and the matrix axes. Player numbers index the shown names and the ratings, while places index
 * the standings. ReplaceFile stands apart and reports failures by throwing.
 */
#include "league/page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>

#include "core/figures.h"
#include "league/answers.h"
#include "league/page_css.h"
#include "league/standings.h"
#include "league/text_table.h"

namespace gibtal::league {

namespace {

// Nothing is loaded from elsewhere under this policy: a stylesheet, script or font given by
// address would be refused. Inline styles are needed by the style element, the legend and the
// shaded matrix cells.
constexpr std::string_view kPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";
// The lines of the chart, one colour a player, in standings order.
constexpr std::string_view kColours[] = {"#ffb454", "#59c2ff", "#aad94c", "#f07178", "#d2a6ff",
                                         "#95e6cb", "#e6b673", "#ff8f40", "#73b8ff", "#f29668"};
// Follows the number of colours, so a place on the chart is a valid index into kColours.
constexpr std::size_t kChartPlayers = std::size(kColours);

// Text fit for markup: shown as Shown makes it, the characters of markup as
// references.
std::string Esc(std::string_view text) {
  std::string out;
  // One pass over the characters, so the & of a reference just written is not escaped again.
  // Single quotes are not replaced here, so attribute values must stand in double quotes.
  for (const char c : Shown(text)) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Cell(std::string_view tag, std::string_view text, std::string_view cls = "") {
  // The text is escaped here, so callers pass it raw; tag and class go in as they are.
  std::string out = "<" + std::string(tag);
  if (!cls.empty()) out += " class=\"" + std::string(cls) + "\"";
  return out + ">" + Esc(text) + "</" + std::string(tag) + ">";
}

std::string Num(std::int64_t v) {
  return std::to_string(v);
}

// A number to one decimal place for the chart's coordinates.
std::string Coord(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

void Head(std::string& page, std::size_t columns, const char* const* names, const bool* text) {
  page += "<thead><tr>";
  for (std::size_t c = 0; c < columns; ++c) page += Cell("th", names[c], text[c] ? "text" : "");
  page += "</tr></thead>\n";
}

void StandingsTable(std::string& page, const League& league, const std::vector<Standing>& table,
                    const std::vector<std::string>& shown) {
  // The names, the text flags and the cells of a row must agree in number and order: place and
  // player, then the twelve figures listed below, make fourteen.
  static const char* const kNames[] = {
      "#",        "Player", "Rating", "Mu",       "Sigma",     "Nights",       "Maps",
      "Maps won", "Frags",  "Deaths", "Suicides", "Teamkills", "Efficiency %", "Frags/map"};
  static const bool kText[] = {false, true,  false, false, false, false, false,
                               false, false, false, false, false, false, false};
  page += "<h2>Standings</h2>\n<div class=\"box\"><table id=\"standings\">\n";
  Head(page, std::size(kNames), kNames, kText);
  page += "<tbody>\n";
  std::int64_t place = 0;
  for (const Standing& s : table) {
    // Places count up by position, so equal ratings still get different numbers. The title
    // attribute carries the stored name beside the shown one.
    page += "<tr>" + Cell("td", Num(++place)) + "<th title=\"" +
            Esc(league.Players[s.Player].Name) + "\">" + Esc(shown[s.Player]) + "</th>";
    for (const std::string& v :
         {TwoDecimals(Rating(s.Now)), TwoDecimals(s.Now.Mu), TwoDecimals(s.Now.Sigma),
          Num(s.Sum.Nights), Num(s.Sum.Maps), Num(s.Sum.MapsWon), Num(s.Sum.Frags),
          Num(s.Sum.Deaths), Num(s.Sum.Suicides), Num(s.Sum.Teamkills),
          Num(Efficiency(s.Sum.Frags, s.Sum.Deaths)), FragsPerMapText(s.Sum)}) {
      page += Cell("td", v);
    }
    page += "</tr>\n";
  }
  page += "</tbody></table></div>\n";
}

// The rating after each night of the best-placed players: one line each,
// night 1 at the left.
void RatingChart(std::string& page, const League& league, const Ratings& ratings,
                 const std::vector<Standing>& table, const std::vector<std::string>& shown) {
  const std::size_t players = std::min(table.size(), kChartPlayers);
  const std::size_t nights = league.Nights.size();
  page += "<h2>Rating after each night</h2>\n<div class=\"box chart\">\n";
  constexpr double kWidth = 640;
  constexpr double kHeight = 300;
  constexpr double kLeft = 48;
  constexpr double kRight = 16;
  constexpr double kTop = 14;
  constexpr double kBottom = 30;
  // These bounds stand when there is nothing to plot; the rounding below then makes the axis 0 to
  // 5.
  double low = 0;
  double high = 1;
  bool any = false;
  for (std::size_t i = 0; i < players; ++i) {
    for (std::size_t n = 0; n < nights; ++n) {
      const double r = Rating(ratings.AfterNight[n][table[i].Player]);
      low = any ? std::min(low, r) : r;
      high = any ? std::max(high, r) : r;
      any = true;
    }
  }
  // Rounded outwards to multiples of 5: 12.3 and 26.1 give 10 and 30. The minimum span of 5
  // matters when the ratings are all 25, since y would otherwise divide by zero.
  low = std::floor(low / 5) * 5;
  high = std::max(std::ceil(high / 5) * 5, low + 5);
  const double plot_w = kWidth - kLeft - kRight;
  const double plot_h = kHeight - kTop - kBottom;
  // Nights spread evenly from 48 to 624; a single night stands in the middle, at 336, which also
  // avoids dividing by nights - 1 = 0.
  auto x = [&](std::size_t n) {
    return kLeft + (nights <= 1
                        ? plot_w / 2
                        : plot_w * static_cast<double>(n) / static_cast<double>(nights - 1));
  };
  // SVG counts y downwards, so the highest rating goes to the top: with a range of 10 to 30, a 30
  // is at 14, a 20 at 142 and a 10 at 270.
  auto y = [&](double r) { return kTop + plot_h * (high - r) / (high - low); };
  page += "<svg id=\"chart\" viewBox=\"0 0 " + Coord(kWidth) + " " + Coord(kHeight) +
          "\" role=\"img\" aria-label=\"Rating after each night\">\n";
  // The range is a multiple of 5, so the six lines fall on whole numbers: 10 to 30 gives steps of
  // 4.
  const double step = (high - low) / 5;
  for (int k = 0; k <= 5; ++k) {
    const double v = low + step * k;
    page += "<line class=\"grid\" x1=\"" + Coord(kLeft) + "\" x2=\"" + Coord(kWidth - kRight) +
            "\" y1=\"" + Coord(y(v)) + "\" y2=\"" + Coord(y(v)) + "\"/>";
    page += "<text class=\"y\" x=\"" + Coord(kLeft - 6) + "\" y=\"" + Coord(y(v) + 4) + "\">" +
            Coord(v) + "</text>\n";
  }
  page += "<line class=\"axis\" x1=\"" + Coord(kLeft) + "\" x2=\"" + Coord(kWidth - kRight) +
          "\" y1=\"" + Coord(kHeight - kBottom) + "\" y2=\"" + Coord(kHeight - kBottom) + "\"/>\n";
  if (nights > 0) {
    // The first and the last night's numbers, and up to six between, none
    // nearer the last than a step.
    const std::size_t every = std::max<std::size_t>(1, (nights + 6) / 7);
    // With 20 nights `every` is 3: the loop marks indexes 0, 3, 6, 9, 12 and 15, drops 18 as too
    // near the end, and 19 is added after it. A single night is marked through n == 0 and not
    // added twice.
    std::vector<std::size_t> marks;
    for (std::size_t n = 0; n + every < nights || n == 0; n += every) marks.push_back(n);
    if (nights > 1) marks.push_back(nights - 1);
    for (const std::size_t n : marks) {
      page += "<text class=\"x\" x=\"" + Coord(x(n)) + "\" y=\"" + Coord(kHeight - 8) + "\">" +
              Num(league.Nights[n].Number) + "</text>";
    }
    page += "\n";
  }
  for (std::size_t i = 0; i < players; ++i) {
    page += "<g class=\"line\"><title>" + Esc(shown[table[i].Player]) +
            "</title><polyline stroke=\"" + std::string(kColours[i]) + "\" points=\"";
    for (std::size_t n = 0; n < nights; ++n) {
      if (n > 0) page += ' ';
      page += Coord(x(n)) + "," + Coord(y(Rating(ratings.AfterNight[n][table[i].Player])));
    }
    page += "\"/></g>\n";
  }
  page += "</svg>\n<ul class=\"legend\">";
  for (std::size_t i = 0; i < players; ++i) {
    page += "<li><span style=\"background:" + std::string(kColours[i]) + "\"></span>" +
            Esc(shown[table[i].Player]) + "</li>";
  }
  page += "</ul>\n</div>\n";
}

// A count of the matrix shaded by its share of the largest count `top` of
// its kind (kills, or the suicides of the diagonal).
std::string MatrixCell(std::int64_t count, std::int64_t top, bool suicide) {
  std::string cell = "<td";
  if (suicide) cell += " class=\"suicide\"";
  if (count > 0 && top > 0) {
    // Written out digit by digit below: 3 of 8 gives (600 + 8) / 16 = 38, so 0.38, and the largest
    // count gives 100, so 1.00.
    const std::int64_t alpha = (count * 200 + top) / (2 * top);  // hundredths, half up
    cell += std::string(" style=\"background-color:rgba(") +
            (suicide ? "141,107,255" : "229,57,53") + "," + Num(alpha / 100) + "." +
            static_cast<char>('0' + alpha / 10 % 10) + static_cast<char>('0' + alpha % 10) + ")\"";
  }
  return cell + ">" + Num(count) + "</td>";
}

void MatrixTable(std::string& page, const League& league, const std::vector<Standing>& table,
                 const std::vector<std::string>& shown) {
  std::vector<std::size_t> order;
  order.reserve(table.size());
  for (const Standing& s : table) order.push_back(s.Player);
  const auto matrix = LeagueMatrix(league, order);
  std::int64_t top_kill = 0;
  std::int64_t top_self = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t j = 0; j < order.size(); ++j) {
      // Kills and suicides keep separate maxima, so many suicides by one player do not pale the
      // kill cells.
      std::int64_t& top = i == j ? top_self : top_kill;
      top = std::max(top, matrix[i][j]);
    }
  }
  page += "<h2>Who fragged whom</h2>\n<div class=\"box matrix\"><table id=\"league-matrix\">\n";
  page +=
      "<caption>Each row's player killed each column's player as often as the cell says, "
      "over every night; the diagonal counts suicides.</caption>\n";
  page += "<thead><tr><th class=\"text\">Killer \\ Victim</th>";
  for (const std::size_t p : order) page += Cell("th", shown[p], "text");
  page += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < order.size(); ++i) {
    page += "<tr>" + Cell("th", shown[order[i]]);
    for (std::size_t j = 0; j < order.size(); ++j) {
      page += MatrixCell(matrix[i][j], i == j ? top_self : top_kill, i == j);
    }
    page += "</tr>\n";
  }
  page += "</tbody></table></div>\n";
}

void NightsTable(std::string& page, const League& league, const std::vector<std::string>& shown) {
  static const char* const kNames[] = {"Night", "File", "Added", "Maps", "Winners"};
  static const bool kText[] = {false, true, true, false, true};
  page += "<h2>Nights</h2>\n<div class=\"box\"><table id=\"nights\">\n";
  Head(page, std::size(kNames), kNames, kText);
  page += "<tbody>\n";
  for (const StoredNight& night : league.Nights) {
    // Each map on a line of its own: its title and its winners.
    std::string winners;
    for (const StoredMap& map : night.Maps) {
      std::string names;
      for (const std::size_t p : Winners(map)) names += (names.empty() ? "" : ", ") + shown[p];
      winners += "<div>" + Esc(map.Title.empty() ? std::string("(untitled)") : map.Title) + ": " +
                 Esc(names.empty() ? std::string("nobody") : names) + "</div>";
    }
    // The winners are markup already, their names and titles escaped above, so they go in without
    // Cell, which would escape the tags.
    page += "<tr>" + Cell("td", Num(night.Number)) + Cell("td", night.File, "text") +
            Cell("td", night.Added, "text") +
            Cell("td", Num(static_cast<std::int64_t>(night.Maps.size()))) +
            "<td class=\"text winners\">" + winners + "</td></tr>\n";
  }
  page += "</tbody></table></div>\n";
}

}  // namespace

std::string LeaguePage(const League& league) {
  const std::vector<std::string> shown = ShownNames(league);
  const Ratings ratings = RateLeague(league);
  const std::vector<Standing> table = Standings(league, ratings, shown);
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" + std::string(kPolicy) + "\">\n";
  page += "<title>League standings</title>\n<style>\n" + std::string(kPageCss) + "</style>\n";
  page += "</head>\n<body>\n<main>\n<h1>League standings</h1>\n";
  page += "<p class=\"summary\">" + Num(static_cast<std::int64_t>(league.Nights.size())) +
          " nights, " + Num(RatedMaps(league)) + " rated maps, " +
          Num(static_cast<std::int64_t>(table.size())) + " players</p>\n";
  StandingsTable(page, league, table, shown);
  RatingChart(page, league, ratings, table, shown);
  MatrixTable(page, league, table, shown);
  NightsTable(page, league, shown);
  page += "</main>\n</body>\n</html>\n";
  return page;
}

void ReplaceFile(const std::string& path, const std::string& text) {
  // In the directory of the target, because rename cannot cross file systems. mkstemp puts the
  // real name in place of the X's, so `aside` names the new file in the cleanup and the messages.
  std::string aside = path + ".XXXXXX";
  const int fd = ::mkstemp(aside.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + aside);
  auto fail = [&](const std::string& doing) {
    // Saved first, since close and unlink may change errno. The lambda throws, so the steps after
    // a call to it are not reached.
    const int err = errno;
    ::close(fd);
    ::unlink(aside.c_str());
    throw std::system_error(err, std::generic_category(), doing);
  };
  // mkstemp makes the file for its owner alone; a page is for anyone to read.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // umask can be read only by setting it, hence the two calls above, which change it for the whole
  // process for a moment. A mask of 022 gives mode 0644.
  if (::fchmod(fd, 0666 & ~mask) != 0) fail("cannot create " + aside);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot write " + aside);
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that a crash does not leave the new name on data that never
  // reached the disk.
  if (::fsync(fd) != 0) fail("cannot write " + aside);
  // Not through `fail`, which would close the descriptor a second time; its number might by then
  // belong to another file.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(aside.c_str());
    throw std::system_error(err, std::generic_category(), "cannot write " + aside);
  }
  // Until this succeeds, the old file at `path` is untouched; on failure the one beside it is
  // removed.
  if (::rename(aside.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(aside.c_str());
    throw std::system_error(err, std::generic_category(), "cannot replace " + path);
  }
}

}  // namespace gibtal::league
