/*
 * Turns the lines of the name-fix file into a list of name pairs, in file order. One loop checks
 * the first line against the header, then splits each later line that is neither empty nor a
 * comment. The limit is judged only after the loop, so a file with too many pairs is still traced
 * in full before the run stops.
 */
#include "config/name_fix_file.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/run_setup.h"
#include "core/run_stop.h"
#include "util/line_reader.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr std::string_view kHeader = "GIBTAL_CONFIG_FILE";
constexpr char kSeparator = '\xAC';

}  // namespace

NameFixes ReadNameFixFile(bool debug, TextWriter& console) {
  const std::string config_name(ConfigName);
  LineReader reader;
  if (!reader.Open(config_name)) {
    throw RunStop{ExitStopped, "Can't find Config file <" + config_name + ">, execution aborted",
                  false, StopReason::NoConfigFile};
  }
  NameFixes fixes;
  // Pairs beyond the table are still read (and traced) so that the stop
  // below can name the limit once the whole file is known.
  std::int64_t pairs = 0;
  std::int64_t line_no = 0;  // from 0; the traces count from 1
  PaddedLine read;
  while (reader.ReadLine(read)) {
    const std::string_view line = read;
    if (line_no == 0 && line != kHeader) {
      std::string message = "Invalid Config file: Read: ";
      message += line;
      message += " 1";
      throw RunStop{ExitStopped, std::move(message)};
    }
    // An empty line has no first character and is passed over like a comment.
    if (line_no != 0 && !line.empty() && line.front() != ';') {
      // The first separator splits the line, so any later one stays in the replacement. With "Al",
      // the separator and "Bob", `at` is 2, the traced position 3, `bad` "Al" and `good` "Bob".
      // Without a separator the position is 0, `bad` is empty and `good` is the whole line.
      const std::size_t at = line.find(kSeparator);
      const std::int64_t separator = at == std::string_view::npos ? 0 : std::int64_t(at) + 1;
      const std::string_view bad =
          at == std::string_view::npos ? std::string_view() : line.substr(0, at);
      const std::string_view good = at == std::string_view::npos ? line : line.substr(at + 1);
      if (debug) {
        console.WriteInt(line_no + 1);
        console.Write(" : ");
        console.WriteInt(static_cast<std::int64_t>(line.size()));
        console.Write(' ');
        console.WriteInt(separator);
        console.Write(' ');
        console.Write(line);
        console.Write(" ->");
        console.Write(bad);
        console.Write("<- ->");
        console.Write(good);
        console.WriteLine("<-");
      }
      if (pairs < MaxNameFixes) fixes.push_back({std::string(bad), std::string(good)});
      ++pairs;
    }
    // Comments and empty lines count too, so a traced number is the line's place in the file.
    ++line_no;
  }
  reader.Close();
  if (pairs > MaxNameFixes) {
    throw RunStop{ExitStopped, "Too many names to alter in <" + config_name +
                                   ">: the limit is 256, execution aborted"};
  }
  // Past the limit check, `pairs` equals the size of `fixes`.
  console.Write("Looking for ");
  console.WriteInt(pairs);
  console.WriteLine(" dodgy Player-names...");
  return fixes;
}

}  // namespace gibtal
