#pragma once
// Texts of bounded length held in place.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace gibtal {

// The longest text a line, a name or a label may hold, in bytes.
inline constexpr std::size_t MaxText = 255;

// A text of at most MaxText bytes held in place: assigning one copies its
// bytes (cut to MaxText) and nothing else.
class FixedText {
 public:
  FixedText& operator=(std::string_view text) {
    size_ = std::min(text.size(), MaxText);
    if (size_ > 0) std::memcpy(data_, text.data(), size_);
    return *this;
  }
  operator std::string_view() const { return std::string_view(data_, size_); }
  friend bool operator==(const FixedText& a, std::string_view b) {
    return std::string_view(a) == b;
  }

 private:
  char data_[MaxText];
  std::size_t size_ = 0;
};

}  // namespace gibtal
