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
  LineMemo() : entries_(std::size_t{1} << PlaceBits), lately_(std::size_t{1} << (PlaceBits - 1)) {}

  // The value kept for `text`, or null; a miss leaves the place where Keep
  // puts the value.
  const Value* Find(PaddedLine text) {
    place_ = nullptr;
    if (!on_ || text.size() > kLongest) return nullptr;
    const std::uint64_t hash = HashBlocks(text);
    std::size_t pair = 0;
    if constexpr (PlaceBits > 1) pair = static_cast<std::size_t>(hash >> (65 - PlaceBits));
    for (std::size_t way = 0; way < 2; ++way) {
      Entry& entry = entries_[2 * pair + way];
      if (entry.Hash == hash && entry.Size == text.size() && SameBlocks(entry.Bytes, text)) {
        ++hits_;
        lately_[pair] = static_cast<std::uint8_t>(way);
        return &entry.Stored;
      }
    }
    Entry& entry = entries_[2 * pair + (1 - lately_[pair])];
    lately_[pair] = static_cast<std::uint8_t>(1 - lately_[pair]);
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
    // The bytes after the text are cleared, so that a block of a shorter
    // text kept here before cannot make a later one look the same.
    std::memset(place_->Bytes, 0, sizeof place_->Bytes);
    if (!text.empty()) std::memcpy(place_->Bytes, text.data(), text.size());
    place_->Stored = value;
    place_ = nullptr;
  }

 private:
  static constexpr std::size_t kLongest = 64;  // longer texts are not kept

  // The bytes of `text` in words of eight, those past its end cleared; the
  // padding after a padded line makes the last block readable.
  static void Blocks(PaddedLine text, std::size_t block, std::uint64_t words[2]) {
    std::memcpy(words, text.data() + block * 16, 16);
    const std::size_t left = text.size() - block * 16;
    if (left >= 16) return;
    for (std::size_t w = 0; w < 2; ++w) {
      const std::size_t bytes = left <= w * 8 ? 0 : left - w * 8 >= 8 ? 8 : left - w * 8;
      words[w] &= kLowBytes[bytes];
    }
  }
  // The hash of `text`, sixteen bytes at a time in two chains that do not
  // wait for each other; with the texts compared sixteen bytes at a time as
  // well (SameBlocks), a run takes 4 % less than with the one hash of the
  // tables and memcmp (ab.sh, 21 rounds, 10 million lines).
  static std::uint64_t HashBlocks(PaddedLine text) {
    std::uint64_t a = HashWord(0, text.size());
    std::uint64_t b = 0x6A09E667F3BCC909ull;
    for (std::size_t block = 0; block * 16 < text.size(); ++block) {
      std::uint64_t words[2];
      Blocks(text, block, words);
      a = HashWord(a, words[0]);
      b = HashWord(b, words[1]);
    }
    return MixBits(a ^ (b << 29 | b >> 35));
  }
  // Whether the `text.size()` bytes kept at `kept` are those of `text`,
  // compared sixteen at a time (a place's bytes after its text are 0).
  static bool SameBlocks(const char* kept, PaddedLine text) {
    for (std::size_t block = 0; block * 16 < text.size(); ++block) {
      std::uint64_t words[2];
      std::uint64_t have[2];
      Blocks(text, block, words);
      std::memcpy(have, kept + block * 16, 16);
      if (((words[0] ^ have[0]) | (words[1] ^ have[1])) != 0) return false;
    }
    return true;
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
  struct Entry {
    std::uint64_t Hash = 0;
    std::uint32_t Size = ~0u;  // no text of this size: a free place matches nothing
    Value Stored{};
    char Bytes[kLongest];
  };

  std::vector<Entry> entries_;
  std::vector<std::uint8_t> lately_;  // for each pair, the place met last
  Entry* place_ = nullptr;            // where the last text missed, and its hash
  std::uint64_t hash_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t misses_ = 0;
  bool on_ = true;
};

}  // namespace gibtal
