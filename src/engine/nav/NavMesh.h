#pragma once
// The walkable mesh of a scene: Recast builds it from the walkable surfaces (and the obstacles that cut
// them), Detour answers the queries on it. Queries run on the calling thread and give the same answers
// for the same mesh and inputs.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/nav/Path.h"

namespace engine {
class Random;
}

namespace engine::nav {

// Walkable surfaces as triangles; each triangle is turned to face up.
struct Geometry {
  std::vector<Vector3> vertices;
  std::vector<int32_t> indices;  // three per triangle

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
  // The top face of a box of the given size centred at center, turned by rotation.
  void AddBoxTop(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::Identity());
  bool empty() const { return indices.empty(); }
};

// A box that nobody may stand in; it turns about the vertical axis only (its corners are taken on the
// horizontal plane), and is widened by the agents' radius when the mesh is cut.
struct Obstacle {
  std::array<Vector3, 4> corners;  // on the horizontal plane, in order around the box
  float minY = 0, maxY = 0;
  static Obstacle Box(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::Identity());
  bool operator==(const Obstacle&) const = default;
};

struct BuildSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.1f;
  float agentHeight = 2.0f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.5f;
  float agentMaxSlope = 45.0f;     // degrees
  float regionMinSize = 8;         // cells along a side
  float regionMergeSize = 20;      // cells along a side
  float edgeMaxLength = 12;        // world units
  float edgeMaxError = 1.3f;       // cells
  float detailSampleDistance = 6;  // cells
  float detailSampleMaxError = 1;  // cell heights
};

class FloodPath;

class NavMesh : public Graph {
 public:
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds the mesh; none, with a log line, when there is nothing walkable or Recast fails.
  static std::unique_ptr<NavMesh> Build(const Geometry& geometry, const std::vector<Obstacle>& obstacles = {},
                                        const BuildSettings& settings = {});

  std::optional<Vector3> NearestPoint(Vector3 p) const override;
  Path Search(Vector3 start, Vector3 end) const override;
  // A walkable point within radius of center (on the horizontal plane) that can be reached from the
  // point of the mesh nearest to center, drawn from random. None when center lies near no polygon.
  std::optional<Vector3> RandomPointInCircle(Vector3 center, float radius, Random& random) const;
  // One search from start over every polygon it can reach; none when start lies near no polygon.
  std::shared_ptr<FloodPath> Flood(Vector3 start) const;
  // The path from `from` back to the flood's start, taken from the flood's parents without a new search.
  // A point the flood did not reach gets a searched path to the flood's start instead, with a log line.
  Path Trace(const FloodPath& flood, Vector3 from) const;

  // The mesh as Detour keeps it (one tile, in Detour's own layout), and a mesh made again from such
  // data; none when the data is not a whole tile of this Detour's layout.
  std::span<const unsigned char> TileData() const;
  static std::unique_ptr<NavMesh> FromTileData(const unsigned char* data, size_t size, const BuildSettings& settings);

  int polygonCount() const;
  // The outline of every polygon, for drawing.
  std::vector<std::vector<Vector3>> Polygons() const;
  const BuildSettings& settings() const { return settings_; }

 private:
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl, const BuildSettings& settings);
  // Takes over data (allocated by Detour) as the mesh's tile.
  static std::unique_ptr<NavMesh> Load(unsigned char* data, int size, const BuildSettings& settings);
  friend class FloodPath;
  std::unique_ptr<Impl> impl_;
  BuildSettings settings_;
  uint64_t id_;
};

// The result of a flood: every reached polygon's parent on its way back to the start.
class FloodPath {
 public:
  Vector3 start() const { return start_; }
  // Reached polygons, the start's included.
  size_t reachedCount() const { return reached_; }
  bool Reaches(uint32_t polygon) const;

 private:
  friend class NavMesh;
  Vector3 start_;
  uint64_t meshId_ = 0;  // the mesh it was made on
  uint32_t startRef_ = 0;
  uint32_t refBase_ = 0;
  std::vector<uint32_t> parent_;  // by polygon index: parent reference, or kUnreached
  size_t reached_ = 0;
  static constexpr uint32_t kUnreached = 0xffffffffu;
};

}  // namespace engine::nav
