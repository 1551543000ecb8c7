// The I/O of gibtal's design and nothing else: the log copied to a file that
// is written over in place (opened without emptying it, cut to its length
// when it is closed) through a buffer of the writer's size, read in blocks of
// the line reader's size, and then the file read back once. The floor of
// bench/run.sh that gibtal's time is compared with.
//
// Usage: inplace_copy LOG OUT

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "util/line_reader.h"
#include "util/text_writer.h"

namespace {

[[noreturn]] void Fail(const char* what, const char* name) {
  std::fprintf(stderr, "inplace_copy: %s %s: %s\n", what, name, std::strerror(errno));
  std::_Exit(1);
}

// Reads up to `size` bytes, retrying when interrupted; 0 at the end.
std::size_t ReadSome(int fd, char* data, std::size_t size, const char* name) {
  for (;;) {
    const ssize_t got = ::read(fd, data, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) Fail("read", name);
  }
}

void WriteAll(int fd, const char* data, std::size_t size, const char* name) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail("write", name);
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: inplace_copy LOG OUT\n");
    return 2;
  }
  const char* const log = argv[1];
  const char* const out = argv[2];
  std::vector<char> in_buffer(gibtal::LineReader::kBufferSize);
  std::vector<char> out_buffer(gibtal::TextWriter::kBufferSize);

  const int in_fd = ::open(log, O_RDONLY | O_CLOEXEC);
  if (in_fd < 0) Fail("open", log);
  const int out_fd = ::open(out, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (out_fd < 0) Fail("open", out);
  std::size_t used = 0;
  off_t written = 0;
  while (const std::size_t got = ReadSome(in_fd, in_buffer.data(), in_buffer.size(), log)) {
    // Through the writer's buffer, as the copy's lines go.
    for (std::size_t from = 0; from < got;) {
      const std::size_t take = std::min(got - from, out_buffer.size() - used);
      std::memcpy(out_buffer.data() + used, in_buffer.data() + from, take);
      used += take;
      from += take;
      if (used == out_buffer.size()) {
        WriteAll(out_fd, out_buffer.data(), used, out);
        written += static_cast<off_t>(used);
        used = 0;
      }
    }
  }
  WriteAll(out_fd, out_buffer.data(), used, out);
  written += static_cast<off_t>(used);
  if (::ftruncate(out_fd, written) != 0) Fail("cut", out);
  if (::close(out_fd) != 0) Fail("close", out);
  ::close(in_fd);

  // The read-back of the pass after the copy.
  const int back_fd = ::open(out, O_RDONLY | O_CLOEXEC);
  if (back_fd < 0) Fail("open", out);
  unsigned char sum = 0;
  while (const std::size_t got = ReadSome(back_fd, in_buffer.data(), in_buffer.size(), out)) {
    sum = static_cast<unsigned char>(sum + in_buffer[got - 1]);
  }
  ::close(back_fd);
  // The sum only keeps the reads from being left out.
  volatile unsigned char kept = sum;
  static_cast<void>(kept);
  return 0;
}
