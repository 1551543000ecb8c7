#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "analysis/obituary.h"
#include "app/run.h"
#include "util/line_routines.h"

namespace gibtal::testing_support {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() : previous_(fs::current_path()) {
  // mkdtemp replaces the six X characters in place, so the pattern is a writable string that ends
  // in them.
  std::string pattern = (fs::temp_directory_path() / "gibtal-unit-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // Steps out first, so that the process is not left in a removed directory when the next test
  // starts.
  fs::current_path(previous_);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test != nullptr && test->result()->Failed()) {
    std::printf("scratch folder kept: %s\n", path_.c_str());
  } else {
    fs::remove_all(path_);
  }
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  const fs::path file = path_ / name;
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so a read that follows sees all the
  // bytes.
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, as an empty file does; Exists tells the two
// apart.
std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchDir::Exists(const std::string& name) const {
  return fs::exists(path_ / name);
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string Banner() {
  return CrLf({"\xC9" + std::string(45, '\xCD') + "\xBB",
               "\xBA  Fraglogsifter 1.0 - Quake frag statistics  \xBA",
               "\xC8" + std::string(45, '\xCD') + "\xBC"});
}

RunOutput RunProgram(const std::vector<std::string>& args) {
  RunOutput result;
  TextWriter console(&result.out);
  result.status = RunGibtal(args, console);
  return result;
}

Roster RosterOf(const std::vector<std::string>& players) {
  Roster roster;
  for (const std::string& name : players) roster.Add(name);
  return roster;
}

Match MatchWithPlayers(const std::vector<std::string>& players) {
  return MakeMatch(RunSetup{}, RosterOf(players), Tally{});
}

void BookLine(const Roster& roster, Tally& tally, const std::string& line, std::string& out,
              bool debug, std::int64_t line_no) {
  TextWriter console(&out);
  std::string cleaned;
  CleanLine(line, cleaned);
  std::string_view words[EventWordCount];
  FirstWords(cleaned, words, EventWordCount);
  const LineValue value = RecogniseLine(words, roster, FormSet(PassForms(RunOptions{})));
  TraceLine(words, value, line_no, debug, console);
  if (value.Form != nullptr) tally.Book(value.Told);
  console.Flush();
}

// A name as it stands in the word of `rule`: the bytes the rule cuts off
// after it ("'s" and the blank, or the blank alone), none for the last word.
namespace {

std::string NameWord(const std::string& name, NameRule rule, bool last) {
  const int extra = rule.Drop - (last ? 0 : 1);
  EXPECT_TRUE(extra == 0 || extra == 2) << "a rule that cuts " << int{rule.Drop};
  return extra == 2 ? name + "'s" : name;
}

}  // namespace

// The line that a row of shape Words or Reading is made for: its phrase's
// words in their key places, the player's name and a kill's victim's in
// theirs, "x" in any other place, and a reading of 30 after the key of a
// row with one. Key places after the phrase's own words fall after the
// line's end.
std::string LineOf(const LineForm& form, const std::string& player, const std::string& victim) {
  // Word numbers, held in small signed integers, not characters.
  int words = form.Player.Word;  // NOLINT(bugprone-signed-char-misuse)
  if (form.Kind == EventKind::Kill) words = std::max<int>(words, form.Victim.Word);
  for (int i = 0; i < form.WordCount; ++i) words = std::max<int>(words, form.Key[i]);
  const int reading_at = form.Shape == FormShape::Reading ? form.Key[form.KeyCount - 1] + 1 : 0;
  words = std::max(words, reading_at);
  std::string line;
  for (int word = 1; word <= words; ++word) {
    if (word > 1) line += ' ';
    const bool last = word == words;
    const auto key = std::find(form.Key.begin(), form.Key.begin() + form.WordCount, word);
    if (key != form.Key.begin() + form.WordCount) {
      line += form.Words[static_cast<std::size_t>(key - form.Key.begin())];
    } else if (form.Kind == EventKind::Kill && word == form.Victim.Word) {
      line += NameWord(victim, form.Victim, last);
    } else if (word == form.Player.Word) {
      line += NameWord(player, form.Player, last);
    } else if (word == reading_at) {
      line += "30";
    } else {
      line += "x";
    }
  }
  return line;
}

}  // namespace gibtal::testing_support
