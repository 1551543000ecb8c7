/*
 * Reads lines and writes text through buffers, over plain file descriptors or, for output, a
 * string. TextReader refills one buffer and hands out views into it, or into long_ when a line
 * spans two fills, so a line must be used or copied before the next read. TextWriter collects
 * bytes and passes them on in WriteOut when Flush, Close or a full buffer asks for it. Outside the
 * destructors, a failed read, write, create or close throws RunStop; a failed Open returns false.
 */
#include "driver/text_io.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "driver/bytes.h"
#include "driver/run_stop.h"
#include "driver/terminal.h"

namespace gibtal {

namespace {

constexpr std::size_t kReadBufferSize = 1 << 18;
// Room after the data for whole blocks of the line-end search.
constexpr std::size_t kBufferPadding = 64;
static_assert(kBufferPadding >= LinePadding);

}  // namespace

[[noreturn]] void StopOnFileError(const char* verb, const std::string& name, int err) {
  std::string message = "Error: cannot ";
  message += verb;
  message += ' ';
  message += name;
  message += ": ";
  message += std::strerror(err);
  throw RunStop{ExitFileError, std::move(message)};
}

TextReader::TextReader() : buf_(new char[kReadBufferSize + kBufferPadding]) {
  std::memset(buf_.get(), 0, kBufferPadding);
}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::Open(const std::string& name) {
  if (fd_ >= 0) Close();
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  name_ = name;
  pos_ = end_ = window_ = 0;
  stops_ = 0;
  done_ = false;
  after_cr_ = false;
  return true;
}

bool TextReader::Fill() {
  for (;;) {
    const ssize_t got = ::read(fd_, buf_.get(), kReadBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) StopOnFileError("read", name_, errno);
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    // The bytes after the data are searched past the end of a line: give them
    // a value (the rest of the buffer holds older data or these zeros).
    std::memset(buf_.get() + end_, 0, kBufferPadding);
    window_ = 0;
    LoadStops();
    return got > 0;
  }
}

bool TextReader::ReadLineSlow(std::string_view& line) {
  if (done_) return false;
  if (after_cr_) {
    // The CR that ended the last line was the last byte of the buffer; an LF
    // right after it still belongs to that line end.
    after_cr_ = false;
    if (pos_ == end_ && !Fill()) {
      done_ = true;
      return false;
    }
    if (buf_[pos_] == '\n') ++pos_;
  }
  bool gathering = false;  // the line began in an earlier buffer-full
  std::size_t have = 0;
  for (;;) {
    const char* const start = buf_.get() + pos_;
    const char* const stop = buf_.get() + end_;
    const char* const p = FindStopBytePadded(start, stop);
    const auto size = static_cast<std::size_t>(p - start);
    if (p < stop) {
      if (gathering) {
        // Caps the line at MaxText; once have reaches it, take is 0 and the rest is skipped up to
        // the line end.
        const std::size_t take = std::min(size, MaxText - have);
        std::memcpy(long_ + have, start, take);
        have += take;
        line = std::string_view(long_, have);
      } else {
        line = std::string_view(start, std::min(size, MaxText));
      }
      pos_ = static_cast<std::size_t>(p - buf_.get()) + 1;
      // Ctrl-Z (26) ends the text even if bytes follow: "abc" before it is returned as a last
      // line, nothing before it gives false.
      if (*p == 26) {
        done_ = true;
        return !line.empty();
      }
      if (*p == '\r') {
        if (pos_ < end_) {
          if (buf_[pos_] == '\n') ++pos_;
        } else {
          after_cr_ = true;
        }
      }
      return true;
    }
    // No line end in what is left of the buffer: keep what the line may hold
    // and read on.
    const std::size_t take = std::min(size, MaxText - have);
    // Copied before Fill, which overwrites the buffer.
    std::memcpy(long_ + have, start, take);
    have += take;
    gathering = true;
    pos_ = end_;
    if (!Fill()) {
      done_ = true;
      // A last line without a line end still counts, unless it is empty.
      line = std::string_view(long_, have);
      return have > 0;
    }
  }
}

void TextReader::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared first, so that after a throw the destructor does not close the same number again.
  fd_ = -1;
  if (::close(fd) != 0) StopOnFileError("close", name_, errno);
}

TextWriter::TextWriter(std::string* out) : out_(out), buf_(new char[kBufferSize]) {}

TextWriter::TextWriter(int fd, std::string name, bool console)
    : fd_(fd), console_(console), name_(std::move(name)), buf_(new char[kBufferSize]) {}

TextWriter::TextWriter() : buf_(new char[kBufferSize]) {}

TextWriter::~TextWriter() {
  // Create sets owns_fd_; a writer on a string or a given descriptor must be flushed by its user,
  // or its buffered text is lost.
  if (owns_fd_) {
    // A throw leaving a destructor would end the process at once.
    FlushQuietly();
    ::close(fd_);
  }
}

void TextWriter::Create(const std::string& name) {
  fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) StopOnFileError("create", name, errno);
  owns_fd_ = true;
  failed_ = false;
  name_ = name;
  used_ = 0;
}

void TextWriter::Close() {
  // If this throws, owns_fd_ is still set, so the destructor closes the file; failed_ keeps it
  // from writing again.
  Flush();
  if (!owns_fd_) return;
  owns_fd_ = false;
  if (::close(fd_) != 0) StopOnFileError("close", name_, errno);
  fd_ = -1;
}

void TextWriter::WriteInt(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void TextWriter::WriteSlow(std::string_view text) {
  // Earlier text goes out first to keep the order; text of kBufferSize or more then skips the
  // buffer.
  Flush();
  if (text.size() >= kBufferSize) {
    WriteOut(text.data(), text.size());
    return;
  }
  std::memcpy(buf_.get(), text.data(), text.size());
  used_ = text.size();
}

void TextWriter::Flush() {
  const std::size_t size = used_;
  used_ = 0;
  if (size > 0) WriteOut(buf_.get(), size);
}

void TextWriter::WriteOut(const char* data, std::size_t size) {
  // After one failure later text is dropped, so the error is reported once.
  if (failed_) return;
  if (cp437_as_utf8_) {
    // Each byte is converted by itself, so a flush may split the text anywhere.
    shown_.clear();
    AppendCp437AsUtf8(std::string_view(data, size), shown_);
    data = shown_.data();
    size = shown_.size();
  }
  if (out_ != nullptr) {
    out_->append(data, size);
    return;
  }
  while (size > 0) {
    const ssize_t put = ::write(fd_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      const int err = errno;
      failed_ = true;
      if (!console_) StopOnFileError("write", name_, err);
      // The console itself failed: say so on standard error.
      std::string message = "Error: cannot write standard output: ";
      message += std::strerror(err);
      message += "\r\n";
      [[maybe_unused]] const ssize_t ignored = ::write(2, message.data(), message.size());
      throw RunStop{ExitFileError, std::string()};
    }
    // A write may take only part: 600 of 1000 bytes leaves 400 for the next round.
    data += put;
    size -= static_cast<std::size_t>(put);
  }
}

void TextWriter::FlushQuietly() noexcept {
  try {
    Flush();
  } catch (const RunStop&) {
  }
}

}  // namespace gibtal
