#pragma once
// A file replaced whole: written beside its place under a hidden name in the
// same folder and renamed into its place once it is whole, so that its name
// holds at every moment either the file that was there before or the whole
// new one. The aside file is written and renamed under the lock of the
// folder, which stays the same file while the files in it are replaced: runs
// that write one file take turns, and the aside file is only ever the lock
// holder's. It is removed at every stop that the process lives through (a
// stop signal included, RemoveAtStop); one left by a process that was killed
// is removed by the next that takes the lock.

#include <string>

#include "util/file_identity.h"
#include "util/file_lock.h"

namespace gibtal {

class TextWriter;

class AsideFile {
 public:
  AsideFile() = default;
  // Removes the aside file when it was not put in place, and lets the lock
  // go.
  ~AsideFile();
  AsideFile(const AsideFile&) = delete;
  AsideFile& operator=(const AsideFile&) = delete;

  // Makes `file` write the aside file of `name`, naming `name` in its
  // errors. Refuses (FileError "create") a name where anything but a
  // regular file stands, as RefuseIrregularFile does, before the lock and
  // again under it, and a file in place that cannot be written. Locks the
  // folder ("lock"; when another holds it, calls `waiting()` once and waits).
  // The aside file gets the permission bits of the file in place.
  template <typename Waiting>
  void Open(const std::string& name, TextWriter& file, Waiting&& waiting) {
    RefuseIrregularFile(name);
    lock_.LockFolder(FolderOf(name), name, waiting);
    Create(name, file);
  }
  // Closes `file` ("write", "close") and renames the aside file into place
  // ("create"); lets the lock go.
  void PutInPlace(TextWriter& file);

  // The folder of `name`, and the hidden name beside it: ".NAME.gibtal-part".
  static std::string FolderOf(const std::string& name);
  static std::string AsideName(const std::string& name);

 private:
  void Create(const std::string& name, TextWriter& file);
  void Remove() noexcept;

  FileLock lock_;
  std::string name_;
  std::string aside_;
  bool made_ = false;  // the aside file is this process's and is not in place yet
};

}  // namespace gibtal
