#pragma once
// The skill rating of the league: the Plackett-Luce model of Weng and Lin
// (JMLR 12, 2011, Algorithm 4), each player a team of one, placed by frags.

#include <cstdint>
#include <span>
#include <vector>

namespace gibtal::league {

struct Skill {
  double Mu = 25.0;
  double Sigma = 25.0 / 3.0;
};

// The rating shown and ranked by: mu less three sigma.
inline double Rating(const Skill& s) {
  return s.Mu - 3.0 * s.Sigma;
}

// The skills of a map's players after it: `before[i]` is player i's skill
// before the map and `frags[i]` its frags (more is a better place, equal
// frags an equal place). Every value of the map is worked out from the
// skills before it. A map of fewer than two players changes nothing.
std::vector<Skill> RateMap(std::span<const Skill> before, std::span<const std::int64_t> frags);

}  // namespace gibtal::league
