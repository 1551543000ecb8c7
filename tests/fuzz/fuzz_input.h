#pragma once
// One run of the whole program on arbitrary bytes, as the fuzzer makes them.
//
// The bytes are read as: a flags byte, for an input marked as new the later
// flags bytes, a length byte, that many bytes of the name-fix file (after its
// header line), and the rest as the input log.
// Flags: bit 0 -html, bit 1 -comma, bit 2 -full, bit 3 -debug; bits 4 and 5
// both set name the input ./tmp.out; bits 5 to 7 all set drop the header
// line of the name-fix file (so most inputs get past the header check).
// Bit 4 set with bit 5 clear (which meant nothing before) marks an input as
// new: later flags bytes follow, which draw the option words that came after
// the first four (kLaterWords): word i is bit i % 7 of later byte i / 7, and
// bit 7 of a later byte says that another one follows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gibtal::fuzz {

// The option words of the later flags bytes, in the order of their bits.
// To draw a new option word, append it here and nothing else: an input made
// before it never carries its bit (the kept inputs are checked for bits of
// no word), so every kept input replays as before.
inline constexpr auto kLaterWords = std::to_array<std::string_view>({
    "-json",
    "-page",
    "-active",
    "-sorted",
    "-stamps",
    "-tags",
    "-obits",
    "-clock",
    "-maps",
    "-today",
    "-names",
});

// What the flags bytes at the start of an input ask for.
struct FuzzFlags {
  std::vector<std::string> args;  // the command line, the input name first
  bool drop_header = false;       // the name-fix file lacks its header line
  std::size_t size = 0;           // how many bytes the flags take (0: too short)
  bool unknown_bits = false;      // a later flags byte sets a bit of no word
};

// Reads the flags bytes of `data`.
FuzzFlags ReadFuzzFlags(const std::uint8_t* data, std::size_t size);

// Writes the files into the working directory and runs the program there.
// Only the run's own stop is caught, by the program itself: anything else
// reaches the caller.
void RunFuzzInput(const std::uint8_t* data, std::size_t size);

// Holds each speed trick that the input reaches to its plain twin, in
// memory: on every line of the input log (cut to 255 bytes), the name
// repair against the plain rule, the many-name search with its table of
// next states, without it, and against string_view::find, the memo of texts
// met before against a map of the texts kept, and the index of names
// against a list. Returns what differs first, or an empty text when they
// all agree.
std::string TwinDifference(const std::uint8_t* data, std::size_t size);

// The bytes that give a run on these files and arguments: the inverse of the
// reading above, for making a seed corpus. An input with none of the later
// words is made as before they came.
std::string MakeFuzzInput(const std::string& config_body, const std::string& log,
                          const std::string& options);

}  // namespace gibtal::fuzz
