#pragma once
// Byte searches sixteen bytes at a time. Lines of a log are a few dozen bytes
// long, so a library call per search costs more than the search itself; a
// run over the benchmark log takes 2.6 times as long with the byte-by-byte
// blocks of the portable build.
//
// The searches over a PaddedLine read whole blocks of sixteen and may read
// into the padding after the line; the masks below read exactly sixteen bytes
// at the address given, which the caller must be allowed to read.
//
// Built with GIBTAL_PORTABLE, the blocks are tested byte by byte, with the
// same results, for machines without SSE2 and for testing that path.

#include <bit>
#include <cstddef>

#include "util/padded_line.h"

#if defined(__SSE2__) && !defined(GIBTAL_PORTABLE)
#define GIBTAL_SSE2 1
#include <emmintrin.h>
#endif

namespace gibtal {

// Bit i set when byte i of the sixteen at `p` equals `c`.
inline unsigned EqualMask16(const char* p, char c) {
#if GIBTAL_SSE2
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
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
#if GIBTAL_SSE2
      : pattern_(_mm_set1_epi8(c))
#else
      : c_(c)
#endif
  {
  }
  // Bit i set when byte i of the sixteen at `p` is the value.
  unsigned Mask(const char* p) const {
#if GIBTAL_SSE2
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern_)));
#else
    return EqualMask16(p, c_);
#endif
  }

 private:
#if GIBTAL_SSE2
  __m128i pattern_;
#else
  char c_;
#endif
};

// Bit i set when byte i of the sixteen at `p` is a CR, an LF or a Ctrl-Z, the
// bytes that end a line of a text file.
inline unsigned StopMask16(const char* p) {
#if GIBTAL_SSE2
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i cr = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
  const __m128i lf = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
  const __m128i eof = _mm_cmpeq_epi8(block, _mm_set1_epi8('\x1a'));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(cr, lf), eof)));
#else
  return EqualMask16(p, '\r') | EqualMask16(p, '\n') | EqualMask16(p, '\x1a');
#endif
}

namespace bytes_detail {

// The position of the first block hit of `mask_of` in the line, or its size.
template <typename MaskOf>
std::size_t FindInBlocks(PaddedLine line, MaskOf mask_of) {
  const char* const p = line.data();
  for (std::size_t at = 0; at < line.size(); at += 16) {
    if (const unsigned hits = mask_of(p + at); hits != 0) {
      const std::size_t found = at + static_cast<std::size_t>(std::countr_zero(hits));
      return found < line.size() ? found : line.size();
    }
  }
  return line.size();
}

}  // namespace bytes_detail

// The position of the first CR, LF or Ctrl-Z in `line`, or its size.
inline std::size_t FindStopByte(PaddedLine line) {
  return bytes_detail::FindInBlocks(line, StopMask16);
}

// The position of the first byte equal to `c` in `line`, or its size.
inline std::size_t FindByte(PaddedLine line, char c) {
  return bytes_detail::FindInBlocks(line, [c](const char* p) { return EqualMask16(p, c); });
}

}  // namespace gibtal
