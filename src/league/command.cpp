/*
 * Runs one league command from its argument words and returns the exit status. RunLeague sorts the
 * words into options and arguments and checks them against the command table before it opens the
 * store, so a usage mistake never gets as far as the database. The command then prints an answer,
 * changes the store or writes the page. Answers go to console.Out, while errors and the waiting
 * notice go to console.Err. Add deals with errors file by file; a StoreError from the other
 * commands, or from opening the store, ends in RunLeague.
 */
#include "league/command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

#include "league/answers.h"
#include "league/page.h"
#include "league/report_reader.h"
#include "league/store.h"
#include "league/text_table.h"
#include "util/file_identity.h"

namespace gibtal::league {

namespace {

constexpr std::string_view kUsage = "usage: gibtal-league [--db FILE] COMMAND [ARGS...]\n";
constexpr std::string_view kVersion = "gibtal-league 1.0\n";
// The help texts spell out this name and the page's by hand, so a change here must be repeated
// there.
constexpr std::string_view kDefaultDb = "league.sqlite";
constexpr std::string_view kDefaultPage = "league.html";
// A report is a few kilobytes; a file far larger is no report.
constexpr std::size_t kMaxReport = 256u << 20;

// A new verb needs a row in kCommands and a case in RunLeague's switch. It opens the store for
// reading unless the choice of Store::Use there names it.
enum class Verb { Add, Table, Player, Vs, Nights, Drop, Page };

// A command: its word, its arguments (as the usage shows them, and how many
// it takes), whether it takes --json, and its line of help.
struct Command {
  std::string_view Word;
  Verb Does;
  // Also used by code: the message for too few arguments cuts this at the first " [", so required
  // arguments must stand before the bracketed ones.
  std::string_view Arguments;
  // Least and Most count the words after the command's own, without options; SIZE_MAX stands for
  // no upper limit.
  std::size_t Least;
  std::size_t Most;
  bool Json;
  std::string_view Help;
};

constexpr Command kCommands[] = {
    {"add", Verb::Add, "FILE...", 1, SIZE_MAX, false, "adds each JSON report, in the order given"},
    {"table", Verb::Table, "[--json]", 0, 0, true, "the standings"},
    {"player", Verb::Player, "NAME [--json]", 1, 1, true, "one player's nights"},
    {"vs", Verb::Vs, "NAME NAME [--json]", 2, 2, true, "two players side by side"},
    {"nights", Verb::Nights, "[--json]", 0, 0, true, "the nights, in league order"},
    {"drop", Verb::Drop, "NIGHT", 1, 1, false, "removes night number NIGHT"},
    {"page", Verb::Page, "[FILE]", 0, 1, false, "writes the page, by default league.html"},
};

std::string Help() {
  std::string text(kUsage);
  text +=
      "\nKeeps the JSON reports of gibtal -json in one SQLite database and answers from it.\n"
      "\ncommands:\n";
  TextTable table({{"", false}, {"", false}});
  for (const Command& c : kCommands) {
    table.Add({"  " + std::string(c.Word) + " " + std::string(c.Arguments), std::string(c.Help)});
  }
  const std::string lines = table.Text();
  // The table's text starts with its heading line, which is empty here, so everything through the
  // first LF is dropped. Without an LF, npos + 1 wraps to 0 and the whole text stays.
  text += lines.substr(lines.find('\n') + 1);
  text +=
      "\noptions:\n"
      "  --db FILE    the database (by default $GIBTAL_LEAGUE, else league.sqlite)\n"
      "  --json       the answer as JSON\n"
      "  --           ends the options: what follows is an argument\n"
      "  -h, --help   this help; COMMAND --help, that command's\n"
      "  --version    the program's version\n";
  return text;
}

std::string CommandHelp(const Command& c) {
  return "usage: gibtal-league [--db FILE] " + std::string(c.Word) + " " +
         std::string(c.Arguments) + "\n" + std::string(c.Help) + "\n";
}

// Holds the console by reference, so it must not outlive it. Callers pass raw text, file names
// included, since Error puts it through Shown.
struct Line {
  Console& console;
  void Error(const std::string& what) const { console.Err("gibtal-league: " + Shown(what) + "\n"); }
};

// The bytes of the report `name`; throws std::system_error.
std::string ReadFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open");
  struct stat st {};
  // A directory can be opened for reading and would fail only at the read, so it is refused here.
  // A failed fstat is passed over and left to the read to report.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw std::system_error(EISDIR, std::generic_category(), "cannot read");
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal may interrupt the read before any byte has arrived; that is no failure, so it is
    // tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, so the reason of the failed read is saved first.
      const int err = errno;
      ::close(fd);
      throw std::system_error(err, std::generic_category(), "cannot read");
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    // Checked after every block, so an input without end stops too. At most one buffer, 65536
    // bytes, is held beyond the limit, and a file of exactly kMaxReport bytes still passes.
    if (bytes.size() > kMaxReport) {
      ::close(fd);
      throw std::system_error(EFBIG, std::generic_category(), "cannot read");
    }
  }
  ::close(fd);
  return bytes;
}

