#pragma once
// What the process undoes when SIGINT, SIGTERM or SIGHUP ends it: the file
// written over in place is cut at what has been written to it, and the file
// being written aside is removed, so that neither is left looking whole. The
// process then ends by the signal, as it would have without (status 128 + N
// in a shell). A process that uses none of this ends as before.

#include <cstdint>

namespace gibtal {

// Installs the handler of the three signals, but not of one that the process
// was started with ignored (as nohup starts it): that one stays ignored.
void CatchStopSignals();

// The open file `fd` is cut to `length` bytes when a stop signal comes,
// until NoCutAtStop. One file at a time.
void CutAtStop(int fd, std::uint64_t length);
// What has been written to the file of CutAtStop so far.
void CutLengthAtStop(std::uint64_t length);
void NoCutAtStop();

// The file `path` is removed when a stop signal comes, until the call with
// null. The text must stay in place until then. One file at a time.
void RemoveAtStop(const char* path);

}  // namespace gibtal
