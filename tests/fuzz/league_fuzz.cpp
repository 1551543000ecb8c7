// The libFuzzer entry point of the league: every input is a report, added
// to a league in memory and answered from (league_fuzz_input.h).

#include <cstdint>

#include "league_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gibtal::fuzz::RunLeagueFuzzInput(data, size);
  return 0;
}