// Each file stands alone: one that cannot be read, parsed or stored is reported and the next is
// tried. One failure makes the whole status LeagueFailure, but a skipped report does not.
int Add(Store& store, const std::vector<std::string>& files, const Line& line) {
  int status = LeagueSuccess;
  for (const std::string& file : files) {
    std::string bytes;
    try {
      bytes = ReadFile(file);
    } catch (const std::system_error& e) {
      line.Error(file + ": " + e.what());
      status = LeagueFailure;
      continue;
    }
    Night night;
    try {
      night = ReadReport(bytes);
    } catch (const ReportError& e) {
      line.Error(file + ": refused, not a report of gibtal: " + e.what());
      status = LeagueFailure;
      continue;
    }
    try {
      const Store::Added added = store.Add(night, file, bytes);
      // Gives "Added r.json as night 4" or "Skipped r.json: already night 4"; for a skipped report
      // the number is that of the night already there.
      std::string said = added.Skipped ? "Skipped " : "Added ";
      said += file;
      said += added.Skipped ? ": already night " : " as night ";
      said += std::to_string(added.Number);
      line.console.Out(Shown(said) + "\n");
    } catch (const StoreError& e) {
      line.Error(file + ": not stored: " + e.what());
      status = LeagueFailure;
    }
  }
  return status;
}

// The player that `name` names, or the line that says there is none.
std::optional<std::size_t> Named(const League& league, const std::string& name, const Line& line) {
  const std::vector<std::string> shown = ShownNames(league);
  if (const auto p = FindPlayer(league, shown, name)) return p;
  std::string text = "no player " + name + " in the league";
  const std::vector<std::string> nearest = NearestNames(league, shown, name);
  // The first name brings "; nearest: " and the later ones ", ". With no near names the message
  // simply ends after "in the league".
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    text += (i == 0 ? "; nearest: " : ", ") + nearest[i];
  }
  line.Error(text);
  return std::nullopt;
}

int Page(Store& store, const std::string& db, const std::string& file, const Line& line) {
  const League league = store.Load();
  // The page replaces its target, so the database and the nights' reports are ruled out before
  // anything is written.
  if (SameFile(file, db)) {
    line.Error(file + ": is the database; the page goes to another file");
    return LeagueFailure;
  }
  for (const StoredNight& night : league.Nights) {
    if (SameFile(file, night.File)) {
      line.Error(file + ": is the report of night " + std::to_string(night.Number) +
                 "; the page goes to another file");
      return LeagueFailure;
    }
  }
  try {
    // The page is built in full before ReplaceFile is entered, so a failure while building it
    // leaves the target untouched.
    ReplaceFile(file, LeaguePage(league));
  } catch (const std::system_error& e) {
    line.Error(e.what());
    return LeagueFailure;
  }
  line.console.Out(Shown("Wrote " + file) + "\n");
  return LeagueSuccess;
}

// LeagueUsage marks a mistake in the command line itself; work that was tried and failed returns
// LeagueFailure.
int Usage(Console& console, const std::string& what) {
  console.Err("gibtal-league: " + Shown(what) + "\n" + std::string(kUsage));
  return LeagueUsage;
}

}  // namespace

