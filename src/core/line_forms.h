#pragma once
// Every form that a line of a log can take and that tells something: the
// obituaries (the 32 classic phrases and the 18 of the game's own progs),
// the join and leave lines, the lines in which a player enters or leaves the
// game, and the banner and title lines that begin a map. They are rows of
// one table, each with what switches it on, and one recogniser reads a line
// against them: it returns what the line tells, as a value, and prints
// nothing.
//
// A new kind of line is one row of the table (and, when it tells something
// new, one value of EventKind and the tally's booking of it).

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/roster.h"
#include "core/run_setup.h"
#include "core/weapons.h"

namespace gibtal {

// A name cut from a cleaned line: word `Word` less its last `Drop` characters.
struct NameRule {
  std::int8_t Word;
  std::int8_t Drop;
};

// The most key words of a row.
inline constexpr int MaxKeyWords = 8;
using KeyWords = std::array<std::int8_t, MaxKeyWords>;  // word numbers, 0 after the last

// What switches a row on. Each is one bit, so that a pass names the rows it
// tries as a set of them.
enum FormSwitch : std::uint8_t {
  FormAlways = 1,     // the classic obituaries
  FormObits = 2,      // the game's obituaries, with -obits
  FormJoinLeave = 4,  // "joined at" and "left at", without -clock
  FormClock = 8,      // entering and leaving, with -clock, on a line with a clock reading
  FormMaps = 16,      // banner and title lines of the input log, with -maps
};

// How a row is matched.
enum class FormShape : std::uint8_t {
  Words,    // the key words of a cleaned line, joined and less their trailing
            // blanks, equal the phrase
  Reading,  // the same, and the last key word ends in its blank: the word
            // after it is the reading (a number only as the line's last word)
  Banner,   // a line of the input log that begins with the phrase and the
            // rest of a banner line (see RecogniseMapLine)
  Title,    // a line of the input log that begins with the phrase and one byte more
};

struct LineForm {
  std::string_view Phrase;
  KeyWords Key;
  EventKind Kind;
  char WeaponCode;  // a weapon's code; blank for no weapon class
  NameRule Victim;  // of a kill
  NameRule Player;  // the killer of a kill, the player of every other kind
  FormSwitch Switch;
  FormShape Shape;
  bool TraceSuicide = false;  // the -debug trace shows the suicide line

