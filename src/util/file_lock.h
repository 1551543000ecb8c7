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
  // `waiting()` once and waits for it. Only a regular file is opened, and no
  // link is followed (OpenRegularFile). Throws FileError: "create" when the
  // file cannot be opened, "lock" when the lock cannot be taken.
  template <typename Waiting>
  void Lock(const std::string& name, Waiting&& waiting) {
    Open(name);
    Take(name, waiting);
  }
  // Locks the folder `folder` as Lock locks a file, for the file `name` in
  // it, which the errors name ("lock"): a lock whose file stays the same
  // while the files in the folder are replaced.
  template <typename Waiting>
  void LockFolder(const std::string& folder, const std::string& name, Waiting&& waiting) {
    OpenFolder(folder, name);
    Take(name, waiting);
  }
  // Lets the lock go.
  void Release() noexcept;

 private:
  void Open(const std::string& name);
  void OpenFolder(const std::string& folder, const std::string& name);
  template <typename Waiting>
  void Take(const std::string& name, Waiting& waiting) {
    if (!TryLockFile(fd_, name)) {
      waiting();
      WaitForFileLock(fd_, name);
    }
  }

  int fd_ = -1;
};

}  // namespace gibtal
