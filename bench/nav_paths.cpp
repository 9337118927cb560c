// Navigation on the shipped academy: building its mesh from the walkable floors, searched paths and flood
// traces between random points of it, and 300 agents walking from one random point to the next.
// Goals on one core: the mesh well under a second; under 50 us a searched path; under 10 us a trace;
// under 0.3 ms a frame of 300 walking agents.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/SceneBuilder.h"
#include "engine/VisualComponents.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PathAgent.h"

namespace {

using engine::Json;
using engine::Vector3;
using engine::nav::NavMesh;

constexpr const char* kGraph = "Recast Graph";

// The academy's scenery only: its shapes, without the game's components and the item prefabs.
void KeepScenery(Json& node) {
  if (node.contains("components")) {
    Json kept = Json::array();
    for (auto& c : node["components"])
      if (c.value("type", "") == "MeshShape") kept.push_back(c);
    node["components"] = kept;
  }
  if (!node.contains("children")) return;
  Json kept = Json::array();
  for (auto& child : node["children"])
    if (!child.contains("prefab")) {
      KeepScenery(child);
      kept.push_back(child);
    }
  node["children"] = kept;
}

bool LoadAcademyScenery(engine::World& world) {
  std::ifstream in(std::filesystem::path(ACADEMY_ASSETS_DIR) / "Scenes/Academy.json");
  if (!in) return false;
  Json scene = Json::parse(in);
  engine::RegisterVisualComponents();
  engine::BuildContext ctx([](std::string_view) { return nullptr; }, "Scenes/Academy");
  for (auto& node : scene["objects"]) {
    KeepScenery(node);
    world.AwakeHierarchy(engine::SceneBuilder::BuildNode(node, world.activeScene(), nullptr, ctx));
  }
  ctx.Finish();
  return true;
}

std::vector<Vector3> RandomPoints(const NavMesh& mesh, engine::Random& random, size_t n) {
  std::vector<Vector3> out;
  while (out.size() < n)
    if (auto p = mesh.RandomPointInCircle({80, 0, 60}, 150, random)) out.push_back(*p);
  return out;
}

void BM_BuildAcademyMesh(benchmark::State& state) {
  engine::World world;
  if (!LoadAcademyScenery(world)) return state.SkipWithError("no shipped academy");
  for (auto _ : state) {
    NavMesh* mesh = world.navigation().BuildSceneMesh(kGraph, "Walkable");
    if (!mesh) return state.SkipWithError("the mesh did not build");
    state.counters["polygons"] = mesh->polygonCount();
  }
}
BENCHMARK(BM_BuildAcademyMesh)->Unit(benchmark::kMillisecond);

void BM_ThousandSearchedPaths(benchmark::State& state) {
  engine::World world(3);
  if (!LoadAcademyScenery(world)) return state.SkipWithError("no shipped academy");
  NavMesh* mesh = world.navigation().BuildSceneMesh(kGraph, "Walkable");
  if (!mesh) return state.SkipWithError("the mesh did not build");
  const auto points = RandomPoints(*mesh, world.random(), 2000);
  for (auto _ : state)
    for (size_t i = 0; i < 1000; ++i) benchmark::DoNotOptimize(mesh->Search(points[2 * i], points[2 * i + 1]));
  state.counters["per path"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandSearchedPaths)->Unit(benchmark::kMillisecond);

void BM_ThousandFloodTraces(benchmark::State& state) {
  engine::World world(4);
  if (!LoadAcademyScenery(world)) return state.SkipWithError("no shipped academy");
  NavMesh* mesh = world.navigation().BuildSceneMesh(kGraph, "Walkable");
  if (!mesh) return state.SkipWithError("the mesh did not build");
  const auto points = RandomPoints(*mesh, world.random(), 1001);
  auto flood = mesh->Flood(points.back());
  for (auto _ : state)
    for (size_t i = 0; i < 1000; ++i) benchmark::DoNotOptimize(mesh->Trace(*flood, points[i]));
  state.counters["per trace"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandFloodTraces)->Unit(benchmark::kMillisecond);

// 300 agents, each searching a path to a new random point whenever it arrives; one iteration is one frame.
void BM_ThreeHundredAgentsFrame(benchmark::State& state) {
  engine::World world(5);
  if (!LoadAcademyScenery(world)) return state.SkipWithError("no shipped academy");
  NavMesh* mesh = world.navigation().BuildSceneMesh(kGraph, "Walkable");
  if (!mesh) return state.SkipWithError("the mesh did not build");
  const auto starts = RandomPoints(*mesh, world.random(), 300);
  std::vector<engine::nav::PathAgent*> agents;
  for (Vector3 at : starts) {
    engine::GameObject* go = world.CreateGameObject("Agent");
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<engine::nav::PathAgent>();
    agent->graphName = kGraph;
    agent->maxSpeed = 10;
    agents.push_back(agent);
  }
  for (auto _ : state) {
    for (auto* agent : agents)
      if (!agent->hasDestination() || agent->reachedEndOfPath())
        agent->SetDestination(*mesh->RandomPointInCircle(agent->transform()->position(), 40, world.random()));
    world.Tick(1 / 60.0f);
  }
}
BENCHMARK(BM_ThreeHundredAgentsFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
