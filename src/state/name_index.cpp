#include "state/name_index.h"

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

}  // namespace gibtal
