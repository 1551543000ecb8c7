#pragma once
// A hash index from player name to table slot, kept beside the player table
// so that a name is found without comparing it with every slot.
//
// Every bucket keeps the name's length and a 64-bit key beside the slot. A
// name of up to eight bytes is its key exactly (the key is made of pieces
// that cover all its bytes), so such a name is found by comparing two
// numbers; a longer name's key is a hash, and a match is then checked byte
// by byte. The hashes are seeded anew for every run, so that no log can be
// made whose names all fall into one bucket.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "util/hash.h"

namespace gibtal {

class NameIndex {
 public:
  // An empty index with room for one name, until Clear.
  NameIndex() { Clear(1, 0); }
  // Empties the index and makes room for `capacity` names, hashed with
  // `seed`.
  void Clear(int capacity, std::uint64_t seed);
  // Records that `name` stands in `slot`. The name must not be in the index.
  void Insert(std::string_view name, int slot);
  // The slot of `name`, or -1 when it is in no slot. `names(slot)` gives the
  // name held in a slot.
  template <typename NameOf>
  int Find(std::string_view name, const NameOf& names) const {
    const std::uint64_t key = Key(name);
    const std::size_t b = Bucket(key, name.size());
    // A name is nearly always in its own bucket, or that bucket is empty:
    // the buckets after it are looked at out of line.
    const Entry& entry = buckets_[b];
    if (Holds(entry, key, name, names)) return entry.Slot;
    if (entry.Slot < 0) return -1;
    return FindAfter(b, key, name, names);
  }

 private:
  struct Entry {
    std::uint64_t Key = 0;
    std::uint32_t Size = 0;
    std::int32_t Slot = -1;
  };
  // Whether `entry` holds the name `name` of key `key`. An empty bucket
  // matches the empty name alone, and answers -1 for it, rightly: were the
  // empty name in the index, the probe would have met it before any empty
  // bucket.
  template <typename NameOf>
  static bool Holds(const Entry& entry, std::uint64_t key, std::string_view name,
                    const NameOf& names) {
    return entry.Key == key && entry.Size == name.size() &&
           (name.size() <= 8 || names(entry.Slot) == name);
  }
  // Find from the bucket after `b` on.
  template <typename NameOf>
  [[gnu::noinline]] int FindAfter(std::size_t b, std::uint64_t key, std::string_view name,
                                  const NameOf& names) const {
    for (b = (b + 1) & mask_;; b = (b + 1) & mask_) {
      const Entry& entry = buckets_[b];
      if (Holds(entry, key, name, names)) return entry.Slot;
      if (entry.Slot < 0) return -1;
    }
  }
  // The name itself for up to eight bytes, a hash of it for more.
  std::uint64_t Key(std::string_view name) const {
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
    return HashBytes(name, seed_);
  }
  // The top bits of the seeded key's product with an odd number, which
  // depend on every bit of the key.
  std::size_t Bucket(std::uint64_t key, std::size_t size) const {
    return static_cast<std::size_t>(((seed_ ^ size ^ key) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // Open addressing; at least twice as many buckets as names, so a probe
  // always ends at an empty bucket.
  std::vector<Entry> buckets_;
  std::size_t mask_ = 0;
  int shift_ = 63;  // 64 less the bits of a bucket number
  std::uint64_t seed_ = 0;
};

}  // namespace gibtal
