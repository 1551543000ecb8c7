// Runs one shell command and prints its wall time in seconds, the peak
// resident memory of the largest process it started, in kilobytes, and the
// user and system time of all it started, in seconds:
// "<seconds> <kilobytes> <cpu seconds>".
//
// Usage: timeit '<command>'

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: timeit '<command>'\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto cpu = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  std::printf("%.4f %ld %.4f\n", seconds, usage.ru_maxrss,
              cpu(usage.ru_utime) + cpu(usage.ru_stime));
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
