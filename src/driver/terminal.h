#pragma once
// Showing the program's code page 437 bytes on a terminal of today.

#include <string>
#include <string_view>

namespace gibtal {

// True when `fd` is a terminal whose character set, by the locale of the
// environment, is UTF-8.
bool IsUtf8Terminal(int fd);

// Appends `bytes` to `out` with every byte from 128 to 255 replaced by the
// UTF-8 form of the code page 437 character it stands for; other bytes are
// appended as they are.
void AppendCp437AsUtf8(std::string_view bytes, std::string& out);

}  // namespace gibtal
