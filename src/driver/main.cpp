#include <csignal>
#include <string>
#include <vector>

#include "driver/run.h"
#include "driver/text_io.h"

int main(int argc, char** argv) {
  // A closed pipe is a failed write like any other, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  gibtal::TextWriter console(1, "standard output", true);
  return gibtal::RunGibtal(args, console);
}
