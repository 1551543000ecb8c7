#pragma once
// Text files as the program reads them: a line ends at CR LF, at a lone CR or
// at a lone LF; a byte 26 (Ctrl-Z) or the physical end ends the file; a last
// line without line end is still read; a line longer than MaxText bytes is
// cut to its first MaxText and the rest of it, up to and including its line
// end, is skipped. Lines come back as padded views into a large buffer, so
// reading allocates nothing per line.

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "util/bytes.h"
#include "util/fixed_text.h"
#include "util/padded_line.h"

namespace gibtal {

class LineReader {
 public:
  LineReader();
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens `name` for reading; false when it cannot be opened.
  bool Open(const std::string& name);
  // Opens `name` as Open does; when it is a regular file, it is read only up
  // to the length it has now, and never past its first `most` bytes, so that
  // what is added to it later (a log still being written, or this program's
  // own output led back into it) is not read. A failure to learn the length
  // throws FileError ("read").
  bool OpenSnapshot(const std::string& name, std::uint64_t most = UINT64_MAX);
  // The next line, valid until the next call; false at the end of the file.
  // A failed read throws FileError ("read").
  bool ReadLine(PaddedLine& line) {
    // The common case inline: a whole line ended by CR or LF in the
    // buffer, its end found in the mask of line-end bytes of the 64 bytes in
    // view. 14 % on the benchmark log (bench/README.md).
    if (!after_cr_ && !done_) {
      for (;;) {
        // The window may begin after pos_ when the line runs into it.
        if (const std::size_t shift = pos_ > window_ ? pos_ - window_ : 0; shift < 64) {
          if (const std::uint64_t ahead = stops_ >> shift; ahead != 0) {
            const std::size_t at =
                window_ + shift + static_cast<std::size_t>(std::countr_zero(ahead));
            if (buf_[at] == 26) break;
            line = BufferLine(pos_, at - pos_);
            EndLineAt(at);
            return true;
          }
        }
        window_ += 64;
        if (window_ >= end_) break;
        LoadStops();
      }
    }
    return ReadLineSlow(line);
  }
  // Closes the file; a failure throws FileError ("close").
  void Close();

  // How much of the file is read at once.
  static constexpr std::size_t kBufferSize = 1 << 18;

 private:
  // Room after the data for whole blocks of the line-end search, and the
  // padding of the lines.
  static constexpr std::size_t kBufferPadding = 64;
  static_assert(kBufferPadding >= LinePadding && kBufferPadding == 64 && LinePadding == 32);

  bool ReadLineSlow(PaddedLine& line);
  // The line of `size` bytes at `pos` of the buffer, cut to MaxText.
  PaddedLine BufferLine(std::size_t pos, std::size_t size) const {
    return PaddedLine(buf_.get() + pos, size < MaxText ? size : MaxText,
                      kBufferSize + kBufferPadding - pos);
  }
  // Moves past the line-end byte at `at`; an LF right after a CR belongs to
  // the same line end, also when it comes with the next buffer-full.
  void EndLineAt(std::size_t at) {
    pos_ = at + 1;
    if (buf_[at] != '\r') return;
    if (pos_ < end_) {
      if (buf_[pos_] == '\n') ++pos_;
    } else {
      after_cr_ = true;
    }
  }
  // Puts the line-end bytes of the 64 bytes from window_ into stops_.
  void LoadStops() {
    // The 64 bytes as a line of 32 with the 32 of its padding after it: the
    // buffer's own padding keeps them readable to the end of the data.
    const PaddedLine p(buf_.get() + window_, 64 - LinePadding,
                       kBufferSize + kBufferPadding - window_);
    stops_ = static_cast<std::uint64_t>(StopMask16(p, 0)) |
             static_cast<std::uint64_t>(StopMask16(p, 16)) << 16 |
             static_cast<std::uint64_t>(StopMask16(p, 32)) << 32 |
             static_cast<std::uint64_t>(StopMask16(p, 48)) << 48;
    if (end_ - window_ < 64) stops_ &= (std::uint64_t{1} << (end_ - window_)) - 1;
  }
  // Refills the buffer from its start; false at the physical end.
  bool Fill();

  int fd_ = -1;
  std::string name_;
  bool limited_ = false;  // reading stops after left_ more bytes
  std::uint64_t left_ = 0;
  std::unique_ptr<char[]> buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t window_ = 0;   // where the 64 bytes of stops_ begin
  std::uint64_t stops_ = 0;  // one bit per line-end byte of the window
  // A line that runs past the end of the buffer is gathered here.
  char long_[MaxText + LinePadding] = {};
  bool done_ = false;
  bool after_cr_ = false;  // the last line ended in a CR at the end of the buffer
};

}  // namespace gibtal
