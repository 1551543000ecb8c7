#include "analysis/obituary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/line_routines.h"
#include "analysis/record_event.h"
#include "analysis/timing.h"
#include "util/bytes.h"
#include "util/file_error.h"
#include "util/line_memo.h"
#include "util/line_reader.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr NameRule kWord1Less1{1, 1};
constexpr int kMaxKeyWord = 7;

constexpr ObituaryRow Kill(std::string_view phrase, std::array<std::int8_t, 5> key, char weapon,
                           NameRule killer) {
  return {phrase, key, "KILL", weapon, kWord1Less1, killer, false};
}

constexpr ObituaryRow Suicide(std::string_view phrase, std::array<std::int8_t, 5> key, bool trace) {
  return {phrase, key, "SUICIDE", ' ', kWord1Less1, kWord1Less1, trace};
}

constexpr std::array<std::int8_t, 5> k234 = {2, 3, 4, 0, 0};
constexpr std::array<std::int8_t, 5> k2345 = {2, 3, 4, 5, 0};
constexpr std::array<std::int8_t, 5> k2346 = {2, 3, 4, 6, 0};
constexpr std::array<std::int8_t, 5> k24 = {2, 4, 0, 0, 0};

constexpr std::array<ObituaryRow, ObituaryRowCount> kRows = {{
    Kill("was punctured by", k234, 'N', {5, 0}),
    Kill("was nailed by", k234, 'N', {5, 0}),
    Kill("was ax-murdered by", k234, 'A', {5, 0}),
    Kill("was telefragged by", k234, 'T', {5, 0}),
    Kill("chewed on boomstick", {2, 3, 5, 0, 0}, 'S', {4, 3}),
    Kill("ate 2 loads of buckshot", {2, 3, 4, 5, 7}, 'S', {6, 3}),
    Kill("was gibbed by grenade", k2346, 'R', {5, 3}),
    Kill("was gibbed by rocket", k2346, 'R', {5, 3}),
    Kill("was gibbed by pipe", k2346, 'P', {5, 3}),
    Kill("eats pineapple", k24, 'R', {3, 3}),
    Kill("rides rocket", k24, 'R', {3, 3}),
    Kill("accepts discharge", k24, 'L', {3, 3}),
    Kill("accepts shaft", k24, 'L', {3, 3}),
    Kill("smokes pipe", k24, 'P', {3, 3}),
    Suicide("discharges into the water", k2345, true),
    Suicide("tries to put the", k2345, true),
    Suicide("becomes bored with life", k2345, true),
    Suicide("checks if his weapon", k2345, true),
    Suicide("sleeps with the fishes", k2345, true),
    Suicide("gulped a load of", k2345, true),
    Suicide("can't exist on slime", k2345, true),
    Suicide("turned into hot slag", k2345, true),
    Suicide("fell to his death", k2345, true),
    Suicide("blows himself to bits", k2345, true),
    Suicide("sucks it down", k234, false),
    Suicide("burst into flames", k234, false),
    Suicide("ate a lavaball", k234, false),
    Suicide("tried to leave", k234, false),
    Suicide("blew up", k234, false),
    Suicide("was squished", k234, false),
    Suicide("was spiked", k234, false),
    Suicide("died", {2, 0, 0, 0, 0}, false),
}};

// A word of a cleaned line less the one blank that may follow it.
inline std::string_view Bare(std::string_view word) {
  return word.substr(0, word.size() - word.ends_with(' '));
}

// A row's phrase cut into its words, and its key words counted.
struct PhraseWords {
  std::array<std::string_view, 5> words{};
  int count = 0;
  int keys = 0;
};

// The rows that a line can match, found from its words without comparing
// the line with every row.
//
// Every row's key begins with word 2, so a row can match only when word 2
// (less its blank) is the first word of its phrase. All rows whose phrase
// begins with the same word take their second key word from the same word
// position, so that word, compared with the second word of the phrase,
// narrows the rows down to one, or to the three "was gibbed by" rows.
// Rows keep their table order within what is found.
class ObituaryIndex {
 public:
  struct Rows {
    std::string_view first;
    std::string_view second;  // empty for a row of one key word
    std::array<std::uint8_t, ObituaryRowCount> rows{};
    int count = 0;
  };

