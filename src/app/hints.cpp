#include "app/hints.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "preclean/clean_log.h"
#include "util/file_error.h"
#include "util/line_reader.h"

namespace gibtal {

namespace {

// True when nothing at all of the name `name` exists: no file, no folder,
// not even a link that points nowhere.
bool NothingNamed(const std::string& name) {
  struct stat info;
  return ::lstat(name.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

void WriteErrorLine(std::string_view line) {
  ErrorLines lines;
  lines.Add(line);
}

void ErrorLines::Add(std::string_view line) {
  bytes_ += line;
  bytes_ += "\r\n";
  if (bytes_.size() >= std::size_t{1} << 16) Flush();
}

void ErrorLines::Flush() {
  // What standard error does not take (a full disk, a closed pipe, a pipe
  // that would block) is left out; an interrupted write goes on.
  std::string_view rest = bytes_;
  while (!rest.empty()) {
    const ssize_t wrote = ::write(2, rest.data(), rest.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
  bytes_.clear();
}

bool HasStampedLine(const std::string& name, std::uint64_t most) {
  struct stat info;
  if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  LineReader log;
  if (!log.OpenSnapshot(name, most)) return false;
  try {
    PaddedLine line;
    while (log.ReadLine(line)) {
      if (StripTimeStamp(line).size() != line.size()) return true;
    }
  } catch (const FileError&) {
    // A log that cannot be read again gets no hint; the run's own stop stands.
  }
  return false;
}

std::vector<std::string> StopHints(const RunSetup& setup, const RunStop& stop) {
  std::vector<std::string> lines;
  const StopReason reason = stop.Reason;
  if (reason == StopReason::NoPlayers && !setup.Options.RemovesStamps() &&
      HasStampedLine(setup.InputName, setup.InputLength)) {
    lines.push_back("The lines of <" + setup.InputName + "> begin with time stamps: try -today");
  }
  if (reason == StopReason::NoInput && stop.Error != 0 && !NothingNamed(setup.InputName)) {
    lines.push_back("Cannot read <" + setup.InputName + ">: " + ::strerror(stop.Error));
  }
  const std::string config_name(ConfigName);
  if (reason == StopReason::NoConfigFile && NothingNamed(config_name)) {
    lines.push_back(
        "A " + config_name +
        " whose only line is GIBTAL_CONFIG_FILE repairs no names: echo GIBTAL_CONFIG_FILE > " +
        config_name);
  }
  return lines;
}

}  // namespace gibtal
