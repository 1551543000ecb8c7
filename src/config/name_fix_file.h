#pragma once
// The name-fix file gibtal.cfg: the header line GIBTAL_CONFIG_FILE, then
// comment lines (";" first), and pair lines, each a name to replace, the
// byte 0xAC and its replacement.

#include "core/name_fixes.h"

namespace gibtal {

class TextWriter;

// Reads the name-fix file (ConfigName) and prints the count line; with
// `debug`, traces every pair line. Stops the run (status 1) when the file
// cannot be opened, its first line is not the header, or it holds more pairs
// than MaxNameFixes.
NameFixes ReadNameFixFile(bool debug, TextWriter& console);

}  // namespace gibtal
