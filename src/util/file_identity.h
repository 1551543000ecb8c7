#pragma once

#include <cstdint>
#include <string>

namespace gibtal {

// True when the two names lead to the same file: by device and inode when
// both exist, otherwise by their absolute, normalised paths with the links of
// their existing parts resolved.
bool SameFile(const std::string& a, const std::string& b);

// What a name leads to, its links followed.
enum class FileKind {
  Unseen,     // nothing can be seen under the name (missing, a dangling link, no access)
  Regular,    // a regular file
  Directory,  // a folder
  Other,      // anything else: a named pipe, a device, a socket
};
FileKind KindOfFile(const std::string& name);

// The length of the regular file `name`, its links followed; the largest
// number when it is none or cannot be seen.
std::uint64_t RegularFileLength(const std::string& name);

// True when the open descriptor `fd` is a regular file and `name` is that
// same file (device and inode).
bool IsRegularFileNamed(int fd, const std::string& name);

}  // namespace gibtal
