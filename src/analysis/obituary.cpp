#include "analysis/obituary.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "analysis/line_routines.h"
#include "analysis/record_event.h"
#include "analysis/timing.h"
#include "driver/bytes.h"
#include "driver/run_stop.h"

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

// Every row's key begins with word 2, so a row can match only when word 2
// (without its blank) is the first word of its phrase. The rows are grouped
// by that word, each group in table order, so a line is compared only with
// the rows that can match it.
struct FirstWordGroup {
  std::string_view word;
  std::array<std::uint8_t, ObituaryRowCount> rows{};
  int count = 0;
};

// A row's phrase cut into its words, and its key words counted.
struct PhraseWords {
  std::array<std::string_view, 5> words{};
  int count = 0;
  int keys = 0;
};

struct FirstWordGroups {
  std::array<FirstWordGroup, ObituaryRowCount> groups{};
  std::array<PhraseWords, ObituaryRowCount> phrases{};
  int count = 0;
  FirstWordGroups() {
    for (int r = 0; r < ObituaryRowCount; ++r) {
      PhraseWords& cut = phrases[r];
      for (std::string_view rest = kRows[r].phrase; !rest.empty();) {
        const std::size_t blank = rest.find(' ');
        cut.words[cut.count++] = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      }
      while (cut.keys < 5 && kRows[r].key_words[cut.keys] != 0) ++cut.keys;
      const std::string_view phrase = kRows[r].phrase;
      const std::string_view word = phrase.substr(0, phrase.find(' '));
      int g = 0;
      while (g < count && groups[g].word != word) ++g;
      if (g == count) groups[count++].word = word;
      groups[g].rows[groups[g].count++] = static_cast<std::uint8_t>(r);
    }
    buckets.fill(-1);
    for (int g = 0; g < count; ++g) {
      int b = Bucket(groups[g].word);
      while (buckets[b] >= 0) b = (b + 1) % kBuckets;
      buckets[b] = g;
    }
  }
  const FirstWordGroup* Find(std::string_view word) const {
    if (word.empty()) return nullptr;
    for (int g = Bucket(word);; g = (g + 1) % kBuckets) {
      const int index = buckets[g];
      if (index < 0) return nullptr;
      if (SameBytes(groups[index].word, word)) return &groups[index];
    }
  }

 private:
  // Buckets by length, first and last letter: a line's word 2 is found in
  // one or two probes.
  static constexpr int kBuckets = 64;
  static int Bucket(std::string_view word) {
    return static_cast<int>((word.size() * 31 + static_cast<unsigned char>(word.front()) * 7 +
                             static_cast<unsigned char>(word.back())) %
                            kBuckets);
  }
  std::array<int, kBuckets> buckets;
};
const FirstWordGroups kGroups;

// Joins the words named by `key` into `out` and returns the joined text,
// trailing blanks included.
std::string_view JoinKey(const std::string_view* words, const std::array<std::int8_t, 5>& key,
                         char* out) {
  std::size_t size = 0;
  for (std::int8_t n : key) {
    if (n == 0) break;
    const std::string_view word = words[n - 1];
    if (word.size() > MaxText - size) break;  // only a line over the limit gets here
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
// The first key word is word 2 in every row, and the caller has already
// found it equal to the first word of the phrase.
bool MatchesRow(const PhraseWords& phrase, const ObituaryRow& row, const std::string_view* words,
                const std::string_view* trimmed) {
  for (int i = 1; i < phrase.keys; ++i) {
    const int n = row.key_words[i] - 1;
    if (i < phrase.count ? !SameBytes(trimmed[n], phrase.words[i]) : !words[n].empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

const std::array<ObituaryRow, ObituaryRowCount>& ObituaryTable() {
  return kRows;
}

void ClassifyObituary(MatchState& state, std::string_view line, TextWriter& console) {
  std::string cleaned;
  CleanLine(line, cleaned);
  std::string_view words[EventWordCount];
  FirstWords(cleaned, words, EventWordCount);
  ClassifyWords(state, words, console);
}

void ClassifyWords(MatchState& state, const std::string_view* words, TextWriter& console) {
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
  // A word of a cleaned line has at most one blank after it.
  std::string_view trimmed[EventWordCount];
  for (int i = 0; i < EventWordCount; ++i) {
    trimmed[i] = words[i].substr(0, words[i].size() - words[i].ends_with(' '));
  }
  const FirstWordGroup* group = kGroups.Find(trimmed[1]);
  if (group == nullptr) return;
  for (int i = 0; i < group->count; ++i) {
    const int r = group->rows[i];
    const ObituaryRow& row = kRows[r];
    if (!MatchesRow(kGroups.phrases[r], row, words, trimmed)) continue;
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
    return;
  }
}

void ReadMatchEvents(MatchState& state, TextWriter& console) {
  TextReader temp;
  if (!temp.Open(state.TempName)) StopOnFileError("open", state.TempName, errno);
  std::string scratch;
  scratch.reserve(MaxText + LinePadding);
  std::string_view read;
  std::string_view words[EventWordCount];
  while (temp.ReadLine(read)) {
    CleanWords(read, scratch, words, EventWordCount);
    ++state.TempLineNo;
    ReadTimingWords(state, words, console);
    ClassifyWords(state, words, console);
  }
  temp.Close();
}

}  // namespace gibtal