  ObituaryIndex() {
    for (int r = 0; r < ObituaryRowCount; ++r) {
      PhraseWords& cut = phrases_[r];
      for (std::string_view rest = kRows[r].phrase; !rest.empty();) {
        const std::size_t blank = rest.find(' ');
        cut.words[cut.count++] = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      }
      while (cut.keys < 5 && kRows[r].key_words[cut.keys] != 0) ++cut.keys;
      const std::string_view second = cut.keys > 1 ? cut.words[1] : std::string_view();
      // The position of the second key word, by first word.
      SecondWordOf(cut.words[0]) = kRows[r].key_words[1];
      Rows& rows = Slot(cut.words[0], second);
      rows.first = cut.words[0];
      rows.second = second;
      rows.rows[rows.count++] = static_cast<std::uint8_t>(r);
    }
  }

  const PhraseWords& Phrase(int row) const { return phrases_[row]; }

  // The rows that the line of these words may match, or null.
  const Rows* Find(const std::string_view* words) const {
    const std::string_view first = Bare(words[1]);
    if (first.empty()) return nullptr;
    int at = -1;
    for (int b = Bucket(first);; b = (b + 1) % kBuckets) {
      if (firsts_[b].word.empty()) return nullptr;
      if (firsts_[b].word == first) {
        at = firsts_[b].second_word;
        break;
      }
    }
    const std::string_view second = at > 0 ? Bare(words[at - 1]) : std::string_view();
    for (int b = PairBucket(first, second);; b = (b + 1) % kBuckets) {
      const Rows& rows = rows_[b];
      if (rows.count == 0) return nullptr;
      if (rows.second == second && rows.first == first) return &rows;
    }
  }

 private:
  static constexpr int kBuckets = 64;
  struct FirstWord {
    std::string_view word;
    int second_word = 0;
  };

  // Buckets by length, first and last byte: one or two probes.
  static unsigned Mix(std::string_view word) {
    if (word.empty()) return 0;
    return static_cast<unsigned>(word.size() * 31 + static_cast<unsigned char>(word.front()) * 7 +
                                 static_cast<unsigned char>(word.back()));
  }
  static int Bucket(std::string_view word) { return static_cast<int>(Mix(word) % kBuckets); }
  static int PairBucket(std::string_view first, std::string_view second) {
    return static_cast<int>((Mix(first) * 13 + Mix(second)) % kBuckets);
  }

  int& SecondWordOf(std::string_view first) {
    int b = Bucket(first);
    while (!firsts_[b].word.empty() && firsts_[b].word != first) b = (b + 1) % kBuckets;
    firsts_[b].word = first;
    return firsts_[b].second_word;
  }
  Rows& Slot(std::string_view first, std::string_view second) {
    int b = PairBucket(first, second);
    while (rows_[b].count != 0 && (rows_[b].first != first || rows_[b].second != second)) {
      b = (b + 1) % kBuckets;
    }
    return rows_[b];
  }

  std::array<PhraseWords, ObituaryRowCount> phrases_{};
  std::array<FirstWord, kBuckets> firsts_{};
  std::array<Rows, kBuckets> rows_{};
};
const ObituaryIndex kIndex;

// Joins the words named by `key` into `out` and returns the joined text,
// trailing blanks included.
std::string_view JoinKey(const std::string_view* words, const std::array<std::int8_t, 5>& key,
                         char* out) {
  std::size_t size = 0;
  for (std::int8_t n : key) {
    if (n == 0) break;
    const std::string_view word = words[n - 1];
    if (word.size() > MaxText - size) break;  // only a line over the limit gets here
    if (word.empty()) continue;               // an empty view may hold no address to copy from
    std::memcpy(out + size, word.data(), word.size());
    size += word.size();
  }
  return std::string_view(out, size);
}

// Whether a cleaned line matches a row: its key, the row's key words joined
// and with trailing blanks removed, equals the phrase. In a cleaned line each
// word is a run of non-blanks with at most one blank after it, and only
// words past the end are empty; so the key equals the phrase exactly when
// the first key words, less their blank, are the words of the phrase and any
// further key words are empty. That is tested without joining anything.
// The first two key words have already been found equal to the first two
// words of the phrase.
bool MatchesRow(const PhraseWords& phrase, const ObituaryRow& row, const std::string_view* words) {
  for (int i = 2; i < phrase.keys; ++i) {
    const int n = row.key_words[i] - 1;
    if (i < phrase.count ? Bare(words[n]) != phrase.words[i] : !words[n].empty()) {
      return false;
    }
  }
  return true;
}

