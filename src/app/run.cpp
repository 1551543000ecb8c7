#include "app/run.h"

#include <unistd.h>

#include <cstring>

#include "analysis/find_players.h"
#include "analysis/obituary.h"
#include "app/command_line.h"
#include "config/name_fix_file.h"
#include "core/run_stop.h"
#include "preclean/clean_log.h"
#include "reports/derived_stats.h"
#include "reports/reports.h"
#include "util/file_error.h"
#include "util/file_identity.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

// Creates the report file `name` in `file` under its lock, so that runs
// that write the same report (from one input log) take turns; a run that
// finds it locked says that it waits, and waits. A report that is the
// temporary log, whose lock this run holds already, is created as it is.
void CreateReportFile(const MatchState& state, const std::string& name, TextWriter& file,
                      TextWriter& console) {
  if (SameFile(name, state.TempName)) {
    file.Create(name);
    return;
  }
  file.CreateLocked(name, [&] {
    console.Write("Waiting for another run to finish with ");
    console.Write(name);
    console.WriteLine("...");
    console.Flush();
  });
}

// Creates the report file `BaseName` + `extension`, announced by `what`, and
// has `write` fill it with the reported players.
template <typename Writer>
void WriteReportFile(MatchState& state, PlayerList players, const char* extension,
                     std::string_view what, TextWriter& console, Writer write) {
  state.ReportName = state.BaseName + extension;
  console.Write(what);
  console.WriteLine(state.ReportName);
  TextWriter file;
  CreateReportFile(state, state.ReportName, file, console);
  write(state, players, file);
  file.Close();
}

// Writes `line` and CR LF on standard error, as far as it goes.
void WriteErrorLine(std::string line) {
  line += "\r\n";
  [[maybe_unused]] const ssize_t ignored = ::write(2, line.data(), line.size());
}

}  // namespace

void RunSequence(MatchState& state, const std::vector<std::string>& args, TextWriter& console) {
  StartRun(state);
  ReadCommandLine(state, args, console);
  ReadNameFixFile(state, console);
  CleanLog(state, console);
  FindPlayers(state, console);
  ReadMatchEvents(state, console);
  console.EndLine();
  console.WriteLine(state.TimingFound ? "Extended timing info being used...."
                                      : "No extended timing info found...");
  console.EndLine();
  ComputeDerivedStats(state);
  const std::vector<int> players = ReportedPlayers(state);
  WriteTextReport(state, players, console);
  const RunOptions& options = state.Options;
  if (options.OptComma) {
    WriteReportFile(state, players, "dat", "Writing Comma-delimited Output File:- ", console,
                    WriteCommaReport);
  }
  if (options.OptHtml) {
    WriteReportFile(state, players, "htm", "Writing HTML Output File:- ", console, WriteHtmlReport);
  }
  if (options.OptJson) {
    WriteReportFile(state, players, "json", "Writing JSON Output File:- ", console,
                    WriteJsonReport);
  }
  if (options.OptPage) {
    WriteReportFile(state, players, "html", "Writing HTML Page:- ", console, WritePageReport);
  }
}

std::string FileErrorLine(const FileError& error) {
  std::string line = "Error: cannot ";
  line += error.operation;
  line += ' ';
  line += error.name;
  line += ": ";
  line += error.reason != nullptr ? error.reason : std::strerror(error.error);
  return line;
}

int RunGibtal(const std::vector<std::string>& args, TextWriter& console) {
  MatchState state;
  int status = ExitSuccess;
  std::string last_line;
  try {
    RunSequence(state, args, console);
  } catch (const RunStop& stop) {
    status = stop.status;
    if (stop.on_standard_error) {
      WriteErrorLine(stop.message);
    } else {
      last_line = stop.message;
    }
  } catch (const FileError& error) {
    status = ExitFileError;
    last_line = FileErrorLine(error);
  }
  try {
    if (!last_line.empty()) console.WriteLine(last_line);
    console.Flush();
  } catch (const FileError& error) {
    status = ExitFileError;
    last_line = FileErrorLine(error);
  }
  // When the console itself has failed, its error goes to standard error.
  if (console.Failed()) WriteErrorLine(last_line);
  return status;
}

}  // namespace gibtal
