#include <csignal>
#include <string>
#include <vector>

#include "app/run.h"
#include "util/terminal.h"
#include "util/text_writer.h"

int main(int argc, char** argv) {
  // A closed pipe is a failed write like any other, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  gibtal::TextWriter console(1, "standard output");
  // A UTF-8 terminal shows the banner's box characters as boxes; a pipe or a
  // file gets the bytes as they are.
  console.ShowCodePage437AsUtf8(gibtal::IsUtf8Terminal(1));
  return gibtal::RunGibtal(args, console);
}
