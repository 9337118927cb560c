#pragma once
// The world's navigation: graphs by name, the mesh built from the loaded scenes, and the path requests,
// which complete at the world's path phase of the next frame (World::Tick), in the order they were made.
// Nothing runs on another thread, so a request completes at the same frame and with the same path
// headless and in the window.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Path.h"
#include "engine/nav/PointGraph.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace engine::nav {

// A box on an object that nobody may walk through while the component is enabled and its object active
// (an item's model). It turns and scales with its object; switching it rebuilds the mesh it lies on at
// the next path phase.
class NavMeshCut : public Component {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  Obstacle WorldObstacle() const;
  void OnEnable() override;
  void OnDisable() override;
};

// Registers NavMeshCut ("NavMeshCut": center, size), PathAgent ("PathAgent" and its settings) and the
// graph builders (GraphBuilders.h) with the component registry. Safe to call again.
void RegisterNavigationComponents();

class Navigation {
 public:
  using RequestId = uint64_t;
  using PathCallback = std::function<void(const Path&)>;
  using FloodCallback = std::function<void(const std::shared_ptr<const FloodPath>&)>;

  explicit Navigation(World& world);
  ~Navigation();

  // Graphs by name; adding a name again replaces its graph.
  void AddGraph(const std::string& name, std::shared_ptr<Graph> graph);
  void RemoveGraph(std::string_view name);
  Graph* FindGraph(std::string_view name) const;
  NavMesh* FindMesh(std::string_view name) const { return dynamic_cast<NavMesh*>(FindGraph(name)); }
  PointGraph* FindPointGraph(std::string_view name) const { return dynamic_cast<PointGraph*>(FindGraph(name)); }
  // Every graph by name (the debug view draws them).
  const std::map<std::string, std::shared_ptr<Graph>, std::less<>>& graphs() const { return graphs_; }

  // Builds the mesh graph `name` from the loaded scenes: the top faces of the box shapes (MeshShape) of
  // active objects tagged walkableTag, cut by the enabled NavMeshCut boxes. The mesh is rebuilt the same
  // way when a cut is switched. Returns the mesh, or none (with a log line) when nothing is walkable.
  NavMesh* BuildSceneMesh(const std::string& name, const std::string& walkableTag, const BuildSettings& settings = {});
  // Where built scene meshes are kept between runs (engine/nav/KeptMesh.h): a build from the same floors,
  // cuts and settings reads the kept one. Empty (the default): every mesh is built.
  void SetKeptMeshFolder(std::filesystem::path folder) { keptMeshFolder_ = std::move(folder); }
  // The walkable geometry and the cuts that BuildSceneMesh reads.
  static Geometry CollectWalkable(const std::vector<Scene*>& scenes, const std::string& walkableTag);
  static std::vector<Obstacle> CollectCuts(const std::vector<Scene*>& scenes);

  // A searched path on the named graph, handed to done at the next path phase. An unknown graph gives a
  // failed path with a log line.
  RequestId RequestPath(std::string_view graph, Vector3 start, Vector3 end, PathCallback done);
  // A flood from start over the named mesh, handed to done at the next path phase; none (with a log
  // line) when the graph is no mesh or start lies near none of it. When the mesh is rebuilt, the floods
  // made on it are made again from their starts, so their traces follow the new mesh.
  RequestId RequestFlood(std::string_view graph, Vector3 start, FloodCallback done);
  // A request that has not completed is dropped; its callback is never called.
  void Cancel(RequestId id);
  bool IsPending(RequestId id) const;
  size_t pendingCount() const { return pending_.size(); }

  // The flood trace from `from` on the mesh the flood was made on (no new search).
  Path Trace(std::string_view graph, const FloodPath& flood, Vector3 from) const;

  // The path phase of the frame: rebuilds meshes whose cuts changed, then completes the requests made
  // before this phase began; requests made by the callbacks complete at the next one.
  void CompleteRequests();
  // Called by NavMeshCut.
  void NoteCutsChanged() { cutsChanged_ = true; }

 private:
  struct Request {
    RequestId id;
    std::string graph;
    Vector3 start, end;
    PathCallback path;
    FloodCallback flood;  // set for a flood request
    bool cancelled = false;
  };
  struct SceneMesh {
    std::string walkableTag;
    BuildSettings settings;
    std::vector<Obstacle> cuts;  // the cuts it was built with
    std::vector<std::weak_ptr<FloodPath>> floods;
  };

  World& world_;
  std::map<std::string, std::shared_ptr<Graph>, std::less<>> graphs_;
  std::map<std::string, SceneMesh, std::less<>> sceneMeshes_;
  std::vector<Request> pending_;
  std::vector<Request> completing_;  // the batch the path phase is working through
  RequestId nextId_ = 1;
  bool cutsChanged_ = false;
  std::filesystem::path keptMeshFolder_;
  // Builds the mesh, or reads it from the kept file when that was made from the same inputs.
  std::unique_ptr<NavMesh> MakeMesh(const std::string& name, const Geometry& geometry,
                                    const std::vector<Obstacle>& cuts, const BuildSettings& settings) const;
};

}  // namespace engine::nav
