#pragma once
// A hash index from player name to table slot, kept beside the player table
// so that a name is found without comparing it with every slot.
//
// Every bucket keeps the name's length and a 64-bit key beside the slot. A
// name of up to eight bytes is its key exactly (the key is made of pieces
// that cover all its bytes), so such a name is found by comparing two
// numbers; a longer name's key is a hash, and a match is then checked byte
// by byte.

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
    const std::uint64_t key = Key(name);
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t b = Spread(key, name.size()) & mask;; b = (b + 1) & mask) {
      const Bucket& bucket = buckets_[b];
      if (bucket.slot < 0) return -1;
      if (bucket.key == key && bucket.size == name.size() &&
          (name.size() <= 8 || SameBytes(names(bucket.slot), name))) {
        return bucket.slot;
      }
    }
  }

  // The name itself for up to eight bytes, a hash of it for more.
  static std::uint64_t Key(std::string_view name);

 private:
  struct Bucket {
    std::uint64_t key = 0;
    std::uint32_t size = 0;
    std::int32_t slot = -1;
  };
  static std::uint64_t Spread(std::uint64_t key, std::size_t size) {
    const std::uint64_t h = (key ^ (size * 0xD6E8FEB86659FD93ull)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
  }

  // Open addressing; at least twice as many buckets as names, so a probe
  // always ends at an empty bucket.
  std::vector<Bucket> buckets_;
  int count_ = 0;
};

inline std::uint64_t NameIndex::Key(std::string_view name) {
  const char* p = name.data();
  const std::size_t n = name.size();
  const auto load32 = [](const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return static_cast<std::uint64_t>(word);
  };
  if (n >= 4 && n <= 8) return (load32(p) << 32) | load32(p + n - 4);
  if (n > 0 && n < 4) {
    return (static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
           (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
           static_cast<unsigned char>(p[n - 1]);
  }
  if (n == 0) return 0;
  // Longer names: eight bytes at a time, the last eight overlapping.
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = n * kMul;
  const auto mix = [&](const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    h = (h ^ word) * kMul;
    h ^= h >> 32;
  };
  for (std::size_t at = 0; at + 8 < n; at += 8) mix(p + at);
  mix(p + n - 8);
  return h;
}

}  // namespace gibtal
