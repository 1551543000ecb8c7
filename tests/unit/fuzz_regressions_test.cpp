// Replays every input kept in tests/fuzz/regressions: cases the fuzzer found
// or that exercise its harness. Each must run to its end without a crash or
// an exception other than the run's own stop (which the program catches).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_input.h"
#include "test_support.h"

namespace gibtal {
namespace {

TEST(FuzzRegressions, EveryKeptInputRunsToItsEnd) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GIBTAL_FUZZ_REGRESSIONS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(entry.path().filename().string());
    // A bit of no option word today would draw tomorrow's word and change
    // the replay: a kept input carries none.
    EXPECT_FALSE(
        fuzz::ReadFuzzFlags(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())
            .unknown_bits);
    testing_support::ScratchDir dir;
    EXPECT_NO_THROW(
        fuzz::RunFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ("", fuzz::TwinDifference(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       bytes.size()));
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

// The twins compared on inputs that reach the tricks: names found out of
// table order and written at once, a line cut at the limit, nested names.
TEST(FuzzRegressions, TwinsAgreeOnInputsThatReachTheTricks) {
  const struct {
    std::string config, log;
  } cases[] = {
      {"a\xAC"
       "AA\r\nb\xAC"
       "B\r\n",
       "b" + std::string(253, 'x') + "a\r\nb" + std::string(252, 'x') + "a\r\nab ba\r\n"},
      {"a\xAC"
       "b\r\naa\xAC"
       "c\r\naaa\xAC"
       "d\r\naaaa\xAC"
       "e\r\naaaaa\xAC"
       "f\r\n",
       std::string(255, 'a') + "\r\nbaaaaab\r\n"},
      {"", "Al was nailed by Bob\r\n"},
      // Kills by names that become players later, one of them never.
      {"",
       "Al was nailed by Bob\r\nCy rips Dee a new one\r\nBob died\r\nDee was nailed by "
       "Zed\r\nDee died\r\n"},
  };
  testing_support::ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    const std::string input = fuzz::MakeFuzzInput(c.config, c.log, "in.log");
    EXPECT_EQ("", fuzz::TwinDifference(reinterpret_cast<const std::uint8_t*>(input.data()),
                                       input.size()));
  }
}

TEST(FuzzRegressions, InputsRoundTripThroughTheHarness) {
  testing_support::ScratchDir dir;
  const std::string input = fuzz::MakeFuzzInput(
      "Bobb\xAC"
      "Bob\r\n",
      "Bobb died\r\nAl was nailed by Bob\r\n", "-comma");
  fuzz::RunFuzzInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  EXPECT_EQ(
      "GIBTAL_CONFIG_FILE\r\nBobb\xAC"
      "Bob\r\n",
      dir.Read("gibtal.cfg"));
  EXPECT_EQ("Bob died\r\nAl was nailed by Bob\r\n", dir.Read("tmp.out"));
  EXPECT_TRUE(dir.Exists("in.dat"));
}

TEST(FuzzRegressions, LaterWordsOnlyInInputsMarkedAsNew) {
  const auto args = [](const std::string& input) {
    return fuzz::ReadFuzzFlags(reinterpret_cast<const std::uint8_t*>(input.data()), input.size())
        .args;
  };
  using Args = std::vector<std::string>;
  // Without later words an input is made as before they came.
  EXPECT_EQ(std::string("\x03\x00log", 5), fuzz::MakeFuzzInput("", "log", "in.log\n-comma\n-html"));
  EXPECT_EQ((Args{"in.log", "-html", "-comma"}), args(std::string("\x03\x00", 2)));
  // Every later word round-trips, after the first four.
  std::string options = "in.log\n-debug";
  for (std::string_view word : fuzz::kLaterWords) options += "\n" + std::string(word);
  Args all = {"in.log", "-debug"};
  all.insert(all.end(), fuzz::kLaterWords.begin(), fuzz::kLaterWords.end());
  const std::string input = fuzz::MakeFuzzInput("", "log", options);
  EXPECT_EQ(all, args(input));
  EXPECT_EQ('\x18', input[0]);  // -debug and the mark of a new input
  // Bits of no word are ignored, and said: bit 4 of the second later byte
  // would be word 11, after the last.
  static_assert(fuzz::kLaterWords.size() == 11);
  const std::string unknown("\x10\x80\x10\x00", 4);
  EXPECT_EQ((Args{"in.log"}), args(unknown));
  EXPECT_TRUE(
      fuzz::ReadFuzzFlags(reinterpret_cast<const std::uint8_t*>(unknown.data()), 4).unknown_bits);
  // A chain of later bytes cut short by the end of the input runs nothing.
  EXPECT_EQ(0u, fuzz::ReadFuzzFlags(reinterpret_cast<const std::uint8_t*>("\x10\x81"), 2).size);
}

}  // namespace
}  // namespace gibtal
