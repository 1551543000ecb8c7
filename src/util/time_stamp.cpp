/*
 * Recognises the time stamp that starts a log line and turns its digits into seconds. StampSeconds
 * reads digits at fixed places without checking them, so it needs a stamp already matched to its
 * form. The clock builds on it and carries readings without a date past midnight.
 */
#include "util/time_stamp.h"

#include <bit>
#include <cstring>
#include <iterator>

namespace gibtal {

namespace {

bool HasForm(std::string_view text, std::string_view form) {
  if (text.size() < form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char c = text[i];
    if (form[i] == 'D' ? c < '0' || c > '9' : c != form[i]) return false;
  }
  return true;
}

// The number of the `count` digits at `at`.
std::int64_t Digits(std::string_view text, std::size_t at, std::size_t count) {
  std::int64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[at + i] - '0');
  return value;
}

}  // namespace

std::optional<Stamp> FindStampPlain(std::string_view line) {
  // The index becomes the StampForm, so both lists must keep one order. No line fits two forms, so
  // the order of trying does not matter.
  for (std::size_t f = 0; f < std::size(stamp_detail::kForms); ++f) {
    const std::size_t size = stamp_detail::kForms[f].size();
    // The stamp and one blank, and no second blank.
    if (HasForm(line, stamp_detail::kForms[f]) && (line.size() == size || line[size] != ' ')) {
      return Stamp{static_cast<StampForm>(f), size};
    }
  }
  return std::nullopt;
}

std::int64_t DaysFromEpoch(std::int64_t year, int month, std::int64_t day) {
  // Counted from 1 March of year 0, so that the leap day ends a year.
  const std::int64_t y = month <= 2 ? year - 1 : year;
  // Rounds down for negative years too: January of year 0 gives y = -1, era -1 and year_of_era
  // 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t month_from_march = month > 2 ? month - 3 : month + 9;
  // Days before the month, counted from March: 0 for March, 31 for April, 61 for May. February
  // comes last, so its length is not needed here.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + day_of_era - 719468 + (day - 1);
}

std::optional<std::int64_t> StampSeconds(std::string_view line, Stamp stamp) {
  switch (stamp.Form) {
    case StampForm::Date:
    case StampForm::BracketDate: {
      const std::size_t at = stamp.Form == StampForm::BracketDate ? 1 : 0;
      const int month = static_cast<int>(Digits(line, at + 5, 2));
      const std::int64_t day = Digits(line, at + 8, 2);
      if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
      return DaysFromEpoch(Digits(line, at, 4), month, day) * 86400 +
             Digits(line, at + 11, 2) * 3600 + Digits(line, at + 14, 2) * 60 +
             Digits(line, at + 17, 2);
    }
    case StampForm::Time:
      return Digits(line, 1, 2) * 3600 + Digits(line, 4, 2) * 60 + Digits(line, 7, 2);
    case StampForm::Minutes:
      return Digits(line, 1, 2) * 3600 + Digits(line, 4, 2) * 60;
  }
  return std::nullopt;
}

std::optional<std::int64_t> Clock::ReadAnew(std::string_view line, Stamp stamp) {
  const std::optional<std::int64_t> seconds = StampSeconds(line, stamp);
  // A refused date leaves the day offset, the first reading and the last as they were.
  if (!seconds) return std::nullopt;
  std::int64_t reading = *seconds;
  last_dated_ = stamp.Form == StampForm::Date || stamp.Form == StampForm::BracketDate;
  if (!last_dated_) {
    reading += day_offset_;
    // After 23:59 (86340), 00:01 reads 60, which is below 43140, so a day is added and it becomes
    // 86460. A smaller step back, such as 13:00 to 12:59, stays as it is.
    if (previous_time_ && reading < *previous_time_ - 43200) {
      day_offset_ += 86400;
      reading += 86400;
    }
    // Kept with its day offset, as the next reading has the offset added before the two are
    // compared.
    previous_time_ = reading;
  }
  if (!has_readings_) first_reading_ = reading;
  has_readings_ = true;
  last_valid_ = reading;
  return reading;
}

}  // namespace gibtal
