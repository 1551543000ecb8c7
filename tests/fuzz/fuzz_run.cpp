// The libFuzzer entry point: every input is one whole run of the program, in
// a scratch folder that the process makes its working directory.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::string dir = "/tmp/gibtal-fuzz-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) {
    std::perror("scratch folder");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gibtal::fuzz::RunFuzzInput(data, size);
  // Each trick the input reaches against its plain twin, in memory.
  const std::string difference = gibtal::fuzz::TwinDifference(data, size);
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
