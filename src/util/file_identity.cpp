/*
 * Tells what a name leads to, and keeps writing away from anything but a regular file.
 * RefuseIrregularFile looks at the name without opening it; OpenRegularFile checks the opened
 * descriptor itself, since the name may have changed in between. These two throw FileError, while
 * the other functions give a failure as a return value.
 */
#include "util/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "util/file_error.h"

namespace gibtal {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
    // Two hard links to one file count as the same.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  namespace fs = std::filesystem;
  std::error_code ea;
  std::error_code eb;
  // Lets names of a file not yet made compare equal, such as "out.txt" and "./out.txt".
  const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
  const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
  return !ea && !eb && pa == pb;
}

FileKind KindOfFile(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return FileKind::Unseen;
  if (S_ISREG(info.st_mode)) return FileKind::Regular;
  if (S_ISDIR(info.st_mode)) return FileKind::Directory;
  return FileKind::Other;
}

std::uint64_t RegularFileLength(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return UINT64_MAX;
  return static_cast<std::uint64_t>(info.st_size);
}

namespace {

constexpr const char* kNotRegular = "Not a regular file";

}  // namespace

void RefuseIrregularFile(const std::string& name) {
  struct stat info {};
  // lstat sees the link itself, so a link to a regular file is refused too.
  if (::lstat(name.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return;
  if (S_ISDIR(info.st_mode) || (S_ISLNK(info.st_mode) && KindOfFile(name) == FileKind::Directory)) {
    throw FileError{"create", name, EISDIR};
  }
  throw FileError{"create", name, 0, kNotRegular};
}

int OpenRegularFile(const std::string& name, int flags) {
  // O_NOFOLLOW concerns only the last part of the path; links among its folders are followed.
  const int fd = ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, 0666);
  if (fd < 0) {
    // A link (ELOOP), or a named pipe without a reader (ENXIO).
    if (errno == ELOOP || errno == ENXIO) throw FileError{"create", name, 0, kNotRegular};
    throw FileError{"create", name, errno};
  }
  struct stat info {};
  // A device, or a pipe that has a reader, can open without an error, so only the descriptor's
  // type tells.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileError{"create", name, 0, kNotRegular};
  }
  return fd;
}

bool IsRegularFileNamed(int fd, const std::string& name) {
  struct stat open_file {};
  struct stat named {};
  if (fd < 0 || ::fstat(fd, &open_file) != 0 || !S_ISREG(open_file.st_mode)) return false;
  return ::stat(name.c_str(), &named) == 0 && open_file.st_dev == named.st_dev &&
         open_file.st_ino == named.st_ino;
}

}  // namespace gibtal
