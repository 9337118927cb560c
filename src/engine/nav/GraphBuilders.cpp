/*
 * Turns two kinds of scene component into named graphs in the current world's Navigation: one asks
 * it for a mesh of the scene, the other makes a point graph from its child objects. Each builder
 * keeps a weak reference to what it made, and on destruction RemoveIfOwn compares that with the
 * graph now under the name.
 */
#include "engine/nav/GraphBuilders.h"

#include <map>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PointGraph.h"

namespace engine::nav {

ENGINE_JSON_DEFINE(BuildSettings, cellSize, cellHeight, agentHeight, agentRadius, agentMaxClimb, agentMaxSlope,
                   regionMinSize, regionMergeSize, edgeMaxLength, edgeMaxError, detailSampleDistance,
                   detailSampleMaxError)
ENGINE_JSON_DEFINE(PointGraphRoute, nodes, oneWay)

namespace {

std::weak_ptr<Graph> Held(Navigation& navigation, const std::string& name) {
  auto it = navigation.graphs().find(name);
  return it == navigation.graphs().end() ? std::weak_ptr<Graph>{} : it->second;
}

// Removes the graph under name when it is still the one the builder made.
void RemoveIfOwn(const std::string& name, const std::weak_ptr<Graph>& built) {
  // World::Current() aborts without a world, hence the first test. The second matters because an
  // empty reference and a missing graph both lock to null and would compare equal.
  if (!World::HasCurrent() || built.expired()) return;
  Navigation& navigation = World::Current().navigation();
  if (Held(navigation, name).lock() == built.lock()) navigation.RemoveGraph(name);
}

}  // namespace

void NavMeshGraphBuilder::Awake() {
  Navigation& navigation = World::Current().navigation();
  // Set only on success, so after a failed build OnDestroy removes nothing.
  if (navigation.BuildSceneMesh(graphName, walkableTag, settings)) built_ = Held(navigation, graphName);
}

void NavMeshGraphBuilder::OnDestroy() { RemoveIfOwn(graphName, built_); }

void PointGraphBuilder::Awake() {
  if (graphName.empty()) {
    LogError("point graph on {}: no graph name; nothing is built", name());
    return;
  }
  auto graph = std::make_shared<PointGraph>();
  std::map<std::string, uint32_t, std::less<>> byName;
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* child = t->GetChild(i);
    const uint32_t node = graph->AddNode(child->position());
    // emplace keeps the first entry; the second child still becomes a node, but no route can reach
    // it by name.
    if (!byName.emplace(child->name(), node).second)
      LogWarning("point graph \"{}\": two nodes are named \"{}\"; routes link the first", graphName, child->name());
  }
  for (const PointGraphRoute& route : routes) {
    // Starts at 1 to pair each name with the one before: {A, B, C} links A-B and B-C, and a single
    // name links nothing.
    for (size_t i = 1; i < route.nodes.size(); ++i) {
      auto a = byName.find(route.nodes[i - 1]), b = byName.find(route.nodes[i]);
      if (a == byName.end() || b == byName.end()) {
        LogError("point graph \"{}\": the route link {} - {} names a node {} does not have", graphName,
                 route.nodes[i - 1], route.nodes[i], name());
        // Skips this pair only; an unknown middle name in a run of three costs both links.
        continue;
      }
      graph->AddLink(a->second, b->second, route.oneWay);
    }
  }
  // Taken before the move below leaves graph empty.
  built_ = graph;
  World::Current().navigation().AddGraph(graphName, std::move(graph));
}

// Without a graph name built_ was never set, and nothing is removed.
void PointGraphBuilder::OnDestroy() { RemoveIfOwn(graphName, built_); }

void RegisterGraphBuilders() {
  ComponentRegistry::Instance()
      .Register<NavMeshGraphBuilder>("NavMeshGraphBuilder")
      .Field("graphName", &NavMeshGraphBuilder::graphName)
      .Field("walkableTag", &NavMeshGraphBuilder::walkableTag)
      .Field("settings", &NavMeshGraphBuilder::settings);
  ComponentRegistry::Instance()
      .Register<PointGraphBuilder>("PointGraphBuilder")
      .Field("graphName", &PointGraphBuilder::graphName)
      .Field("routes", &PointGraphBuilder::routes);
}

}  // namespace engine::nav
