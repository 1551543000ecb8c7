#pragma once
// The league's page: one self-contained HTML5 document with the standings,
// a chart of the best players' ratings night by night, the league's summed
// frag matrix and the nights with each map's winners.

#include <string>

#include "league/store.h"

namespace gibtal::league {

// The page of `league`, UTF-8, lines ended by LF.
std::string LeaguePage(const League& league);

// Writes `text` into `path` whole: into a new file beside it, then renamed
// over it, so that a reader sees the old file or the new one. Throws
// std::system_error naming what failed.
void ReplaceFile(const std::string& path, const std::string& text);

}  // namespace gibtal::league
