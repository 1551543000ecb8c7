#pragma once
// Text as the program writes it: every line ends with CR LF; output collects
// in a large buffer and goes out in large writes. A failure throws FileError
// and leaves the writer failed: it writes nothing more.
//
// A writer for a terminal (ShowOn) turns every byte of the texts it is given
// into what the screen is to show as it takes them, so that no byte of a log
// can drive the terminal; only the line ends of EndLine go out as CR LF. A
// writer for anything else copies the bytes and pays one test per call.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "util/terminal.h"

namespace gibtal {

class TextWriter {
 public:
  // A writer that collects everything in `*out` (for tests).
  explicit TextWriter(std::string* out);
  // A writer on an open file descriptor that it does not own, named `name`
  // in its errors.
  TextWriter(int fd, std::string name);
  // A closed file writer; Create opens it.
  TextWriter();
  // Flushes (quietly) and closes a file made by Create.
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Creates `name` for writing, emptying an existing file ("create").
  void Create(const std::string& name);
  // Opens `name` for writing over it from its start, created when missing,
  // without emptying it first: Close, a failed write and a stop signal
  // (CutAtStop) cut it to what was written. Only a regular file is opened,
  // and no link is followed (OpenRegularFile). Throws FileError ("create").
  void Overwrite(const std::string& name);
  // Writes from now on to the open descriptor `fd`, which it owns and Close
  // closes, naming it `name` in its errors.
  void Adopt(int fd, std::string name);
  // Cuts a file opened by Overwrite to what was written so far, as far as
  // that goes: for a run that stops before it closes the file.
  void CutQuietly() noexcept;
  // Flushes and closes a file made by Create ("write", "close"), cutting
  // one opened by Overwrite to what was written ("write").
  void Close();

  void Write(std::string_view text) {
    if (shown_ != nullptr) {
      WriteShown(text);
      return;
    }
    Put(text);
  }
  void Write(char c) {
    if (shown_ != nullptr) {
      WriteShown(std::string_view(&c, 1));
      return;
    }
    if (used_ == kBufferSize) Flush();
    buf_[used_++] = c;
  }
  // Writes `value` in decimal, with a minus sign when negative.
  void WriteInt(std::int64_t value);
  void EndLine() { Put(std::string_view("\r\n", 2)); }
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // Shows the bytes as `screen` is to show them. kUtf8: every byte from 128
  // to 255 as the UTF-8 form of its code page 437 character, and the control
  // bytes 0 to 31 (but the tab) and 127 as the pictures that code page 437
  // screens show for them. kOther: the control bytes and 128 to 159 as "?",
  // the rest as they are. kNone (the start): every byte as it is.
  void ShowOn(Screen screen);
  // Whether the bytes are shown on a screen (ShowOn with kUtf8 or kOther).
  bool OnScreen() const { return shown_ != nullptr; }
  // Hands the buffer to the file ("write").
  void Flush();
  // Flushes as far as the system allows, reporting nothing: for a run that
  // is already stopping.
  void FlushQuietly() noexcept;
  // Whether a write has failed.
  bool Failed() const { return failed_; }
  // The bytes handed to the file so far: for the file of Overwrite, once it
  // is closed, its length.
  std::uint64_t Written() const { return written_; }
  // The file descriptor written to, or -1 for a writer into memory or one
  // that is closed.
  int Descriptor() const { return out_ != nullptr ? -1 : fd_; }

  // How much is written at once.
  static constexpr std::size_t kBufferSize = 1 << 16;

 private:
  // What one byte becomes on a screen: up to three bytes of UTF-8.
  struct Shown {
    char Bytes[3];
    std::uint8_t Size;
  };
  // The 256 entries of `screen`, built once; null for kNone.
  static const Shown* ShownBytes(Screen screen);

  // Copies `text` into the buffer as it is.
  void Put(std::string_view text) {
    if (text.size() > kBufferSize - used_) {
      WriteSlow(text);
      return;
    }
    if (!text.empty()) std::memcpy(buf_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void WriteShown(std::string_view text);
  void WriteSlow(std::string_view text);
  void WriteOut(const char* data, std::size_t size);
  // The file of Overwrite is no longer cut at a stop signal.
  void EndCut() noexcept;

  std::string* out_ = nullptr;
  int fd_ = -1;
  bool owns_fd_ = false;
  bool failed_ = false;
  const Shown* shown_ = nullptr;  // 256 entries, one per byte, on a screen
  std::string name_;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
  // Opened by Overwrite: the bytes written so far, where the file is cut.
  bool cut_ = false;
  std::uint64_t written_ = 0;
};

}  // namespace gibtal
