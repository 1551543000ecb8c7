#include "util/multi_search.h"

#include <algorithm>
#include <utility>

namespace gibtal {

MultiSearch::MultiSearch(std::span<const std::string_view> patterns, std::size_t table_budget)
    : nodes_(1), next_same_(patterns.size(), kNone) {
  // The trie of the patterns, its edges per state while it grows; equal
  // patterns are chained in their order.
  std::vector<std::vector<Edge>> edges(1);
  std::vector<std::int32_t> last_same(1, kNone);
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    const std::string_view pattern = patterns[p];
    if (pattern.empty()) continue;
    std::size_t node = 0;
    for (char c : pattern) {
      const auto byte = static_cast<unsigned char>(c);
      const auto edge = std::find_if(edges[node].begin(), edges[node].end(),
                                     [byte](const Edge& e) { return e.byte == byte; });
      if (edge != edges[node].end()) {
        node = static_cast<std::size_t>(edge->to);
        continue;
      }
      const auto child = static_cast<std::int32_t>(nodes_.size());
      Node next;
      next.depth = nodes_[node].depth + 1;
      nodes_.push_back(next);
      edges.emplace_back();
      last_same.push_back(kNone);
      edges[node].push_back(Edge{byte, child});
      node = static_cast<std::size_t>(child);
    }
    const auto id = static_cast<std::int32_t>(p);
    if (last_same[node] == kNone) {
      nodes_[node].pattern = id;
    } else {
      next_same_[static_cast<std::size_t>(last_same[node])] = id;
    }
    last_same[node] = id;
  }

  // The edges side by side, and the root's as a table.
  std::fill(std::begin(root_), std::end(root_), kNone);
  for (const Edge& edge : edges[0]) root_[edge.byte] = edge.to;
  for (std::size_t node = 1; node < nodes_.size(); ++node) {
    std::sort(edges[node].begin(), edges[node].end(),
              [](const Edge& a, const Edge& b) { return a.byte < b.byte; });
    nodes_[node].first_edge = static_cast<std::uint32_t>(edges_.size());
    nodes_[node].edge_count = static_cast<std::uint32_t>(edges[node].size());
    edges_.insert(edges_.end(), edges[node].begin(), edges[node].end());
  }

  // Fail and output links, breadth first: a state's links come from its
  // parent's, which are done by then.
  std::vector<std::size_t> queue = {0};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t node = queue[head];
    for (const Edge& edge : edges[node]) {
      std::int32_t fail = 0;
      if (node != 0) {
        std::int32_t f = nodes_[node].fail;
        while (Child(f, edge.byte) == kNone && f != 0) f = nodes_[static_cast<std::size_t>(f)].fail;
        fail = std::max(Child(f, edge.byte), std::int32_t{0});
      }
      Node& child = nodes_[static_cast<std::size_t>(edge.to)];
      child.fail = fail;
      const Node& suffix = nodes_[static_cast<std::size_t>(fail)];
      child.output = suffix.pattern != kNone ? fail : suffix.output;
      queue.push_back(static_cast<std::size_t>(edge.to));
    }
  }
  reported_.assign(nodes_.size(), 0u);

  // The table of next states, breadth first too: a state's missing edges
  // lead where its fail state's do.
  for (std::string_view pattern : patterns) {
    for (char c : pattern) {
      const auto byte = static_cast<unsigned char>(c);
      if (class_[byte] == 0) class_[byte] = static_cast<std::uint8_t>(classes_++ & 0xFF);
    }
  }
  if (classes_ > 256 || nodes_.size() * classes_ > table_budget ||
      nodes_.size() * classes_ >= std::size_t{1} << 31) {
    return;
  }
  std::vector<unsigned char> byte_of(classes_, 0);
  for (unsigned b = 0; b < 256; ++b) byte_of[class_[b]] = static_cast<unsigned char>(b);
  const auto entry_of = [&](std::int32_t state) {
    const Node& n = nodes_[static_cast<std::size_t>(state)];
    const bool reports = n.pattern != kNone || n.output != kNone;
    return static_cast<std::uint32_t>(static_cast<std::size_t>(state) * classes_ * 2 + reports);
  };
  table_.assign(nodes_.size() * classes_, entry_of(0));
  for (const std::size_t node : queue) {
    for (std::size_t c = 1; c < classes_; ++c) {
      const std::int32_t child = Child(static_cast<std::int32_t>(node), byte_of[c]);
      table_[node * classes_ + c] =
          child != kNone ? entry_of(child)
          : node == 0    ? entry_of(0)
                         : table_[static_cast<std::size_t>(nodes_[node].fail) * classes_ + c];
    }
  }
}

}  // namespace gibtal
