/*
 * Runs the phases over one MatchState, in which they leave what later ones read, and turns the
 * outcome into an exit status. RunSequence has no error checks because a phase that fails throws
 * RunStop, which passes over all that follows. RunGibtal catches it, prints its message and
 * returns its status.
 */
#include "driver/run.h"

#include "analysis/find_players.h"
#include "analysis/obituary.h"
#include "config/name_fix_file.h"
#include "driver/command_line.h"
#include "driver/run_stop.h"
#include "preclean/clean_log.h"
#include "reports/derived_stats.h"
#include "reports/reports.h"

namespace gibtal {

namespace {

// Creates the report file `BaseName` + `extension`, announced by `what`, and
// has `write` fill it.
template <typename Writer>
void WriteReportFile(MatchState& state, const char* extension, std::string_view what,
                     TextWriter& console, Writer write) {
  state.ReportName = state.BaseName + extension;
  console.Write(what);
  console.WriteLine(state.ReportName);
  TextWriter file;
  file.Create(state.ReportName);
  write(state, file);
  // Closed by hand because a failed flush or close throws here, while the destructor would drop
  // the error of the flush.
  file.Close();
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
  WriteTextReport(state, console);
  if (state.Options.OptComma) {
    WriteReportFile(state, "dat", "Writing Comma-delimited Output File:- ", console,
                    WriteCommaReport);
  }
  if (state.Options.OptHtml) {
    WriteReportFile(state, "htm", "Writing HTML Output File:- ", console, WriteHtmlReport);
  }
}

int RunGibtal(const std::vector<std::string>& args, TextWriter& console) {
  MatchState state;
  try {
    RunSequence(state, args, console);
    // Inside the try, since buffered text may fail to be written only now.
    console.Flush();
    return ExitSuccess;
  } catch (const RunStop& stop) {
    // Printing can stop the run too; the status of that second failure then replaces the first.
    try {
      if (!stop.message.empty()) console.WriteLine(stop.message);
      console.Flush();
    } catch (const RunStop& failed) {
      return failed.status;
    }
    return stop.status;
  }
}

}  // namespace gibtal
