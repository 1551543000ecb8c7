#pragma once
// -names: what the copy does to each kept line so that a name with blanks is
// one word and a player keeps through its renames the name first met. Long
// names (with a blank) are joined with byte 160, the game's own blank, and
// every name that a rename gave is put back to the player's first name. The
// tables are bounded: nothing grows with the log.

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "util/bytes.h"
#include "util/padded_line.h"

namespace gibtal {

class NameFollower {
 public:
  static constexpr std::size_t MaxLongNames = 64;
  static constexpr std::size_t MaxLongNameBytes = 32;
  static constexpr std::size_t MaxRenames = 64;

  [[gnu::noinline]] NameFollower();

  // The kept `line` (after name repair) as the temporary log is to hold it:
  // long names joined, renamed names put back; the view lasts until the
  // next call. Learns the long names and renames that the line tells.
  std::string_view Follow(std::string_view line) { return FollowAll(line); }
  // The same for a `line` that is `padded` (the line as read, unrepaired):
  // most lines are no name line, and with no name followed yet they stay as
  // they are, which is told inline.
  std::string_view Follow(PaddedLine padded) {
    if (!following_ && !MayBeNameLine(padded)) return padded;
    return FollowAll(padded);
  }

  // Whether a name was not followed because of a limit, and the first such.
  bool Limited() const { return limited_; }
  const std::string& NameBeyondLimit() const { return beyond_limit_; }

 private:
  struct Rename {
    std::string From;
    std::string To;
  };
  [[gnu::noinline]] std::string_view FollowAll(std::string_view line);
  // Whether `line` may be an entering or a rename line. An entering line
  // ends with " entered the game", whose last eight bytes are told at once.
  // " renamed to " and " changed name to " both hold "me" with at least four
  // bytes after it (an "m" alone is in a quarter of the lines, "me" in one
  // of fifty), looked for over 32 places at a time where it may stand. A
  // pair past those places (or in the padding) only sends the line the long
  // way.
  static bool MayBeNameLine(PaddedLine line) {
    constexpr std::size_t kShortest = 12;  // " renamed to "; an entering line is longer
    constexpr std::size_t kAfterMe = 4;    // " to " after the "me" of " changed name to "
    const std::size_t size = line.size();
    if (size < kShortest) return false;
    if (std::memcmp(line.data() + size - 8, "the game", 8) == 0) return true;
    // The first 32 places: the 33 bytes read lie within the line and its padding.
    if (HasPair32(line, 0, 'm', 'e')) return true;
    for (std::size_t at = 32; at + 2 + kAfterMe <= size; at += 32) {
      if (HasPair32(line, at, 'm', 'e')) return true;
    }
    return false;
  }
  void Limit(std::string_view name);
  void KeepLongName(std::string_view name);
  void KeepRename(std::string_view old_name, std::string_view new_name);
  bool Joins(std::string_view line, std::string& out) const;
  bool Renames(std::string_view line, std::string& out) const;

  std::vector<std::string> long_names_;
  std::vector<Rename> renames_;
  // The words that no rename may give a name: those of the obituaries and
  // of the entering and leaving lines, and four more.
  std::vector<std::string_view> key_words_;
  std::string joined_;
  std::string renamed_;
  std::string beyond_limit_;
  bool limited_ = false;
  // A long name or a rename is kept: every line goes the long way.
  bool following_ = false;
};

// What a line of the copy is to -names: an entering line ("<name> entered the
// game"), a rename line ("<old> renamed to <new>", "<old> changed name to
// <new>") or neither; a line whose text before the phrase holds ": " (a chat
// line, which names its speaker so) is neither.
struct NameLine {
  enum class Kind { None, Enter, Rename };
  Kind Form = Kind::None;
  std::string_view Old;  // the entering name, or the name before the rename
  std::string_view New;  // the name after the rename
};
NameLine ReadNameLine(std::string_view line);

}  // namespace gibtal
