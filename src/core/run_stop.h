#pragma once
// An orderly stop of the run: thrown by any phase, caught at the top of the
// run, which prints `Message` (when not empty) as the last console line and
// ends the process with `Status`. (A failed file operation arrives at the
// top as the FileError of the bottom layer instead.)

#include <string>

#include "core/exit_status.h"

namespace gibtal {

// Why a run stopped, where a hint on standard error may follow from it.
enum class StopReason {
  Other,
  NoPlayers,     // the first pass found no player
  NoConfigFile,  // the name-fix file could not be opened
  NoInput,       // the input log could not be opened (Error holds why)
};

struct RunStop {
  ExitStatus Status;
  std::string Message;
  // The message goes to standard error instead, for a stop that must not
  // write on standard output.
  bool OnStandardError = false;
  StopReason Reason = StopReason::Other;
  // The system's error number of the failed operation, where there is one.
  int Error = 0;
};

}  // namespace gibtal
