#pragma once
// Byte searches over the lines of a log, sixteen bytes at a time. Log lines
// are a few dozen bytes long, so a library call per search costs more than
// the search itself.
//
// The searches named "padded" read whole blocks of sixteen bytes and may
// read up to LinePadding bytes past the end of the text they are given;
// lines from the text reader have that many readable bytes after them.

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "state/text.h"

namespace gibtal {

namespace bytes_detail {

#if defined(__SSE2__)
inline __m128i Load16(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline unsigned Mask(__m128i hits) {
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
inline __m128i Equal(__m128i block, char c) {
  return _mm_cmpeq_epi8(block, _mm_set1_epi8(c));
}
#endif

}  // namespace bytes_detail

// Bit i set when byte i of the sixteen at `p` equals `c`.
inline unsigned EqualMask16(const char* p, char c) {
#if defined(__SSE2__)
  using namespace bytes_detail;
  return Mask(Equal(Load16(p), c));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) mask |= static_cast<unsigned>(p[i] == c) << i;
  return mask;
#endif
}

// Finds one byte value in blocks of sixteen, the value spread out once.
class ByteMatcher {
 public:
  explicit ByteMatcher(char c)
#if defined(__SSE2__)
      : pattern_(_mm_set1_epi8(c))
#else
      : c_(c)
#endif
  {
  }
  // Bit i set when byte i of the sixteen at `p` is the value.
  unsigned Mask(const char* p) const {
#if defined(__SSE2__)
    return bytes_detail::Mask(_mm_cmpeq_epi8(bytes_detail::Load16(p), pattern_));
#else
    return EqualMask16(p, c_);
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i pattern_;
#else
  char c_;
#endif
};

// Bit i set when byte i of the sixteen at `p` is a CR, an LF or a Ctrl-Z, the
// bytes that end a line of a text file.
inline unsigned StopMask16(const char* p) {
#if defined(__SSE2__)
  using namespace bytes_detail;
  const __m128i block = Load16(p);
  return Mask(
      _mm_or_si128(_mm_or_si128(Equal(block, '\r'), Equal(block, '\n')), Equal(block, '\x1a')));
#else
  return EqualMask16(p, '\r') | EqualMask16(p, '\n') | EqualMask16(p, '\x1a');
#endif
}

// The first CR, LF or Ctrl-Z in [p, end), or end. Padded.
inline const char* FindStopBytePadded(const char* p, const char* end) {
  for (; p < end; p += 16) {
    if (const unsigned hits = StopMask16(p); hits != 0) {
      const char* const at = p + __builtin_ctz(hits);
      return at < end ? at : end;
    }
  }
  return end;
}

// The first byte equal to `c` in [p, end), or end. Padded.
inline const char* FindBytePadded(const char* p, const char* end, char c) {
  for (; p < end; p += 16) {
    if (const unsigned hits = EqualMask16(p, c); hits != 0) {
      const char* const at = p + __builtin_ctz(hits);
      return at < end ? at : end;
    }
  }
  return end;
}

// Copies `n` bytes; short copies are done inline, reading and writing no
// byte outside the two ranges, since a library call costs more than they do.
inline void CopyBytes(char* to, const char* from, std::size_t n) {
  const auto copy = [&](std::size_t at, auto word) {
    decltype(word) x;
    std::memcpy(&x, from + at, sizeof x);
    std::memcpy(to + at, &x, sizeof x);
  };
  if (n >= 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    copy(0, std::uint64_t{});
    copy(n - 8, std::uint64_t{});
  } else if (n >= 4) {
    copy(0, std::uint32_t{});
    copy(n - 4, std::uint32_t{});
  } else if (n >= 2) {
    copy(0, std::uint16_t{});
    copy(n - 2, std::uint16_t{});
  } else if (n == 1) {
    *to = *from;
  }
}

// True when `a` and `b` hold the same bytes; quicker than memcmp for the
// short names and phrases of a log line.
inline bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const char* const p = a.data();
  const char* const q = b.data();
  const std::size_t n = a.size();
  // Whole words where they fit, the last one overlapping the one before, so
  // that no byte past either text is read.
  const auto same = [&](std::size_t at, auto word) {
    decltype(word) x;
    decltype(word) y;
    std::memcpy(&x, p + at, sizeof x);
    std::memcpy(&y, q + at, sizeof y);
    return x == y;
  };
  if (n >= 8) {
    for (std::size_t at = 0; at + 8 < n; at += 8) {
      if (!same(at, std::uint64_t{})) return false;
    }
    return same(n - 8, std::uint64_t{});
  }
  if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
  if (n >= 2) return same(0, std::uint16_t{}) && same(n - 2, std::uint16_t{});
  return n == 0 || *p == *q;
}

}  // namespace gibtal
