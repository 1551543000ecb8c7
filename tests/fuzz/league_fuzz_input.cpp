/*
 * Feeds one input through reading, storing, loading and answering, where each step works on the
 * result of the one before; the answers' text is dropped, so only a crash or an escaping exception
 * can show a fault in them.
 */
#include "league_fuzz_input.h"

#include <cstdlib>
#include <string_view>

#include "league/answers.h"
#include "league/page.h"
#include "league/report_reader.h"
#include "league/store.h"

namespace gibtal::fuzz {

void RunLeagueFuzzInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  league::Night night;
  try {
    night = league::ReadReport(bytes);
  } catch (const league::ReportError&) {
    return;  // refused: nothing to add
  }
  league::Store store(":memory:", league::Store::Use::Create, {});
  const league::Store::Added first = store.Add(night, "fuzz.json", bytes);
  const league::Store::Added again = store.Add(night, "again.json", bytes);
  // The second name differs, so the repeat has to be recognised by something other than its name.
  if (first.Skipped || !again.Skipped || again.Number != first.Number) std::abort();
  const league::League stored = store.Load();
  if (stored.Nights.size() != 1 || stored.Nights[0].Maps.size() != night.Maps.size()) {
    std::abort();
  }
  for (const league::Form form : {league::Form::Text, league::Form::Json}) {
    league::TableAnswer(stored, form);
    league::NightsAnswer(stored, form);
    for (std::size_t p = 0; p < stored.Players.size() && p < 4; ++p) {
      league::PlayerAnswer(stored, p, form);
      // Pairs from both ends: of three players, 0 meets 2 and 1 meets itself; p < size keeps the
      // subtraction from wrapping.
      league::VersusAnswer(stored, p, stored.Players.size() - 1 - p, form);
    }
  }
  league::LeaguePage(stored);
}

}  // namespace gibtal::fuzz
