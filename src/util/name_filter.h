#pragma once
// A quick test that turns away the lines in which none of a few texts can
// stand: a text stands at a position only where the line holds the text's
// first byte and, as many bytes on as the text is long, its last byte. All
// texts are tested at once over a block of positions: one load of the
// line's block, one more for the last bytes of each text (one for all when
// the texts are of one length), two compares a text and one mask a block.
// A true answer may be wrong; a false one never is.
//
// Blocks are of sixteen positions (SSE2), or of thirty-two on a processor
// with AVX2 and BMI2, chosen once when the filter is made: a line of up to
// about thirty bytes is then one block. Built with GIBTAL_PORTABLE, blocks
// of sixteen are tested byte by byte, with the same answers.

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "util/bytes.h"
#include "util/check.h"
#include "util/fixed_text.h"
#include "util/padded_line.h"

namespace gibtal {

class NameFilter {
 public:
  // At most so many texts, of at most so many bytes.
  static constexpr std::size_t kMaxTexts = 8;
  static constexpr std::size_t kMaxTextSize = MaxText;

  // How many positions a block tests: sixteen in every build, thirty-two
  // where the processor has AVX2 and BMI2 (never when portable).
  enum class Width : std::size_t { k16 = 16, k32 = 32 };
  // Whether this build, on this processor, tests blocks of `width`.
  static bool Runs(Width width);
  // The widest block that Runs.
  static Width Widest() { return Runs(Width::k32) ? Width::k32 : Width::k16; }

  // From 1 to kMaxTexts texts, none of them empty or longer than
  // kMaxTextSize; only their first and last bytes and their lengths are
  // kept. Blocks of the widest width, chosen once here, or of `width`,
  // which must run.
  explicit NameFilter(std::span<const std::string_view> texts) : NameFilter(texts, Widest()) {}
  NameFilter(std::span<const std::string_view> texts, Width width);

  // False when no position p of `line` holds the first byte of a text whose
  // last byte stands at p + its length - 1, within the line.
  bool MayHold(PaddedLine line) const { return scan_(*this, line); }

  // The same answer, position by position and text by text: the twin that
  // the tests compare MayHold with.
  bool MayHoldPlain(std::string_view line) const;

 private:
  using Scanner = bool (*)(const NameFilter&, PaddedLine);
  struct Blocks16;
  struct Blocks32;
  template <typename Blocks, std::size_t Count, bool OneSize>
  static bool Scan(const NameFilter& filter, PaddedLine line);
  // Whether a text stands at a position of the `size` bytes at `bytes`
  // where the shortest text fits, each block read as Blocks reads it.
  template <typename Blocks, std::size_t Count, bool OneSize>
  bool AnyHit(const char* bytes, std::size_t size) const;
  template <typename Blocks, bool OneSize, std::size_t... Counts>
  static constexpr std::array<Scanner, kMaxTexts> Scanners(std::index_sequence<Counts...>) {
    return {&Blocks::template Scan<Counts + 1, OneSize>...};
  }
  template <typename Blocks>
  static Scanner ScannerFor(std::size_t count, bool one_size);

  // Bytes of the line from the first block where a text may reach past its
  // end, followed by bytes that are no text's last byte, as many as the
  // last of those blocks reads, for blocks of up to thirty-two.
  static constexpr std::size_t kTailBytes = 2 * kMaxTextSize + std::size_t{2 * 32 + 32};

#if GIBTAL_SSE2
  // Each text's first and last byte in every lane.
  __m128i first_lanes_[kMaxTexts];
  __m128i last_lanes_[kMaxTexts];
#endif
  char first_[kMaxTexts];
  char last_[kMaxTexts];
  std::size_t last_at_[kMaxTexts];  // where a text's last byte stands, from its first
  char filler_[16];                 // a byte that is no text's last byte
  std::size_t min_size_ = 0;
  std::size_t max_size_ = 0;
  std::size_t count_ = 0;
  Scanner scan_ = nullptr;
};

// Blocks of sixteen bytes. Hits: bit j set when a text stands at block + j,
// reading sixteen bytes from `block` and as many from `block` + each text's
// length - 1.
struct NameFilter::Blocks16 {
  static constexpr std::size_t kWidth = 16;

