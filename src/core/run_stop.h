#pragma once
// An orderly stop of the run: thrown by any phase, caught at the top of the
// run, which prints `Message` (when not empty) as the last console line and
// ends the process with `Status`. (A failed file operation arrives at the
// top as the FileError of the bottom layer instead.)

#include <string>

#include "core/exit_status.h"

namespace gibtal {

struct RunStop {
  ExitStatus Status;
  std::string Message;
  // The message goes to standard error instead, for a stop that must not
  // write on standard output.
  bool OnStandardError = false;
};

}  // namespace gibtal
