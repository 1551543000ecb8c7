#include "preclean/follow_names.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/line_forms.h"
#include "util/fixed_text.h"

namespace gibtal {

namespace {

constexpr std::string_view kEntered = " entered the game";
constexpr std::string_view kRenamed = " renamed to ";
constexpr std::string_view kChangedName = " changed name to ";
constexpr char kGameBlank = '\xA0';

// Whether `name` stands in `line` at `at` as a whole name: it begins at the
// line's start or after a blank, and ends at the line's end or before a blank
// or an apostrophe.
bool StandsAt(std::string_view line, std::size_t at, std::string_view name) {
  if (at != 0 && line[at - 1] != ' ') return false;
  if (line.compare(at, name.size(), name) != 0) return false;
  const std::size_t end = at + name.size();
  return end == line.size() || line[end] == ' ' || line[end] == '\'';
}

// Writes `line` into `out` with each whole name that `find(line, at)` gives
// (the longest of those that stand at a place, its size and its index, or
// a size of 0) replaced by `put(index)`, searched from the start and going on
// after each replaced text; stops once `out` holds `most` bytes. Returns
// whether anything was replaced.
template <class Find, class Put>
bool ReplaceNames(std::string_view line, std::string& out, std::size_t most, Find&& find,
                  Put&& put) {
  out.clear();
  bool changed = false;
  std::size_t at = 0;
  while (at < line.size() && out.size() < most) {
    const auto [size, index] = find(line, at);
    if (size == 0) {
      out.push_back(line[at]);
      ++at;
      continue;
    }
    put(index, out);
    at += size;
    changed = true;
  }
  if (out.size() > most) out.resize(most);
  return changed;
}

// The same, going from word start to word start and copying the bytes
// between replaced names at once; `find` is asked only at word starts.
template <class Find, class Put>
bool ReplaceNamesQuick(std::string_view line, std::string& out, std::size_t most, Find&& find,
                       Put&& put) {
  out.clear();
  bool changed = false;
  std::size_t copied = 0;  // the bytes before it are in `out`, or replaced
  for (std::size_t at = 0; at < line.size() && out.size() + (at - copied) < most;) {
    const auto [size, index] = find(line, at);
    if (size != 0) {
      out.append(line, copied, at - copied);
      put(index, out);
      at += size;
      copied = at;
      changed = true;
      // Right after a name (which ends with no blank) no name begins.
    }
    const std::size_t blank = line.find(' ', at);
    if (blank == std::string_view::npos) break;
    at = blank + 1;
  }
  out.append(line, copied);
  if (out.size() > most) out.resize(most);
  return changed;
}

// The longest of `names` (by `key`) that stands in `line` at `at`.
template <class Names, class Key>
std::pair<std::size_t, std::size_t> LongestAt(std::string_view line, std::size_t at,
                                              const Names& names, Key&& key) {
  std::size_t best = 0;
  std::size_t index = 0;
  if (at != 0 && line[at - 1] != ' ') return {0, 0};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = key(names[i]);
    if (name.size() > best && StandsAt(line, at, name)) {
      best = name.size();
      index = i;
    }
  }
  return {best, index};
}

}  // namespace

NameLine ReadNameLine(std::string_view line) {
  if (line.ends_with(kEntered)) {
    const std::string_view name = line.substr(0, line.size() - kEntered.size());
    if (name.find(": ") != std::string_view::npos) return {};
    return {NameLine::Kind::Enter, name, {}};
  }
  if (line.find("name") == std::string_view::npos) return {};
  const std::size_t renamed = line.find(kRenamed);
  const std::size_t changed = line.find(kChangedName);
  if (renamed == std::string_view::npos && changed == std::string_view::npos) return {};
  const bool by_renamed = renamed < changed;
  const std::size_t at = by_renamed ? renamed : changed;
  const std::string_view old_name = line.substr(0, at);
  if (old_name.find(": ") != std::string_view::npos) return {};
  return {NameLine::Kind::Rename, old_name,
          line.substr(at + (by_renamed ? kRenamed : kChangedName).size())};
}

