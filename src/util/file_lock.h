#pragma once
// An exclusive advisory lock (flock) on a file, held from Lock until the
// object goes: for runs that share a working folder and so a file.

#include <string>

namespace gibtal {

// Tries the exclusive lock on the open descriptor `fd` of the file `name`;
// false when another holds it. Throws FileError ("lock") when it cannot be
// taken at all.
bool TryLockFile(int fd, const std::string& name);
// Waits for the exclusive lock on `fd` of the file `name` ("lock").
void WaitForFileLock(int fd, const std::string& name);

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens `name` for writing (created when missing, its contents left as
  // they are) and locks it; when another process holds the lock, calls
  // `waiting()` once and waits for it. Throws FileError: "create" when the
  // file cannot be opened, "lock" when the lock cannot be taken.
  template <typename Waiting>
  void Lock(const std::string& name, Waiting&& waiting) {
    Open(name);
    if (!TryLockFile(fd_, name)) {
      waiting();
      WaitForFileLock(fd_, name);
    }
  }

 private:
  void Open(const std::string& name);

  int fd_ = -1;
};

}  // namespace gibtal
