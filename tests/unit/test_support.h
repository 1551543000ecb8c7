#pragma once
// Shared helpers of the unit tests: a scratch folder to run in, and runs of
// the program or of single phases with the console captured in memory.

#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "core/match_state.h"
#include "core/run_stop.h"
#include "util/file_error.h"
#include "util/text_writer.h"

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
  } catch (const FileError& error) {
    console.WriteLine(FileErrorLine(error));
    run.status = ExitFileError;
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
