#pragma once
// What standard output is shown on: a terminal decides how bytes that are
// not plain text reach the screen.

namespace gibtal {

// Where a descriptor's bytes end up, as far as showing them goes.
enum class Screen {
  kNone,   // not a terminal: a pipe, a file or a device
  kUtf8,   // a terminal whose character set, by the environment's locale, is UTF-8
  kOther,  // a terminal of any other character set
};

// What `fd` is shown on; kNone when it is no terminal.
Screen ScreenOf(int fd);

}  // namespace gibtal
