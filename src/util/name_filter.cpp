#include "util/name_filter.h"

#include <algorithm>

namespace gibtal {

NameFilter::NameFilter(std::span<const std::string_view> texts) : count_(texts.size()) {
  GIBTAL_CHECK(!texts.empty() && texts.size() <= kMaxTexts);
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
  static constexpr std::array<Scanner, kMaxTexts> kOneSize =
      Scanners<true>(std::make_index_sequence<kMaxTexts>());
  static constexpr std::array<Scanner, kMaxTexts> kSizes =
      Scanners<false>(std::make_index_sequence<kMaxTexts>());
  scan_ = (min_size_ == max_size_ ? kOneSize : kSizes)[count_ - 1];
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
