/*
 * Keeps points joined by links and finds the shortest way between two of them with A*, using
 * straight-line distance both as link cost and as estimate. Search snaps both ends to their
 * nearest nodes and leaves the work to SearchNodes. The cost, parent and closed arrays are members
 * reused from call to call, so searches on one graph must run one at a time.
 */
#include "engine/nav/PointGraph.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "engine/Log.h"

namespace engine::nav {

namespace {
// Marks a node without a parent, which ends the walk back through parent_.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
}

uint32_t PointGraph::AddNode(Vector3 position) {
  nodes_.push_back({position, {}});
  return static_cast<uint32_t>(nodes_.size() - 1);
}

bool PointGraph::AddLink(uint32_t a, uint32_t b, bool oneWay) {
  if (a >= nodes_.size() || b >= nodes_.size()) {
    LogError("point graph: link {} - {} names a node it does not have ({} nodes)", a, b, nodes_.size());
    return false;
  }
  // A link to itself counts as success but is not stored.
  if (a == b) return true;
  // Adding the same link twice leaves one entry.
  auto add = [](std::vector<uint32_t>& list, uint32_t n) {
    if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
  };
  add(nodes_[a].links, b);
  if (!oneWay) add(nodes_[b].links, a);
  return true;
}

std::optional<uint32_t> PointGraph::NearestNode(Vector3 p) const {
  std::optional<uint32_t> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (uint32_t i = 0; i < nodes_.size(); ++i) {
    const float d = (nodes_[i].position - p).SqrMagnitude();
    // Strictly less, so of two equally near nodes the one with the lower index wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::optional<Vector3> PointGraph::NearestPoint(Vector3 p) const {
  const auto n = NearestNode(p);
  if (!n) return std::nullopt;
  return nodes_[*n].position;
}

Path PointGraph::Search(Vector3 start, Vector3 end) const {
  const auto from = NearestNode(start), to = NearestNode(end);
  if (!from || !to) {
    LogWarning("point graph: no nodes to search");
    Path failed;
    failed.requestedEnd = end;
    return failed;
  }
  Path path = SearchNodes(*from, *to);
  // SearchNodes put the goal node's position here; the caller's own point replaces it, while the
  // corners still end at a node.
  path.requestedEnd = end;
  return path;
}

Path PointGraph::SearchNodes(uint32_t from, uint32_t to) const {
  Path path;
  if (from >= nodes_.size() || to >= nodes_.size()) {
    LogError("point graph: search between nodes {} and {} of {}", from, to, nodes_.size());
    return path;
  }
  path.requestedEnd = nodes_[to].position;
  const size_t n = nodes_.size();
  cost_.assign(n, std::numeric_limits<float>::infinity());
  parent_.assign(n, kNone);
  closed_.assign(n, 0);
  const Vector3 goal = nodes_[to].position;
  // Open list by estimated total cost; equal estimates go to the lower node index, so the result does
  // not depend on the order of the heap's internals.
  using Entry = std::pair<float, uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost_[from] = 0;
  open.push({Vector3::Distance(nodes_[from].position, goal), from});
  uint32_t nearest = from;  // the reached node nearest to the goal, for an unreachable goal
  float nearestDistance = Vector3::Distance(nodes_[from].position, goal);
  while (!open.empty()) {
    const uint32_t node = open.top().second;
    open.pop();
    // A node is queued again whenever a cheaper way to it turns up, so dearer leftover entries are
    // skipped here.
    if (closed_[node]) continue;
    closed_[node] = 1;
    const float h = Vector3::Distance(nodes_[node].position, goal);
    if (h < nearestDistance) {
      nearestDistance = h;
      nearest = node;
    }
    // Stops when the goal is taken out, not when first queued, as a cheaper way might still be
    // open.
    if (node == to) break;
    for (uint32_t next : nodes_[node].links) {
      if (closed_[next]) continue;
      const float c = cost_[node] + Vector3::Distance(nodes_[node].position, nodes_[next].position);
      if (c < cost_[next]) {
        cost_[next] = c;
        parent_[next] = node;
        // From (0, 0, 0) to a goal at (4, 0, 0), a linked node at (0, 3, 0) has cost 3 and
        // estimate 5, so it is queued at 8.
        open.push({c + Vector3::Distance(nodes_[next].position, goal), next});
      }
    }
  }
  const bool reached = closed_[to] != 0;
  const uint32_t last = reached ? to : nearest;
  // Runs back from the last node to the start, whose parent stays kNone because it is closed
  // first. Equal ends give one node and a complete path.
  for (uint32_t node = last; node != kNone; node = parent_[node]) path.nodes.push_back(node);
  std::reverse(path.nodes.begin(), path.nodes.end());
  for (uint32_t node : path.nodes) path.corners.push_back(nodes_[node].position);
  path.status = reached ? Path::Status::Complete : Path::Status::Partial;
  if (!reached)
    LogWarning("point graph: node {} cannot be reached from node {}; the path ends at the nearest reachable node {}",
               to, from, last);
  return path;
}

}  // namespace engine::nav
