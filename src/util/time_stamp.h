#pragma once
// Time stamps at the start of a log line, and the clock readings they give.
//
// A stamp is one of four forms, D standing for a digit 0 to 9, followed by
// exactly one blank: "DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]",
// "[DD:DD:DD]" and "[DD:DD]".

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "util/check.h"
#include "util/padded_line.h"

namespace gibtal {

enum class StampForm : std::uint8_t { Date, BracketDate, Time, Minutes };

struct Stamp {
  StampForm Form;
  std::size_t Size;  // the stamp and its blank
};

// The stamp at the very start of `line`: its form followed by one blank and
// no second blank. The digits are not checked further. Read eight bytes at a
// time, from the padding after the line where it is shorter than a stamp.
inline std::optional<Stamp> FindStamp(PaddedLine line);

// The same, form after form and byte by byte: the twin of FindStamp that the
// tests compare it with.
std::optional<Stamp> FindStampPlain(std::string_view line);

namespace stamp_detail {

// A stamp and its blank, D standing for a digit, in the order of StampForm.
inline constexpr auto kForms = std::to_array<std::string_view>({
    "DDDD-DD-DD DD:DD:DD ",
    "[DDDD-DD-DD DD:DD:DD] ",
    "[DD:DD:DD] ",
    "[DD:DD] ",
});

// A form as three little-endian words of eight bytes: the bytes that must be
// equal, which they must equal, and where the digits stand.
struct FormWords {
  std::uint64_t Fixed[3] = {};
  std::uint64_t Value[3] = {};
  std::uint64_t Digit[3] = {};
};

constexpr FormWords MakeFormWords(std::string_view form) {
  FormWords words;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const std::uint64_t byte = std::uint64_t{0xFF} << (i % 8 * 8);
    if (form[i] == 'D') {
      words.Digit[i / 8] |= byte;
    } else {
      words.Fixed[i / 8] |= byte;
      words.Value[i / 8] |= std::uint64_t{static_cast<unsigned char>(form[i])} << (i % 8 * 8);
    }
  }
  return words;
}

inline constexpr auto kFormWords = [] {
  std::array<FormWords, kForms.size()> words{};
  for (std::size_t i = 0; i < kForms.size(); ++i) words[i] = MakeFormWords(kForms[i]);
  return words;
}();

// A bit set in the high half of every byte of `word` that is not a digit '0'
// to '9' (the byte xor '0' is then above 9); no carry crosses a byte.
constexpr std::uint64_t NotDigits(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t x = word ^ (kOnes * '0');
  return (x | ((x & (kOnes * 0x7F)) + kOnes * 6)) & (kOnes * 0xF0);
}

}  // namespace stamp_detail

inline std::optional<Stamp> FindStamp(PaddedLine line) {
  // A stamp and its blank take 22 bytes at most: the three words lie within
  // the line and its padding.
  static_assert(LinePadding >= 24);
  const char* const p = line.data();
  // The forms differ in their first, fourth or seventh byte: one is tried.
  const std::size_t form = p[0] != '[' ? 0 : p[3] != ':' ? 1 : p[6] == ':' ? 2 : 3;
  const stamp_detail::FormWords& words = stamp_detail::kFormWords[form];
  std::uint64_t wrong = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    std::uint64_t word;
    std::memcpy(&word, p + 8 * k, 8);
    wrong |= ((word ^ words.Value[k]) & words.Fixed[k]) |
             (stamp_detail::NotDigits(word) & words.Digit[k]);
  }
  // The stamp and one blank, and no second blank.
  const std::size_t size = stamp_detail::kForms[form].size();
  if (wrong != 0 || line.size() < size || (line.size() > size && p[size] == ' ')) {
    return std::nullopt;
  }
  return Stamp{static_cast<StampForm>(form), size};
}

// The seconds that the stamp of `line` reads, from its digits as written:
// H * 3600 + M * 60 + S ([DD:DD] has no seconds), and for the forms with a
// date 86400 times the days from 1970-01-01 to the date in the Gregorian
// calendar, a day past the month's end counting on into the next month.
// Empty for a date whose month is not 01 to 12 or whose day not 01 to 31.
std::optional<std::int64_t> StampSeconds(std::string_view line, Stamp stamp);

// The days from 1970-01-01 to the given date of the Gregorian calendar
// (day 1 of the month and on), negative before it.
std::int64_t DaysFromEpoch(std::int64_t year, int month, std::int64_t day);

// The readings of the stamps of one log, line after line: a reading without
// a date that falls more than 12 hours below the previous one without a date
// is taken as the next day, and so is every such reading after it.
class Clock {
 public:
  // The reading of `line`, whose stamp is `stamp`; empty when it has none.
  std::optional<std::int64_t> Read(PaddedLine line, Stamp stamp) {
    // The stamp's bytes as three words that lie within it and cover it: a
    // stamp has 8 bytes at least and 22 at most.
    const char* bytes = line.data();
    const std::size_t size = stamp.Size;
    GIBTAL_CHECK(size >= 8 && size <= 24 && size <= line.size());
    std::uint64_t words[3];
    std::memcpy(&words[0], bytes, 8);
    std::memcpy(&words[1], bytes + (size < 16 ? size - 8 : 8), 8);
    std::memcpy(&words[2], bytes + size - 8, 8);
    if (size == last_size_ &&
        ((words[0] ^ last_[0]) | (words[1] ^ last_[1]) | (words[2] ^ last_[2])) == 0) {
      return last_reading_;
    }
    last_size_ = size;
    std::memcpy(last_, words, sizeof words);
    last_reading_ = ReadAnew(line, stamp);
    return last_reading_;
  }

  // Whether any stamp gave a reading, and the first and the last reading.
  bool HasReadings() const { return has_readings_; }
  std::int64_t FirstReading() const { return first_reading_; }
  std::int64_t LastReading() const { return last_valid_; }
  // Whether the last reading came from a stamp with a date.
  bool LastDated() const { return last_dated_; }

 private:
  std::optional<std::int64_t> ReadAnew(std::string_view line, Stamp stamp);

  std::int64_t day_offset_ = 0;
  std::optional<std::int64_t> previous_time_;
  // The stamp read last and its reading: the lines of a log share their
  // stamps by the hundred, and a stamp equal to the one before it reads the
  // same (a step of 0 wraps no day) and changes neither the first reading
  // nor the last.
  std::uint64_t last_[3] = {};
  std::size_t last_size_ = 0;
  std::optional<std::int64_t> last_reading_;
  bool has_readings_ = false;
  std::int64_t first_reading_ = 0;
  std::int64_t last_valid_ = 0;
  bool last_dated_ = false;
};

}  // namespace gibtal
