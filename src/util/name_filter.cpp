#include "util/name_filter.h"

#include <algorithm>

// Blocks of thirty-two bytes are built where the compiler can make code for
// AVX2 and BMI2 beside the baseline; the filter uses them only on a
// processor that has both.
#if GIBTAL_SSE2 && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define GIBTAL_NAME_FILTER_AVX2 1
#include <immintrin.h>
#endif

namespace gibtal {

#if GIBTAL_NAME_FILTER_AVX2
// Blocks of thirty-two bytes, read as Blocks16 reads sixteen, the positions
// past the line cut off by BMI2's bzhi. Scan makes the scanner for them
// with everything it calls inside it, all of it for AVX2.
struct NameFilter::Blocks32 {
  static constexpr std::size_t kWidth = 32;

  template <std::size_t Count, bool OneSize>
  [[gnu::target("avx2,bmi2")]] static unsigned Hits(const NameFilter& filter, const char* block) {
    const __m256i start = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    __m256i hits = _mm256_setzero_si256();
    for (std::size_t k = 0; k < Count; ++k) {
      const __m256i end = _mm256_loadu_si256(
          reinterpret_cast<const __m256i*>(block + filter.last_at_[OneSize ? 0 : k]));
      const __m256i first = _mm256_broadcastsi128_si256(filter.first_lanes_[k]);
      const __m256i last = _mm256_broadcastsi128_si256(filter.last_lanes_[k]);
      hits = _mm256_or_si256(
          hits, _mm256_and_si256(_mm256_cmpeq_epi8(start, first), _mm256_cmpeq_epi8(end, last)));
    }
    return static_cast<unsigned>(_mm256_movemask_epi8(hits));
  }

  [[gnu::target("avx2,bmi2")]] static unsigned Keep(unsigned hits, std::size_t room) {
    return _bzhi_u32(hits, static_cast<unsigned>(std::min<std::size_t>(room, kWidth)));
  }

  template <std::size_t Count, bool OneSize>
  [[gnu::target("avx2,bmi2"), gnu::flatten]] static bool Scan(const NameFilter& filter,
                                                              PaddedLine line) {
    return NameFilter::Scan<Blocks32, Count, OneSize>(filter, line);
  }
};
#endif

bool NameFilter::Runs(Width width) {
  if (width == Width::k16) return true;
#if GIBTAL_NAME_FILTER_AVX2
  static const bool has_avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
  return has_avx2;
#else
  return false;
#endif
}

template <typename Blocks>
NameFilter::Scanner NameFilter::ScannerFor(std::size_t count, bool one_size) {
  static constexpr std::array<Scanner, kMaxTexts> kOneSize =
      Scanners<Blocks, true>(std::make_index_sequence<kMaxTexts>());
  static constexpr std::array<Scanner, kMaxTexts> kSizes =
      Scanners<Blocks, false>(std::make_index_sequence<kMaxTexts>());
  return (one_size ? kOneSize : kSizes)[count - 1];
}

NameFilter::NameFilter(std::span<const std::string_view> texts, Width width)
    : count_(texts.size()) {
  GIBTAL_CHECK(!texts.empty() && texts.size() <= kMaxTexts);
  GIBTAL_CHECK(Runs(width));
  bool is_last[256] = {};
  for (std::size_t k = 0; k < count_; ++k) {
    const std::string_view text = texts[k];
    GIBTAL_CHECK(!text.empty() && text.size() <= kMaxTextSize);
    first_[k] = text.front();
    last_[k] = text.back();
#if GIBTAL_SSE2
    first_lanes_[k] = _mm_set1_epi8(text.front());
    last_lanes_[k] = _mm_set1_epi8(text.back());
#endif
    last_at_[k] = text.size() - 1;
    is_last[static_cast<unsigned char>(text.back())] = true;
    min_size_ = k == 0 ? text.size() : std::min(min_size_, text.size());
    max_size_ = std::max(max_size_, text.size());
  }
  // Eight texts leave 248 bytes that end none.
  const auto filler = static_cast<char>(std::find(is_last, is_last + 256, false) - is_last);
  std::fill(filler_, filler_ + sizeof filler_, filler);
  const bool one_size = min_size_ == max_size_;
  scan_ = ScannerFor<Blocks16>(count_, one_size);
#if GIBTAL_NAME_FILTER_AVX2
  if (width == Width::k32) scan_ = ScannerFor<Blocks32>(count_, one_size);
#endif
}

bool NameFilter::MayHoldPlain(std::string_view line) const {
  for (std::size_t p = 0; p < line.size(); ++p) {
    for (std::size_t k = 0; k < count_; ++k) {
      const std::size_t end = p + last_at_[k];
      if (end < line.size() && line[p] == first_[k] && line[end] == last_[k]) return true;
    }
  }
  return false;
}

}  // namespace gibtal
