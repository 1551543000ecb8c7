#include "state/name_index.h"

#include <cstring>

#include "state/match_state.h"

namespace gibtal {

void NameIndex::Clear() {
  buckets_.assign(static_cast<std::size_t>(MaxPlayers) * 4, -1);
  count_ = 0;
}

void NameIndex::Insert(std::string_view name, int slot) {
  const std::size_t mask = buckets_.size() - 1;
  std::size_t b = Hash(name) & mask;
  while (buckets_[b] >= 0) b = (b + 1) & mask;
  buckets_[b] = static_cast<std::int16_t>(slot);
  ++count_;
}

std::uint64_t NameIndex::Hash(std::string_view name) {
  // Names are short: eight bytes at a time, and the tail of up to seven
  // bytes read as two overlapping pieces, so a name costs a few multiplies.
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const char* p = name.data();
  std::size_t n = name.size();
  std::uint64_t h = n * kMul;
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * kMul;
    h ^= h >> 32;
  }
  if (n > 0) {
    std::uint64_t tail;
    if (n >= 4) {
      std::uint32_t head32;
      std::uint32_t last32;
      std::memcpy(&head32, p, 4);
      std::memcpy(&last32, p + n - 4, 4);
      tail = (static_cast<std::uint64_t>(head32) << 32) | last32;
    } else {
      tail = (static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
             (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
             static_cast<unsigned char>(p[n - 1]);
    }
    h = (h ^ tail) * kMul;
  }
  return h ^ (h >> 29);
}

}  // namespace gibtal
