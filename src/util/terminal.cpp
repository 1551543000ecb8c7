/*
 * Asks the system about a descriptor and its character set; the locale is touched only when the
 * descriptor is a terminal.
 */
#include "util/terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

namespace gibtal {

Screen ScreenOf(int fd) {
  if (::isatty(fd) == 0) return Screen::kNone;
  // A program starts in the "C" locale, whose character set nl_langinfo would report otherwise.
  if (std::setlocale(LC_CTYPE, "") == nullptr) return Screen::kOther;
  const char* const codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0 ? Screen::kUtf8 : Screen::kOther;
}

}  // namespace gibtal
