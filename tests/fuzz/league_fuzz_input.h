#pragma once
// One input of the league's fuzz target: the bytes as a report, added to a
// league in memory, then every answer worked out.

#include <cstddef>
#include <cstdint>

namespace gibtal::fuzz {

// Reads `data` as a report; an accepted one is added to a new league in
// memory twice (the second time skipped), then the standings, the nights,
// each player's nights, two players side by side and the page are made.
// Aborts when the league does not hold what was added.
void RunLeagueFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace gibtal::fuzz
