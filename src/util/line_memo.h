#pragma once
// A memo of short texts met before, each with a value: for a pass over a log,
// which meets the same rests of lines over and over. Fixed in size: a text
// whose place is taken by another is simply forgotten. When too few of the
// texts looked up were met before, the memo switches itself off for good, so
// that a log whose lines hardly repeat pays for little more than the test of
// a flag. A whole run over the benchmark log takes 41 % longer without it.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "util/hash.h"
#include "util/padded_line.h"

namespace gibtal {

// `PlaceBits` sets the size: 2 to that power places, in pairs. A text may
// stand in either place of its pair; a new one takes the place of the pair
// met less lately (a log of 256 players runs 4.8 % shorter than with one
// place for each text, one of 16 players 0.9 % longer: ab.sh, 11 rounds).
template <typename Value, int PlaceBits = 13>
class LineMemo {
 public:
  static_assert(PlaceBits >= 1);
  static constexpr std::size_t kLongest = 48;  // longer texts are not kept

  LineMemo() : entries_(std::size_t{1} << PlaceBits) {}

  // The value kept for `text`, or null; a miss leaves the place where Keep
  // puts the value.
  const Value* Find(PaddedLine text) {
    place_ = nullptr;
    if (!on_) return nullptr;
    return FindBlocks<1>(text);
  }

  // Whether the last Find missed and left a place for the value.
  bool Waiting() const { return place_ != nullptr; }

  // Keeps `value` for the text of the last Find, when that one missed.
  void Keep(std::string_view text, const Value& value) {
    if (place_ == nullptr) return;
    place_->Tag = tag_;
    place_->Size = static_cast<std::uint8_t>(text.size());
    // The bytes after the text are cleared, so that the block of a text of
    // up to sixteen bytes compares with them as its bytes past its end.
    std::memset(place_->Bytes, 0, sizeof place_->Bytes);
    if (!text.empty()) std::memcpy(place_->Bytes, text.data(), text.size());
    place_->Stored = value;
    place_ = nullptr;
  }

 private:
  static_assert(kLongest < 255 && kLongest % 16 == 0);

  // One place, a line of the processor's cache for a small value: a 32-bit
  // piece of the hash, the size, the value and the bytes.
  struct alignas(64) Entry {
    std::uint32_t Tag = 0;
    std::uint8_t Size = 0xFF;  // no text of this size: a free place matches nothing
    std::uint8_t Lately = 0;   // in the first place of a pair: the place met last
    Value Stored{};
    char Bytes[kLongest];
  };

  // Looks `text` up as `Count` blocks of sixteen bytes, when it has that
  // many; a longer text with more.
  template <std::size_t Count>
  const Value* FindBlocks(PaddedLine text) {
    if constexpr (Count < kLongest / 16) {
      if (text.size() > 16 * Count) return FindBlocks<Count + 1>(text);
    } else {
      if (text.size() > 16 * Count) return nullptr;
    }
    std::uint64_t words[2 * Count];
    Load<Count>(text, words);
    const std::uint64_t hash = Hash<Count>(words, text.size());
    std::size_t pair = 0;
    if constexpr (PlaceBits > 1) pair = static_cast<std::size_t>(hash >> (65 - PlaceBits));
    const auto tag = static_cast<std::uint32_t>(hash >> 16);
    Entry* const two = &entries_[2 * pair];
    for (std::uint8_t way = 0; way < 2; ++way) {
      Entry& entry = two[way];
      if (entry.Tag == tag && entry.Size == text.size() &&
          Same<Count>(words, entry.Bytes, text.size())) {
        ++hits_;
        two[0].Lately = way;
        return &entry.Stored;
      }
    }
    Missed(two, tag);
    return nullptr;
  }
  // After a miss: the place of the pair met less lately waits for the value.
  [[gnu::noinline]] void Missed(Entry* two, std::uint32_t tag) {
    const std::uint8_t way = 1 - two[0].Lately;
    two[0].Lately = way;
    // Every so many lookups: off for good when too few were met before.
    if (++misses_ + hits_ >= kTrial) {
      on_ = hits_ >= kTrial / 4;
      hits_ = misses_ = 0;
    }
    place_ = &two[way];
    tag_ = tag;
  }

  // The bytes of a text of more than 16 * (Count - 1) bytes, and at most
  // 16 * Count, as blocks of sixteen in words of eight: one block of up to
  // sixteen bytes with those past its end cleared (the padding after a
  // padded line makes them readable), or the blocks from the start of a
  // longer text and the sixteen bytes that end it, which overlap the block
  // before. The blocks cover the text's bytes and nothing else, so that
  // texts of one size are the same when their blocks are.
  template <std::size_t Count>
  static void Load(PaddedLine text, std::uint64_t* words) {
    const char* const p = text.data();
    const std::size_t size = text.size();
    if constexpr (Count == 1) {
      std::memcpy(words, p, 16);
      words[0] &= kLowBytes[size < 8 ? size : 8];
      words[1] &= kLowBytes[size < 8 ? 0 : size - 8];
    } else {
      for (std::size_t block = 0; block + 1 < Count; ++block) {
        std::memcpy(words + 2 * block, p + 16 * block, 16);
      }
      std::memcpy(words + 2 * (Count - 1), p + size - 16, 16);
    }
  }
  // The hash of a text's blocks, in two chains that do not wait for each
  // other; the bits of a product above a bit depend on it, so the top bits
  // pick the pair and those below them make the tag.
  template <std::size_t Count>
  static std::uint64_t Hash(const std::uint64_t* words, std::size_t size) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    std::uint64_t a = (size + 1) * kOdd;
    std::uint64_t b = 0x6A09E667F3BCC909ull;
    for (std::size_t block = 0; block < Count; ++block) {
      a = (a ^ words[2 * block]) * kOdd;
      b = (b ^ words[2 * block + 1]) * kOdd;
    }
    return (a ^ (b << 32 | b >> 32)) * kOdd;
  }
  // Whether the bytes kept at `kept` (a text of `size` bytes, those after it
  // cleared) are those of the blocks `words`.
  template <std::size_t Count>
  static bool Same(const std::uint64_t* words, const char* kept, std::size_t size) {
    std::uint64_t differ = 0;
    for (std::size_t block = 0; block < Count; ++block) {
      std::uint64_t have[2];
      std::memcpy(have, kept + (block + 1 < Count || Count == 1 ? 16 * block : size - 16), 16);
      differ |= (words[2 * block] ^ have[0]) | (words[2 * block + 1] ^ have[1]);
    }
    return differ == 0;
  }

  // For each count of bytes up to eight, the mask that keeps that many
  // first bytes of a word.
  static constexpr std::array<std::uint64_t, 9> kLowBytes = [] {
    std::array<std::uint64_t, 9> masks{};
    for (std::size_t bytes = 0; bytes <= 8; ++bytes) {
      for (std::size_t b = 0; b < bytes; ++b) {
        const std::size_t shift = std::endian::native == std::endian::little ? 8 * b : 56 - 8 * b;
        masks[bytes] |= std::uint64_t{0xFF} << shift;
      }
    }
    return masks;
  }();
  static constexpr std::uint64_t kTrial = 1 << 14;
  std::vector<Entry> entries_;
  Entry* place_ = nullptr;  // where the last text missed, and its tag
  std::uint32_t tag_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t misses_ = 0;
  bool on_ = true;
};

}  // namespace gibtal
