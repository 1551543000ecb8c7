// Runs the built program once for every fixture folder and compares every
// byte of what it printed and wrote with the fixture's expectations. The
// folder layout is described in README.md beside this file.
//
// Usage: e2e_runner --gibtal <program> --fixtures <folder> [--only <fixture>]
//        [--no-memory-limits] [gtest flags]

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string g_program;
std::string g_runner;
fs::path g_checkers;  // the folder of json_check.py and page_check.py
bool g_memory_limits = true;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines split at LF; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Shows bytes so that a difference in line ends or high bytes can be seen.
std::string Escape(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Empty when equal; otherwise where the two first differ, with context.
std::string Difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return std::string();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t from = at > 200 ? at - 200 : 0;
  std::ostringstream out;
  out << "first difference at byte " << at << " (expected " << expected.size() << " bytes, got "
      << actual.size() << ")\n--- expected from byte " << from << ":\n"
      << Escape(expected.substr(from, 400)) << "\n--- actual from byte " << from << ":\n"
      << Escape(actual.substr(from, 400)) << "\n";
  return out.str();
}

void ExpectSame(const std::string& expected, const std::string& actual, const std::string& what) {
  const std::string difference = Difference(expected, actual);
  if (!difference.empty()) ADD_FAILURE() << what << ": " << difference;
}

// The text of an `append` key with its escapes resolved.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c == 'r') {
      out += '\r';
    } else if (c == 'n') {
      out += '\n';
    } else if (c == 't') {
      out += '\t';
    } else if (c == 'x' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
  long max_rss_kb = 0;
};

// Reads `fd` to its end (or, for a terminal, until the other side is closed).
std::string ReadAll(int fd) {
  std::string out;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return out;
}

// Reads `fd` to its end as ReadAll does, and appends every byte, as it
// comes, to the file `path`, as "| tee -a" does. A program that reads the
// file back could feed itself without end: past kTeeLimit bytes nothing more
// is kept or appended, so that such a run ends (or times out) with a small
// difference instead of filling the disk.
std::string ReadAndAppend(int fd, const fs::path& path) {
  constexpr std::size_t kTeeLimit = std::size_t{64} << 20;
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::string out;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (out.size() >= kTeeLimit) continue;
    out.append(buffer, static_cast<std::size_t>(got));
    for (ssize_t put = 0; put < got && file >= 0;) {
      const ssize_t n = write(file, buffer + put, static_cast<std::size_t>(got - put));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      put += n;
    }
  }
  if (file >= 0) close(file);
  return out;
}

// Whether the launcher `launcher` has ended (it is not reaped here).
bool Ended(pid_t launcher) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(launcher), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid != 0;
}

