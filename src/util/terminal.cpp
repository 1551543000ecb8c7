#include "util/terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

namespace gibtal {

bool IsUtf8Terminal(int fd) {
  if (::isatty(fd) == 0) return false;
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* const codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace gibtal