  // Worked out by MakeForm from the above: the phrase cut into its words,
  // the number of key words, and whether what the row tells is the same for
  // every line with the same words after word 1 but for the slot of word 1:
  // word 1 is in no key, and its name less its blank is the victim of a kill
  // or the player of any other kind, the killer of a kill being cut from a
  // later word. A row with a reading is never so.
  std::array<std::string_view, MaxKeyWords> Words{};
  std::int8_t WordCount = 0;
  std::int8_t KeyCount = 0;
  bool SameAfterWord1 = false;
};

// `form` with the fields that MakeForm works out filled in.
constexpr LineForm MakeForm(LineForm form) {
  for (std::string_view rest = form.Phrase; !rest.empty();) {
    const std::size_t blank = rest.find(' ');
    form.Words[static_cast<std::uint8_t>(form.WordCount++)] = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  bool word1_in_key = false;
  while (form.KeyCount < MaxKeyWords && form.Key[static_cast<std::size_t>(form.KeyCount)] != 0) {
    word1_in_key |= form.Key[static_cast<std::size_t>(form.KeyCount)] == 1;
    ++form.KeyCount;
  }
  const auto word1_less1 = [](NameRule rule) { return rule.Word == 1 && rule.Drop == 1; };
  const bool words = form.Shape == FormShape::Words && form.Switch != FormClock;
  if (form.Kind == EventKind::Kill) {
    form.SameAfterWord1 =
        words && !word1_in_key && word1_less1(form.Victim) && form.Player.Word != 1;
  } else {
    form.SameAfterWord1 = words && !word1_in_key && word1_less1(form.Player);
  }
  return form;
}

// The rows in the order they are tried: join and leave, entering and
// leaving, the game's obituaries, the classic ones, then the map lines.
std::span<const LineForm> LineForms();

inline constexpr int ObituaryRowCount = 32;
inline constexpr int GameObituaryRowCount = 18;

// The 32 classic obituary rows in their order, and the 18 that -obits tries
// first (for the manual page's lists of phrases).
std::span<const LineForm> ObituaryTable();
std::span<const LineForm> GameObituaryTable();

// The rows that the second pass tries in a run of `options`: the classic
// obituaries, the game's with -obits, the join and leave lines without
// -clock (whose entering and leaving lines the copy books).
inline unsigned PassForms(const RunOptions& options) {
  unsigned forms = FormAlways;
  if (options.OptObits) forms |= FormObits;
  if (!options.OptClock) forms |= FormJoinLeave;
  return forms;
}

// The rows of a table that a pass tries, in the table's order: those that
// `switches` switch on, shaped Words or Reading.
class FormSet {
 public:
  explicit FormSet(unsigned switches, std::span<const LineForm> forms = LineForms());
  std::span<const LineForm* const> Rows() const { return rows_; }
  // The number of words of a cleaned line that the rows look at.
  int Words() const { return words_; }
  // The words that stand as word 1 in the keys of the rows.
  std::span<const std::string_view> Word1Keys() const { return word1_keys_; }

 private:
  std::vector<const LineForm*> rows_;
  int words_ = 1;
  std::vector<std::string_view> word1_keys_;
};

// The most words of a cleaned line that the rows of the table look at.
inline constexpr int EventWordCount = 9;

// What one line tells: the row it matched (null for none), the event of
// that row, with the players as slots of the roster, and marks.
struct LineValue {
  const LineForm* Form = nullptr;
  Event Told;
  // The player's (a kill's killer's) name as the row cut it, whether or not
  // a player has it: a view into the words.
  std::string_view PlayerName;
  // A join or leave line of a known player whose reading is no number.
  bool BadReading = false;
};

// Recognises words 1 to forms.Words() of a cleaned line (empty beyond its
// last word) against the rows of `forms` and returns what the first row
// that matches tells. `clock_reading` is the reading that an entering or
// leaving row gives. Prints nothing.
LineValue RecogniseLine(const std::string_view* words, const Roster& roster, const FormSet& forms,
                        std::int64_t clock_reading = 0);

// What a line that matched `form` tells, with the slots of its player (a
// kill's killer) and of a kill's victim and the player's name as the row
// cut it; without the reading of a join or leave line. Every value is made
// here, recognised afresh or told again from what a pass kept of a line.
inline LineValue ValueOf(const LineForm& form, int player, int victim,
                         std::string_view player_name) {
  LineValue value;
  value.Form = &form;
  value.PlayerName = player_name;
  value.Told.Kind = form.Kind;
  value.Told.Player = player;
  if (form.Kind == EventKind::Kill) {
    value.Told.Weapon = FindWeapon(form.WeaponCode);
    value.Told.Victim = victim;
  }
  return value;
}

// The banner or title row that a line of the input log has, or null.
// Banner lines begin with "VERSION " or "FITZQUAKE ", then one or more bytes
// other than the blank, " SERVER (", one or more digits and " CRC)"; a title
// line begins with byte 2 and one more byte.
const LineForm* RecogniseMapLine(std::string_view line);

// Whether a line of the input log is a banner line.
bool IsBannerLine(std::string_view line);

// Whether a row of `forms` holds word 1 in its key and has `first` (word 1
// less its blank) as that word: what such a line tells depends on more of
// word 1 than its slot, also when it matches no row.
inline bool KeyHoldsWord1(std::string_view first, const FormSet& forms) {
  for (std::string_view key : forms.Word1Keys()) {
    if (key == first) return true;
  }
  return false;
}

// The value of a reading of a join or leave line: an optional sign, then
// decimal digits or "$" and hexadecimal digits. Empty when the text is not
// such a number, or its decimal magnitude is above 2147483647, or its
// hexadecimal value is wider than 32 bits. A hexadecimal value is read as a
// 32-bit signed number, and its negation wraps in 32 bits.
std::optional<std::int64_t> ParseReading(std::string_view text);

// A first look at word 2 of a kept line with a clock reading, before the
// line is cleaned: false when no entering or leaving row can match. Word 2
// may begin at `at` (blanks before it are skipped). Most lines, obituaries
// above all, do not pass: the first four bytes of word 2 must be the first
// four of a row's phrase and, when the fourth is the blank after a shorter
// first word, the next word must begin as the phrase's second does. They
// are compared at once, without a branch for each row: word 2 is "was" on
// a good share of the obituaries, and a branch on its first byte made
// -today take 6.9 % longer.
class ClockLineLook {
 public:
  // The entering and leaving rows of the table: those whose phrase's first
  // word has four bytes or more, and those whose first word is shorter.
  static constexpr std::size_t LongRows = 4;
  static constexpr std::size_t ShortRows = 1;

  ClockLineLook();
  bool operator()(std::string_view line, std::size_t at) const {
    const std::size_t size = line.size();
    while (at < size && line[at] == ' ') ++at;
    if (size - at < 4) return false;
    std::uint32_t head;
    std::memcpy(&head, line.data() + at, 4);
    const char next = size - at > 4 ? line[at + 4] : '\0';
    bool passes = false;
    for (const std::uint32_t bytes : long_) passes |= head == bytes;
    for (const Short& row : short_) {
      passes |= (head == row.Bytes) & ((next == row.Next) | (next == ' '));
    }
    return passes;
  }

 private:
  // The first four bytes of a phrase, as loading them from memory gives
  // them, and the first byte of its second word when the fourth is a blank.
  struct Short {
    std::uint32_t Bytes;
    char Next;
  };
  std::array<std::uint32_t, LongRows> long_{};
  std::array<Short, ShortRows> short_{};
};

}  // namespace gibtal