// The process id of the program, which the launcher writes once it has
// started it; 0 when the launcher ends first.
pid_t ProgramId(const fs::path& pid_path, pid_t launcher) {
  for (;;) {
    const std::string text = ReadFile(pid_path);
    if (text.ends_with('\n')) return static_cast<pid_t>(std::stol(text));
    if (Ended(launcher)) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Whether the process `pid` sleeps in a read of a pipe: its state is S and,
// where the system tells, it waits in a pipe_read (anon_pipe_read).
bool WaitsInPipeRead(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t paren = stat.rfind(')');
  if (paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] != 'S') {
    return false;
  }
  const std::string wchan = ReadFile("/proc/" + std::to_string(pid) + "/wchan");
  return wchan.empty() || wchan == "0" || wchan.find("pipe_read") != std::string::npos;
}

// feed=<fifo>:<file>: writes the bytes of `file` into the named pipe `fifo`
// (whose opening waits for the program to open it). With signal=<N>, once
// the program has taken every byte and waits for more, sends it the signal
// before the pipe is closed.
void Feed(const fs::path& dir, const std::string& spec, int signal_number, const fs::path& pid_path,
          pid_t launcher) {
  const std::size_t colon = spec.find(':');
  const std::string bytes = ReadFile(dir / spec.substr(colon + 1));
  // Opened without waiting, again and again until the program has opened it
  // to read, so that a program that never does leaves no runner hanging.
  int fifo = -1;
  while ((fifo = open((dir / spec.substr(0, colon)).c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
    if (errno != ENXIO || Ended(launcher)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fcntl(fifo, F_SETFL, fcntl(fifo, F_GETFL) & ~O_NONBLOCK);
  for (std::size_t put = 0; put < bytes.size();) {
    const ssize_t n = write(fifo, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    put += static_cast<std::size_t>(n);
  }
  const pid_t pid = signal_number > 0 ? ProgramId(pid_path, launcher) : 0;
  if (pid > 0) {
    for (int unread = 1; !Ended(launcher);) {
      if (ioctl(fifo, FIONREAD, &unread) != 0) break;
      if (unread == 0 && WaitsInPipeRead(pid)) {
        kill(pid, signal_number);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  close(fifo);
}

RunResult RunProgram(const fs::path& dir, const std::vector<std::string>& args,
                     const std::map<std::string, std::vector<std::string>>& run) {
  const fs::path out_path = dir.parent_path() / (dir.filename().string() + ".stdout");
  const fs::path err_path = dir.parent_path() / (dir.filename().string() + ".stderr");
  const fs::path rss_path = dir.parent_path() / (dir.filename().string() + ".rss");
  const fs::path pid_path = dir.parent_path() / (dir.filename().string() + ".pid");
  const std::string stderr_kind = run.count("stderr") ? run.at("stderr").back() : "file";
  const std::string stdout_kind = run.count("stdout") ? run.at("stdout").back() : "file";
  fs::path cwd = dir;
  if (run.count("cwd")) cwd /= run.at("cwd").back();

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(g_program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Standard output goes to a file, to /dev/full, to a pipe, or to a
  // pseudo terminal that passes every byte unchanged.
  int reader = -1;
  int writer = -1;
  if (stdout_kind == "pipe" || stdout_kind.starts_with("tee:")) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    reader = ends[0];
    writer = ends[1];
  } else if (stdout_kind == "pty") {
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&reader, &writer, nullptr, &raw, nullptr) != 0) return {};
  }

  const pid_t pid = fork();
  if (pid == 0) {
    int out = writer;
    if (stdout_kind == "file" || stdout_kind == "devfull") {
      out = open(stdout_kind == "devfull" ? "/dev/full" : out_path.c_str(),
                 O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (stdout_kind.starts_with("append:")) {
      // Standard output appended to a file of the scratch folder, as ">>" does.
      out = open((dir / stdout_kind.substr(7)).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
    // Standard error goes to a file, or is appended to one of the scratch
    // folder, as "2>>" does.
    const int err =
        stderr_kind.starts_with("append:")
            ? open((dir / stderr_kind.substr(7)).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)
            : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || chdir(cwd.c_str()) != 0) _exit(125);
    if (stdout_kind == "pty") setsid();
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (reader >= 0) close(reader);
    if (run.count("env")) {
      for (const std::string& pair : run.at("env")) {
        const std::size_t eq = pair.find('=');
        setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 1);
      }
    }
    if (run.count("fsize")) {
      const rlim_t limit = std::stoull(run.at("fsize").back());
      const rlimit fsize{limit, limit};
      // A write past the limit fails instead of killing the program, unless
      // the fixture leaves the signal at its default, as a shell does.
      if (!run.count("xfsz") || run.at("xfsz").back() != "default") signal(SIGXFSZ, SIG_IGN);
      if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(125);
    }
    if (run.count("close")) {
      for (const std::string& fd : run.at("close")) close(std::stoi(fd));
    }
    // The program is started by a fresh copy of this runner, so that its
    // peak memory is not the runner's own, which a forked child shares.
    std::string timeout = run.count("timeout") ? run.at("timeout").back() : "120";
    std::string vmem = run.count("vmem") ? run.at("vmem").back() : "0";
    std::vector<char*> launch = {const_cast<char*>(g_runner.c_str()), const_cast<char*>("--launch"),
                                 const_cast<char*>(rss_path.c_str()), timeout.data(), vmem.data()};
    launch.insert(launch.end(), argv.begin(), argv.end());
    execv(launch[0], launch.data());
    _exit(126);
  }
  RunResult result;
  if (run.count("feed")) {
    const int signal_number = run.count("signal") ? std::stoi(run.at("signal").back()) : 0;
    Feed(dir, run.at("feed").back(), signal_number, pid_path, pid);
  }
  if (reader >= 0) {
    close(writer);
    result.out = stdout_kind.starts_with("tee:")
                     ? ReadAndAppend(reader, dir / stdout_kind.substr(4))
                     : ReadAll(reader);
    close(reader);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.max_rss_kb = std::atol(ReadFile(rss_path).c_str());
  fs::remove(rss_path);
  fs::remove(pid_path);
  if (stdout_kind == "file") result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  fs::remove(out_path);
  fs::remove(err_path);
  return result;
}

// Runs `python3 <checker> <expected> <actual>`; empty when it passes,
// otherwise what it printed.
std::string RunChecker(const fs::path& checker, const fs::path& expected, const fs::path& actual) {
  int ends[2];
  if (pipe(ends) != 0) return "cannot make a pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(ends[1], 1);
    dup2(ends[1], 2);
    close(ends[0]);
    execlp("python3", "python3", checker.c_str(), expected.c_str(), actual.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  const std::string said = ReadAll(ends[0]);
  close(ends[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) return std::string();
  return said.empty() ? "the checker failed without a word" : said;
}

// Every file under expect/<kind>/ describes the file of the same relative
// path in the scratch folder, which `checker` compares with it.
void CheckDescribedFiles(const fs::path& described, const fs::path& scratch,
                         const fs::path& checker) {
  if (!fs::exists(described)) return;
  for (const auto& entry : fs::recursive_directory_iterator(described)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), described);
    if (!fs::is_regular_file(scratch / rel)) {
      ADD_FAILURE() << "missing file " << rel;
      continue;
    }
    const std::string said = RunChecker(checker, entry.path(), scratch / rel);
    if (!said.empty()) ADD_FAILURE() << "file " << rel.string() << ": " << said;
  }
}

class FixtureTest : public testing::Test {
 public:
  explicit FixtureTest(fs::path fixture) : fixture_(std::move(fixture)) {}

  void TestBody() override {
    char pattern[] = "/tmp/gibtal-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path scratch = fs::path(pattern) / "work";
    fs::create_directory(scratch);
    if (fs::exists(fixture_ / "in")) {
      fs::copy(fixture_ / "in", scratch, fs::copy_options::recursive);
    }
    std::map<std::string, std::vector<std::string>> run;
    for (const std::string& line : SplitLines(ReadFile(fixture_ / "run"))) {
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) run[line.substr(0, eq)].push_back(line.substr(eq + 1));
    }
    if (run.count("mkdir")) {
      for (const std::string& dir : run["mkdir"]) fs::create_directories(scratch / dir);
    }
    if (run.count("mkfifo")) {
      for (const std::string& name : run["mkfifo"]) {
        ASSERT_EQ(0, mkfifo((scratch / name).c_str(), 0644)) << "mkfifo " << name;
      }
    }
    if (run.count("symlink")) {
      for (const std::string& link : run["symlink"]) {
        const std::size_t colon = link.find(':');
        fs::create_symlink(link.substr(colon + 1), scratch / link.substr(0, colon));
      }
    }
    if (run.count("append")) {
      for (const std::string& spec : run["append"]) {
        const std::size_t first = spec.find(':');
        const std::size_t second = spec.find(':', first + 1);
        const std::string text = Unescape(spec.substr(second + 1));
        const long count = std::stol(spec.substr(first + 1, second - first - 1));
        std::ofstream file(scratch / spec.substr(0, first), std::ios::binary | std::ios::app);
        for (long i = 0; i < count; ++i) file << text;
      }
    }
    const std::vector<std::string> args = SplitLines(ReadFile(fixture_ / "args"));
    // A limit of the address space cannot be set under the sanitizers, which
    // reserve far more than any limit a fixture sets.
    if (run.count("vmem") && !g_memory_limits) {
      fs::remove_all(pattern);
      GTEST_SKIP() << "no limit of the address space in this build";
    }

    const RunResult result = RunProgram(scratch, args, run);

    const fs::path expect = fixture_ / "expect";
    if (run.count("maxrss") && g_memory_limits) {
      EXPECT_LE(result.max_rss_kb, std::stol(run["maxrss"].back())) << "peak resident memory, KB";
    }
    EXPECT_EQ(std::atoi(ReadFile(expect / "status").c_str()), result.status) << "exit status";
    if (!run.count("stdout") || run["stdout"].back() != "devfull") {
      ExpectSame(ReadFile(expect / "stdout"), result.out, "standard output");
    }
    ExpectSame(fs::exists(expect / "stderr") ? ReadFile(expect / "stderr") : "", result.err,
               "standard error");
    if (fs::exists(expect / "files")) {
      for (const auto& entry : fs::recursive_directory_iterator(expect / "files")) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), expect / "files");
        if (!fs::is_regular_file(scratch / rel)) {
          ADD_FAILURE() << "missing file " << rel;
          continue;
        }
        ExpectSame(ReadFile(entry.path()), ReadFile(scratch / rel), "file " + rel.string());
      }
    }
    CheckDescribedFiles(expect / "json", scratch, g_checkers / "json_check.py");
    CheckDescribedFiles(expect / "page", scratch, g_checkers / "page_check.py");
    for (const std::string& rel : SplitLines(ReadFile(expect / "absent"))) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(scratch / rel)))
          << "file should not exist: " << rel;
    }
    for (const std::string& line : SplitLines(ReadFile(expect / "without"))) {
      const std::size_t colon = line.find(':');
      const std::string rel = line.substr(0, colon);
      const std::string text = Unescape(line.substr(colon + 1));
      EXPECT_EQ(std::string::npos, ReadFile(scratch / rel).find(text))
          << "file " << rel << " should not hold: " << text;
    }
    for (const std::string& rel : SplitLines(ReadFile(expect / "unchanged"))) {
      ExpectSame(ReadFile(fixture_ / "in" / rel), ReadFile(scratch / rel),
                 "file should be unchanged: " + rel);
    }
    if (HasFailure()) {
      std::printf("scratch folder kept: %s\n", scratch.c_str());
    } else {
      fs::remove_all(pattern);
    }
  }

 private:
  fs::path fixture_;
};

}  // namespace

// --launch <rss file> <seconds> <kilobytes> <program> <args...>: runs the
// program as a child, its address space limited to the kilobytes unless
// they are 0, writes its process id to the rss file's name with ".pid" for
// ".rss", and once it has ended its peak resident memory in kilobytes to
// the rss file; ends with the program's exit status (128 + the signal when
// a signal ended it). A program still running after the seconds is ended by
// SIGALRM.
int Launch(char** argv) {
  const rlim_t vmem = std::stoull(argv[2]) * 1024;
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(static_cast<unsigned>(std::stoul(argv[1])));  // a hanging run fails, the suite goes on
    const rlimit limit{vmem, vmem};
    if (vmem > 0 && setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
    execv(argv[3], argv + 3);
    _exit(126);
  }
  {
    const fs::path rss(argv[0]);
    fs::path pid_file = rss;
    pid_file.replace_extension(".pid");
    const fs::path part = pid_file.string() + ".part";
    std::ofstream(part) << pid << "\n";
    fs::rename(part, pid_file);
  }
  int wstatus = 0;
  rusage usage{};
  wait4(pid, &wstatus, 0, &usage);
  std::ofstream(argv[0]) << usage.ru_maxrss;
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

int main(int argc, char** argv) {
  if (argc > 5 && std::strcmp(argv[1], "--launch") == 0) return Launch(argv + 2);
  g_runner = fs::canonical("/proc/self/exe");
  testing::InitGoogleTest(&argc, argv);
  fs::path fixtures;
  std::string only;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--gibtal") == 0) g_program = fs::absolute(argv[i + 1]);
    if (std::strcmp(argv[i], "--fixtures") == 0) fixtures = fs::absolute(argv[i + 1]);
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
  }
  g_checkers = fixtures.parent_path();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-memory-limits") == 0) g_memory_limits = false;
  }
  if (g_program.empty() || fixtures.empty()) {
    std::fprintf(stderr, "usage: e2e_runner --gibtal <program> --fixtures <folder>\n");
    return 2;
  }
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(fixtures)) {
    if (entry.is_directory() && fs::exists(entry.path() / "expect") &&
        (only.empty() || entry.path().filename() == only)) {
      folders.push_back(entry.path());
    }
  }
  if (!only.empty() && folders.empty()) {
    std::fprintf(stderr, "no fixture %s with an expect folder\n", only.c_str());
    return 2;
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    testing::RegisterTest("Fixture", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                          [folder]() -> testing::Test* { return new FixtureTest(folder); });
  }
  return RUN_ALL_TESTS();
}
