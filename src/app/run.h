#pragma once
// The run from start to end: the only place that knows the order of the
// phases.

#include <string>
#include <vector>

#include "analysis/obituary.h"

namespace gibtal {

class TextWriter;
struct FileError;

// How the phases are made, for a test to compare a speed trick with its
// plain twin: the second pass inside the copy where it may be (the trick),
// with the bounds of its tables, or always over the temporary log read back.
struct RunWays {
  bool EventsInCopy = true;
  EventsInCopyLimits Limits;
};

// Runs the phases in order, each on what the ones before it made, with
// `args` the command-line arguments without the program's name. Ends early
// by throwing RunStop.
void RunSequence(const std::vector<std::string>& args, TextWriter& console,
                 const RunWays& ways = {});

// The line that tells the user of a failed file operation: "Error: cannot
// <operation> <name>: <the system's reason>".
std::string FileErrorLine(const FileError& error);

// The whole program: runs the sequence, prints the line of a stop, flushes
// the console and returns the exit status.
int RunGibtal(const std::vector<std::string>& args, TextWriter& console, const RunWays& ways = {});

}  // namespace gibtal