int RunLeague(const std::vector<std::string>& args, const std::string& environment_db,
              Console& console) {
  std::string db = environment_db.empty() ? std::string(kDefaultDb) : environment_db;
  bool json = false;
  bool help = false;
  bool version = false;
  bool options = true;
  std::string mistake;  // the first usage mistake; --help anywhere still helps
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The empty string, a lone "-" and everything after "--" are words. A player's name that
    // starts with a hyphen therefore needs "--" before it.
    if (!options || a.size() < 2 || a[0] != '-') {
      words.push_back(a);
    } else if (a == "--") {
      options = false;
    } else if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--db") {
      if (i + 1 == args.size()) {
        if (mistake.empty()) mistake = "--db needs a FILE";
      } else {
        // Takes the next word whatever it looks like, so "--db --json" names a file called --json.
        // The last --db given wins.
        db = args[++i];
      }
    } else if (a.rfind("--db=", 0) == 0) {
      // Nothing after the "=" leaves db empty, which is caught further down, once help and version
      // have had their turn.
      db = a.substr(5);
    } else if (mistake.empty()) {
      mistake = "unknown option " + a;
    }
  }
  const Command* command = nullptr;
  if (!words.empty()) {
    for (const Command& c : kCommands) {
      if (c.Word == words[0]) command = &c;
    }
    // With --help an unknown command is let through and gets the general help.
    if (command == nullptr && !help) return Usage(console, "unknown command " + words[0]);
  }
  if (help) {
    console.Out(command != nullptr ? CommandHelp(*command) : Help());
    return LeagueSuccess;
  }
  // The order decides which wins: "--help --bogus" prints the help, while "--version --bogus" is a
  // usage mistake.
  if (!mistake.empty()) return Usage(console, mistake);
  if (version) {
    console.Out(std::string(kVersion));
    return LeagueSuccess;
  }
  if (command == nullptr) return Usage(console, "no command");
  if (db.empty()) return Usage(console, "--db needs a FILE");
  // A command is found only through words[0], so there is at least one word here and begin() + 1
  // is valid.
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  if (rest.size() < command->Least) {
    // For vs, "NAME NAME [--json]" is cut to "vs needs NAME NAME". Where there is no " [", find
    // gives npos and the whole text stays, as in "add needs FILE...".
    return Usage(console,
                 std::string(command->Word) + " needs " +
                     std::string(command->Arguments.substr(0, command->Arguments.find(" ["))));
  }
  if (rest.size() > command->Most) {
    return Usage(console,
                 std::string(command->Word) + ": one argument too many: " + rest[command->Most]);
  }
  if (json && !command->Json) {
    return Usage(console, std::string(command->Word) + " takes no --json");
  }
  std::int64_t night = 0;
  if (command->Does == Verb::Drop) {
    const std::string& n = rest[0];
    // from_chars stops at the first byte that does not fit, so `end` has to be checked too: "3x"
    // yields 3 but leaves the x. Zero, negative numbers and numbers too large for 64 bits are
    // refused as well.
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), night);
    if (ec != std::errc() || end != n.data() + n.size() || night < 1) {
      return Usage(console, "drop needs a night's number, not " + n);
    }
  }
  const Line line{console};
  const Form form = json ? Form::Json : Form::Text;
  try {
    // Page asks only for Read, because the file it writes is not the store.
    const Store::Use use = command->Does == Verb::Add    ? Store::Use::Create
                           : command->Does == Verb::Drop ? Store::Use::Change
                                                         : Store::Use::Read;
    // The notice goes to Err, so that JSON on Out stays unmixed.
    Store store(db, use, [&] { console.Err("Waiting for " + Shown(db) + "...\n"); });
    switch (command->Does) {
      case Verb::Add:
        return Add(store, rest, line);
      case Verb::Drop:
        if (!store.Drop(night)) {
          line.Error("no night " + rest[0] + " in the league");
          return LeagueFailure;
        }
        console.Out("Dropped night " + std::to_string(night) + "\n");
        return LeagueSuccess;
      case Verb::Page:
        return Page(store, db, rest.empty() ? std::string(kDefaultPage) : rest[0], line);
      case Verb::Table:
        console.Out(TableAnswer(store.Load(), form));
        return LeagueSuccess;
      case Verb::Nights:
        console.Out(NightsAnswer(store.Load(), form));
        return LeagueSuccess;
      case Verb::Player: {
        const League league = store.Load();
        const auto p = Named(league, rest[0], line);
        // Named has already printed the reason, so only the status is left to return.
        if (!p) return LeagueFailure;
        console.Out(PlayerAnswer(league, *p, form));
        return LeagueSuccess;
      }
      case Verb::Vs: {
        const League league = store.Load();
        // Both names are looked up before either result is tested, so two different missing names
        // are both reported in one run.
        const auto a = Named(league, rest[0], line);
        // A name given twice is looked for, and said to be missing, once.
        const auto b = rest[1] == rest[0] ? a : Named(league, rest[1], line);
        if (!a || !b) return LeagueFailure;
        console.Out(VersusAnswer(league, *a, *b, form));
        return LeagueSuccess;
      }
    }
  } catch (const StoreError& e) {
    line.Error(e.what());
    return LeagueFailure;
  }
  // Every case above returns, so control gets here only for a verb without a case.
  return LeagueFailure;
}

}  // namespace gibtal::league
