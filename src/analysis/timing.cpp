/*
 * Recognises join and leave lines and turns their clock readings into numbers, with
 * RecogniseTiming calling ParseReading only once the form and the player are known.
 */
#include "analysis/timing.h"

#include "util/line_routines.h"

namespace gibtal {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::int64_t> ParseReading(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const bool hex = !text.empty() && text.front() == '$';
  if (hex) text.remove_prefix(1);
  // Text that is only a sign, a "$" or both ends here, as does empty text.
  if (text.empty()) return std::nullopt;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : 2147483647ull;
  const unsigned base = hex ? 16 : 10;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + static_cast<unsigned>(digit);
    // Testing after each digit keeps the value within 32 bits before the next multiplication, so
    // even a very long text cannot overflow the 64-bit value.
    if (value > limit) return std::nullopt;
  }
  if (!hex) return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  // A hexadecimal reading names 32 bits: read them as a signed number, and
  // let a minus sign wrap within them too.
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  // "-$1" becomes 0xFFFFFFFF here and is returned as -1, the same result as "$FFFFFFFF".
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

bool RecogniseTiming(const std::string_view* words, const Roster& roster, Event& event) {
  // The compared words include their trailing blank, so an "at" without one does not match.
  if (words[2] != "at ") return false;
  const bool join = words[1] == "joined ";
  if (!join && words[1] != "left ") return false;
  event = Event{};
  event.Kind = join ? EventKind::Join : EventKind::Leave;
  event.Player = roster.Find(DropTail(words[0], 1));
  // The form has matched, so the result is true, but the reading stays unparsed.
  if (event.Player < 0) return true;
  const std::optional<std::int64_t> reading = ParseReading(words[3]);
  event.HasReading = reading.has_value();
  if (reading) event.Reading = *reading;
  return true;
}

}  // namespace gibtal
