#pragma once
// Byte searches sixteen bytes at a time. Lines of a log are a few dozen bytes
// long, so a library call per search costs more than the search itself; a
// run over the benchmark log takes 2.6 times as long with the byte-by-byte
// blocks of the portable build.
//
// The searches over a PaddedLine read whole blocks of sixteen and may read
// into the padding after the line. The masks below read exactly sixteen
// bytes from position `at` of a padded line, which must lie within the line
// and its padding (checked in the checked builds).
//
// Built with GIBTAL_PORTABLE, the blocks are tested byte by byte, with the
// same results, for machines without SSE2 and for testing that path.

#include <bit>
#include <cstddef>

#include "util/check.h"
#include "util/padded_line.h"

#if defined(__SSE2__) && !defined(GIBTAL_PORTABLE)
#define GIBTAL_SSE2 1
#include <emmintrin.h>
#endif

namespace gibtal {

namespace bytes_detail {

// The sixteen bytes from `at` of `line`.
inline const char* Block(PaddedLine line, std::size_t at) {
  GIBTAL_CHECK(at + 16 <= line.size() + LinePadding);
  return line.data() + at;
}

}  // namespace bytes_detail

// Bit i set when byte at + i of `line` equals `c`.
inline unsigned EqualMask16(PaddedLine line, std::size_t at, char c) {
  const char* const p = bytes_detail::Block(line, at);
#if GIBTAL_SSE2
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) mask |= static_cast<unsigned>(p[i] == c) << i;
  return mask;
#endif
}

// Whether a place from `at` to `at` + 31 of `line` holds `first` with
// `second` after it, reading the 33 bytes from `at`.
inline bool HasPair32(PaddedLine line, std::size_t at, char first, char second) {
#if GIBTAL_SSE2
  const auto block = [&](std::size_t from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_detail::Block(line, from)));
  };
  const __m128i a = _mm_set1_epi8(first);
  const __m128i b = _mm_set1_epi8(second);
  const __m128i low = _mm_and_si128(_mm_cmpeq_epi8(block(at), a), _mm_cmpeq_epi8(block(at + 1), b));
  const __m128i high =
      _mm_and_si128(_mm_cmpeq_epi8(block(at + 16), a), _mm_cmpeq_epi8(block(at + 17), b));
  return _mm_movemask_epi8(_mm_or_si128(low, high)) != 0;
#else
  return ((EqualMask16(line, at, first) & EqualMask16(line, at + 1, second)) |
          (EqualMask16(line, at + 16, first) & EqualMask16(line, at + 17, second))) != 0;
#endif
}

// Whether `line` holds `first` with `second` after it at a place from 0 to
// its size less 2, in blocks of 32 places: a pair that runs past the line's
// end into the last block may also answer true.
inline bool HasPair(PaddedLine line, char first, char second) {
  if (line.empty()) return false;
  // The 33 bytes read from each block's start lie within the line and its
  // padding.
  for (std::size_t at = 0;; at += 32) {
    if (HasPair32(line, at, first, second)) return true;
    if (at + 32 + 2 > line.size()) return false;
  }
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
  // Bit i set when byte at + i of `line` is the value.
  unsigned Mask(PaddedLine line, std::size_t at) const {
#if GIBTAL_SSE2
    const char* const p = bytes_detail::Block(line, at);
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern_)));
#else
    return EqualMask16(line, at, c_);
#endif
  }

 private:
#if GIBTAL_SSE2
  __m128i pattern_;
#else
  char c_;
#endif
};

// Bit i set when byte at + i of `line` is a CR, an LF or a Ctrl-Z, the bytes
// that end a line of a text file.
inline unsigned StopMask16(PaddedLine line, std::size_t at) {
#if GIBTAL_SSE2
  const char* const p = bytes_detail::Block(line, at);
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i cr = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
  const __m128i lf = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
  const __m128i eof = _mm_cmpeq_epi8(block, _mm_set1_epi8('\x1a'));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(cr, lf), eof)));
#else
  return EqualMask16(line, at, '\r') | EqualMask16(line, at, '\n') | EqualMask16(line, at, '\x1a');
#endif
}

namespace bytes_detail {

// The position of the first block hit of `mask_of` in the line, or its size.
template <typename MaskOf>
std::size_t FindInBlocks(PaddedLine line, MaskOf mask_of) {
  for (std::size_t at = 0; at < line.size(); at += 16) {
    if (const unsigned hits = mask_of(line, at); hits != 0) {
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
  return bytes_detail::FindInBlocks(
      line, [c](PaddedLine in, std::size_t at) { return EqualMask16(in, at, c); });
}

}  // namespace gibtal
