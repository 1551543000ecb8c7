/*
 * Takes a flock in two steps: a descriptor is opened, then locked, first without waiting so that
 * the caller can be told before the run blocks. The lock lasts as long as the descriptor, so
 * closing it is what lets the lock go.
 */
#include "util/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

#include "util/file_error.h"
#include "util/file_identity.h"

namespace gibtal {

bool TryLockFile(int fd, const std::string& name) {
  // A signal may interrupt the call (EINTR), which is then made again.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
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
  Release();
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  // Without this test a self-move would keep the number of a closed descriptor.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileLock::Open(const std::string& name) {
  Release();
  fd_ = OpenRegularFile(name, O_CREAT);
}

void FileLock::OpenFolder(const std::string& folder, const std::string& name) {
  Release();
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw FileError{"lock", name, errno};
}

void FileLock::Release() noexcept {
  if (fd_ >= 0) ::close(fd_);
  // With -1 a second Release, such as the destructor's, closes nothing.
  fd_ = -1;
}

}  // namespace gibtal
