/*
 * Wraps flock for FileLock::Lock, which calls Open, TryLockFile and, if the lock is held
 * elsewhere, WaitForFileLock; closing the descriptor gives the lock up.
 */
#include "util/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

#include "util/file_error.h"

namespace gibtal {

bool TryLockFile(int fd, const std::string& name) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    // EINTR means only that a signal broke in, so the loop tries again.
    if (errno != EINTR) throw FileError{"lock", name, errno};
  }
  return true;
}

void WaitForFileLock(int fd, const std::string& name) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) throw FileError{"lock", name, errno};
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

// The source keeps -1, so one object alone closes the descriptor.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileLock::Open(const std::string& name) {
  if (fd_ >= 0) ::close(fd_);
  // No O_TRUNC: the lock is not yet held here, and its holder may be using the contents.
  fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw FileError{"create", name, errno};
}

}  // namespace gibtal
