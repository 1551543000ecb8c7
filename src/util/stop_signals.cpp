#include "util/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace gibtal {

namespace {

static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(std::atomic<const char*>::is_always_lock_free);

// Read by the handler, which may come between any two steps of the rest:
// each is set before what it names exists, and cleared before it goes.
std::atomic<int> g_cut_fd{-1};
std::atomic<std::uint64_t> g_cut_length{0};
std::atomic<const char*> g_remove_path{nullptr};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnStopSignal(int signal_number) {
  const int fd = g_cut_fd.load();
  if (fd >= 0) {
    [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(g_cut_length.load()));
  }
  if (const char* path = g_remove_path.load()) ::unlink(path);
  // The action is back at its default (SA_RESETHAND): the signal, blocked
  // while this runs, ends the process as soon as it returns.
  ::raise(signal_number);
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  // A second stop signal waits until the first one's clean-up is done.
  for (const int signal_number : kStopSignals) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : kStopSignals) {
    struct sigaction before {};
    if (::sigaction(signal_number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) {
      continue;
    }
    ::sigaction(signal_number, &action, nullptr);
  }
}

void CutAtStop(int fd, std::uint64_t length) {
  g_cut_length.store(length);
  g_cut_fd.store(fd);
}

void CutLengthAtStop(std::uint64_t length) {
  g_cut_length.store(length, std::memory_order_relaxed);
}

void NoCutAtStop() {
  g_cut_fd.store(-1);
}

void RemoveAtStop(const char* path) {
  g_remove_path.store(path);
}

}  // namespace gibtal
