#include "app/run.h"

#include <cstring>
#include <utility>

#include "analysis/find_players.h"
#include "analysis/obituary.h"
#include "app/command_line.h"
#include "app/hints.h"
#include "config/name_fix_file.h"
#include "core/console_lines.h"
#include "core/match.h"
#include "core/report_kinds.h"
#include "core/run_stop.h"
#include "preclean/clean_log.h"
#include "reports/derived_stats.h"
#include "reports/reports.h"
#include "util/file_error.h"
#include "util/file_identity.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

// The writer of each report file; a report without one fails to compile
// (every enum value needs its case).
using ReportWriter = void (*)(const Match&, PlayerList, TextWriter&);
ReportWriter WriterOf(ReportId id) {
  switch (id) {
    case ReportId::Comma:
      return WriteCommaReport;
    case ReportId::Html:
      return WriteHtmlReport;
    case ReportId::Json:
      return WriteJsonReport;
    case ReportId::Page:
      return WritePageReport;
  }
  return nullptr;
}

// Creates the report file `name` in `file` under its lock, so that runs
// that write the same report (from one input log) take turns; a run that
// finds it locked says that it waits, and waits. A report that is the
// temporary log, whose lock this run holds already, is created as it is.
void CreateReportFile(const std::string& name, TextWriter& file, TextWriter& console) {
  if (SameFile(name, std::string(TempName))) {
    file.Create(name);
    return;
  }
  file.CreateLocked(name, [&] { WriteWaitingLine(console, name); });
}

// Creates the report file of `kind` next to the input log, announced on
// the console, and fills it with the reported players.
void WriteReportFile(const ReportKind& kind, const Match& match, const std::string& base_name,
                     PlayerList players, TextWriter& console) {
  const std::string name = base_name + std::string(kind.Extension);
  console.Write(kind.Announcement);
  console.WriteLine(name);
  TextWriter file;
  CreateReportFile(name, file, console);
  WriterOf(kind.Id)(match, players, file);
  file.Close();
}

}  // namespace

namespace {

// The phases after the command line.
void RunPhases(const RunSetup& setup, TextWriter& console) {
  const bool debug = setup.Options.OptDebug;
  const NameFixes fixes = ReadNameFixFile(debug, console);
  // Held to the end of the run, so that runs sharing a folder take turns.
  CleanedLog cleaned = CleanLog(setup, fixes, console);
  const PlayersFound found = cleaned.FirstPass ? ListPlayers(std::move(*cleaned.FirstPass), console)
                                               : FindPlayers(debug, console);
  Tally tally =
      ReadMatchEvents(found.Players, found.TempLines, setup.Options, cleaned.Marks, console);
  console.EndLine();
  console.WriteLine(tally.TimingFound ? "Extended timing info being used...."
                                      : "No extended timing info found...");
  console.EndLine();
  Match match = MakeMatch(setup, found.Players, std::move(tally));
  ComputeDerivedStats(match);
  const std::vector<int> players = ReportedPlayers(match);
  WriteTextReport(match, players, console);
  for (const ReportKind& kind : ReportKinds) {
    if (setup.Options.*kind.Flag) WriteReportFile(kind, match, setup.BaseName, players, console);
  }
}

}  // namespace

void RunSequence(const std::vector<std::string>& args, TextWriter& console) {
  const RunSetup setup = ReadCommandLine(args, console);
  try {
    RunPhases(setup, console);
  } catch (const RunStop& stop) {
    // Where the user most likely went wrong, on standard error.
    for (const std::string& line : StopHints(setup, stop.Reason)) WriteErrorLine(line);
    throw;
  }
}

std::string FileErrorLine(const FileError& error) {
  std::string line = "Error: cannot ";
  line += error.Operation;
  line += ' ';
  line += error.Name;
  line += ": ";
  line += error.Reason != nullptr ? error.Reason : std::strerror(error.Error);
  return line;
}

int RunGibtal(const std::vector<std::string>& args, TextWriter& console) {
  int status = ExitSuccess;
  std::string last_line;
  try {
    RunSequence(args, console);
  } catch (const RunStop& stop) {
    status = stop.Status;
    if (stop.OnStandardError) {
      WriteErrorLine(stop.Message);
    } else {
      last_line = stop.Message;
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
