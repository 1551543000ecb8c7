#include "app/run.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/find_players.h"
#include "analysis/obituary.h"
#include "app/command_line.h"
#include "app/hints.h"
#include "config/name_fix_file.h"
#include "core/console_lines.h"
#include "core/match.h"
#include "core/plain_name.h"
#include "core/report_kinds.h"
#include "core/run_stop.h"
#include "preclean/clean_log.h"
#include "reports/derived_stats.h"
#include "reports/reports.h"
#include "util/aside_file.h"
#include "util/file_error.h"
#include "util/line_reader.h"
#include "util/line_source.h"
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

// Writes the report file of `kind` next to the input log, announced on the
// console, with the reported players. It is written aside and renamed into
// its place once whole, under the lock of its folder, so that runs that
// write the same report (from one input log) take turns; a run that finds
// the lock taken says that it waits, and waits. Only a regular file is
// replaced: a link, a named pipe or a device in its place is refused.
void WriteReportFile(const ReportKind& kind, const Match& match, const std::string& base_name,
                     PlayerList players, TextWriter& console) {
  const std::string name = base_name + std::string(kind.Extension);
  console.Write(kind.Announcement);
  console.WriteLine(name);
  TextWriter file;
  AsideFile place;
  place.Open(name, file, [&] { WriteWaitingLine(console, name); });
  WriterOf(kind.Id)(match, players, file);
  place.PutInPlace(file);
}

}  // namespace

namespace {

// The text report with each name in its plain form, for a terminal.
void WritePlainTextReport(Match& match, PlayerList players, TextWriter& console) {
  std::vector<std::string> bytes;
  bytes.reserve(match.PlayerTable.size());
  for (PlayerRecord& p : match.PlayerTable)
    bytes.push_back(std::exchange(p.Name, PlainName(p.Name)));
  WriteTextReport(match, players, console);
  for (std::size_t i = 0; i < bytes.size(); ++i) match.PlayerTable[i].Name = std::move(bytes[i]);
}

// The phases after the command line.
void RunPhases(const RunSetup& setup, TextWriter& console, const RunWays& ways) {
  const bool debug = setup.Options.OptDebug;
  // With -names, a terminal shows the console's names in their plain form;
  // files and pipes get the bytes.
  const bool plain_names = setup.Options.OptNames && console.OnScreen();
  const NameFixes fixes = ReadNameFixFile(debug, console);
  // Held to the end of the run, so that runs sharing a folder take turns.
  // The second pass is made inside the copy, but for the trace of -debug
  // (which follows the first pass's), unless the log fills its tables.
  std::unique_ptr<EventsInCopy> in_copy;
  if (ways.EventsInCopy && !debug) {
    in_copy = MakeEventsInCopy(setup.Options, ways.Limits);
  }
  CleanedLog cleaned = CleanLog(setup, fixes, console, in_copy.get());
  if (!cleaned.NameBeyondLimit.empty()) {
    WriteErrorLine("Names not followed beyond this one: " + cleaned.NameBeyondLimit);
  }
  const std::string temp_name(TempName);
  AnnounceFirstPass(console);
  // Each pass reads tmp.out only up to what the copy wrote, never what
  // another writer adds after it (a trace of this run teed into it).
  const std::uint64_t temp_length = cleaned.Marks.TempLength;
  LineReader temp;
  if (!temp.OpenSnapshot(temp_name, temp_length)) {
    throw RunStop{ExitStopped, std::string(InputMissingLine)};
  }
  // The copy made the first pass; with -debug it is made again from the
  // temporary log, traced line by line.
  PlayersFound found;
  if (debug) {
    ReaderLines lines(temp);
    found = TraceFirstPass(lines, console, plain_names);
  } else {
    found = std::move(cleaned.FirstPass);
    ListPlayers(found, console, plain_names);
  }
  temp.Close();
  Tally tally = [&] {
    if (in_copy && !in_copy->Failed()) {
      in_copy->WriteLines(console);
      return in_copy->Finish(std::move(cleaned.Marks));
    }
    in_copy.reset();
    if (!temp.OpenSnapshot(temp_name, temp_length)) throw FileError{"open", temp_name, errno};
    ReaderLines lines(temp);
    Tally read = ReadMatchEvents(lines, found.Players, found.TempLines, setup.Options,
                                 std::move(cleaned.Marks), console);
    temp.Close();
    return read;
  }();
  in_copy.reset();
  if (tally.MoreMaps && (setup.Options.OptJson || setup.Options.OptPage)) {
    WriteErrorLine("More than " + std::to_string(MaxListedMaps) +
                   " maps: the reports list the first " + std::to_string(MaxListedMaps));
  }
  ErrorLines differs;  // every leaving line of a log may have one
  for (const Tally::CountDiffers& count : tally.CountsDiffer) {
    differs.Add(PlainName(found.Players.Name(count.Slot)) + " left the game with " + count.Written +
                " frags, these figures give " + std::to_string(count.Booked) + " (line " +
                std::to_string(count.InputLine) + ")");
  }
  differs.Flush();
  console.EndLine();
  console.WriteLine(tally.TimingFound ? "Extended timing info being used...."
                                      : "No extended timing info found...");
  console.EndLine();
  Match match = MakeMatch(setup, found.Players, std::move(tally));
  ComputeDerivedStats(match);
  const std::vector<int> players = ReportedPlayers(match);
  if (plain_names) {
    WritePlainTextReport(match, players, console);
  } else {
    WriteTextReport(match, players, console);
  }
  for (const ReportKind& kind : ReportKinds) {
    if (setup.Options.*kind.Flag) WriteReportFile(kind, match, setup.BaseName, players, console);
  }
}

}  // namespace

void RunSequence(const std::vector<std::string>& args, TextWriter& console, const RunWays& ways) {
  const RunSetup setup = ReadCommandLine(args, console);
  try {
    RunPhases(setup, console, ways);
  } catch (const RunStop& stop) {
    // Where the user most likely went wrong, on standard error.
    for (const std::string& line : StopHints(setup, stop)) WriteErrorLine(line);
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

int RunGibtal(const std::vector<std::string>& args, TextWriter& console, const RunWays& ways) {
  int status = ExitSuccess;
  std::string last_line;
  // The line of a run that ran out of memory is written as it stands, as
  // the memory of a copy may not be there.
  std::string_view fixed_line;
  try {
    RunSequence(args, console, ways);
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
  } catch (const std::bad_alloc&) {
    status = ExitFileError;
    fixed_line = OutOfMemoryLine;
  }
  if (fixed_line.empty()) fixed_line = last_line;
  try {
    if (!fixed_line.empty()) console.WriteLine(fixed_line);
    console.Flush();
  } catch (const FileError& error) {
    status = ExitFileError;
    last_line = FileErrorLine(error);
    fixed_line = last_line;
  }
  // When the console itself has failed, its error goes to standard error.
  if (console.Failed()) WriteErrorLine(fixed_line);
  return status;
}

}  // namespace gibtal
