#pragma once
// Finds the first occurrence of each of many patterns in one walk over a
// text (an Aho-Corasick automaton, built once). However many patterns there
// are and however long, a text of n bytes takes at most 2n steps between
// states, plus one step for every pattern state whose occurrences it reports,
// and every step is a bounded amount of work.
//
// When the table of every state's next state, for every byte that occurs in
// the patterns, fits the budget, a step is one look into that table, which
// keeps the crafted name-fix files of the benchmark near a plain run.
// 180 % on the crafted sixteen-byte names (bench/README.md).
// Otherwise the states keep their own edges: a state of many edges has a row
// of its next state for every byte (the root always has one), and the edge
// bytes of any other state, at most sixteen, are compared at once; a byte
// that none of them takes follows the fail links (still at most 2n steps in
// all).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "util/bytes.h"

namespace gibtal {

class MultiSearch {
 public:
  // Prepares the search for `patterns`; an empty pattern is never found. The
  // table of next states may take up to `table_budget` entries (of two
  // pointers: 16 MiB at most by default).
  explicit MultiSearch(std::span<const std::string_view> patterns,
                       std::size_t table_budget = std::size_t{1} << 20);
  // The search holds views of its own tables.
  MultiSearch(const MultiSearch&) = delete;
  MultiSearch& operator=(const MultiSearch&) = delete;

  // Calls found(pattern, at) once for every pattern that occurs in `text`,
  // with the position of its leftmost occurrence, in the order in which
  // those occurrences end (equal patterns in their order). Returns the
  // number of steps taken, which tests count.
  template <typename Found>
  std::size_t Scan(std::string_view text, Found&& found) const;

  // Whether the table of next states is in use (for tests).
  bool HasTable() const { return !table_.empty(); }

  // A state with more edges than this has a row of its next state for every
  // byte; the edges of the others are compared in one block of sixteen.
  static constexpr std::size_t kRowEdges = 16;

 private:
  static constexpr std::int32_t kNone = -1;
  struct Node {
    std::int32_t Fail = 0;         // the longest proper suffix that is a state
    std::int32_t Output = kNone;   // the nearest state down the fail chain with a pattern
    std::int32_t Pattern = kNone;  // the first pattern that ends here
    std::uint32_t Depth = 0;       // the length of the state's text
    std::uint32_t FirstEdge = 0;   // its edges in edge_bytes_ and edge_to_, sorted by byte
    std::uint32_t EdgeCount = 0;
    std::int32_t Row = kNone;     // where its row of 256 next states begins in rows_
    std::int32_t Report = kNone;  // itself when a pattern ends here, else `output`
  };

  // The next state of `state`, which has no row, on `byte`: its edges
  // compared at once, or else the same from its fail state on, up to a
  // state that has a row.
  std::uint32_t NextByEdges(std::uint32_t state, unsigned char byte, std::size_t& steps) const {
    for (;;) {
      const Node& n = nodes_[state];
      const unsigned hits =
          EqualMask16(edge_line_, n.FirstEdge, static_cast<char>(byte)) & ((1u << n.EdgeCount) - 1);
      if (hits != 0) return edge_to_[n.FirstEdge + static_cast<unsigned>(std::countr_zero(hits))];
      state = static_cast<std::uint32_t>(n.Fail);
      ++steps;
      const Node& fail = nodes_[state];
      if (fail.Row != kNone) return rows_[static_cast<std::size_t>(fail.Row) + byte];
    }
  }

  // What a state that ends a pattern reports, and whether this scan has
  // reported it yet: the report of a state follows one Out to the next,
  // each read whole from one place, so that a find at every byte costs one
  // record a step. 13 % on the crafted nested names (bench/README.md).
  struct Out {
    std::int32_t Pattern = kNone;  // the first pattern that ends here
    std::int32_t More = kNone;     // the second, or kNone
    std::uint32_t Depth = 0;
    mutable std::uint32_t Seen = 0;  // the scan that last reported it
    // The next state down the output chain that ends one, or null where
    // the rest of the chain has always been reported before.
    const Out* Next = nullptr;
  };
  std::vector<Out> outs_;  // by state

