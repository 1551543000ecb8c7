#pragma once
// GIBTAL_CHECK(condition): a promise of the code checked at run time in the
// builds that look for faults (sanitizer, portable and fuzz builds, and any
// build configured with GIBTAL_CHECKS=ON), and compiled out of the release
// build. Unlike assert it does not depend on NDEBUG, which every build type but
// Debug defines. A broken promise prints where it was made and aborts.

#if defined(GIBTAL_CHECKS)

#include <cstdio>
#include <cstdlib>

#define GIBTAL_CHECK(condition)                                                          \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

#else

// Compiled out; the condition is still parsed, so it stays valid code.
#define GIBTAL_CHECK(condition)              \
  do {                                       \
    if (false) static_cast<void>(condition); \
  } while (false)

#endif
