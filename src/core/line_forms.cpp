#include "core/line_forms.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/weapons.h"
#include "util/check.h"
#include "util/line_routines.h"

namespace gibtal {

namespace {

constexpr NameRule kWord1Less1{1, 1};
constexpr NameRule kNoName{1, 0};

constexpr LineForm Kill(std::string_view phrase, KeyWords key, char weapon, NameRule killer,
                        FormSwitch on = FormAlways) {
  return MakeForm(
      {phrase, key, EventKind::Kill, weapon, kWord1Less1, killer, on, FormShape::Words});
}

constexpr LineForm Suicide(std::string_view phrase, KeyWords key, bool trace,
                           FormSwitch on = FormAlways) {
  return MakeForm({phrase, key, EventKind::Suicide, ' ', kWord1Less1, kWord1Less1, on,
                   FormShape::Words, trace});
}

constexpr LineForm Teamkill(std::string_view phrase, KeyWords key) {
  return MakeForm({phrase, key, EventKind::Teamkill, ' ', kWord1Less1, kWord1Less1, FormObits,
                   FormShape::Words});
}

// The player of word 1, and a reading in the word after the key.
constexpr LineForm Timing(std::string_view phrase, EventKind kind) {
  return MakeForm(
      {phrase, {2, 3}, kind, ' ', kWord1Less1, kWord1Less1, FormJoinLeave, FormShape::Reading});
}

// The player of word 1 entering or leaving at the clock reading of the line.
constexpr LineForm Clock(std::string_view phrase, KeyWords key, EventKind kind) {
  return MakeForm({phrase, key, kind, ' ', kWord1Less1, kWord1Less1, FormClock, FormShape::Words});
}

constexpr LineForm MapLine(std::string_view phrase, EventKind kind, FormShape shape) {
  return MakeForm({phrase, {}, kind, ' ', kNoName, kNoName, FormMaps, shape});
}

constexpr KeyWords k234 = {2, 3, 4};
constexpr KeyWords k2345 = {2, 3, 4, 5};
constexpr KeyWords k2346 = {2, 3, 4, 6};
constexpr KeyWords k24 = {2, 4};
constexpr KeyWords k23 = {2, 3};

constexpr FormSwitch kObits = FormObits;

// A key that takes in the word after the line's last ends the line there.
constexpr std::array kForms = {
    // Join and leave lines: "Al joined at 30", "Al left at 630".
    Timing("joined at", EventKind::Join),
    Timing("left at", EventKind::Leave),
    // The game's entering and leaving lines.
    Clock("entered the game", k2345, EventKind::EnterGame),
    Clock("left the game", k234, EventKind::LeaveGame),
    Clock("timed out", k234, EventKind::LeaveGame),
    Clock("dropped", k23, EventKind::LeaveGame),
    Clock("was kicked", k234, EventKind::LeaveGame),
    // The obituaries of the game's own progs that the classic rows lack,
    // tried first with -obits: QuakeWorld's quad rockets and crushes, the
    // teamplay lines, the telefrags that Satan's power deflects, and
    // wordings with a full stop. Two name the killer first.
    Suicide("was telefragged by Satan's power", {2, 3, 4, 6, 7, 8}, false, kObits),
    MakeForm({"Satan's power deflects telefrag",
              {1, 2, 3, 5, 6},
              EventKind::Suicide,
              ' ',
              {4, 3},
              {4, 3},
              kObits,
              FormShape::Words}),
    Kill("was brutalized by quad rocket", {2, 3, 4, 6, 7}, 'R', {5, 3}, kObits),
    Kill("was smeared by quad rocket", {2, 3, 4, 6, 7}, 'R', {5, 3}, kObits),
    MakeForm({"rips a new one",
              {2, 4, 5, 6, 7},
              EventKind::Kill,
              'R',
              {3, 1},
              kWord1Less1,
              kObits,
              FormShape::Words}),
    MakeForm(
        {"squishes", k24, EventKind::Kill, ' ', {3, 0}, kWord1Less1, kObits, FormShape::Words}),
    Suicide("discharges into the water.", k2345, false, kObits),
    Suicide("discharges into the slime", k2345, false, kObits),
    Suicide("discharges into the lava", k2345, false, kObits),
    Suicide("electrocutes himself.", k23, false, kObits),
    // The kill command, which costs two frags.
    MakeForm({"suicides", k23, EventKind::KillCommand, ' ', kWord1Less1, kWord1Less1, kObits,
              FormShape::Words}),
    Suicide("visits the Volcano God", k2345, false, kObits),
    Suicide("was zapped", k234, false, kObits),
    Teamkill("mows down a teammate", {2, 3, 4, 5, 6}),
    Teamkill("checks his glasses", k2345),
    Teamkill("gets a frag for the other team", {2, 3, 4, 5, 6, 7, 8, 9}),
    Teamkill("loses another friend", k2345),
    Teamkill("squished a teammate", k2345),
    // The classic obituaries.
    Kill("was punctured by", k234, 'N', {5, 0}),
    Kill("was nailed by", k234, 'N', {5, 0}),
    Kill("was ax-murdered by", k234, 'A', {5, 0}),
    Kill("was telefragged by", k234, 'T', {5, 0}),
    Kill("chewed on boomstick", {2, 3, 5}, 'S', {4, 3}),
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
    Suicide("died", {2}, false),
    // The lines of the input log that begin a map and give its title.
    MapLine("VERSION ", EventKind::MapBanner, FormShape::Banner),
    MapLine("FITZQUAKE ", EventKind::MapBanner, FormShape::Banner),
    MapLine("\x02", EventKind::MapTitle, FormShape::Title),
};

constexpr bool IsObituary(const LineForm& form) {
  return IsObituary(form.Kind);
}

// Where the obituaries of `on` begin in the table: the first of them.
constexpr std::size_t FirstObituary(FormSwitch on) {
  std::size_t r = 0;
  while (r < kForms.size() && !(kForms[r].Switch == on && IsObituary(kForms[r]))) ++r;
  return r;
}

// How many obituaries of `on` stand together from `first`.
constexpr std::size_t ObituaryRun(std::size_t first, FormSwitch on) {
  std::size_t r = first;
  while (r < kForms.size() && kForms[r].Switch == on && IsObituary(kForms[r])) ++r;
  return r - first;
}

constexpr std::size_t kFirstGameRow = FirstObituary(FormObits);
constexpr std::size_t kFirstClassicRow = FirstObituary(FormAlways);
static_assert(ObituaryRun(kFirstGameRow, FormObits) == GameObituaryRowCount);
static_assert(ObituaryRun(kFirstClassicRow, FormAlways) == ObituaryRowCount);

// Whether a cleaned line matches a row of shape Words or Reading: its key,
// the row's key words joined and with trailing blanks removed, equals the
// phrase. In a cleaned line each word is a run of non-blanks with at most
// one blank after it, and only words past the end are empty; so the key
// equals the phrase exactly when the first key words, less their blank, are
// the words of the phrase and any further key words are empty. That is
// tested without joining anything.
bool MatchesForm(const LineForm& form, const std::string_view* words) {
  for (int i = 0; i < form.KeyCount; ++i) {
    const std::string_view word = words[form.Key[static_cast<std::size_t>(i)] - 1];
    if (i < form.WordCount ? Bare(word) != form.Words[static_cast<std::size_t>(i)]
                           : !word.empty()) {
      return false;
    }
  }
  return true;
}

std::string_view CutName(const std::string_view* words, NameRule rule) {
  return DropTail(words[rule.Word - 1], rule.Drop);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::span<const LineForm> LineForms() {
  return kForms;
}

std::span<const LineForm> ObituaryTable() {
  return std::span<const LineForm>(kForms).subspan(kFirstClassicRow, ObituaryRowCount);
}

std::span<const LineForm> GameObituaryTable() {
  return std::span<const LineForm>(kForms).subspan(kFirstGameRow, GameObituaryRowCount);
}

std::optional<std::int64_t> ParseReading(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const bool hex = !text.empty() && text.front() == '$';
  if (hex) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : 2147483647ull;
  const unsigned base = hex ? 16 : 10;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + static_cast<unsigned>(digit);
    if (value > limit) return std::nullopt;
  }
  if (!hex) return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  // A hexadecimal reading names 32 bits: read them as a signed number, and
  // let a minus sign wrap within them too.
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

FormSet::FormSet(unsigned switches, std::span<const LineForm> forms) {
  for (const LineForm& form : forms) {
    if ((form.Switch & switches) == 0 || form.Shape > FormShape::Reading) continue;
    rows_.push_back(&form);
    for (int i = 0; i < form.KeyCount; ++i) {
      // A row with a reading looks at the word after its key too.
      const int word = form.Key[static_cast<std::size_t>(i)] + (form.Shape == FormShape::Reading);
      words_ = std::max(words_, word);
    }
    // Keys list their words in order: word 1 can only come first.
    if (form.Key[0] == 1) word1_keys_.push_back(form.Words[0]);
    words_ = std::max<int>({words_, form.Player.Word, form.Victim.Word});
  }
}

LineValue RecogniseLine(const std::string_view* words, const Roster& roster, const FormSet& forms,
                        std::int64_t clock_reading) {
  LineValue value;
  for (const LineForm* row : forms.Rows()) {
    const LineForm& form = *row;
    if (!MatchesForm(form, words)) continue;
    // The reading stands in the word after the key, which must end in its
    // blank: the reading is then the line's next word.
    std::string_view reading;
    if (form.Shape == FormShape::Reading) {
      const std::string_view last =
          words[form.Key[static_cast<std::size_t>(form.KeyCount - 1)] - 1];
      if (!last.ends_with(' ')) continue;
      reading = words[form.Key[static_cast<std::size_t>(form.KeyCount - 1)]];
    }
    const std::string_view player_name = CutName(words, form.Player);
    const int victim = form.Kind == EventKind::Kill ? roster.Find(CutName(words, form.Victim)) : -1;
    value = ValueOf(form, roster.Find(player_name), victim, player_name);
    Event& event = value.Told;
    if (form.Switch == FormClock) {
      event.HasReading = true;
      event.Reading = clock_reading;
    } else if (form.Shape == FormShape::Reading && event.Player >= 0) {
      const std::optional<std::int64_t> number = ParseReading(reading);
      event.HasReading = number.has_value();
      if (number) event.Reading = *number;
      value.BadReading = !number;
    }
    return value;
  }
  return value;
}

namespace {

bool IsBannerRest(std::string_view rest) {
  std::size_t at = 0;
  while (at < rest.size() && rest[at] != ' ') ++at;
  if (at == 0) return false;
  rest = rest.substr(at);
  if (!rest.starts_with(" SERVER (")) return false;
  rest = rest.substr(9);
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  return digits > 0 && rest.substr(digits).starts_with(" CRC)");
}

}  // namespace

namespace {

// The rows of the map lines, which the copy tries on lines of the input log.
constexpr std::size_t kMapRowCount = [] {
  std::size_t count = 0;
  for (const LineForm& form : kForms) count += form.Shape >= FormShape::Banner;
  return count;
}();
constexpr std::array<const LineForm*, kMapRowCount> kMapRows = [] {
  std::array<const LineForm*, kMapRowCount> rows{};
  std::size_t at = 0;
  for (const LineForm& form : kForms) {
    if (form.Shape >= FormShape::Banner) rows[at++] = &form;
  }
  return rows;
}();

constexpr bool ClockRowsAre(std::size_t longs, std::size_t shorts) {
  std::size_t long_rows = 0;
  std::size_t short_rows = 0;
  for (const LineForm& form : kForms) {
    if (form.Switch != FormClock) continue;
    if (form.Phrase.size() < 5) return false;
    ++(form.Phrase[3] == ' ' ? short_rows : long_rows);
  }
  return long_rows == longs && short_rows == shorts;
}
static_assert(ClockRowsAre(ClockLineLook::LongRows, ClockLineLook::ShortRows));

}  // namespace

const LineForm* RecogniseMapLine(std::string_view line) {
  for (const LineForm* row : kMapRows) {
    const LineForm& form = *row;
    // Two bytes first: many names begin with a phrase's first letter.
    if (line.size() < 2 || line[0] != form.Phrase[0] ||
        (form.Phrase.size() > 1 && line[1] != form.Phrase[1]) || !line.starts_with(form.Phrase)) {
      continue;
    }
    const std::string_view rest = line.substr(form.Phrase.size());
    if (form.Shape == FormShape::Banner ? IsBannerRest(rest) : !rest.empty()) return &form;
  }
  return nullptr;
}

bool IsBannerLine(std::string_view line) {
  const LineForm* form = RecogniseMapLine(line);
  return form != nullptr && form->Shape == FormShape::Banner;
}

ClockLineLook::ClockLineLook() {
  std::size_t longs = 0;
  std::size_t shorts = 0;
  for (const LineForm& form : kForms) {
    if (form.Switch != FormClock) continue;
    // Every such phrase has four bytes at least; a shorter first word is
    // followed by its blank and the next word.
    std::uint32_t bytes;
    std::memcpy(&bytes, form.Phrase.data(), 4);
    if (form.Phrase[3] == ' ') {
      short_[shorts++] = {bytes, form.Phrase[4]};
    } else {
      long_[longs++] = bytes;
    }
  }
}

}  // namespace gibtal
