#include "core/roster.h"

#include <random>

#include "util/check.h"

namespace gibtal {

namespace {

// A seed of its own for every roster's name index.
std::uint64_t RunSeed() {
  std::random_device device;
  return static_cast<std::uint64_t>(device()) << 32 | device();
}

}  // namespace

Roster::Roster() : names_(MaxPlayers, "XXX") {
  index_.Clear(MaxPlayers, RunSeed());
}

void Roster::Add(std::string_view name) {
  GIBTAL_CHECK(count_ < MaxPlayers && Find(name) < 0);
  names_[static_cast<std::size_t>(count_)] = name;
  index_.Insert(name, count_);
  ++count_;
}

}  // namespace gibtal
