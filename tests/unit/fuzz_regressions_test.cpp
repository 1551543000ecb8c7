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
    testing_support::ScratchDir dir;
    EXPECT_NO_THROW(
        fuzz::RunFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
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

}  // namespace
}  // namespace gibtal
