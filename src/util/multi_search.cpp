#include "util/multi_search.h"

#include <utility>

namespace gibtal {

namespace {

struct TrieEdge {
  unsigned char Byte;
  std::int32_t To;
};

// The state after `node` on `byte` in the trie, or -1.
std::int32_t TrieChild(const std::vector<TrieEdge>& edges, unsigned char byte) {
  const auto edge = std::lower_bound(edges.begin(), edges.end(), byte,
                                     [](const TrieEdge& e, unsigned char b) { return e.Byte < b; });
  return edge != edges.end() && edge->Byte == byte ? edge->To : -1;
}

}  // namespace

MultiSearch::MultiSearch(std::span<const std::string_view> patterns, std::size_t table_budget)
    : nodes_(1), next_same_(patterns.size(), kNone) {
  // The trie of the patterns, its edges per state while it grows; equal
  // patterns are chained in their order.
  std::vector<std::vector<TrieEdge>> edges(1);
  std::vector<std::int32_t> last_same(1, kNone);
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    const std::string_view pattern = patterns[p];
    if (pattern.empty()) continue;
    std::size_t node = 0;
    for (char c : pattern) {
      const auto byte = static_cast<unsigned char>(c);
      const auto edge = std::find_if(edges[node].begin(), edges[node].end(),
                                     [byte](const TrieEdge& e) { return e.Byte == byte; });
      if (edge != edges[node].end()) {
        node = static_cast<std::size_t>(edge->To);
        continue;
      }
      const auto child = static_cast<std::int32_t>(nodes_.size());
      Node next;
      next.Depth = nodes_[node].Depth + 1;
      nodes_.push_back(next);
      edges.emplace_back();
      last_same.push_back(kNone);
      edges[node].push_back(TrieEdge{byte, child});
      node = static_cast<std::size_t>(child);
    }
    const auto id = static_cast<std::int32_t>(p);
    if (last_same[node] == kNone) {
      nodes_[node].Pattern = id;
    } else {
      next_same_[static_cast<std::size_t>(last_same[node])] = id;
    }
    last_same[node] = id;
  }
  for (auto& list : edges) {
    std::sort(list.begin(), list.end(),
              [](const TrieEdge& a, const TrieEdge& b) { return a.Byte < b.Byte; });
  }

