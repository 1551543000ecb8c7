#pragma once
// Shared helpers of the unit tests: a scratch folder to run in, and runs of
// the program or of single phases with the console captured in memory.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/run.h"
#include "core/line_forms.h"
#include "core/match.h"
#include "core/roster.h"
#include "core/run_stop.h"
#include "core/tally.h"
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

// A phase run on its own, as the run would: what it returned (its default
// when it stopped), its console output, with the line of its stop when it
// stopped, and the stop's status (0 when it did not stop).
template <typename Value>
struct PhaseRun {
  Value value{};
  std::string out;
  int status = 0;
  StopReason reason = StopReason::Other;  // of a stop
};

// Runs `phase(console)` in the current directory.
template <typename Phase>
auto RunPhase(Phase phase) -> PhaseRun<decltype(phase(std::declval<TextWriter&>()))> {
  PhaseRun<decltype(phase(std::declval<TextWriter&>()))> run;
  TextWriter console(&run.out);
  try {
    run.value = phase(console);
  } catch (const RunStop& stop) {
    console.WriteLine(stop.Message);
    run.status = stop.Status;
    run.reason = stop.Reason;
  } catch (const FileError& error) {
    console.WriteLine(FileErrorLine(error));
    run.status = ExitFileError;
  }
  console.Flush();
  return run;
}

// Runs the whole program in the current directory with `args`.
RunOutput RunProgram(const std::vector<std::string>& args);

// A roster of `players`, in their order.
Roster RosterOf(const std::vector<std::string>& players);

// A match of `players` with every count 0 and no options.
Match MatchWithPlayers(const std::vector<std::string>& players);

// Cleans `line`, recognises what it tells (a join or leave line, an
// obituary) with the players of `roster`, and books it into `tally`, as the
// second pass does with its line `line_no` (from 0); what it prints (with
// `debug`, its trace) is added to `out`.
void BookLine(const Roster& roster, Tally& tally, const std::string& line, std::string& out,
              bool debug = false, std::int64_t line_no = 0);

// The line that `form` (shaped Words or Reading) is made for: its phrase's
// words in their key places, the names `player` (a kill's killer) and, for
// a kill, `victim` in theirs, "x" in any other place, and a reading of 30
// after the key of a row with one.
std::string LineOf(const LineForm& form, const std::string& player, const std::string& victim);

}  // namespace gibtal::testing_support
