#pragma once
// The report files a run can write, in the order in which it writes them and
// checks their names. A row holds all that the program knows of a report but
// its writer (which a phase above this layer binds to `Id`): the option word
// that asks for it, the flag the word sets, the extension added to the input
// log's base name, the line that announces it and its line on the usage
// screen.

#include <array>
#include <string_view>

#include "core/run_setup.h"

namespace gibtal {

enum class ReportId { Comma, Html, Json, Page };

struct ReportKind {
  ReportId Id;
  std::string_view Word;
  bool RunOptions::*Flag;
  std::string_view Extension;
  std::string_view Announcement;
  std::string_view Help;
};

inline constexpr auto ReportKinds = std::to_array<ReportKind>({
    {ReportId::Comma, "-comma", &RunOptions::OptComma, "dat",
     "Writing Comma-delimited Output File:- ", "Produce a comma-delimited document"},
    {ReportId::Html, "-html", &RunOptions::OptHtml, "htm", "Writing HTML Output File:- ",
     "Produce a html document"},
    {ReportId::Json, "-json", &RunOptions::OptJson, "json", "Writing JSON Output File:- ",
     "Produce a JSON document"},
    {ReportId::Page, "-page", &RunOptions::OptPage, "html", "Writing HTML Page:- ",
     "Produce a page to open in a browser"},
});

// The row of report `id`; an id without a row fails to compile where the
// row is looked up in a constant.
constexpr const ReportKind& Report(ReportId id) {
  for (const ReportKind& kind : ReportKinds) {
    if (kind.Id == id) return kind;
  }
  throw "a report id without its row";
}

namespace report_checks {

// Every id has exactly one row, and no two rows share a word or a flag.
constexpr bool EveryReportOnce() {
  for (std::size_t i = 0; i < ReportKinds.size(); ++i) {
    for (std::size_t j = i + 1; j < ReportKinds.size(); ++j) {
      const ReportKind& a = ReportKinds[i];
      const ReportKind& b = ReportKinds[j];
      if (a.Id == b.Id || a.Word == b.Word || a.Flag == b.Flag) return false;
    }
    if (ReportKinds[i].Flag == nullptr || ReportKinds[i].Word.empty()) return false;
  }
  return true;
}

}  // namespace report_checks

static_assert(report_checks::EveryReportOnce());

}  // namespace gibtal
