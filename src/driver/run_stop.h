#pragma once
// The one way a run ends early: thrown by any phase, caught at the top of the
// run, which prints `message` (when not empty) as the last console line and
// ends the process with `status`.

#include <string>

#include "driver/exit_status.h"

namespace gibtal {

struct RunStop {
  ExitStatus status;
  std::string message;
};

// Throws the stop of a failed file operation: "Error: cannot <verb> <name>:
// <the system's reason for err>", status 2.
[[noreturn]] void StopOnFileError(const char* verb, const std::string& name, int err);

}  // namespace gibtal
