#include "util/text_writer.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

#include "util/cp437.h"
#include "util/file_error.h"

namespace gibtal {

TextWriter::TextWriter(std::string* out) : out_(out), buf_(new char[kBufferSize]) {}

TextWriter::TextWriter(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), buf_(new char[kBufferSize]) {}

TextWriter::TextWriter() : buf_(new char[kBufferSize]) {}

TextWriter::~TextWriter() {
  if (owns_fd_) {
    FlushQuietly();
    ::close(fd_);
  }
}

void TextWriter::Create(const std::string& name) {
  fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw FileError{"create", name, errno};
  owns_fd_ = true;
  failed_ = false;
  name_ = name;
  used_ = 0;
}

void TextWriter::OpenUnemptied(const std::string& name) {
  fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw FileError{"create", name, errno};
  owns_fd_ = true;
  failed_ = false;
  name_ = name;
  used_ = 0;
}

void TextWriter::Empty() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw FileError{"create", name_, errno};
  if (S_ISREG(info.st_mode) && ::ftruncate(fd_, 0) != 0) throw FileError{"create", name_, errno};
}

void TextWriter::Close() {
  Flush();
  if (!owns_fd_) return;
  owns_fd_ = false;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw FileError{"close", name_, errno};
}

void TextWriter::WriteInt(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void TextWriter::WriteSlow(std::string_view text) {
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
  if (cp437_as_utf8_) {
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
      failed_ = true;
      throw FileError{"write", name_, errno};
    }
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
