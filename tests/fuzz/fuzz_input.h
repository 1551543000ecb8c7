#pragma once
// One run of the whole program on arbitrary bytes, as the fuzzer makes them.
//
// The bytes are read as: a flags byte, a length byte, that many bytes of the
// name-fix file (after its header line), and the rest as the input log.
// Flags: bit 0 -html, bit 1 -comma, bit 2 -full, bit 3 -debug; bits 4 and 5
// both set name the input ./tmp.out; bits 5 to 7 all set drop the header
// line of the name-fix file (so most inputs get past the header check).

#include <cstddef>
#include <cstdint>
#include <string>

namespace gibtal::fuzz {

// Writes the files into the working directory and runs the program there.
// Only the run's own stop is caught, by the program itself: anything else
// reaches the caller.
void RunFuzzInput(const std::uint8_t* data, std::size_t size);

// The bytes that give a run on these files and arguments: the inverse of the
// reading above, for making a seed corpus.
std::string MakeFuzzInput(const std::string& config_body, const std::string& log,
                          const std::string& options);

}  // namespace gibtal::fuzz
