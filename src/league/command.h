#pragma once
// The command line of gibtal-league and the run of one command.

#include <string>
#include <vector>

namespace gibtal::league {

// The exit statuses of gibtal-league.
enum LeagueStatus : int {
  LeagueSuccess = 0,
  LeagueFailure = 1,  // a file or the database could not be used
  LeagueUsage = 2,    // an unknown command or option, a missing argument
};

// Where a run writes: its standard output and standard error, each a whole
// text given at once.
struct Console {
  virtual ~Console() = default;
  virtual void Out(const std::string& text) = 0;
  virtual void Err(const std::string& text) = 0;
};

// Runs the command of `args` (the arguments after the program's name), with
// `environment_db` the value of GIBTAL_LEAGUE (empty when unset), and
// returns the exit status.
int RunLeague(const std::vector<std::string>& args, const std::string& environment_db,
              Console& console);

}  // namespace gibtal::league