// What the second pass keeps in a memo of the lines it has met: the outcome
// of the rest of a line after its first word. A log says the same things
// over and over (the same players fragging each other with the same
// weapons), so a rest met again is booked from the memo instead of being cut
// into words and classified anew.
//
// Why the rest of the line is enough: every row's key words come after word
// 1, and so does the killer's name of every kill row; the victim of every
// row, and the player of every suicide, is word 1 less its blank, which for
// a line that does not begin with a blank is exactly what stands before its
// first blank. So the row and the killer depend on nothing but the rest of
// the line (and the player table, which the second pass no longer
// changes), and the victim is looked up anew for each line. Join and leave
// lines, which set times, are never kept, and the memo is not used with
// -debug, which traces every line.
//
// An outcome is the row the rest matched (-1 for none) and, for a kill, the
// slot of its killer (-1 for a name that is no player's).
struct Outcome {
  std::int16_t row = -1;
  std::int16_t killer = -1;
};

// Books again what a line booked, for the player `first` (its word 1).
void BookOutcome(MatchState& state, const Outcome& outcome, std::string_view first) {
  if (outcome.row < 0) return;
  const ObituaryRow& row = kRows[outcome.row];
  const int player = state.FindPlayer(first);
  if (row.kind == "KILL") {
    BookKill(state, row.weapon, outcome.killer, player);
  } else {
    BookSuicide(state, player);
  }
}

}  // namespace

std::span<const ObituaryRow> ObituaryTable() {
  return kRows;
}

void ClassifyObituary(MatchState& state, std::string_view line, TextWriter& console) {
  std::string cleaned;
  CleanLine(line, cleaned);
  std::string_view words[EventWordCount];
  FirstWords(cleaned, words, EventWordCount);
  ClassifyWords(state, words, console);
}

int ClassifyWords(MatchState& state, const std::string_view* words, TextWriter& console) {
  const bool debug = state.Options.OptDebug;
  if (debug) {
    // The words of a key are disjoint pieces of a line of at most 255 bytes.
    char joined[MaxText + 1];
    const std::string_view joined234 = JoinKey(words, k234, joined);
    console.Write("Before->");
    console.Write(joined234);
    console.WriteLine("<-");
    console.Write("After->");
    console.Write(TrimRight(joined234));
    console.WriteLine("<-");
  }
  const ObituaryIndex::Rows* rows = kIndex.Find(words);
  if (rows == nullptr) return -1;
  for (int i = 0; i < rows->count; ++i) {
    const int r = rows->rows[i];
    const ObituaryRow& row = kRows[r];
    if (!MatchesRow(kIndex.Phrase(r), row, words)) continue;
    state.VictimName = DropTail(words[row.victim.word - 1], row.victim.drop);
    state.KillerName = DropTail(words[row.killer.word - 1], row.killer.drop);
    if (row.trace_suicide && debug) {
      console.WriteInt(state.TempLineNo);
      console.Write(": Suicide: ");
      console.Write(state.KillerName);
      console.Write(" ->");
      console.Write(row.phrase);
      console.WriteLine("<-");
    }
    RecordEvent(state, row.kind, row.weapon, console);
    return r;
  }
  return -1;
}

void ReadMatchEvents(MatchState& state, TextWriter& console) {
  LineReader temp;
  if (!temp.Open(state.TempName)) throw FileError{"open", state.TempName, errno};
  std::string scratch;
  scratch.reserve(MaxText + LinePadding);
  PaddedLine read;
  std::string_view words[EventWordCount];
  const bool use_memo = !state.Options.OptDebug;
  LineMemo<Outcome> memo;
  while (temp.ReadLine(read)) {
    // Word 1 and the rest of a line that does not begin with a blank.
    std::string_view first;
    std::string_view rest;
    const bool split = use_memo && !read.empty() && read.front() != ' ';
    if (split) {
      first = read.Prefix(FindByte(read, ' '));
      rest = read.Suffix(first.size() + 1);
      if (const Outcome* outcome = memo.Find(rest)) {
        ++state.TempLineNo;
        BookOutcome(state, *outcome, first);
        continue;
      }
    }
    CleanWords(read, scratch, words, EventWordCount);
    ++state.TempLineNo;
    const bool timing = ReadTimingWords(state, words, console);
    Outcome outcome;
    outcome.row = static_cast<std::int16_t>(ClassifyWords(state, words, console));
    if (!split || timing || !memo.Waiting()) continue;
    if (outcome.row >= 0 && kRows[outcome.row].kind == "KILL") {
      outcome.killer = static_cast<std::int16_t>(state.FindPlayer(state.KillerName));
    }
    memo.Keep(rest, outcome);
  }
  temp.Close();
}

}  // namespace gibtal
