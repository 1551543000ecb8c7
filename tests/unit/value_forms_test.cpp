/*
 * Checks the text forms of report values: OneDecimal on its own, then the writing helpers one
 * after another on a single line, with bars between the fields to show where the padding falls.
 */
#include "reports/value_forms.h"

#include <gtest/gtest.h>

#include "util/text_writer.h"

namespace gibtal {
namespace {

// A tie exists only where the double is exact: 0.25 gives 0.3, but 9.95 is stored slightly lower
// and gives 9.9. A small negative value keeps its sign as -0.0, while negative zero itself gives
// 0.0.
TEST(OneDecimal, RoundsTheExactValueWithTiesAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {12.5, "12.5"},
      {-12.5, "-12.5"},
      {0.25, "0.3"},
      {-0.25, "-0.3"},
      {0.75, "0.8"},
      {1.25, "1.3"},
      {-1.25, "-1.3"},
      {2.75, "2.8"},
      {0.05, "0.1"},  // the double is a little above 0.05
      {0.15, "0.1"},  // the double is a little below 0.15
      {3.0 / 400.0 * 60.0, "0.4"},
      {9.95, "9.9"},
      {-0.04, "-0.0"},
      {-0.0, "0.0"},
      {0.0, "0.0"},
      {0.04, "0.0"},
      {10.0, "10.0"},
      {123.4, "123.4"},
      {1.2, "1.2"},
      {-1.0 / 1500.0 * 60.0, "-0.0"},
      {1e9, "1000000000.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, OneDecimal(c.value));
  }
}

TEST(WriteRight, PadsToTheWidthAndNeverCuts) {
  std::string out;
  TextWriter writer(&out);
  WriteRight(writer, "Bob", 8);
  writer.Write('|');
  WriteRight(writer, "Alexander", 8);
  writer.Write('|');
  WriteRightInt(writer, -42, 5);
  writer.Write('|');
  WriteOneDecimal(writer, 1.25);
  writer.Write('|');
  WriteOneDecimal(writer, -12.34);
  writer.Flush();
  EXPECT_EQ("     Bob|Alexander|  -42| 1.3|-12.3", out);
}

}  // namespace
}  // namespace gibtal
