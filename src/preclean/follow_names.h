#pragma once
// -names: what the copy does to each kept line so that a name with blanks is
// one word and a player keeps through its renames the name first met. Long
// names (with a blank) are joined with byte 160, the game's own blank, and
// every name that a rename gave is put back to the player's first name. The
// tables are bounded: nothing grows with the log.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/bytes.h"
#include "util/padded_line.h"

namespace gibtal {

// The names of one of the follower's tables by where they may stand: at a
// word start (the line's start, or after a blank) whose two bytes are the
// name's first two; a name of one byte, where its byte is followed by a
// blank, an apostrophe or the line's end. Two bytes make a key, the second
// 0 at the line's end. Keys share 512 slots: a slot's chain holds the names
// of every key of the slot, of which a lookup takes those of its own key.
// At most three keys a name: the table is as bounded as the follower's.
class NameStarts {
 public:
  static constexpr std::size_t kSlots = 512;

  // The key at `at` of `line`, which is less than its size.
  static std::uint16_t KeyAt(std::string_view line, std::size_t at) {
    const auto second = at + 1 < line.size() ? static_cast<unsigned char>(line[at + 1]) : 0u;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(line[at]) << 8 | second);
  }
  static std::size_t SlotOf(std::uint16_t key) {
    return (std::size_t{key} * 40503u >> 7) & (kSlots - 1);
  }

  // Calls key(k) for each key of `name` (not empty).
  template <typename Key>
  static void ForEachKey(std::string_view name, Key&& key) {
    if (name.size() >= 2) {
      key(KeyAt(name, 0));
      return;
    }
    // A name of one byte: before a blank, an apostrophe or the line's end.
    const auto first = static_cast<unsigned>(static_cast<unsigned char>(name[0])) << 8;
    for (const unsigned after : {unsigned{' '}, unsigned{'\''}, 0u}) {
      key(static_cast<std::uint16_t>(first | after));
    }
  }

  NameStarts() { heads_.fill(-1); }
  // Adds `name` (not empty), the `index`th of its table.
  void Add(std::string_view name, std::size_t index);
  // Calls found(index) for each name whose key is `key`.
  template <typename Found>
  void ForKey(std::uint16_t key, Found&& found) const {
    for (std::int16_t n = heads_[SlotOf(key)]; n >= 0;
         n = nodes_[static_cast<std::size_t>(n)].Next) {
      const Node& node = nodes_[static_cast<std::size_t>(n)];
      if (node.Key == key) found(static_cast<std::size_t>(node.Name));
    }
  }

 private:
  struct Node {
    std::uint16_t Key;
    std::int16_t Name;
    std::int16_t Next;
  };
  void AddKey(std::uint16_t key, std::size_t index);
  std::array<std::int16_t, kSlots> heads_;
  std::vector<Node> nodes_;
};

class NameFollower {
 public:
  static constexpr std::size_t MaxLongNames = 64;
  static constexpr std::size_t MaxLongNameBytes = 32;
  static constexpr std::size_t MaxRenames = 64;

  // Quick (the copy's) looks at a line before it goes the long way, and
  // looks only at the names that may stand at a place; Plain does neither:
  // it takes every line the long way, byte by byte, which the tests
  // compare the quick ways with.
  enum class Way { Quick, Plain };
  [[gnu::noinline]] explicit NameFollower(Way way = Way::Quick);

  // The kept `line` (after name repair) as the temporary log is to hold it:
  // long names joined, renamed names put back; the view lasts until the
  // next call. Learns the long names and renames that the line tells.
  std::string_view Follow(std::string_view line) { return FollowAll(line); }
  // The same for a `line` that is `padded` (the line as read, unrepaired):
  // most lines are no name line, and with no name followed yet they stay as
  // they are, which is told inline; once names are followed, most lines hold
  // none of them either, which a look at their word starts tells.
  std::string_view Follow(PaddedLine padded) {
    if (!following_) return MayBeNameLine(padded) ? FollowAll(padded) : padded;
    return FollowKept(padded);
  }

  // The two bytes that every name line holds (an entering line ends with
  // "game", and " renamed to " and " changed name to " hold "name"), and
  // only one line in fifty of the others.
  static constexpr std::string_view NameLineMark = "me";
  // Whether a long name or a rename is kept (or the way is plain): then no
  // line is let by on the look for NameLineMark alone.
  bool Following() const { return following_; }

  // Whether a name was not followed because of a limit, and the first such.
  bool Limited() const { return limited_; }
  const std::string& NameBeyondLimit() const { return beyond_limit_; }

 private:
  struct Rename {
    std::string From;
    std::string To;
  };
  [[gnu::noinline]] std::string_view FollowAll(std::string_view line);
  // A line while names are followed: most lines hold none of them at a
  // word start, and are no name line.
  [[gnu::noinline]] std::string_view FollowKept(PaddedLine line);
  // Whether a followed name may stand at a word start of `line`.
  bool MayHoldName(PaddedLine line) const;
  // Whether `line` may be an entering or a rename line: it holds
  // NameLineMark.
  static bool MayBeNameLine(PaddedLine line) {
    return HasPair(line, NameLineMark[0], NameLineMark[1]);
  }
  void Limit(std::string_view name);
  void KeepLongName(std::string_view name);
  void KeepRename(std::string_view old_name, std::string_view new_name);
  // Notes the slots of the keys of a name just kept in either table.
  void NoteStart(std::string_view name);
  bool Joins(std::string_view line, std::string& out) const;
  bool Renames(std::string_view line, std::string& out) const;

  const bool quick_;
  std::vector<std::string> long_names_;
  std::vector<Rename> renames_;
  NameStarts long_starts_;
  NameStarts rename_starts_;
  // The first bytes of the names of both tables, and the slots of their keys;
  // while there are few first bytes, each of them.
  static constexpr std::size_t kFewFirsts = 4;
  std::array<bool, 256> first_bytes_{};
  std::size_t firsts_ = 0;
  std::array<char, kFewFirsts> few_firsts_{};
  std::array<bool, NameStarts::kSlots> any_start_{};
  // The words that no rename may give a name: those of the obituaries and
  // of the entering and leaving lines, and four more.
  std::vector<std::string_view> key_words_;
  std::string joined_;
  std::string renamed_;
  std::string beyond_limit_;
  bool limited_ = false;
  bool following_;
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
