#pragma once
// A hash index from player name to table slot, kept beside the player table
// so that a name is found without comparing it with every slot.

#include <cstdint>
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

}  // namespace gibtal
