#pragma once
// Pre-cleaning: copies the input log into the temporary log, repairing names
// in every line and leaving out the noise lines.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/kept_lines.h"
#include "core/line_forms.h"
#include "core/log_marks.h"
#include "core/name_fixes.h"
#include "core/roster.h"
#include "core/run_setup.h"
#include "util/file_lock.h"
#include "util/padded_line.h"

namespace gibtal {

class TextWriter;

namespace noise_detail {

inline constexpr auto kPrefixes = std::to_array<std::string_view>({
    "You get ", "You got ", "You rece", "Ring of ", "backup p", "not enou", "no weapo",
    "Console ", "IPX init", "Serial d", "Sound In", "Sound sa", "CD Audio", "execing ",
    "IPX driv", "VERSION ", "--> clie", "Unknown ", "Quad Dam", "Protecti", "Air supp",
    "Gravity ", "Max jump", "Level ju", "Max gren", "inverse ", "Bot shou", "Couldn't",
});

// A prefix as the 8-byte word that loading its bytes from memory gives.
constexpr std::uint64_t Word(std::string_view prefix) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
    word |= std::uint64_t{static_cast<unsigned char>(prefix[i])} << shift;
  }
  return word;
}

// The prefixes in a perfect hash table: a multiplier that sends each to a
// place of its own among 128, found when the program is compiled, so that a
// line's beginning is tested with one multiply, one load and one compare,
// inline: a run takes 6 % less than with a hash table of open addressing
// behind a bit table of first byte pairs (ab.sh), which took 4 to 5 % less
// than a loop over the 28 words.
struct PrefixTable {
  std::uint64_t multiplier = 0;
  std::array<std::uint64_t, 128> words{};
  constexpr std::size_t Place(std::uint64_t word) const {
    return static_cast<std::size_t>((word * multiplier) >> 57);
  }
};

constexpr PrefixTable MakePrefixTable() {
  for (std::uint64_t seed = 1;; ++seed) {
    PrefixTable table;
    table.multiplier = (seed * 0x9E3779B97F4A7C15ull) | 1;
    bool apart = true;
    for (std::string_view prefix : kPrefixes) {
      std::uint64_t& place = table.words[table.Place(Word(prefix))];
      if (place != 0) {
        apart = false;
        break;
      }
      place = Word(prefix);
    }
    if (apart) return table;
  }
}

inline constexpr PrefixTable kTable = MakePrefixTable();

// Whether a line that begins with a byte is noise, looked up: without -tags
// (row 0) every byte but an ASCII letter, with -tags (row 1) the blank, the
// control bytes but the game's gold brackets and digits (16 to 27), and DEL.
inline constexpr auto kNoiseFirst = [] {
  std::array<std::array<bool, 256>, 2> table{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    const bool gold = byte >= 16 && byte <= 27;
    table[0][byte] = !letter;
    table[1][byte] = (byte <= ' ' && !gold) || byte == 127;
  }
  return table;
}();

}  // namespace noise_detail

// True when `line` is left out of the temporary log: it is empty, does not
// begin with an ASCII letter (with `tags`: begins with a byte from 0 to 15,
// from 28 to 32 or 127), or begins with one of the 28 noise prefixes.
inline bool IsNoiseLine(std::string_view line, bool tags = false) {
  if (line.empty()) return true;
  // With -tags, a sign, a byte above 127 or one of the game's gold brackets
  // and digits (16 to 27) may begin a name; the blank, the other control
  // bytes and DEL still drop the line.
  if (noise_detail::kNoiseFirst[tags ? 1 : 0][static_cast<unsigned char>(line.front())]) {
    return true;
  }
  if (line.size() < 8) return false;
  // No line's word is 0 (its first byte is not), so an empty place matches
  // none.
  std::uint64_t head;
  std::memcpy(&head, line.data(), 8);
  return noise_detail::kTable.words[noise_detail::kTable.Place(head)] == head;
}

// The noise prefixes in their order, 8 bytes each, for the manual page.
std::span<const std::string_view> NoisePrefixes();

// `line` without the time stamp at its very start, when it begins with one of
// the forms "DDDD-DD-DD DD:DD:DD", "[DDDD-DD-DD DD:DD:DD]", "[DD:DD:DD]" or
// "[DD:DD]" (D a digit) followed by exactly one blank, which goes with it;
// otherwise `line` as it is.
PaddedLine StripTimeStamp(PaddedLine line);

// What the copy leaves to the rest of the run: the lock on the temporary
// log, held until the value goes, the number of names repaired, what it
// marked and booked for the second pass, and the first pass, made as the
// lines are written: the players found in them.
struct CleanedLog {
  FileLock TempLock;
  std::int64_t ChangesMade = 0;
  LogMarks Marks;
  PlayersFound FirstPass;
  // With -names, the first name not followed because of a limit (empty when
  // every name was followed).
  std::string NameBeyondLimit;
};

// Copies InputName into TempName (see above), repairing the names of `fixes`
// in every line, with -stamps (or -clock) removing the time stamp of every
// line first, and prints "N changes made". It takes the first word of each
// kept line for the first pass. With -clock it books the kept lines that
// say a player entered or left the game, at their readings, with -maps it
// marks the banner lines and their titles. The temporary log is locked before it is
// written over; a run that finds it locked says that it waits, and waits.
// Stops the run (status 1) when the input log cannot be opened, or when the
// run would destroy the input log: it is the temporary log, or a report
// asked for would overwrite it (in the order of ReportKinds). A `sink` is
// handed every kept line as it is written, after the copy's own look at it.
CleanedLog CleanLog(const RunSetup& setup, const NameFixes& fixes, TextWriter& console,
                    KeptLineSink* sink = nullptr);

}  // namespace gibtal
