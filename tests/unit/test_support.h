#pragma once
// Shared helpers of the unit tests: a scratch folder to run in, and runs of
// the program or of single phases with the console captured in memory.

#include <filesystem>
#include <string>
#include <vector>

#include "driver/run_stop.h"
#include "driver/text_io.h"
#include "state/match_state.h"

namespace gibtal::testing_support {

// A fresh folder that becomes the working directory for the test's life.
// It is removed afterwards unless the test failed, when its path is printed.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Lines joined with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines);

// The three banner lines, as every run prints them first.
std::string Banner();

// A copy of `text` followed by LinePadding bytes, as the lines of the text
// reader are, for the routines that may read past the end of a line.
class PaddedText {
 public:
  explicit PaddedText(std::string_view text)
      : storage_(std::string(text) + std::string(LinePadding, 'P')), size_(text.size()) {}
  std::string_view view() const { return std::string_view(storage_.data(), size_); }

 private:
  std::string storage_;
  std::size_t size_;
};

struct RunOutput {
  int status = -1;
  std::string out;
};

// A phase run on its own, as the run would: its console output, with the
// line of its stop when it stopped, and the stop's status (0 when it did not
// stop).
struct PhaseRun {
  MatchState state;
  std::string out;
  int status = 0;
};

// Runs `phase(state, console)` on a state at its start values, with -debug
// when `debug` is set, in the current directory.
template <typename Phase>
PhaseRun RunPhase(Phase phase, bool debug = false) {
  PhaseRun run;
  StartRun(run.state);
  run.state.Options.OptDebug = debug;
  TextWriter console(&run.out);
  try {
    phase(run.state, console);
  } catch (const RunStop& stop) {
    console.WriteLine(stop.message);
    run.status = stop.status;
  }
  console.Flush();
  return run;
}

// Runs the whole program in the current directory with `args`.
RunOutput RunProgram(const std::vector<std::string>& args);

// A match state as the run leaves it after the command line: start values,
// the given options, and `players` already found.
MatchState StateWithPlayers(const std::vector<std::string>& players, bool debug = false);

}  // namespace gibtal::testing_support
