#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "league/command.h"

namespace {

// Standard output and standard error, each text written whole; a failed
// write of standard output is remembered for the exit status.
struct StandardConsole : gibtal::league::Console {
  bool Failed = false;
  int Error = 0;
  void Out(const std::string& text) override {
    if (!Failed && !Write(1, text)) {
      Failed = true;
      Error = errno;
    }
  }
  void Err(const std::string& text) override { Write(2, text); }
  static bool Write(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // A standard descriptor that is closed gets /dev/null, so that no file
  // the run opens (the page written aside) takes its number.
  for (int fd = ::open("/dev/null", O_RDWR); fd >= 0; fd = ::open("/dev/null", O_RDWR)) {
    if (fd > 2) {
      ::close(fd);
      break;
    }
  }
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write
  StandardConsole console;
  int status = gibtal::league::LeagueFailure;
  try {
    const char* env = std::getenv("GIBTAL_LEAGUE");
    status = gibtal::league::RunLeague(std::vector<std::string>(argv + 1, argv + argc),
                                       env != nullptr ? env : "", console);
  } catch (const std::exception& e) {
    console.Err(std::string("gibtal-league: ") + e.what() + "\n");
    status = gibtal::league::LeagueFailure;
  }
  if (console.Failed) {
    console.Err(std::string("gibtal-league: cannot write standard output: ") +
                std::strerror(console.Error) + "\n");
    return gibtal::league::LeagueFailure;
  }
  return status;
}
