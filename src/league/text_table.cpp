/*
 * Repairs text byte by byte into valid UTF-8 and lays out rows of it as an aligned table. Shown
 * and ValidUtf8 share one loop, Mended, and differ only in what they do with a control byte. Rows
 * are mended as they are added, so the table's text can measure widths by counting characters
 * rather than bytes.
 */
#include "league/text_table.h"

#include <algorithm>

#include "util/cp437.h"

namespace gibtal::league {

namespace {

// The length of the UTF-8 sequence that begins at `i`, or 0 when the bytes
// there are no whole, shortest form of a character.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  char32_t c = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused here, before the loop below reads past
  // it.
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto t = static_cast<unsigned char>(text[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  // Two-byte forms need no test, as leads C0 and C1 are refused above; E0 80 80 gives 0, below
  // 0x800, and is refused.
  const bool shortest = (n == 3 && c >= 0x800) || (n == 4 && c >= 0x10000) || n == 2;
  // Surrogates are refused too: ED A0 80 decodes to 0xD800.
  const bool valid = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  return shortest && valid ? n : 0;
}

// `text` with each byte that is no part of UTF-8 as U+FFFD, and each
// control character as `control` makes it.
template <typename Control>
std::string Mended(std::string_view text, Control control) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 32 || b == 127) {
      control(out, b);
      ++i;
      continue;
    }
    const std::size_t n = SequenceAt(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is passed over, so a cut-off E2 82 becomes two U+FFFD and a good character
      // right after a bad byte is kept.
      ++i;
      continue;
    }
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string Shown(std::string_view text) {
  return Mended(text, [](std::string& out, unsigned char b) { out += Cp437GlyphUtf8(b); });
}

std::string ValidUtf8(std::string_view text) {
  return Mended(text, [](std::string& out, unsigned char b) { out += static_cast<char>(b); });
}

std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void TextTable::Add(std::vector<std::string> cells) {
  // Cells beyond the last column are dropped; Text indexes each row by column and relies on this
  // size.
  cells.resize(columns_.size());
  for (std::string& cell : cells) cell = Shown(cell);
  rows_.push_back(std::move(cells));
}

std::string TextTable::Text() const {
  std::vector<std::size_t> width(columns_.size(), 0);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    width[c] = Characters(columns_[c].Heading);
    for (const auto& row : rows_) width[c] = std::max(width[c], Characters(row[c]));
  }
  std::string out;
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // Cannot wrap below zero, since the width is the maximum over the heading and every row.
      const std::size_t pad = width[c] - Characters(cells[c]);
      if (c > 0) text += "  ";
      if (columns_[c].Number) text.append(pad, ' ');
      text += cells[c];
      if (!columns_[c].Number) text.append(pad, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text;
    out += '\n';
  };
  std::vector<std::string> headings;
  for (const Column& c : columns_) headings.push_back(c.Heading);
  line(headings);
  for (const auto& row : rows_) line(row);
  return out;
}

}  // namespace gibtal::league
