#pragma once
// The error of a failed file operation, as the bottom layer reports it: what
// was tried, on which file, and the system's error number. What the user is
// told, and how the run ends, is decided at the top.

#include <string>

namespace gibtal {

struct FileError {
  // "create", "open", "read", "write", "close" or "lock".
  const char* Operation;
  // The file's name as the program used it.
  std::string Name;
  // The errno of the failure.
  int Error;
  // The reason to give instead of the system's, for a refusal of this
  // program's own that has no errno (nullptr: the system's reason).
  const char* Reason = nullptr;
};

}  // namespace gibtal
