#pragma once
// Scene components that make the scene's graphs when the scene comes to life. Both build in Awake: a
// loaded scene has all its objects before any of them wakes, and every Awake of a load runs before the
// first Start of any component, so the graphs are there for every component's first frame and for the
// path phase after it. A builder that is destroyed takes its graph with it, unless another one has
// replaced the graph since.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "engine/nav/NavMesh.h"

namespace engine::nav {

ENGINE_JSON_DECLARE(BuildSettings)

// The mesh graph of the loaded scenes: the top faces of the box shapes of active objects tagged
// walkableTag, cut by the enabled NavMeshCut boxes (Navigation::BuildSceneMesh).
class NavMeshGraphBuilder : public Component {
 public:
  std::string graphName = "Recast Graph";
  std::string walkableTag = "Walkable";
  BuildSettings settings;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::weak_ptr<Graph> built_;
};

// A run of nodes linked in order: each to the next, both ways unless oneWay.
struct PointGraphRoute {
  std::vector<std::string> nodes;  // names of children of the builder's object
  bool oneWay = false;
};
ENGINE_JSON_DECLARE(PointGraphRoute)

// A way-point graph whose nodes are the children of the builder's object, in child order, at their
// positions when the scene comes to life; the routes link them by name. A route naming no child loses
// that link, with a log line.
class PointGraphBuilder : public Component {
 public:
  std::string graphName;
  std::vector<PointGraphRoute> routes;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::weak_ptr<Graph> built_;
};

// Registers "NavMeshGraphBuilder" (graphName, walkableTag, settings) and "PointGraphBuilder" (graphName,
// routes). Called by RegisterNavigationComponents.
void RegisterGraphBuilders();

}  // namespace engine::nav
