#pragma once
// Text as the league shows it: UTF-8 with every control character as its
// picture, and tables aligned by characters.

#include <string>
#include <string_view>
#include <vector>

namespace gibtal::league {

// `text` fit to be shown: a control character (0 to 31, 127) becomes the
// picture a code page 437 screen shows for its byte, as gibtal shows it on
// a terminal; a byte that is no part of UTF-8 becomes U+FFFD.
std::string Shown(std::string_view text);

// `text` with every byte that is no part of UTF-8 as U+FFFD.
std::string ValidUtf8(std::string_view text);

// The number of characters of the UTF-8 text `text`.
std::size_t Characters(std::string_view text);

// A table of columns apart by two blanks, each as wide as its widest cell;
// a number column is aligned right, any other left. The last column has no
// blanks after it.
class TextTable {
 public:
  struct Column {
    std::string Heading;
    bool Number;
  };
  explicit TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}
  // A row of cells, one per column (a shorter row leaves its last cells
  // empty); each cell is shown as Shown makes it.
  void Add(std::vector<std::string> cells);
  // The table, each line ended by LF.
  std::string Text() const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace gibtal::league