  // Fail and output links, breadth first: a state's links come from its
  // parent's, which are done by then.
  std::vector<std::size_t> queue = {0};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t node = queue[head];
    for (const TrieEdge& edge : edges[node]) {
      std::int32_t fail = 0;
      if (node != 0) {
        std::int32_t f = nodes_[node].Fail;
        while (TrieChild(edges[static_cast<std::size_t>(f)], edge.Byte) == kNone && f != 0) {
          f = nodes_[static_cast<std::size_t>(f)].Fail;
        }
        fail = std::max(TrieChild(edges[static_cast<std::size_t>(f)], edge.Byte), std::int32_t{0});
      }
      Node& child = nodes_[static_cast<std::size_t>(edge.To)];
      child.Fail = fail;
      const Node& suffix = nodes_[static_cast<std::size_t>(fail)];
      child.Output = suffix.Pattern != kNone ? fail : suffix.Output;
      queue.push_back(static_cast<std::size_t>(edge.To));
    }
  }
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    Node& n = nodes_[node];
    n.Report = n.Pattern != kNone ? static_cast<std::int32_t>(node) : n.Output;
  }
  // A pattern down the output chain of a state that begins the state's
  // text too has occurred before wherever the state occurs, ending there,
  // and was reported then with its whole chain: the chain to follow ends
  // before it. 5 % on the crafted nested names (bench/README.md).
  outs_.resize(nodes_.size());
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    const Node& n = nodes_[node];
    if (n.Pattern == kNone) continue;
    Out& out = outs_[node];
    out.Pattern = n.Pattern;
    out.More = next_same_[static_cast<std::size_t>(n.Pattern)];
    out.Depth = n.Depth;
    if (n.Output == kNone) continue;
    const std::string_view text = patterns[static_cast<std::size_t>(n.Pattern)];
    const std::string_view suffix =
        patterns[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(n.Output)].Pattern)];
    if (!text.starts_with(suffix)) out.Next = &outs_[static_cast<std::size_t>(n.Output)];
  }

  // The next state of `node` on `byte`, from the trie and the fail links.
  const auto delta = [&](std::size_t node, unsigned char byte) {
    for (;;) {
      const std::int32_t child = TrieChild(edges[node], byte);
      if (child != kNone) return child;
      if (node == 0) return std::int32_t{0};
      node = static_cast<std::size_t>(nodes_[node].Fail);
    }
  };

  // The table of next states, breadth first: a state's missing edges lead
  // where its fail state's do.
  std::size_t classes = 1;
  for (std::string_view pattern : patterns) {
    for (char c : pattern) {
      const auto byte = static_cast<unsigned char>(c);
      if (class_[byte] == 0) class_[byte] = static_cast<std::uint8_t>(classes++ & 0xFF);
    }
  }
  shift_ = static_cast<unsigned>(std::bit_width(classes - 1));
  // Where the row of each state begins in the table: the states with edges
  // have their own, depth first, so that the rows along a path through the
  // trie lie close together (a child's row comes right after its parent's
  // for the first edge); a state without edges has its fail state's.
  // 25 % on the crafted file of bench/run.sh (bench/README.md).
  std::vector<std::size_t> row_of(nodes_.size());
  std::size_t own_rows = 0;
  for (std::vector<std::size_t> stack = {0}; !stack.empty();) {
    const std::size_t node = stack.back();
    stack.pop_back();
    if (node != 0 && edges[node].empty()) continue;
    row_of[node] = (own_rows++ << shift_) * 2;
    for (auto edge = edges[node].rbegin(); edge != edges[node].rend(); ++edge)
      stack.push_back(static_cast<std::size_t>(edge->To));
  }
  for (const std::size_t node : queue) {  // breadth first: a fail state is done by then
    if (node != 0 && edges[node].empty())
      row_of[node] = row_of[static_cast<std::size_t>(nodes_[node].Fail)];
  }
  const std::size_t entries = own_rows << shift_;
  if (classes <= 256 && entries <= table_budget && entries < std::size_t{1} << 31) {
    std::vector<unsigned char> byte_of(classes, 0);
    for (unsigned b = 0; b < 256; ++b) byte_of[class_[b]] = static_cast<unsigned char>(b);
    table_.resize(entries * 2);
    // The two slots of an entry that leads to `state`.
    const auto enter = [&](std::size_t at, std::size_t state) {
      const std::int32_t report = nodes_[state].Report;
      table_[at] = &table_[row_of[state]];
      table_[at + 1] = report != kNone ? &outs_[static_cast<std::size_t>(report)] : nullptr;
    };
    for (std::size_t at = 0; at < table_.size(); at += 2) enter(at, 0);
    for (const std::size_t node : queue) {
      if (node != 0 && edges[node].empty()) continue;
      const std::size_t row = row_of[node];
      for (std::size_t c = 1; c < classes; ++c) {
        const std::size_t at = row + 2 * c;
        const std::int32_t child = TrieChild(edges[node], byte_of[c]);
        if (child != kNone) {
          enter(at, static_cast<std::size_t>(child));
        } else if (node != 0) {
          const std::size_t from = row_of[static_cast<std::size_t>(nodes_[node].Fail)] + 2 * c;
          table_[at] = table_[from];
          table_[at + 1] = table_[from + 1];
        }
      }
    }
    return;
  }

  // Without the table: the edges side by side, and a row of next states
  // for the root and for every state of many edges.
  shift_ = 0;
  std::vector<std::size_t> with_row;  // breadth first
  for (const std::size_t node : queue) {
    if (node == 0 || edges[node].size() > kRowEdges) with_row.push_back(node);
  }
  std::size_t rows = 0;
  for (const std::size_t node : with_row)
    nodes_[node].Row = static_cast<std::int32_t>(rows++ * 256);
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    nodes_[node].FirstEdge = static_cast<std::uint32_t>(edge_bytes_.size());
    nodes_[node].EdgeCount = static_cast<std::uint32_t>(edges[node].size());
    for (const TrieEdge& edge : edges[node]) {
      edge_bytes_.push_back(static_cast<char>(edge.Byte));
      edge_to_.push_back(static_cast<std::uint32_t>(edge.To));
    }
  }
  // The edges as a padded line, so that the block of sixteen from any
  // state's first edge may be read.
  const std::size_t edge_count = edge_bytes_.size();
  edge_bytes_.resize(edge_count + LinePadding, '\0');
  edge_line_ = PaddedLine(edge_bytes_.data(), edge_count, edge_bytes_.size());
  // Breadth first, so that a fail state's row is there before it is read.
  rows_.resize(rows * 256);
  for (const std::size_t node : with_row) {
    const auto row = static_cast<std::size_t>(nodes_[node].Row);
    for (unsigned b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      const std::int32_t child = TrieChild(edges[node], byte);
      if (child != kNone || node == 0) {
        rows_[row + b] = static_cast<std::uint32_t>(std::max(child, std::int32_t{0}));
      } else {
        // The fail state has a smaller depth: its row, if it has one, is
        // there already.
        const Node& fail = nodes_[static_cast<std::size_t>(nodes_[node].Fail)];
        rows_[row + b] = fail.Row != kNone
                             ? rows_[static_cast<std::size_t>(fail.Row) + b]
                             : static_cast<std::uint32_t>(
                                   delta(static_cast<std::size_t>(nodes_[node].Fail), byte));
      }
    }
  }
}

std::vector<std::pair<int, std::size_t>> FirstOccurrencesPlain(
    std::span<const std::string_view> patterns, std::string_view text) {
  std::vector<std::pair<int, std::size_t>> found;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    const std::size_t at = patterns[p].empty() ? std::string_view::npos : text.find(patterns[p]);
    if (at != std::string_view::npos) found.emplace_back(static_cast<int>(p), at);
  }
  const auto end = [&](const std::pair<int, std::size_t>& f) {
    return f.second + patterns[static_cast<std::size_t>(f.first)].size();
  };
  std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
    if (end(a) != end(b)) return end(a) < end(b);
    return a.second < b.second;  // the longer, which starts first
  });
  return found;
}

}  // namespace gibtal
