#pragma once
// A path as the navigation hands it to an agent: the corners to walk through (string-pulled on a mesh,
// node positions on a point graph) and the corridor it was taken from.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine::nav {

struct Path {
  enum class Status : uint8_t {
    Failed,    // nothing to walk: no graph, or the start lies on none of it
    Complete,  // the path ends at the requested end
    Partial,   // the end cannot be reached (or lies off the graph); the path ends at the nearest reachable point
  };
  Status status = Status::Failed;
  // Points to walk through in order, the first where the walk starts and the last where it ends.
  std::vector<Vector3> corners;
  // The corridor: polygon references on a mesh, node indices on a point graph, from start to end. Empty
  // for straight paths.
  std::vector<uint32_t> nodes;
  // Where the request wanted to go.
  Vector3 requestedEnd;

  bool ok() const { return status != Status::Failed && !corners.empty(); }
  Vector3 end() const { return corners.empty() ? Vector3{} : corners.back(); }
  // Length along the corners.
  float Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
  }
  // The two points as given, without a search.
  static Path Straight(Vector3 from, Vector3 to) {
    Path p;
    p.status = Status::Complete;
    p.corners = {from, to};
    p.requestedEnd = to;
    return p;
  }
};

// Distance on the horizontal plane.
inline float PlanarDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// What every graph answers, whatever it is made of.
class Graph {
 public:
  virtual ~Graph() = default;
  // The graph's point nearest to p; none when the graph is empty.
  virtual std::optional<Vector3> NearestPoint(Vector3 p) const = 0;
  // A searched path from start to end. An end that cannot be reached gives a partial path to the
  // nearest reachable point, with a log line.
  virtual Path Search(Vector3 start, Vector3 end) const = 0;
};

}  // namespace engine::nav
