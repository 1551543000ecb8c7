#include "analysis/obituary.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "analysis/line_routines.h"
#include "analysis/record_event.h"
#include "analysis/timing.h"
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
// (without its blank) is the first word of its phrase: that test passes
// over most rows cheaply.
constexpr std::string_view FirstPhraseWord(std::string_view phrase) {
  return phrase.substr(0, phrase.find(' '));
}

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

}  // namespace

const std::array<ObituaryRow, ObituaryRowCount>& ObituaryTable() {
  return kRows;
}

void ClassifyObituary(MatchState& state, std::string_view line, TextWriter& console) {
  std::string_view words[kMaxKeyWord];
  FirstWords(line, words, kMaxKeyWord);
  // The words of a key are disjoint pieces of a line of at most 255 bytes.
  char built[MaxText + 1];
  const std::string_view joined234 = JoinKey(words, k234, built);
  const std::string_view key234 = TrimRight(joined234);
  if (state.Options.OptDebug) {
    console.Write("Before->");
    console.Write(joined234);
    console.WriteLine("<-");
    console.Write("After->");
    console.Write(key234);
    console.WriteLine("<-");
  }
  const std::string_view first = TrimRight(words[1]);
  if (first.empty()) return;
  char other[MaxText + 1];
  for (const ObituaryRow& row : kRows) {
    if (FirstPhraseWord(row.phrase) != first) continue;
    const std::string_view key =
        row.key_words == k234 ? key234 : TrimRight(JoinKey(words, row.key_words, other));
    if (key != row.phrase) continue;
    state.VictimName = DropTail(words[row.victim.word - 1], row.victim.drop);
    state.KillerName = DropTail(words[row.killer.word - 1], row.killer.drop);
    if (row.trace_suicide && state.Options.OptDebug) {
      console.WriteInt(state.TempLineNo);
      console.Write(": Suicide: ");
      console.Write(state.KillerName);
      console.Write(" ->");
      console.Write(key);
      console.WriteLine("<-");
    }
    RecordEvent(state, row.kind, row.weapon, console);
    return;
  }
}

void ReadMatchEvents(MatchState& state, TextWriter& console) {
  TextReader temp;
  if (!temp.Open(state.TempName)) StopOnFileError("open", state.TempName, errno);
  std::string line;
  line.reserve(MaxText);
  std::string_view read;
  while (temp.ReadLine(read)) {
    CleanLine(read, line);
    ++state.TempLineNo;
    ReadTimingLine(state, line, console);
    ClassifyObituary(state, line, console);
  }
  temp.Close();
}

}  // namespace gibtal
