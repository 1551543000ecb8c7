#pragma once
// Text files as the program reads and writes them.
//
// Reading: a line ends at CR LF, at a lone CR or at a lone LF; a byte 26
// (Ctrl-Z) or the physical end ends the file; a last line without line end
// is still read; a line longer than 255 bytes is cut to its first 255 and the
// rest of it, up to and including its line end, is skipped. Lines come back
// as views into a large buffer, so reading allocates nothing per line, and
// each is followed by LinePadding readable bytes.
//
// Writing: every line ends with CR LF; output collects in a large buffer and
// goes out in large writes.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "driver/bytes.h"
#include "state/text.h"

namespace gibtal {

class TextReader {
 public:
  TextReader();
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens `name` for reading; false when it cannot be opened.
  bool Open(const std::string& name);
  // The next line, valid until the next call; false at the end of the file.
  // A failed read stops the run ("cannot read").
  bool ReadLine(std::string_view& line) {
    // The common case inline: a whole line ended by CR or LF in the buffer,
    // its end found in the mask of line-end bytes of the 64 bytes in view.
    if (!after_cr_ && !done_) {
      for (;;) {
        // The window may begin after pos_ when the line runs into it.
        if (const std::size_t shift = pos_ > window_ ? pos_ - window_ : 0; shift < 64) {
          if (const std::uint64_t ahead = stops_ >> shift; ahead != 0) {
            const std::size_t at =
                window_ + shift + static_cast<std::size_t>(__builtin_ctzll(ahead));
            const char* const start = buf_.get() + pos_;
            if (buf_[at] == 26) break;
            const std::size_t size = at - pos_;
            line = std::string_view(start, size < MaxText ? size : MaxText);
            pos_ = at + 1;
            if (buf_[at] == '\r') {
              if (pos_ < end_) {
                if (buf_[pos_] == '\n') ++pos_;
              } else {
                after_cr_ = true;
              }
            }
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
  // Closes the file; a failure stops the run ("cannot close").
  void Close();

 private:
  bool ReadLineSlow(std::string_view& line);
  // Puts the line-end bytes of the 64 bytes from window_ into stops_.
  void LoadStops() {
    const char* const p = buf_.get() + window_;
    stops_ = static_cast<std::uint64_t>(StopMask16(p)) |
             static_cast<std::uint64_t>(StopMask16(p + 16)) << 16 |
             static_cast<std::uint64_t>(StopMask16(p + 32)) << 32 |
             static_cast<std::uint64_t>(StopMask16(p + 48)) << 48;
    if (end_ - window_ < 64) stops_ &= (std::uint64_t{1} << (end_ - window_)) - 1;
  }
  // Refills the buffer from its start; false at the physical end.
  bool Fill();

  int fd_ = -1;
  std::string name_;
  std::unique_ptr<char[]> buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t window_ = 0;   // where the 64 bytes of stops_ begin
  std::uint64_t stops_ = 0;  // one bit per line-end byte of the window
  // A line that runs past the end of the buffer is gathered here.
  char long_[MaxText + LinePadding] = {};
  bool done_ = false;
  bool after_cr_ = false;
};

class TextWriter {
 public:
  // A writer that collects everything in `*out` (for tests).
  explicit TextWriter(std::string* out);
  // A writer on an open file descriptor that it does not own, named `name`
  // in messages. A console writer reports its own failure on standard error.
  TextWriter(int fd, std::string name, bool console);
  // A closed file writer; Create opens it.
  TextWriter();
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Creates `name` for writing, emptying an existing file; a failure stops
  // the run ("cannot create").
  void Create(const std::string& name);
  // Flushes and closes a file made by Create; failures stop the run.
  void Close();

  void Write(std::string_view text) {
    if (text.size() > kBufferSize - used_) {
      WriteSlow(text);
      return;
    }
    CopyBytes(buf_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Write(char c) {
    if (used_ == kBufferSize) Flush();
    buf_[used_++] = c;
  }
  // Writes `value` in decimal, with a minus sign when negative.
  void WriteInt(std::int64_t value);
  void EndLine() { Write(std::string_view("\r\n", 2)); }
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // Shows every byte from 128 to 255 as the UTF-8 form of its code page 437
  // character, for a console that is a UTF-8 terminal.
  void ShowCodePage437AsUtf8(bool on) { cp437_as_utf8_ = on; }
  // Hands the buffer to the file; a failure stops the run ("cannot write").
  void Flush();
  // Flushes as far as the system allows, reporting nothing: for a run that
  // is already stopping.
  void FlushQuietly() noexcept;

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;
  void WriteSlow(std::string_view text);
  void WriteOut(const char* data, std::size_t size);

  std::string* out_ = nullptr;
  int fd_ = -1;
  bool owns_fd_ = false;
  bool console_ = false;
  bool failed_ = false;
  bool cp437_as_utf8_ = false;
  std::string shown_;  // the bytes as a UTF-8 terminal is to show them
  std::string name_;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
};

}  // namespace gibtal
