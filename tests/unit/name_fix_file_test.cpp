/*
 * Runs the config reader on small files written for each test and checks the pairs it returns, its
 * exit status and its exact console text. Each test passes raw bytes to one helper, which writes
 * them as gibtal.cfg, runs the reader as a phase and hands back status, value and output together.
 * Byte 0xAC separates the bad name from the good one.
 */
#include "config/name_fix_file.h"

#include <gtest/gtest.h>

#include "core/run_stop.h"
#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::CrLf;
using testing_support::ScratchDir;

using Read = testing_support::PhaseRun<NameFixes>;

// The reader takes no path, so the bytes must be on disk under the fixed name before the phase
// runs.
Read ReadConfig(const std::string& bytes, bool debug = false) {
  ScratchDir dir;
  dir.Write("gibtal.cfg", bytes);
  return testing_support::RunPhase(
      [debug](TextWriter& console) { return ReadNameFixFile(debug, console); });
}

TEST(ReadNameFixFile, SplitsPairsAtTheFirstSeparator) {
  const Read r =
      ReadConfig(CrLf({"GIBTAL_CONFIG_FILE", "; comment \xAC x", "", "Bob \xAC Bobby",
                       // 0xAC in octal, which ends the escape
                       "a\254b\254c", "\254lead", "tail\xAC", "no separator", " ;blank first"}));
  EXPECT_EQ(0, r.status);
  // Nine lines give six pairs: the header, the comment and the empty line are skipped. A semicolon
  // after a blank starts no comment, and a line without a separator becomes a pair with an empty
  // Bad.
  ASSERT_EQ(6, std::ssize(r.value));
  const std::pair<std::string, std::string> pairs[] = {
      {"Bob ", " Bobby"},
      {"a",
       "b\xAC"
       "c"},
      {"", "lead"},
      {"tail", ""},
      {"", "no separator"},
      {"", " ;blank first"},
  };
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pairs[i].first, r.value[i].Bad) << i;
    EXPECT_EQ(pairs[i].second, r.value[i].Good) << i;
  }
  EXPECT_EQ("Looking for 6 dodgy Player-names...\r\n", r.out);
}

TEST(ReadNameFixFile, DebugTracesEachPairLine) {
  const Read r = ReadConfig(CrLf({"GIBTAL_CONFIG_FILE", ";c", "",
                                  "Ann\xAC"
                                  "Anna"}),
                            true);
  EXPECT_EQ(
      "4 : 8 4 Ann\xAC"
      "Anna ->Ann<- ->Anna<-\r\nLooking for 1 dodgy Player-names...\r\n",
      r.out);
}

TEST(ReadNameFixFile, HeaderMustBeExact) {
  struct Case {
    std::string bytes, message;
  } cases[] = {
      {"gibtal_config_file\r\n", "Invalid Config file: Read: gibtal_config_file 1"},
      {"GIBTAL_CONFIG_FILE \r\n", "Invalid Config file: Read: GIBTAL_CONFIG_FILE  1"},
      {"\r\nGIBTAL_CONFIG_FILE\r\n", "Invalid Config file: Read:  1"},
      {";GIBTAL_CONFIG_FILE\r\n", "Invalid Config file: Read: ;GIBTAL_CONFIG_FILE 1"},
  };
  // Case, a trailing blank, or an empty or comment line ahead of the header each stop the run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Read r = ReadConfig(c.bytes);
    EXPECT_EQ(ExitStopped, r.status);
    EXPECT_EQ(c.message + "\r\n", r.out);
  }
}

// Unlike an empty first line, a file of no bytes is accepted.
TEST(ReadNameFixFile, EmptyFileAndHeaderOnlyHoldNoPairs) {
  for (const char* bytes : {"", "GIBTAL_CONFIG_FILE", "GIBTAL_CONFIG_FILE\n\n\n"}) {
    const Read r = ReadConfig(bytes);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(0, std::ssize(r.value));
    EXPECT_EQ("Looking for 0 dodgy Player-names...\r\n", r.out);
  }
}

TEST(ReadNameFixFile, TableHoldsAtMost256Pairs) {
  std::vector<std::string> lines = {"GIBTAL_CONFIG_FILE"};
  for (int i = 1; i <= 256; ++i)
    lines.push_back("n" + std::to_string(i) +
                    "\xAC"
                    "m");
  lines.push_back("; comments and");
  lines.push_back("");  // empty lines do not count
  Read r = ReadConfig(CrLf(lines));
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(256, std::ssize(r.value));
  EXPECT_EQ("n256", r.value[255].Bad);

  // This line has 14 bytes and no separator, hence the 0 in its trace, yet it counts as pair 257
  // and passes the limit.
  lines.push_back("blanks count  ");
  r = ReadConfig(CrLf(lines), true);
  EXPECT_EQ(ExitStopped, r.status);
  // Every pair line, the 257th included, is traced before the stop.
  EXPECT_NE(std::string::npos,
            r.out.find("\r\n260 : 14 0 blanks count   -><- ->blanks count  <-\r\n"));
  EXPECT_TRUE(r.out.ends_with(
      "<-\r\nToo many names to alter in <gibtal.cfg>: the limit is 256, execution aborted\r\n"));
}

}  // namespace
}  // namespace gibtal
