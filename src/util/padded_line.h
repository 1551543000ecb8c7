#pragma once
// A line that promises readable bytes after its end, so that a search over
// it may read whole blocks past its last byte and ignore what it finds there.
// The promise is part of the type: a plain view cannot reach a padded search.
// Lines come from the line reader, whose buffer keeps the padding after every
// line, or from a PaddedString, which adds it to a copy.

#include <cstddef>
#include <string>
#include <string_view>

#include "util/check.h"

namespace gibtal {

// How many readable bytes follow every padded line, at least.
inline constexpr std::size_t LinePadding = 32;

class PaddedLine {
 public:
  // An empty line (its padding is a block of zeros).
  PaddedLine() : PaddedLine(kZeros, 0, sizeof kZeros) {}
  // The `size` bytes at `data`, of which `readable` bytes (`size` and the
  // padding after it) may be read. Fewer than that is a broken promise.
  PaddedLine(const char* data, std::size_t size, std::size_t readable) : data_(data), size_(size) {
    GIBTAL_CHECK(readable >= size + LinePadding);
    static_cast<void>(readable);
  }

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char front() const { return data_[0]; }
  char operator[](std::size_t i) const { return data_[i]; }
  std::string_view view() const { return std::string_view(data_, size_); }
  operator std::string_view() const { return view(); }

  // The bytes from `at` to the end: still followed by the same padding.
  PaddedLine Suffix(std::size_t at) const {
    return at < size_ ? PaddedLine(data_ + at, size_ - at) : PaddedLine(data_ + size_, 0);
  }
  // The first `size` bytes (all when fewer): the rest of the line and the
  // padding stand after them.
  PaddedLine Prefix(std::size_t size) const {
    return PaddedLine(data_, size < size_ ? size : size_);
  }

 private:
  // For parts of a line, which keep its padding.
  PaddedLine(const char* data, std::size_t size) : data_(data), size_(size) {}

  static constexpr char kZeros[LinePadding] = {};
  const char* data_;
  std::size_t size_;
};

// A copy of a text with the padding after it, for lines made in memory (and
// by tests). The padding is not blank, so that a search that forgets where
// the line ends finds something there.
class PaddedString {
 public:
  explicit PaddedString(std::string_view text)
      : bytes_(std::string(text) + std::string(LinePadding, 'P')), size_(text.size()) {}
  PaddedLine line() const { return PaddedLine(bytes_.data(), size_, bytes_.size()); }
  operator PaddedLine() const { return line(); }
  std::string_view view() const { return std::string_view(bytes_.data(), size_); }

 private:
  std::string bytes_;
  std::size_t size_;
};

}  // namespace gibtal
