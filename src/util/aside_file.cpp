#include "util/aside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "util/file_error.h"
#include "util/stop_signals.h"
#include "util/text_writer.h"

namespace gibtal {

AsideFile::~AsideFile() {
  Remove();
}

std::string AsideFile::FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string AsideFile::AsideName(const std::string& name) {
  const std::size_t base = name.rfind('/') + 1;  // 0 without a folder
  return name.substr(0, base) + "." + name.substr(base) + ".gibtal-part";
}

void AsideFile::Create(const std::string& name, TextWriter& file) {
  name_ = name;
  // What stands in the place may have changed while the run waited.
  RefuseIrregularFile(name);
  struct stat in_place {};
  const bool replaces = ::lstat(name.c_str(), &in_place) == 0;
  // A file that its owner made read-only stays as it is, as it would if
  // it were written over.
  if (replaces && ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) {
    throw FileError{"create", name, errno};
  }
  aside_ = AsideName(name);
  // One left behind by a run that was killed: under the lock it can be no
  // other's.
  ::unlink(aside_.c_str());
  // Removed at a stop signal from before it is made, so that no moment of
  // its making leaves it behind.
  made_ = true;
  RemoveAtStop(aside_.c_str());
  int fd = -1;
  try {
    fd = OpenRegularFile(aside_, O_CREAT | O_EXCL);
  } catch (FileError& error) {
    // Nothing was made (or what stands there is not this run's).
    RemoveAtStop(nullptr);
    made_ = false;
    error.Name = name;
    throw;
  }
  if (replaces && ::fchmod(fd, in_place.st_mode & 0777) != 0) {
    const int error = errno;
    ::close(fd);
    throw FileError{"create", name, error};
  }
  file.Adopt(fd, name);
}

void AsideFile::PutInPlace(TextWriter& file) {
  file.Close();
  if (::rename(aside_.c_str(), name_.c_str()) != 0) throw FileError{"create", name_, errno};
  RemoveAtStop(nullptr);
  made_ = false;
  lock_.Release();
}

void AsideFile::Remove() noexcept {
  if (!made_) return;
  ::unlink(aside_.c_str());
  RemoveAtStop(nullptr);
  made_ = false;
}

}  // namespace gibtal
