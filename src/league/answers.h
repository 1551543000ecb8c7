#pragma once
// The answers of the queries as text for a person (aligned tables) and as
// JSON for scripts, each a whole text of LF-ended lines.

#include <string>

#include "league/standings.h"

namespace gibtal::league {

enum class Form { Text, Json };

// The standings.
std::string TableAnswer(const League& league, Form form);
// The nights of player `player` (a place in League::Players).
std::string PlayerAnswer(const League& league, std::size_t player, Form form);
// Players `a` and `b` side by side.
std::string VersusAnswer(const League& league, std::size_t a, std::size_t b, Form form);
// The nights, each map with its title and winners.
std::string NightsAnswer(const League& league, Form form);

// A figure in two decimals, as printf's "%.2f".
std::string TwoDecimals(double value);
// Frags per rated map in the one-decimal form ("0.0" without maps), and as
// the number that form reads as.
std::string FragsPerMapText(const Totals& sum);
double FragsPerMap(const Totals& sum);

}  // namespace gibtal::league
