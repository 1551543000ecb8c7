#pragma once
// The frag matrix: how often each player killed each other one, a player's
// own cell counting its suicides. The tally books it, the match hands it to
// the reports, and a map's report holds one of its own; every report writes
// a matrix from the one view of it, FragTable.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gibtal {

// The cells of `size` players, by their slots from 0, held dense.
class FragMatrix {
 public:
  explicit FragMatrix(std::size_t size = 0) : size_(size), cells_(size * size, 0) {}

  std::size_t size() const { return size_; }
  std::int64_t operator()(std::size_t killer, std::size_t victim) const {
    return cells_[killer * size_ + victim];
  }
  std::int64_t& operator()(std::size_t killer, std::size_t victim) {
    return cells_[killer * size_ + victim];
  }

 private:
  std::size_t size_;
  std::vector<std::int64_t> cells_;
};

// The matrix between the players of a report, in the report's order: row
// and column i are the player of slot order[i], or of slot i when no order
// is given.
class FragTable {
 public:
  FragTable(const FragMatrix& cells, std::span<const int> order)
      : cells_(cells), order_(order), size_(order.size()) {}
  explicit FragTable(const FragMatrix& cells) : cells_(cells), size_(cells.size()) {}

  std::size_t size() const { return size_; }
  std::int64_t operator()(std::size_t killer, std::size_t victim) const {
    return order_.empty() ? cells_(killer, victim) : cells_(Slot(killer), Slot(victim));
  }

 private:
  std::size_t Slot(std::size_t i) const { return static_cast<std::size_t>(order_[i]); }

  const FragMatrix& cells_;
  std::span<const int> order_;
  std::size_t size_;
};

}  // namespace gibtal
