#pragma once

namespace gibtal {

// True when `fd` is a terminal whose character set, by the locale of the
// environment, is UTF-8.
bool IsUtf8Terminal(int fd);

}  // namespace gibtal
