#include "core/line_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"
#include "util/line_routines.h"

namespace gibtal {
namespace {

using testing_support::LineOf;
using testing_support::RosterOf;

// Al is slot 0, Bob slot 1.
const Roster& Players() {
  static const Roster roster = RosterOf({"Al", "Bob"});
  return roster;
}

LineValue Recognise(const std::string& line, const FormSet& forms, std::int64_t reading = 0) {
  static std::string cleaned;
  CleanLine(line, cleaned);
  std::string_view words[EventWordCount];
  FirstWords(cleaned, words, EventWordCount);
  return RecogniseLine(words, Players(), forms, reading);
}

// The rows that `on` switches on.
int Rows(FormSwitch on) {
  return static_cast<int>(FormSet(on).Rows().size());
}

// Every row of the table, on the line it is made for, is the row that
// line matches first when its switch is on, and tells its kind with the
// players of its names; with its switch off, it is not that row.
TEST(LineForms, EveryRowRecognisesItsOwnLine) {
  const unsigned all = FormAlways | FormObits | FormJoinLeave | FormClock;
  const FormSet on(all);
  int rows = 0;
  for (const LineForm& form : LineForms()) {
    if (form.Shape > FormShape::Reading) continue;
    ++rows;
    // The killer first in a kill, so that each side has a name of its own.
    const std::string line = LineOf(form, "Al", "Bob");
    SCOPED_TRACE(std::string(form.Phrase) + ": " + line);
    const LineValue value = Recognise(line, on, 77);
    ASSERT_EQ(&form, value.Form);
    EXPECT_EQ(form.Kind, value.Told.Kind);
    EXPECT_EQ(0, value.Told.Player);
    EXPECT_EQ("Al", value.PlayerName);
    EXPECT_EQ(form.Kind == EventKind::Kill ? 1 : -1, value.Told.Victim);
    EXPECT_EQ(form.Kind == EventKind::Kill ? FindWeapon(form.WeaponCode) : nullptr,
              value.Told.Weapon);
    const bool reads = form.Switch == FormClock || form.Shape == FormShape::Reading;
    EXPECT_EQ(reads, value.Told.HasReading);
    EXPECT_EQ(reads ? (form.Switch == FormClock ? 77 : 30) : 0, value.Told.Reading);
    EXPECT_FALSE(value.BadReading);
    EXPECT_NE(&form, Recognise(line, FormSet(all & ~unsigned{form.Switch})).Form);
  }
  EXPECT_EQ(2, Rows(FormJoinLeave));
  EXPECT_EQ(5, Rows(FormClock));
  EXPECT_EQ(static_cast<int>(FormSet(all).Rows().size()), rows);
  EXPECT_EQ(ObituaryRowCount, static_cast<int>(ObituaryTable().size()));
  EXPECT_EQ(GameObituaryRowCount, static_cast<int>(GameObituaryTable().size()));
}

// What decides that a row's value may be told again for another word 1.
TEST(LineForms, RowsWhoseValueIsTheSameAfterWord1) {
  std::vector<std::string_view> not_same;
  for (const LineForm& form : LineForms()) {
    if (!form.SameAfterWord1) not_same.push_back(form.Phrase);
  }
  EXPECT_EQ((std::vector<std::string_view>{"joined at", "left at", "entered the game",
                                           "left the game", "timed out", "dropped", "was kicked",
                                           "Satan's power deflects telefrag", "rips a new one",
                                           "squishes", "VERSION ", "FITZQUAKE ", "\x02"}),
            not_same);
}

// A reading that is no number, for a known player, is marked; for a name
// that is no player's it is not looked at.
TEST(LineForms, ReadingsOfJoinAndLeaveLines) {
  const FormSet forms(FormJoinLeave);
  struct Case {
    std::string line;
    EventKind kind;
    int player;
    bool has_reading;
    std::int64_t reading;
    bool bad;
  } cases[] = {
      {"Al joined at $1F", EventKind::Join, 0, true, 31, false},
      {"Bob  left   at -5", EventKind::Leave, 1, true, -5, false},
      {"Al joined at 30 now", EventKind::Join, 0, false, 0, true},
      {"Bob left at x", EventKind::Leave, 1, false, 0, true},
      {"Carl joined at x", EventKind::Join, -1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const LineValue value = Recognise(c.line, forms);
    ASSERT_NE(nullptr, value.Form);
    EXPECT_EQ(c.kind, value.Told.Kind);
    EXPECT_EQ(c.player, value.Told.Player);
    EXPECT_EQ(c.has_reading, value.Told.HasReading);
    EXPECT_EQ(c.reading, value.Told.Reading);
    EXPECT_EQ(c.bad, value.BadReading);
  }
  for (const char* line : {"Al joined at", "Al joined", "Al Joined at 5", "Al left at  "}) {
    EXPECT_EQ(nullptr, Recognise(line, forms).Form) << line;
  }
}

TEST(LineForms, MapLines) {
  struct Case {
    std::string line;
    EventKind kind;  // Kill for none
  } cases[] = {
      {"VERSION 1.09 SERVER (34425 CRC)", EventKind::MapBanner},
      {"FITZQUAKE 0.85 SERVER (1 CRC) and on", EventKind::MapBanner},
      {"VERSION  1.09 SERVER (34425 CRC)", EventKind::Kill},
      {"VERSION 1.09 SERVER (CRC)", EventKind::Kill},
      {"\x02The Slipgate Complex", EventKind::MapTitle},
      {"\x02 ", EventKind::MapTitle},
      {"\x02", EventKind::Kill},
      {"Al died", EventKind::Kill},
  };
  for (const Case& c : cases) {
    const LineForm* form = RecogniseMapLine(c.line);
    EXPECT_EQ(c.kind, form == nullptr ? EventKind::Kill : form->Kind) << c.line;
    EXPECT_EQ(c.kind == EventKind::MapBanner, IsBannerLine(c.line)) << c.line;
  }
  // The map lines are never tried on the cleaned lines of a pass.
  EXPECT_EQ(nullptr, Recognise("VERSION 1.09 SERVER (34425 CRC)", FormSet(~0u)).Form);
}

// A new kind of line is a row more: made with MakeForm and put into the
// table, it is recognised with the rest.
TEST(LineForms, ARowAddedToTheTableIsRecognised) {
  std::vector<LineForm> forms(LineForms().begin(), LineForms().end());
  forms.push_back(MakeForm({"was fragged by",
                            {2, 3, 4},
                            EventKind::Kill,
                            'L',
                            {1, 1},
                            {5, 0},
                            FormAlways,
                            FormShape::Words}));
  const std::string line = "Bob was fragged by Al";
  EXPECT_EQ(nullptr, Recognise(line, FormSet(FormAlways)).Form);
  const LineValue value = Recognise(line, FormSet(FormAlways, forms));
  ASSERT_EQ(&forms.back(), value.Form);
  EXPECT_EQ(EventKind::Kill, value.Told.Kind);
  EXPECT_EQ(0, value.Told.Player);
  EXPECT_EQ(1, value.Told.Victim);
  EXPECT_EQ(FindWeapon('L'), value.Told.Weapon);
  EXPECT_TRUE(value.Form->SameAfterWord1);
  EXPECT_EQ(LineOf(forms.back(), "Al", "Bob"), line);
  // The rows before it still come first.
  EXPECT_EQ(&forms[0], Recognise("Al joined at 3", FormSet(FormJoinLeave, forms)).Form);
}

// The first look of the copy at a stamped line lets through every line
// that an entering or leaving row matches.
TEST(LineForms, ClockLineLookLetsEveryClockLineThrough) {
  const ClockLineLook MayBeClockLine;
  for (const LineForm& form : LineForms()) {
    if (form.Switch != FormClock) continue;
    const std::string line = LineOf(form, "Al", "Bob");
    EXPECT_TRUE(MayBeClockLine(line, 2)) << line;
    EXPECT_TRUE(MayBeClockLine("Al   " + line.substr(3), 2)) << line;
  }
  for (const char* line : {"Al was nailed by Bob", "Al died", "Al ent", "Al"}) {
    EXPECT_FALSE(MayBeClockLine(line, 2)) << line;
  }
}

}  // namespace
}  // namespace gibtal
