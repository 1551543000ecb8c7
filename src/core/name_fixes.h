#pragma once
// The name-fix pairs of gibtal.cfg: a misspelt player name and the name that
// replaces it, in the order of the file.

#include <string>
#include <vector>

namespace gibtal {

inline constexpr int MaxNameFixes = 256;

struct NameFix {
  std::string Bad;
  std::string Good;
};

using NameFixes = std::vector<NameFix>;

}  // namespace gibtal