  // The next state of every state, for every class of byte, when it fits
  // the budget: class 0 stands for the bytes that no pattern holds, and a
  // state's row is 2^shift_ entries long, the root's first. An entry is two
  // slots: the first points at the first slot of the next state's row, so
  // that a step is one load, the byte's class its index; the second at the
  // first Out down that state's output chain, or is null, so that whether a
  // step reports is read beside it. A state without edges goes where its
  // fail state goes on every byte, and so shares its row. 24 % on the
  // crafted one-byte names (bench/README.md).
  std::vector<const void*> table_;
  std::uint8_t class_[256] = {};
  unsigned shift_ = 0;

  std::vector<Node> nodes_;
  // The edge bytes of all states side by side, with sixteen bytes after the
  // last, so that a block of sixteen can be read from any state's first.
  std::vector<char> edge_bytes_;
  PaddedLine edge_line_;                 // edge_bytes_, without its padding
  std::vector<std::uint32_t> edge_to_;   // the states the edges lead to
  std::vector<std::uint32_t> rows_;      // the next states
  std::vector<std::int32_t> next_same_;  // the next pattern ending at the same state
  // The scan under way, so that a text reports each state once.
  mutable std::uint32_t scan_ = 0;
};

// What MultiSearch::Scan reports, found plainly with string_view::find, for
// the tests and the fuzz target to hold it to: (pattern, leftmost position)
// for every pattern that occurs, in the order in which those occurrences
// end, the longer first where two end together, equal patterns in their
// order.
std::vector<std::pair<int, std::size_t>> FirstOccurrencesPlain(
    std::span<const std::string_view> patterns, std::string_view text);

template <typename Found>
std::size_t MultiSearch::Scan(std::string_view text, Found&& found) const {
  if (++scan_ == 0) {  // the counter wrapped: forget every older scan
    for (const Out& out : outs_) out.Seen = 0;
    scan_ = 1;
  }
  // Held in locals: what `found` writes cannot move them, so they need not
  // be read again after every call.
  const std::uint32_t scan = scan_;
  const Node* const nodes = nodes_.data();
  const Out* const outs = outs_.data();
  const std::int32_t* const next_same = next_same_.data();
  std::size_t steps = text.size();  // one for every byte, and more below
  // Every state down the output chain from `out` ends a pattern at `end`;
  // one reported before in this text had its whole chain reported with it.
  // Returns how many states it reported.
  const auto report = [&](const Out* out, std::size_t end) {
    std::size_t reports = 0;
    do {
      if (out->Seen == scan) break;
      out->Seen = scan;
      ++reports;
      const std::size_t at = end - out->Depth;
      found(static_cast<int>(out->Pattern), at);
      for (std::int32_t p = out->More; p != kNone; p = next_same[p]) found(static_cast<int>(p), at);
      out = out->Next;
    } while (out != nullptr);
    return reports;
  };
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  if (!table_.empty()) {
    const void* const* row = table_.data();  // the state's row
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t entry = std::size_t{class_[bytes[i]]} * 2;
      const auto* const out = static_cast<const Out*>(row[entry + 1]);
      row = static_cast<const void* const*>(row[entry]);
      if (out != nullptr) steps += report(out, i + 1);
    }
  } else {
    const std::uint32_t* const rows = rows_.data();
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char byte = bytes[i];
      const Node& n = nodes[state];
      state = n.Row != kNone ? rows[static_cast<std::size_t>(n.Row) + byte]
                             : NextByEdges(state, byte, steps);
      if (const std::int32_t first = nodes[state].Report; first != kNone) {
        steps += report(&outs[first], i + 1);
      }
    }
  }
  return steps;
}

}  // namespace gibtal
