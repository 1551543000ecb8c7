/*
 * Sizes the table and fills it by linear probing, the path Find later retraces.
 */
#include "core/name_index.h"

#include <bit>

namespace gibtal {

void NameIndex::Clear(int capacity, std::uint64_t seed) {
  // A power of two lets mask_ wrap a probe: 256 names give 1024 buckets, mask_ 1023 and shift_ 54.
  buckets_.assign(std::bit_ceil(static_cast<std::size_t>(capacity) * 4), Entry{});
  mask_ = buckets_.size() - 1;
  shift_ = 64 - std::countr_zero(buckets_.size());
  seed_ = seed;
}

void NameIndex::Insert(std::string_view name, int slot) {
  const std::uint64_t key = Key(name);
  std::size_t b = Bucket(key, name.size());
  while (buckets_[b].Slot >= 0) b = (b + 1) & mask_;
  buckets_[b] = Entry{key, static_cast<std::uint32_t>(name.size()), slot};
}

}  // namespace gibtal