void NameStarts::Add(std::string_view name, std::size_t index) {
  ForEachKey(name, [&](std::uint16_t key) { AddKey(key, index); });
}

void NameStarts::AddKey(std::uint16_t key, std::size_t index) {
  std::int16_t& head = heads_[SlotOf(key)];
  nodes_.push_back({key, static_cast<std::int16_t>(index), head});
  head = static_cast<std::int16_t>(nodes_.size() - 1);
}

NameFollower::NameFollower(Way way) : quick_(way == Way::Quick), following_(!quick_) {
  for (const LineForm& form : LineForms()) {
    const bool named = IsObituary(form.Kind) || form.Kind == EventKind::EnterGame ||
                       form.Kind == EventKind::LeaveGame;
    if (!named) continue;
    for (std::string_view rest = form.Phrase; !rest.empty();) {
      const std::size_t blank = std::min(rest.find(' '), rest.size());
      key_words_.push_back(rest.substr(0, blank));
      rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
  }
  for (std::string_view word : {"frags", "renamed", "changed", "name"}) key_words_.push_back(word);
  long_names_.reserve(MaxLongNames);
  renames_.reserve(MaxRenames);
  joined_.reserve(2 * MaxText);
  renamed_.reserve(2 * MaxText);
}

void NameFollower::Limit(std::string_view name) {
  if (!limited_) beyond_limit_ = name;
  limited_ = true;
}

void NameFollower::KeepLongName(std::string_view name) {
  if (name.find(' ') == std::string_view::npos) return;
  if (name.size() > MaxLongNameBytes) {
    Limit(name);
    return;
  }
  if (name.front() == ' ' || name.back() == ' ') return;
  if (std::find(long_names_.begin(), long_names_.end(), name) != long_names_.end()) return;
  if (long_names_.size() < MaxLongNames) {
    long_names_.emplace_back(name);
    long_starts_.Add(name, long_names_.size() - 1);
    NoteStart(name);
  } else {
    Limit(name);
  }
}

void NameFollower::KeepRename(std::string_view old_name, std::string_view new_name) {
  if (old_name.empty() || new_name.empty() || old_name == new_name) return;
  if (old_name.find(' ') != std::string_view::npos ||
      new_name.find(' ') != std::string_view::npos) {
    return;
  }
  if (std::find(key_words_.begin(), key_words_.end(), new_name) != key_words_.end()) return;
  for (Rename& rename : renames_) {
    if (rename.From == new_name) {
      rename.To = old_name;
      return;
    }
  }
  if (renames_.size() < MaxRenames) {
    renames_.push_back({std::string(new_name), std::string(old_name)});
    rename_starts_.Add(new_name, renames_.size() - 1);
    NoteStart(new_name);
  } else {
    Limit(new_name);
  }
}

void NameFollower::NoteStart(std::string_view name) {
  bool& known = first_bytes_[static_cast<unsigned char>(name[0])];
  if (!known) {
    // The places of few_firsts_ not taken yet hold the first byte met first.
    if (firsts_ == 0) few_firsts_.fill(name[0]);
    if (firsts_ < kFewFirsts) few_firsts_[firsts_] = name[0];
    ++firsts_;
    known = true;
  }
  NameStarts::ForEachKey(name,
                         [&](std::uint16_t key) { any_start_[NameStarts::SlotOf(key)] = true; });
}

// The longest of the names of `starts` (by `key`) that stands at `at`.
template <class Names, class Key>
std::pair<std::size_t, std::size_t> LongestStarting(std::string_view line, std::size_t at,
                                                    const NameStarts& starts, const Names& names,
                                                    Key&& key) {
  std::size_t best = 0;
  std::size_t index = 0;
  starts.ForKey(NameStarts::KeyAt(line, at), [&](std::size_t i) {
    const std::string_view name = key(names[i]);
    if (name.size() > best && StandsAt(line, at, name)) {
      best = name.size();
      index = i;
    }
  });
  return {best, index};
}

// Writes `line` into `out` with each of `names` (by `key`) that stands in it
// whole replaced by put(index), as ReplaceNames does: the quick way asks
// only at word starts, and only the names of `starts` with the key there;
// the plain way asks every name at every place.
template <class Names, class Key, class Put>
bool ReplaceAll(bool quick, std::string_view line, std::string& out, std::size_t most,
                const NameStarts& starts, const Names& names, Key&& key, Put&& put) {
  if (quick) {
    return ReplaceNamesQuick(
        line, out, most,
        [&](std::string_view text, std::size_t at) {
          return LongestStarting(text, at, starts, names, key);
        },
        put);
  }
  return ReplaceNames(
      line, out, most,
      [&](std::string_view text, std::size_t at) { return LongestAt(text, at, names, key); }, put);
}

bool NameFollower::Joins(std::string_view line, std::string& out) const {
  return ReplaceAll(
      quick_, line, out, SIZE_MAX, long_starts_, long_names_,
      [](const std::string& n) -> std::string_view { return n; },
      [&](std::size_t index, std::string& to) {
        for (char c : long_names_[index]) to.push_back(c == ' ' ? kGameBlank : c);
      });
}

bool NameFollower::Renames(std::string_view line, std::string& out) const {
  return ReplaceAll(
      quick_, line, out, MaxText, rename_starts_, renames_,
      [](const Rename& r) -> std::string_view { return r.From; },
      [&](std::size_t index, std::string& to) { to += renames_[index].To; });
}

bool NameFollower::MayHoldName(PaddedLine line) const {
  const std::string_view text = line.view();
  const std::size_t size = line.size();
  // While the names begin with few bytes, the word starts that hold one of
  // them are found sixteen bytes at a time; with more, each word start's
  // first byte is looked up.
  const bool few = firsts_ <= kFewFirsts;
  unsigned after_blank = 1;  // the line's start begins a word
  for (std::size_t block = 0; block < size; block += 16) {
    const unsigned blanks = EqualMask16(line, block, ' ');
    unsigned starts = (blanks << 1 | after_blank) & 0xFFFFu;
    after_blank = blanks >> 15;
    if (few) {
      unsigned firsts = 0;
      for (const char first : few_firsts_) firsts |= EqualMask16(line, block, first);
      starts &= firsts;
    }
    if (size - block < 16) starts &= (1u << (size - block)) - 1;
    for (; starts != 0; starts &= starts - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(starts));
      if (!few && !first_bytes_[static_cast<unsigned char>(text[at])]) continue;
      if (any_start_[NameStarts::SlotOf(NameStarts::KeyAt(text, at))]) return true;
    }
  }
  return false;
}

std::string_view NameFollower::FollowKept(PaddedLine line) {
  if (quick_ && !MayBeNameLine(line) && !MayHoldName(line)) return line;
  return FollowAll(line);
}

std::string_view NameFollower::FollowAll(std::string_view line) {
  const NameLine form = ReadNameLine(line);
  if (form.Form == NameLine::Kind::Enter) KeepLongName(form.Old);
  if (form.Form == NameLine::Kind::Rename) KeepLongName(form.New);
  std::string_view joined = line;
  if (!long_names_.empty() && Joins(line, joined_)) joined = joined_;
  std::string_view renamed = joined;
  if (!renames_.empty() && Renames(joined, renamed_)) renamed = renamed_;
  if (form.Form == NameLine::Kind::Rename) {
    KeepRename(ReadNameLine(renamed).Old, ReadNameLine(joined).New);
  }
  following_ = !quick_ || !long_names_.empty() || !renames_.empty();
  return renamed;
}

}  // namespace gibtal
