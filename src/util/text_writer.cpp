/*
 * Collects output in a 64 KiB buffer and passes it on to a string or a file descriptor. Text
 * enters the buffer as it is or, for a terminal, byte by byte through a table of screen
 * characters; WriteOut then appends it to the string or writes it to the descriptor. After a
 * failed write, further output is dropped. For a file written over in place, written_ is the
 * length it is cut to at the end.
 */
#include "util/text_writer.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>

#include "util/cp437.h"
#include "util/file_error.h"
#include "util/file_identity.h"
#include "util/stop_signals.h"

namespace gibtal {

TextWriter::TextWriter(std::string* out) : out_(out), buf_(new char[kBufferSize]) {}

TextWriter::TextWriter(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), buf_(new char[kBufferSize]) {}

TextWriter::TextWriter() : buf_(new char[kBufferSize]) {}

TextWriter::~TextWriter() {
  // Only an owned descriptor is flushed here: text still buffered for a string or a borrowed
  // descriptor is lost unless Flush was called.
  if (owns_fd_) {
    FlushQuietly();
    // The stop signal must let go of the descriptor before it is closed, as its number may then be
    // given to another file.
    EndCut();
    ::close(fd_);
  }
}

void TextWriter::Create(const std::string& name) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError{"create", name, errno};
  Adopt(fd, name);
}

void TextWriter::Overwrite(const std::string& name) {
  Adopt(OpenRegularFile(name, O_CREAT), name);
  cut_ = true;
  written_ = 0;
  CutAtStop(fd_, 0);
}

// Drops what is still buffered and does not close an earlier descriptor, so Close comes first when
// a writer is used again.
void TextWriter::Adopt(int fd, std::string name) {
  fd_ = fd;
  owns_fd_ = true;
  failed_ = false;
  name_ = std::move(name);
  used_ = 0;
}

void TextWriter::EndCut() noexcept {
  if (!cut_) return;
  cut_ = false;
  NoCutAtStop();
}

void TextWriter::CutQuietly() noexcept {
  if (!cut_ || !owns_fd_) return;
  FlushQuietly();
  [[maybe_unused]] const int ignored = ::ftruncate(fd_, static_cast<off_t>(written_));
}

void TextWriter::Close() {
  Flush();
  if (!owns_fd_) return;
  if (cut_) {
    const bool cut = ::ftruncate(fd_, static_cast<off_t>(written_)) == 0;
    // Saved at once, since EndCut may change errno.
    const int error = errno;
    EndCut();
    if (!cut) {
      failed_ = true;
      throw FileError{"write", name_, error};
    }
  }
  // Ownership ends before the close, so that the destructor does not close the same number again
  // when this throws.
  owns_fd_ = false;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw FileError{"close", name_, errno};
}

void TextWriter::WriteInt(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars has room for any.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

const TextWriter::Shown* TextWriter::ShownBytes(Screen screen) {
  using Table = std::array<Shown, 256>;
  // A terminal of another character set may take bytes 128 to 159 as
  // control codes (155 as the start of an escape sequence); those and the
  // ASCII control bytes become "?", every other byte stays.
  static const Table other = [] {
    Table table{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const bool control = (byte < 32 && byte != '\t') || (byte >= 127 && byte < 160);
      table[byte] = {{control ? '?' : static_cast<char>(byte)}, 1};
    }
    return table;
  }();
  // A UTF-8 terminal shows every byte as a code page 437 screen does.
  static const Table utf8 = [] {
    Table table{};
    std::string bytes;
    for (std::size_t byte = 0; byte < 256; ++byte) {
      bytes.clear();
      if (byte == '\t') {
        bytes += '\t';
      } else {
        AppendUtf8(Cp437Glyph(static_cast<unsigned char>(byte)), bytes);
      }
      Shown& shown = table[byte];
      shown.Size = static_cast<std::uint8_t>(bytes.size());
      std::memcpy(shown.Bytes, bytes.data(), bytes.size());
    }
    return table;
  }();
  switch (screen) {
    case Screen::kUtf8:
      return utf8.data();
    case Screen::kOther:
      return other.data();
    case Screen::kNone:
      break;
  }
  return nullptr;
}

void TextWriter::ShowOn(Screen screen) {
  shown_ = ShownBytes(screen);
}

void TextWriter::WriteShown(std::string_view text) {
  for (const char c : text) {
    const Shown& shown = shown_[static_cast<unsigned char>(c)];
    // Three free bytes are needed even for a one-byte character, because the copy takes all three;
    // used_ grows by Size alone, and the next character overwrites the rest.
    if (kBufferSize - used_ < sizeof shown.Bytes) Flush();
    std::memcpy(buf_.get() + used_, shown.Bytes, sizeof shown.Bytes);
    used_ += shown.Size;
  }
}

void TextWriter::WriteSlow(std::string_view text) {
  // With 65000 bytes buffered, a text of 1000 does not fit in the 536 left: the 65000 go out
  // first, which keeps the order, and the 1000 start the buffer anew.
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
  if (failed_) return;
  if (out_ != nullptr) {
    out_->append(data, size);
    return;
  }
  while (size > 0) {
    const ssize_t put = ::write(fd_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      failed_ = true;
      // A file written over in place keeps no bytes past what was written.
      if (cut_) {
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, static_cast<off_t>(written_));
      }
      throw FileError{"write", name_, errno};
    }
    // A write may take only part of the data; the count moves on by that part and the loop offers
    // the rest.
    written_ += static_cast<std::uint64_t>(put);
    if (cut_) CutLengthAtStop(written_);
    data += put;
    size -= static_cast<std::size_t>(put);
  }
}

void TextWriter::FlushQuietly() noexcept {
  try {
    Flush();
  } catch (const FileError&) {
  }
}

}  // namespace gibtal