  template <std::size_t Count, bool OneSize>
  static unsigned Hits(const NameFilter& filter, const char* block) {
#if GIBTAL_SSE2
    const __m128i start = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const auto end_of = [&](std::size_t k) {
      return _mm_loadu_si128(
          reinterpret_cast<const __m128i*>(block + filter.last_at_[OneSize ? 0 : k]));
    };
    const __m128i one_end = end_of(0);
    __m128i hits = _mm_setzero_si128();
    for (std::size_t k = 0; k < Count; ++k) {
      const __m128i end = OneSize ? one_end : end_of(k);
      hits = _mm_or_si128(hits, _mm_and_si128(_mm_cmpeq_epi8(start, filter.first_lanes_[k]),
                                              _mm_cmpeq_epi8(end, filter.last_lanes_[k])));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
#else
    unsigned hits = 0;
    for (std::size_t j = 0; j < 16; ++j) {
      for (std::size_t k = 0; k < Count; ++k) {
        if (block[j] == filter.first_[k] && block[j + filter.last_at_[k]] == filter.last_[k]) {
          hits |= 1u << j;
        }
      }
    }
    return hits;
#endif
  }

  // The bits of `hits` of the first `room` positions (all from 16 up).
  static unsigned Keep(unsigned hits, std::size_t room) {
    return room < kWidth ? hits & ((1u << room) - 1) : hits;
  }

  template <std::size_t Count, bool OneSize>
  static bool Scan(const NameFilter& filter, PaddedLine line) {
    return NameFilter::Scan<Blocks16, Count, OneSize>(filter, line);
  }
};

template <typename Blocks, std::size_t Count, bool OneSize>
bool NameFilter::Scan(const NameFilter& filter, PaddedLine line) {
  constexpr std::size_t kWidth = Blocks::kWidth;
  const std::size_t size = line.size();
  const char* const p = line.data();
  // Texts of one length that fit at a block's first position end within
  // the line (or its padding, which holds a block from the line's last
  // position), and the block's positions where none fits are cut off.
  if constexpr (OneSize) return filter.AnyHit<Blocks, Count, OneSize>(p, size);
  // Whole blocks: every text fits at each of their positions, within the line.
  std::size_t at = 0;
  for (; at + kWidth - 1 + filter.max_size_ <= size; at += kWidth) {
    if (Blocks::template Hits<Count, OneSize>(filter, p + at) != 0) return true;
  }
  if (at + filter.min_size_ > size) return false;
  // The rest of the line, copied before bytes that no text ends with, so
  // that no text is taken to end past the line. The copy reads up to fifteen
  // bytes of the padding.
  const std::size_t rest = size - at;
  alignas(32) char tail[kTailBytes];
  for (std::size_t i = 0; i < rest; i += 16) {
    std::memcpy(tail + i, bytes_detail::Block(line, at + i), 16);
  }
  const std::size_t read_end = rest - filter.min_size_ + filter.max_size_ + kWidth - 1;
  for (std::size_t i = rest; i < read_end; i += 16) std::memcpy(tail + i, filter.filler_, 16);
  return filter.AnyHit<Blocks, Count, OneSize>(tail, rest);
}

template <typename Blocks, std::size_t Count, bool OneSize>
bool NameFilter::AnyHit(const char* bytes, std::size_t size) const {
  constexpr std::size_t kWidth = Blocks::kWidth;
  for (std::size_t at = 0; at + min_size_ <= size; at += kWidth) {
    const unsigned hits = Blocks::template Hits<Count, OneSize>(*this, bytes + at);
    const std::size_t room = size - min_size_ + 1 - at;  // positions left, 1 and up
    if (Blocks::Keep(hits, room) != 0) return true;
  }
  return false;
}

}  // namespace gibtal
