// Writes the parts of the manual page that come from the program's own
// tables: the option words of the synopsis, the obituary phrases with what
// each books, and the noise filter (the first-byte rule and the noise
// prefixes). Each stands in the page
// between a begin and an end comment line:
//
//   man_tables --write man/gibtal.1   rewrites both blocks in place
//   man_tables --check man/gibtal.1   fails when a block differs (a test)
//
// The tables are "nokeep": groff's tbl otherwise prints a stray empty line
// where a table crosses a page boundary, even when man shows the page as
// one.
//
// Anything the page would show wrongly, such as a row whose words the page
// cannot lay out, stops the tool with a message instead.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "core/line_forms.h"
#include "core/weapons.h"
#include "preclean/clean_log.h"

namespace {

using gibtal::NameRule;
using ObituaryRow = gibtal::LineForm;

// Text as roff shows it literally: minus signs stay minus signs and a
// backslash stays a backslash; blanks are kept unbreakable when `hard`.
std::string Roff(std::string_view text, bool hard = false) {
  std::string out;
  for (const char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == ' ' && hard) {
      out += "\\ ";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Italic(std::string_view text) {
  return "\\fI" + std::string(text) + "\\fP";
}

// The word of a name as the page shows it: the name in italics and the
// bytes the row cuts off after it. `last` is the last word the row looks
// at, which has no blank of its own to cut.
std::string NameWord(std::string_view name, const NameRule& rule, bool last) {
  const int extra = rule.Drop - (last ? 0 : 1);
  if (extra == 0) return Italic(name);
  if (extra == 2) return Italic(name) + "'s";
  throw std::runtime_error("a name rule that cuts " + std::to_string(rule.Drop) +
                           " bytes, which the page cannot show");
}

// A row as the line it matches: the phrase's words in their key places, the
// victim's and the killer's words (the player's, for a suicide or teamkill),
// "other" for a word that may hold anything, and "..." when further words
// may follow. Key words past the phrase's own must be empty: the line ends
// there.
std::string FormLine(const ObituaryRow& row) {
  std::vector<std::string_view> phrase;
  for (std::string_view rest = row.Phrase; !rest.empty();) {
    const std::size_t blank = rest.find(' ');
    phrase.push_back(rest.substr(0, blank));
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  const std::string name(row.Phrase);
  const bool kill = row.Kind == gibtal::EventKind::Kill;
  std::vector<int> keys;
  for (const std::int8_t key : row.Key) {
    if (key == 0) break;
    keys.push_back(key);
  }
  if (keys.size() < phrase.size()) {
    throw std::runtime_error("\"" + name + "\" has more words than key words");
  }
  // Word numbers, held in small signed integers, not characters.
  int words = row.Player.Word;                              // NOLINT(bugprone-signed-char-misuse)
  if (kill) words = std::max<int>(words, row.Victim.Word);  // NOLINT(bugprone-signed-char-misuse)
  for (std::size_t key = 0; key < phrase.size(); ++key) words = std::max(words, keys[key]);
  for (std::size_t key = phrase.size(); key < keys.size(); ++key) {
    if (keys[key] <= words) {
      throw std::runtime_error("\"" + name + "\" wants an empty word among its words");
    }
  }
  const bool ends = keys.size() > phrase.size();
  std::string form;
  for (int word = 1; word <= words; ++word) {
    if (word > 1) form += ' ';
    const bool last = word == words;
    std::size_t key = 0;
    while (key < phrase.size() && keys[key] != word) ++key;
    if (key < phrase.size()) {
      form += Roff(phrase[key]);
    } else if (kill && word == row.Victim.Word) {
      form += NameWord("victim", row.Victim, last);
    } else if (word == row.Player.Word) {
      form += NameWord(kill ? "killer" : "player", row.Player, last);
    } else {
      form += Italic("other") + (last ? "" : "'s");
    }
  }
  // A killer's name at the end takes any further word into it.
  const bool open = !ends && !(kill && row.Player.Word == words && row.Player.Drop == 0);
  if (open) form += " \\&...";
  return form;
}

std::string ObituaryBlock(std::span<const ObituaryRow> rows) {
  std::ostringstream out;
  out << ".TS\n"
      << "tab(|) nokeep;\n"
      << "lb lb lb\n"
      << "l l l.\n"
      << "Line|Books|Weapon\n"
      << "_\n";
  for (const ObituaryRow& row : rows) {
    out << FormLine(row) << '|';
    if (row.Kind == gibtal::EventKind::Kill) {
      const gibtal::Weapon* weapon = gibtal::FindWeapon(row.WeaponCode);
      if (weapon == nullptr && row.WeaponCode != ' ') {
        throw std::runtime_error("\"" + std::string(row.Phrase) + "\" books no weapon");
      }
      out << "a kill|";
      if (weapon != nullptr) {
        out << weapon->Code << " (" << weapon->Name << ")\n";
      } else {
        out << "\\-\n";
      }
    } else if (row.Kind == gibtal::EventKind::Suicide) {
      out << "a suicide|\\-\n";
    } else {
      out << "a teamkill|\\-\n";
    }
  }
  out << ".TE\n";
  return out.str();
}

// Bytes as the page names them: a letter or digit as it is, others in hex.
std::string ByteName(int byte) {
  if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
      (byte >= 'a' && byte <= 'z')) {
    return std::string(1, static_cast<char>(byte));
  }
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}

// The first bytes that a line may begin with and be kept, found by asking
// the filter about every one-byte line: "A\-Z and a\-z".
std::string KeptFirstBytes() {
  std::vector<std::string> ranges;
  for (int byte = 0; byte < 256;) {
    if (gibtal::IsNoiseLine(std::string(1, static_cast<char>(byte)))) {
      ++byte;
      continue;
    }
    int end = byte;
    while (end + 1 < 256 && !gibtal::IsNoiseLine(std::string(1, static_cast<char>(end + 1)))) {
      ++end;
    }
    ranges.push_back(end == byte ? ByteName(byte) : ByteName(byte) + "\\-" + ByteName(end));
    byte = end + 1;
  }
  if (ranges.empty()) throw std::runtime_error("the filter keeps no line at all");
  std::string text;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (i > 0) text += i + 1 == ranges.size() ? " and " : ", ";
    text += ranges[i];
  }
  return text;
}

std::string NoiseBlock() {
  if (!gibtal::IsNoiseLine("")) throw std::runtime_error("the filter keeps an empty line");
  const auto prefixes = gibtal::NoisePrefixes();
  for (const std::string_view prefix : prefixes) {
    const std::string line = std::string(prefix) + "x";
    // The first letter in the other case makes another line.
    std::string other = line;
    const bool letter = (other[0] | 0x20) >= 'a' && (other[0] | 0x20) <= 'z';
    other[0] = static_cast<char>(other[0] ^ 0x20);
    if (prefix.size() != 8 || !gibtal::IsNoiseLine(line) ||
        (letter && gibtal::IsNoiseLine(other))) {
      throw std::runtime_error("the prefix \"" + std::string(prefix) +
                               "\" does not act as the page says");
    }
  }
  constexpr std::size_t kColumns = 4;
  std::ostringstream out;
  out << "A line of the input log is left out when it is empty, when its first byte\n"
      << "is none of " << KeptFirstBytes() << ", or when it begins with one of these "
      << prefixes.size() << "\n"
      << "prefixes, each 8 bytes long with its blanks, in upper and lower case as shown:\n"
      << ".PP\n"
      << ".TS\n"
      << "tab(|) nokeep;\n";
  for (std::size_t i = 0; i < kColumns; ++i) out << (i == 0 ? "l" : " l");
  out << ".\n";
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    const bool row_end = i % kColumns + 1 == kColumns || i + 1 == prefixes.size();
    out << '"' << Roff(prefixes[i], true) << '"' << (row_end ? '\n' : '|');
  }
  out << ".TE\n";
  return out.str();
}

// The synopsis's option words, in the order of the usage screens.
std::string OptionBlock() {
  std::ostringstream out;
  for (const gibtal::OptionWord& row : gibtal::OptionWords()) {
    out << ".RB [ \\" << row.Word << " ]\n";
  }
  return out.str();
}

struct Block {
  std::string_view name;
  std::string text;
};

std::string BeginLine(std::string_view name) {
  return ".\\\" begin: " + std::string(name) + " (written by make docs from the program's table)";
}
std::string EndLine(std::string_view name) {
  return ".\\\" end: " + std::string(name);
}

// The page with every block's lines replaced by its text.
std::string Rewrite(const std::string& page, const std::vector<Block>& blocks) {
  std::string out;
  std::istringstream in(page);
  std::string line;
  const Block* inside = nullptr;
  std::vector<bool> seen(blocks.size(), false);
  while (std::getline(in, line)) {
    if (inside != nullptr) {
      if (line == EndLine(inside->name)) {
        out += line + '\n';
        inside = nullptr;
      }
      continue;
    }
    out += line + '\n';
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (line == BeginLine(blocks[i].name)) {
        if (seen[i]) throw std::runtime_error("the " + std::string(blocks[i].name) + " twice");
        seen[i] = true;
        inside = &blocks[i];
        out += blocks[i].text;
      }
    }
  }
  if (inside != nullptr) {
    throw std::runtime_error("no line \"" + EndLine(inside->name) + "\"");
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!seen[i]) throw std::runtime_error("no line \"" + BeginLine(blocks[i].name) + "\"");
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "--write" && mode != "--check") {
    std::cerr << "usage: man_tables --write|--check PAGE\n";
    return 2;
  }
  const std::string path = argv[2];
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read it");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<Block> blocks = {
        {"option words", OptionBlock()},
        {"obituary table", ObituaryBlock(gibtal::ObituaryTable())},
        {"game obituary table", ObituaryBlock(gibtal::GameObituaryTable())},
        {"noise filter", NoiseBlock()}};
    const std::string wanted = Rewrite(page, blocks);
    if (wanted == page) return 0;
    if (mode == "--check") {
      std::istringstream have(page);
      std::istringstream want(wanted);
      std::string had;
      std::string line;
      int number = 1;
      while (std::getline(want, line) && std::getline(have, had) && had == line) ++number;
      std::cerr << path << ":" << number << ": the page has \"" << had
                << "\", the program's tables give \"" << line << "\"\n"
                << path << ": its tables are not the program's: run make docs\n";
      return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << wanted;
    if (!out.flush()) throw std::runtime_error("cannot write it");
    std::cout << "rewrote the tables of " << path << '\n';
    return 0;
  } catch (const std::exception& error) {
    std::cerr << path << ": " << error.what() << '\n';
    return 1;
  }
}
