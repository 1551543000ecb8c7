#pragma once
// What the command line sets up for one run: the option words given and the
// names of the files the run reads and writes.

#include <cstdint>
#include <string>
#include <string_view>

namespace gibtal {

struct RunOptions {
  bool OptHtml = false;
  bool OptComma = false;
  bool OptFull = false;
  bool OptDebug = false;
  bool OptJson = false;
  bool OptPage = false;
  bool OptActive = false;
  bool OptSorted = false;
  bool OptStamps = false;
  bool OptTags = false;
  bool OptObits = false;
  bool OptClock = false;
  bool OptMaps = false;
  bool OptNames = false;

  // Whether the time stamps are taken off the lines: -clock takes them off
  // as -stamps does (and -today gives both).
  bool RemovesStamps() const { return OptStamps || OptClock; }
};

// The temporary log and the name-fix file, both in the working folder.
inline constexpr std::string_view TempName = "tmp.out";
inline constexpr std::string_view ConfigName = "gibtal.cfg";

struct RunSetup {
  RunOptions Options;
  // The input log as given, and its name less its last three characters,
  // to which each report adds its extension.
  std::string InputName;
  std::string BaseName;
  // The input log's length before the run wrote its first line, on any
  // stream: the copy reads no further, so that nothing the run writes is
  // read by it (the largest number when it was no regular file).
  std::uint64_t InputLength = UINT64_MAX;
};

}  // namespace gibtal
