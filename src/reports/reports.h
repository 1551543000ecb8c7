#pragma once
// The three reports: text on the console, comma-delimited data and an HTML
// page. Each writes the players in the order they were found.

#include <array>
#include <cstdint>

#include "driver/text_io.h"
#include "state/match_state.h"

namespace gibtal {

// The integer statistics 2 to 20 of StatLabels, in that order (frags, deaths,
// rank, efficiency, suicides, the seven kill and the seven death counters).
inline constexpr std::array<std::int64_t PlayerRecord::*, 19> CountedStats = {
    &PlayerRecord::Frags,      &PlayerRecord::Deaths,      &PlayerRecord::Rank,
    &PlayerRecord::EffPercent, &PlayerRecord::Suicides,    &PlayerRecord::AxeKills,
    &PlayerRecord::ShotKills,  &PlayerRecord::NailKills,   &PlayerRecord::RockKills,
    &PlayerRecord::LightKills, &PlayerRecord::TeleKills,   &PlayerRecord::PipeKills,
    &PlayerRecord::AxeDeaths,  &PlayerRecord::ShotDeaths,  &PlayerRecord::NailDeaths,
    &PlayerRecord::RockDeaths, &PlayerRecord::LightDeaths, &PlayerRecord::TeleDeaths,
    &PlayerRecord::PipeDeaths,
};

// The summary table (without -full), the Victim/Killer matrix and the full
// statistics (with -full), on `out`.
void WriteTextReport(const MatchState& state, TextWriter& out);

// One line of 20 fields (22 with timing) per player.
void WriteCommaReport(const MatchState& state, TextWriter& out);

// The HTML page fragment: the frag-on-frag table and the player summary.
void WriteHtmlReport(const MatchState& state, TextWriter& out);

}  // namespace gibtal
