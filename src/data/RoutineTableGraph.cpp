#include "data/RoutineTableGraph.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <queue>

namespace routine_table {

namespace {

// The items of a table as nodes (first entry of each item, in table order) and the failure targets
// between them as edges.
struct Graph {
  std::vector<size_t> entry;              // node -> index of its entry in events
  std::vector<int32_t> item;              // node -> item id
  std::vector<std::vector<size_t>> next;  // node -> nodes its failure targets name
};

Graph Build(const EventConfig& table) {
  Graph g;
  std::map<int32_t, size_t> node;
  for (size_t k = 0; k < table.events.size(); ++k)
    if (node.emplace(table.events[k].targetItemId, g.item.size()).second) {
      g.entry.push_back(k);
      g.item.push_back(table.events[k].targetItemId);
    }
  g.next.resize(g.item.size());
  for (size_t n = 0; n < g.item.size(); ++n)
    for (int32_t target : table.events[g.entry[n]].failedTarget) {
      if (IsStepTarget(target)) continue;
      const auto found = node.find(target);
      if (found == node.end()) continue;
      std::vector<size_t>& out = g.next[n];
      if (std::find(out.begin(), out.end(), found->second) == out.end()) out.push_back(found->second);
    }
  return g;
}

// The strongly connected components of the graph (Tarjan); tables are small, so recursion is fine.
std::vector<std::vector<size_t>> Knots(const Graph& g) {
  const size_t n = g.item.size();
  std::vector<std::optional<size_t>> index(n);
  std::vector<size_t> low(n, 0);
  std::vector<bool> onStack(n, false);
  std::vector<size_t> stack;
  std::vector<std::vector<size_t>> knots;
  size_t counter = 0;
  std::function<void(size_t)> visit = [&](size_t v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    onStack[v] = true;
    for (size_t w : g.next[v]) {
      if (!index[w]) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack[w]) {
        low[v] = std::min(low[v], *index[w]);
      }
    }
    if (low[v] != *index[v]) return;
    std::vector<size_t> knot;
    size_t w = 0;
    do {
      w = stack.back();
      stack.pop_back();
      onStack[w] = false;
      knot.push_back(w);
    } while (w != v);
    knots.push_back(std::move(knot));
  };
  for (size_t v = 0; v < n; ++v)
    if (!index[v]) visit(v);
  return knots;
}

// The shortest way from start back to itself inside one knot.
std::vector<size_t> Ring(const Graph& g, const std::vector<size_t>& knot, size_t start) {
  const auto inKnot = [&](size_t v) { return std::find(knot.begin(), knot.end(), v) != knot.end(); };
  std::map<size_t, size_t> parent;  // node -> the node it was reached from
  std::queue<size_t> open;
  open.push(start);
  while (!open.empty()) {
    const size_t v = open.front();
    open.pop();
    for (size_t w : g.next[v]) {
      if (!inKnot(w)) continue;
      if (w == start) {
        std::vector<size_t> path = {start};
        for (size_t at = v; at != start; at = parent.at(at)) path.push_back(at);
        path.push_back(start);
        std::reverse(path.begin() + 1, path.end() - 1);
        return path;
      }
      if (parent.emplace(w, v).second) open.push(w);
    }
  }
  return {};
}

}  // namespace

std::vector<FailureRing> FailureRings(const EventConfig& table) {
  const Graph g = Build(table);
  std::vector<FailureRing> rings;
  for (const std::vector<size_t>& knot : Knots(g)) {
    const size_t start = *std::min_element(knot.begin(), knot.end());
    const bool loops =
        knot.size() > 1 || std::find(g.next[start].begin(), g.next[start].end(), start) != g.next[start].end();
    if (!loops) continue;
    FailureRing ring{g.entry[start], {}};
    for (size_t v : Ring(g, knot, start)) ring.items.push_back(g.item[v]);
    rings.push_back(std::move(ring));
  }
  std::sort(rings.begin(), rings.end(), [](const FailureRing& a, const FailureRing& b) { return a.entry < b.entry; });
  return rings;
}

}  // namespace routine_table
