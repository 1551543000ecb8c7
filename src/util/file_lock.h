#pragma once
// An exclusive advisory lock (flock) on a file, held from Lock until the
// object goes: for runs that share a working folder and so a file.

#include <string>

namespace gibtal {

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
    if (!TryLock(name)) {
      waiting();
      WaitForLock(name);
    }
  }

 private:
  // Opens the file and tries the lock; false when another holds it.
  bool TryLock(const std::string& name);
  void WaitForLock(const std::string& name);

  int fd_ = -1;
};

}  // namespace gibtal
