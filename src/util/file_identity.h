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

// Throws FileError ("create", `name`) unless `name` is a regular file or
// nothing at all: "Is a directory" for a folder, also one reached through a
// link, and "Not a regular file" for anything else, a symbolic link, a named
// pipe, a device or a socket. Where the name cannot be looked at (a part of
// its path missing or barred), the opening of the file is left to say why.
void RefuseIrregularFile(const std::string& name);

// Opens `name` for writing, with `flags` (such as O_CREAT) besides, as the
// regular file that it must be: no link is followed and a named pipe does
// not wait for a reader; a link or anything but a regular file is refused as
// RefuseIrregularFile refuses it. Returns the descriptor; throws FileError
// ("create").
int OpenRegularFile(const std::string& name, int flags);

// True when the open descriptor `fd` is a regular file and `name` is that
// same file (device and inode).
bool IsRegularFileNamed(int fd, const std::string& name);

}  // namespace gibtal
