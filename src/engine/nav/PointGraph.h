#pragma once
// A graph of way-points and the links between them, searched with A* (the vehicles' routes). The caller
// gives the nodes and links; a path's corners are the positions of the nodes it passes.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/nav/Path.h"

namespace engine::nav {

class PointGraph : public Graph {
 public:
  // Adds a node; returns its index.
  uint32_t AddNode(Vector3 position);
  // Links two nodes, both ways unless oneWay (then only from a to b). The cost is the distance.
  // An index out of range is refused with a log line.
  bool AddLink(uint32_t a, uint32_t b, bool oneWay = false);

  size_t nodeCount() const { return nodes_.size(); }
  Vector3 nodePosition(uint32_t node) const { return nodes_[node].position; }
  const std::vector<uint32_t>& links(uint32_t node) const { return nodes_[node].links; }
  // The node nearest to p (ties go to the lower index); none in an empty graph.
  std::optional<uint32_t> NearestNode(Vector3 p) const;

  std::optional<Vector3> NearestPoint(Vector3 p) const override;
  // From the node nearest to start to the node nearest to end. When that node cannot be reached the path
  // ends at the reached node nearest to end, with a log line.
  Path Search(Vector3 start, Vector3 end) const override;
  Path SearchNodes(uint32_t from, uint32_t to) const;

 private:
  struct Node {
    Vector3 position;
    std::vector<uint32_t> links;
  };
  std::vector<Node> nodes_;
  // Scratch of the search, kept between searches.
  mutable std::vector<float> cost_;
  mutable std::vector<uint32_t> parent_;
  mutable std::vector<uint8_t> closed_;
};

}  // namespace engine::nav
