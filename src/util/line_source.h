#pragma once
// Where a pass takes its lines from: a text file read by a LineReader, or
// lines held in memory (for tests, and for a caller that has the lines at
// hand). The pass does not know which.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/line_reader.h"
#include "util/padded_line.h"

namespace gibtal {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line, valid until the next call; false after the last.
  virtual bool ReadLine(PaddedLine& line) = 0;
  // The reader whose lines these are, for a pass that reads them through it
  // (which is the same as through ReadLine); null for lines of another kind.
  virtual LineReader* Reader() { return nullptr; }
};

// The lines of an open LineReader.
class ReaderLines final : public LineSource {
 public:
  explicit ReaderLines(LineReader& reader) : reader_(reader) {}
  bool ReadLine(PaddedLine& line) override { return reader_.ReadLine(line); }
  LineReader* Reader() override { return &reader_; }

 private:
  LineReader& reader_;
};

// Lines held in memory, each with its padding.
class MemoryLines final : public LineSource {
 public:
  explicit MemoryLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) lines_.emplace_back(line);
  }
  bool ReadLine(PaddedLine& line) override {
    if (next_ == lines_.size()) return false;
    line = lines_[next_++].line();
    return true;
  }

 private:
  std::vector<PaddedString> lines_;
  std::size_t next_ = 0;
};

}  // namespace gibtal
