#include "config/name_fix_file.h"

#include <string_view>

#include "core/run_stop.h"
#include "util/line_reader.h"
#include "util/text_writer.h"

namespace gibtal {

namespace {

constexpr std::string_view kHeader = "GIBTAL_CONFIG_FILE";
constexpr char kSeparator = '\xAC';

}  // namespace

void ReadNameFixFile(MatchState& state, TextWriter& console) {
  LineReader reader;
  if (!reader.Open(state.ConfigName)) {
    throw RunStop{ExitStopped,
                  "Can't find Config file <" + state.ConfigName + ">, execution aborted"};
  }
  PaddedLine read;
  while (reader.ReadLine(read)) {
    const std::string_view line = read;
    if (state.LineNo == 1 && line != kHeader) {
      std::string message = "Invalid Config file: Read: ";
      message += line;
      message += " 1";
      throw RunStop{ExitStopped, std::move(message)};
    }
    // An empty line has no first character and is passed over like a comment.
    if (state.LineNo != 1 && !line.empty() && line.front() != ';') {
      const std::size_t at = line.find(kSeparator);
      const std::int64_t separator = at == std::string_view::npos ? 0 : std::int64_t(at) + 1;
      const std::string_view bad =
          at == std::string_view::npos ? std::string_view() : line.substr(0, at);
      const std::string_view good = at == std::string_view::npos ? line : line.substr(at + 1);
      if (state.Options.OptDebug) {
        console.WriteInt(state.LineNo);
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
      // Pairs beyond the table are still read (and traced) so that the stop
      // below can name the limit once the whole file is known.
      if (state.NameFixCount <= MaxNameFixes) {
        state.BadName[state.NameFixCount - 1] = bad;
        state.GoodName[state.NameFixCount - 1] = good;
      }
      ++state.NameFixCount;
    }
    ++state.LineNo;
  }
  reader.Close();
  --state.NameFixCount;
  if (state.NameFixCount > MaxNameFixes) {
    throw RunStop{ExitStopped, "Too many names to alter in <" + state.ConfigName +
                                   ">: the limit is 256, execution aborted"};
  }
  console.Write("Looking for ");
  console.WriteInt(state.NameFixCount);
  console.WriteLine(" dodgy Player-names...");
}

}  // namespace gibtal
