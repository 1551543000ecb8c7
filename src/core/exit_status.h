#pragma once

namespace gibtal {

// The exit statuses of a run.
enum ExitStatus : int {
  // The run wrote its reports, or showed the usage screen or the version.
  ExitSuccess = 0,
  // An orderly stop: a missing or invalid file, no players, a refused name.
  ExitStopped = 1,
  // A file operation failed.
  ExitFileError = 2,
};

}  // namespace gibtal
