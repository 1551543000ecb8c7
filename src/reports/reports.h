#pragma once
// The reports: text on the console, comma-delimited data, an HTML page
// fragment, a JSON document and a page to open in a browser. Each writes the
// players it is given, in the order given (see ReportedPlayers), and the frag
// matrix of those players.

#include "core/match.h"

namespace gibtal {

class TextWriter;

// The summary table (without -full), the Victim/Killer matrix and the full
// statistics (with -full), on `out`.
void WriteTextReport(const Match& match, PlayerList players, TextWriter& out);

// One line of 20 fields (22 with timing) per player.
void WriteCommaReport(const Match& match, PlayerList players, TextWriter& out);

// The HTML page fragment: the frag-on-frag table and the player summary.
void WriteHtmlReport(const Match& match, PlayerList players, TextWriter& out);

// One JSON document: the input, whether timing was found, the players with
// their figures and weapon counters, and the frag matrix. Texts are turned
// into UTF-8 from code page 437.
void WriteJsonReport(const Match& match, PlayerList players, TextWriter& out);

// A complete HTML5 document in UTF-8 that needs nothing outside itself: the
// input and whether timing was found, the player table, a bar chart of the
// frags (inline SVG) and the frag matrix shaded by its counts. Names are
// shown as their code page 437 characters, control bytes as their pictures.
void WritePageReport(const Match& match, PlayerList players, TextWriter& out);

}  // namespace gibtal
