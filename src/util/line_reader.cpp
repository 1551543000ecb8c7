#include "util/line_reader.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "util/file_error.h"

namespace gibtal {

LineReader::LineReader() : buf_(new char[kBufferSize + kBufferPadding]) {
  std::memset(buf_.get(), 0, kBufferPadding);
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::Open(const std::string& name) {
  if (fd_ >= 0) Close();
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  name_ = name;
  pos_ = end_ = window_ = 0;
  stops_ = 0;
  done_ = false;
  after_cr_ = false;
  limited_ = false;
  return true;
}

bool LineReader::OpenSnapshot(const std::string& name, std::uint64_t most) {
  if (!Open(name)) return false;
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw FileError{"read", name_, errno};
  if (S_ISREG(info.st_mode)) {
    limited_ = true;
    left_ = std::min(static_cast<std::uint64_t>(info.st_size), most);
  }
  return true;
}

bool LineReader::Fill() {
  for (;;) {
    std::size_t want = kBufferSize;
    if (limited_ && left_ < want) want = static_cast<std::size_t>(left_);
    const ssize_t got = want == 0 ? 0 : ::read(fd_, buf_.get(), want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError{"read", name_, errno};
    if (limited_) left_ -= static_cast<std::uint64_t>(got);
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

bool LineReader::ReadLineSlow(PaddedLine& line) {
  if (done_) return false;
  if (after_cr_) {
    // The CR that ended the last line was the last byte of the buffer.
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
    const std::size_t size = FindStopByte(
        PaddedLine(buf_.get() + pos_, end_ - pos_, kBufferSize + kBufferPadding - pos_));
    if (pos_ + size < end_) {
      const std::size_t at = pos_ + size;
      if (gathering) {
        const std::size_t take = std::min(size, MaxText - have);
        std::memcpy(long_ + have, buf_.get() + pos_, take);
        have += take;
        line = PaddedLine(long_, have, sizeof long_);
      } else {
        line = BufferLine(pos_, size);
      }
      if (buf_[at] == 26) {
        done_ = true;
        return !line.empty();
      }
      EndLineAt(at);
      return true;
    }
    // No line end in what is left of the buffer: keep what the line may hold
    // and read on.
    const std::size_t take = std::min(size, MaxText - have);
    std::memcpy(long_ + have, buf_.get() + pos_, take);
    have += take;
    gathering = true;
    pos_ = end_;
    if (!Fill()) {
      done_ = true;
      line = PaddedLine(long_, have, sizeof long_);
      return have > 0;
    }
  }
}

void LineReader::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw FileError{"close", name_, errno};
}

}  // namespace gibtal
