/*
 * Fills the open-addressing table that Find probes; Clear must size it before the first Insert.
 */
#include "state/name_index.h"

#include "state/match_state.h"

namespace gibtal {

void NameIndex::Clear() {
  buckets_.assign(static_cast<std::size_t>(MaxPlayers) * 4, Bucket{});
  count_ = 0;
}

void NameIndex::Insert(std::string_view name, int slot) {
  const std::uint64_t key = Key(name);
  // Masking can stand for a remainder only while the bucket count is a power of two.
  const std::size_t mask = buckets_.size() - 1;
  std::size_t b = Spread(key, name.size()) & mask;
  while (buckets_[b].slot >= 0) b = (b + 1) & mask;
  buckets_[b] = Bucket{key, static_cast<std::uint32_t>(name.size()), slot};
  ++count_;
}

}  // namespace gibtal
