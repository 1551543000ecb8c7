#pragma once
// The report files a run can write, in the order in which it writes them and
// checks their names: the option word that asks for each, the extension added
// to the input log's base name, and the line that announces it.

#include <array>
#include <string_view>

#include "core/run_setup.h"

namespace gibtal {

struct ReportKind {
  std::string_view Word;
  bool RunOptions::*Flag;
  std::string_view Extension;
  std::string_view Announcement;
};

inline constexpr std::array<ReportKind, 4> ReportKinds = {{
    {"-comma", &RunOptions::OptComma, "dat", "Writing Comma-delimited Output File:- "},
    {"-html", &RunOptions::OptHtml, "htm", "Writing HTML Output File:- "},
    {"-json", &RunOptions::OptJson, "json", "Writing JSON Output File:- "},
    {"-page", &RunOptions::OptPage, "html", "Writing HTML Page:- "},
}};

// The report of option `word`, or null.
constexpr const ReportKind* FindReportKind(std::string_view word) {
  for (const ReportKind& kind : ReportKinds) {
    if (kind.Word == word) return &kind;
  }
  return nullptr;
}

}  // namespace gibtal
