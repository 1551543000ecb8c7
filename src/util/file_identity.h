#pragma once

#include <string>

namespace gibtal {

// True when the two names lead to the same file: by device and inode when
// both exist, otherwise by their absolute, normalised paths with the links of
// their existing parts resolved.
bool SameFile(const std::string& a, const std::string& b);

// True when the open descriptor `fd` is a regular file and `name` is that
// same file (device and inode).
bool IsRegularFileNamed(int fd, const std::string& name);

}  // namespace gibtal
