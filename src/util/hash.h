#pragma once
// The one hash of the program's tables: 64-bit words folded in with a
// multiply and a shift, seeded so that a table can be keyed per run.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace gibtal {

// Folds `word` into the running hash `h`.
inline std::uint64_t HashWord(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 32);
}

// Spreads every bit of `x` over the whole word (a bijection).
inline std::uint64_t MixBits(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The hash of `bytes`, reading no byte outside them: whole words, the last
// one overlapping the one before.
inline std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = 0) {
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  std::uint64_t h = HashWord(seed, n);
  const auto load = [p](std::size_t at, auto word) -> std::uint64_t {
    std::memcpy(&word, p + at, sizeof word);
    return word;
  };
  if (n >= 8) {
    for (std::size_t at = 0; at + 8 < n; at += 8) h = HashWord(h, load(at, std::uint64_t{}));
    return MixBits(HashWord(h, load(n - 8, std::uint64_t{})));
  }
  std::uint64_t word = 0;
  if (n >= 4) {
    word = load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{}) << 32;
  } else if (n > 0) {
    word = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
           static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
  }
  return MixBits(HashWord(h, word));
}

}  // namespace gibtal
