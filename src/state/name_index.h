#pragma once
// A hash index from player name to table slot, kept beside the player table
// so that a name is found without comparing it with every slot.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "driver/bytes.h"

namespace gibtal {

class NameIndex {
 public:
  // Empties the index.
  void Clear();
  // Records that `name` stands in `slot`. The name must not be in the index.
  void Insert(std::string_view name, int slot);
  // The slot of `name`, or -1 when it is in no slot. `names(slot)` gives the
  // name held in a slot.
  template <typename NameOf>
  int Find(std::string_view name, const NameOf& names) const {
    if (count_ == 0) return -1;
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t b = Hash(name) & mask;; b = (b + 1) & mask) {
      const int slot = buckets_[b];
      if (slot < 0) return -1;
      if (SameBytes(names(slot), name)) return slot;
    }
  }

  static std::uint64_t Hash(std::string_view name);

 private:
  // Open addressing; at least twice as many buckets as names, so a probe
  // always ends at an empty bucket.
  std::vector<std::int16_t> buckets_;
  int count_ = 0;
};

inline std::uint64_t NameIndex::Hash(std::string_view name) {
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
