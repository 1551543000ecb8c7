#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>
#include <string>
#include <vector>

#include "app/run.h"
#include "core/exit_status.h"
#include "util/stop_signals.h"
#include "util/terminal.h"
#include "util/text_writer.h"

namespace {

bool IsClosed(int fd) {
  return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF;
}

// Puts /dev/null on the closed descriptor `fd`, opened so that its use fails,
// so that no file of the run can take its place.
void PlugDescriptor(int fd, int flags) {
  if (!IsClosed(fd)) return;
  const int null = ::open("/dev/null", flags);
  if (null >= 0 && null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit makes a write fail like any other,
  // rather than ending the process without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // An interrupted run cuts tmp.out at what it wrote and leaves no report
  // half written.
  gibtal::CatchStopSignals();
  // Without standard output the files of the run would take its descriptor
  // and receive the console's lines: stop before anything is opened.
  if (IsClosed(1)) {
    static constexpr char kLine[] = "Error: cannot write standard output: Bad file descriptor\r\n";
    [[maybe_unused]] const ssize_t ignored = ::write(2, kLine, sizeof kLine - 1);
    return gibtal::ExitFileError;
  }
  PlugDescriptor(0, O_WRONLY);
  PlugDescriptor(2, O_RDONLY);
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    gibtal::TextWriter console(1, "standard output");
    // A UTF-8 terminal shows the banner's box characters as boxes, and no
    // terminal is sent the control bytes of a log; a pipe or a file gets the
    // bytes as they are.
    console.ShowOn(gibtal::ScreenOf(1));
    return gibtal::RunGibtal(args, console);
  } catch (const std::bad_alloc&) {
    // Out of memory before the run could say so itself: the line alone.
    static constexpr char kLine[] = "Error: out of memory\r\n";
    [[maybe_unused]] const ssize_t ignored = ::write(1, kLine, sizeof kLine - 1);
    return gibtal::ExitFileError;
  }
}
