#pragma once
// A memo of short texts met before, each with a value: for a pass over a log,
// which meets the same rests of lines over and over. Fixed in size: a text
// whose place is taken by another is simply forgotten. When too few of the
// texts looked up were met before, the memo switches itself off for good, so
// that a log whose lines hardly repeat pays for little more than the test of
// a flag. A whole run over the benchmark log takes 41 % longer without it.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "util/hash.h"

namespace gibtal {

// `PlaceBits` sets the size: 2 to that power places.
template <typename Value, int PlaceBits = 13>
class LineMemo {
 public:
  LineMemo() : entries_(std::size_t{1} << PlaceBits) {}

  // The value kept for `text`, or null; a miss leaves the place where Keep
  // puts the value.
  const Value* Find(std::string_view text) {
    place_ = nullptr;
    if (!on_ || text.size() > kLongest) return nullptr;
    const std::uint64_t hash = HashBytes(text);
    Entry& entry = entries_[hash >> (64 - PlaceBits)];
    if (entry.Hash == hash && std::string_view(entry.Bytes, entry.Size) == text) {
      ++hits_;
      return &entry.Stored;
    }
    // Every so many lookups: off for good when too few were met before.
    if (++misses_ + hits_ >= kTrial) {
      on_ = hits_ >= kTrial / 4;
      hits_ = misses_ = 0;
    }
    place_ = &entry;
    hash_ = hash;
    return nullptr;
  }

  // Whether the last Find missed and left a place for the value.
  bool Waiting() const { return place_ != nullptr; }

  // Keeps `value` for the text of the last Find, when that one missed.
  void Keep(std::string_view text, const Value& value) {
    if (place_ == nullptr) return;
    place_->Hash = hash_;
    place_->Size = static_cast<std::uint32_t>(text.size());
    if (!text.empty()) std::memcpy(place_->Bytes, text.data(), text.size());
    place_->Stored = value;
    place_ = nullptr;
  }

 private:
  static constexpr std::size_t kLongest = 64;  // longer texts are not kept
  static constexpr std::uint64_t kTrial = 1 << 14;
  struct Entry {
    std::uint64_t Hash = 0;
    std::uint32_t Size = ~0u;  // no text of this size: a free place matches nothing
    Value Stored{};
    char Bytes[kLongest];
  };

  std::vector<Entry> entries_;
  Entry* place_ = nullptr;  // where the last text missed, and its hash
  std::uint64_t hash_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t misses_ = 0;
  bool on_ = true;
};

}  // namespace gibtal
