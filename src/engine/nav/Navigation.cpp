/*
 * Gathers box tops and cuts from the active objects of the loaded scenes, turns them into named
 * meshes, and answers queued path and flood requests. CompleteRequests drives the frame: it first
 * rebuilds the meshes whose cuts differ, then works through the batch queued so far, so answers
 * come from up-to-date meshes. BuildSceneMesh records in sceneMeshes_ what a mesh was built from,
 * and later rebuilds and flood renewals read that record. A request holds its graph's name and
 * looks it up only on completion, so the graph may be added or replaced in between.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/nav/GraphBuilders.h"
#include "engine/nav/KeptMesh.h"
#include "engine/nav/PathAgent.h"

namespace engine::nav {

namespace {

// Visits a parent before its children. An inactive object ends the descent, so nothing below it is
// visited.
template <typename Fn>
void ForEachActive(GameObject* go, const Fn& fn) {
  if (!go->activeInHierarchy()) return;
  fn(go);
  for (auto& child : go->children()) ForEachActive(child.get(), fn);
}

template <typename Fn>
void ForEachActive(const std::vector<Scene*>& scenes, const Fn& fn) {
  for (Scene* scene : scenes)
    for (auto& root : scene->roots()) ForEachActive(root.get(), fn);
}

}  // namespace

Obstacle NavMeshCut::WorldObstacle() const {
  const Transform* t = transform();
  // The center goes through the whole transform, while the size takes only the scale, because the
  // rotation is handed over separately.
  return Obstacle::Box(t->TransformPoint(center), size.Scaled(t->lossyScale()), t->rotation());
}

// Only raises a flag, so several cuts switched in one frame cost a single collection at the next
// path phase.
void NavMeshCut::OnEnable() {
  if (World::HasCurrent()) World::Current().navigation().NoteCutsChanged();
}

void NavMeshCut::OnDisable() {
  if (World::HasCurrent()) World::Current().navigation().NoteCutsChanged();
}

void RegisterNavigationComponents() {
  ComponentRegistry::Instance()
      .Register<NavMeshCut>("NavMeshCut")
      .Field("center", &NavMeshCut::center)
      .Field("size", &NavMeshCut::size);
  PathAgentFields(ComponentRegistry::Instance().Register<PathAgent>("PathAgent"));
  RegisterGraphBuilders();
}

Navigation::Navigation(World& world) : world_(world) {}
Navigation::~Navigation() = default;

void Navigation::AddGraph(const std::string& name, std::shared_ptr<Graph> graph) {
  graphs_[name] = std::move(graph);
  // Without its build record the name is no longer a scene mesh, so a later cut change cannot
  // rebuild over the graph given here.
  sceneMeshes_.erase(name);
}

void Navigation::RemoveGraph(std::string_view name) {
  // Found first and erased by iterator, since the transparent comparison lets find take a
  // string_view without making a string.
  if (auto it = graphs_.find(name); it != graphs_.end()) graphs_.erase(it);
  if (auto it = sceneMeshes_.find(name); it != sceneMeshes_.end()) sceneMeshes_.erase(it);
}

Graph* Navigation::FindGraph(std::string_view name) const {
  auto it = graphs_.find(name);
  return it == graphs_.end() ? nullptr : it->second.get();
}

Geometry Navigation::CollectWalkable(const std::vector<Scene*>& scenes, const std::string& walkableTag) {
  Geometry geometry;
  ForEachActive(scenes, [&](GameObject* go) {
    if (!go->CompareTag(walkableTag)) return;
    for (MeshShape* shape : go->GetComponents<MeshShape>()) {
      // A disabled shape or one that is not a box adds no floor, even on a tagged object.
      if (!shape->enabled() || shape->shape != MeshShape::Shape::Box) continue;
      const Transform* t = go->transform();
      geometry.AddBoxTop(t->position(), shape->size.Scaled(t->lossyScale()), t->rotation());
    }
  });
  return geometry;
}

std::vector<Obstacle> Navigation::CollectCuts(const std::vector<Scene*>& scenes) {
  std::vector<Obstacle> cuts;
  ForEachActive(scenes, [&](GameObject* go) {
    for (NavMeshCut* cut : go->GetComponents<NavMeshCut>())
      if (cut->enabled()) cuts.push_back(cut->WorldObstacle());
  });
  return cuts;
}

NavMesh* Navigation::BuildSceneMesh(const std::string& name, const std::string& walkableTag,
                                    const BuildSettings& settings) {
  const std::vector<Scene*> scenes = world_.loadedScenes();
  std::vector<Obstacle> cuts = CollectCuts(scenes);
  std::shared_ptr<NavMesh> mesh = MakeMesh(name, CollectWalkable(scenes, walkableTag), cuts, settings);
  // Returns before graphs_ and sceneMeshes_ are touched, so a failed rebuild leaves the previous
  // mesh and its record in place.
  if (!mesh) {
    LogError("navigation: graph \"{}\" has no mesh: nothing tagged \"{}\" can be walked on", name, walkableTag);
    return nullptr;
  }
  // Floods made on the mesh this one replaces are made again on it.
  std::vector<std::weak_ptr<FloodPath>> floods;
  if (auto it = sceneMeshes_.find(name); it != sceneMeshes_.end()) floods = std::move(it->second.floods);
  // The record holds floods weakly; those that nobody else owns any more are dropped here, which
  // keeps the list from growing over rebuilds.
  floods.erase(std::remove_if(floods.begin(), floods.end(), [](const auto& w) { return w.expired(); }), floods.end());
  // The new flood is written into the existing object, so holders of the shared pointer see it
  // without asking again. If none can be made from the old start, the old contents stay.
  for (auto& weak : floods)
    if (auto flood = weak.lock())
      if (auto again = mesh->Flood(flood->start())) *flood = *again;
  // Drops the map's hold on the previous mesh; raw pointers got earlier from FindGraph or FindMesh
  // must not be relied on past this point.
  graphs_[name] = mesh;
  sceneMeshes_[name] = SceneMesh{walkableTag, settings, std::move(cuts), std::move(floods)};
  return mesh.get();
}

std::unique_ptr<NavMesh> Navigation::MakeMesh(const std::string& name, const Geometry& geometry,
                                              const std::vector<Obstacle>& cuts, const BuildSettings& settings) const {
  // Without a folder, or with no geometry, the kept file is neither read nor written.
  if (keptMeshFolder_.empty() || geometry.empty()) return NavMesh::Build(geometry, cuts, settings);
  const std::filesystem::path file = KeptMeshFile(keptMeshFolder_, name);
  const uint64_t hash = MeshInputHash(geometry, cuts, settings);
  KeptMeshRead kept = ReadKeptMesh(file, hash, settings);
  // Loaded is the only outcome that returns here; the others differ in what they log and then fall
  // through to the build below.
  switch (kept.outcome) {
    case KeptMeshRead::Outcome::Loaded:
      return std::move(kept.mesh);
    case KeptMeshRead::Outcome::Missing:
      LogInfo("navigation: graph \"{}\" is built (no kept mesh in {} yet)", name, file.string());
      break;
    case KeptMeshRead::Outcome::OtherInputs:
      LogInfo("navigation: graph \"{}\" is built again: the kept mesh {} {}", name, file.string(), kept.problem);
      break;
    case KeptMeshRead::Outcome::Damaged:
      LogWarning("navigation: graph \"{}\" is built again: the kept mesh {} {}", name, file.string(), kept.problem);
      break;
  }
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(geometry, cuts, settings);
  // Stored with the hash of its inputs, which the next read compares. A failed build writes
  // nothing.
  if (mesh) WriteKeptMesh(file, hash, *mesh);
  return mesh;
}

Navigation::RequestId Navigation::RequestPath(std::string_view graph, Vector3 start, Vector3 end, PathCallback done) {
  // Ids count up from 1, which leaves 0 free for callers such as PathAgent to mean no request.
  const RequestId id = nextId_++;
  pending_.push_back(Request{id, std::string(graph), start, end, std::move(done), nullptr});
  return id;
}

Navigation::RequestId Navigation::RequestFlood(std::string_view graph, Vector3 start, FloodCallback done) {
  const RequestId id = nextId_++;
  // A flood has no end, so start fills both places; the flood callback being set is what tells the
  // two kinds apart later.
  pending_.push_back(Request{id, std::string(graph), start, start, nullptr, std::move(done)});
  return id;
}

void Navigation::Cancel(RequestId id) {
  // Queued requests can be erased outright. Those in the running batch are only marked, because
  // CompleteRequests walks it by index and erasing would shift the rest. If the callback of
  // request 3 cancels request 4 of the same batch, 4 is found in completing_ and skipped when its
  // turn comes.
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [id](const Request& r) { return r.id == id; }),
                 pending_.end());
  for (Request& r : completing_)
    if (r.id == id) r.cancelled = true;
}

bool Navigation::IsPending(RequestId id) const {
  // A request whose callback has begun also carries the cancelled mark, so it no longer counts as
  // pending inside its own callback.
  auto match = [id](const Request& r) { return r.id == id && !r.cancelled; };
  return std::any_of(pending_.begin(), pending_.end(), match) ||
         std::any_of(completing_.begin(), completing_.end(), match);
}

Path Navigation::Trace(std::string_view graph, const FloodPath& flood, Vector3 from) const {
  if (NavMesh* mesh = FindMesh(graph)) return mesh->Trace(flood, from);
  LogWarning("navigation: no mesh graph \"{}\" to trace a flood on", graph);
  Path failed;
  failed.requestedEnd = flood.start();
  return failed;
}

void Navigation::CompleteRequests() {
  if (cutsChanged_) {
    // Cleared before the rebuilds, so a change noted from here on is kept for the next phase.
    cutsChanged_ = false;
    // Only meshes built with other cuts than there are now: a cut that is switched on while its scene
    // comes to life is already in the mesh built then. Copies: a rebuild replaces the entries.
    const std::vector<Obstacle> cuts = CollectCuts(world_.loadedScenes());
    std::vector<std::pair<std::string, SceneMesh>> meshes(sceneMeshes_.begin(), sceneMeshes_.end());
    for (auto& [name, mesh] : meshes)
      if (mesh.cuts != cuts) BuildSceneMesh(name, mesh.walkableTag, mesh.settings);
  }
  // The requests made before this phase; callbacks may make new ones (and cancel queued ones).
  completing_.swap(pending_);
  // The batch keeps its size during the loop, since requests made by callbacks go to pending_.
  for (size_t i = 0; i < completing_.size(); ++i) {
    if (completing_[i].cancelled) continue;
    // Taken out first: the callback may cancel others of the batch, which marks them in place.
    Request r = std::move(completing_[i]);
    completing_[i].cancelled = true;
    // Looked up afresh for each request, because an earlier callback may have added, replaced or
    // removed the graph.
    Graph* graph = FindGraph(r.graph);
    if (r.flood) {
      NavMesh* mesh = dynamic_cast<NavMesh*>(graph);
      std::shared_ptr<FloodPath> flood;
      if (!mesh)
        LogWarning("navigation: no mesh graph \"{}\" to flood from ({}, {}, {})", r.graph, r.start.x, r.start.y,
                   r.start.z);
      else
        flood = mesh->Flood(r.start);
      // Noted before the callback runs, so a rebuild started inside it renews this flood too. A
      // mesh given through AddGraph has no record, and its floods are not renewed.
      if (flood)
        if (auto it = sceneMeshes_.find(r.graph); it != sceneMeshes_.end()) it->second.floods.push_back(flood);
      r.flood(flood);
      continue;
    }
    Path path;
    if (graph) {
      path = graph->Search(r.start, r.end);
    } else {
      LogWarning("navigation: no graph \"{}\" for the path to ({}, {}, {})", r.graph, r.end.x, r.end.y, r.end.z);
      path.requestedEnd = r.end;
    }
    r.path(path);
  }
  // Must end empty: the next swap hands this vector to pending_ as the new queue.
  completing_.clear();
}

}  // namespace engine::nav
