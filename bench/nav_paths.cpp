// Navigation on the shipped academy: building its mesh from the walkable floors (cut by its fence),
// searched paths and flood traces between random points of it and between its entrances (as the path
// manager floods them), and 300 agents walking from one random point to the next.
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

// The academy's scenery only: its shapes and cuts, without the game's components and the item prefabs.
void KeepScenery(Json& node) {
  if (node.contains("components")) {
    Json kept = Json::array();
    for (auto& c : node["components"])
      if (c.value("type", "") == "MeshShape" || c.value("type", "") == "NavMeshCut") kept.push_back(c);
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
  engine::nav::RegisterNavigationComponents();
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

// The entrances of the academy's buildings and rooms (their "In" objects), in scene order.
std::vector<Vector3> Entrances(engine::World& world) {
  std::vector<Vector3> out;
  std::vector<engine::Transform*> stack;
  for (engine::Scene* scene : world.loadedScenes())
    for (auto& root : scene->roots())
      if (root->name() == "Environment") stack.push_back(root->transform());
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    if (t->name() == "In") out.push_back(t->position());
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
  }
  return out;
}

void BM_ThousandSearchedPathsBetweenEntrances(benchmark::State& state) {
  engine::World world;
  if (!LoadAcademyScenery(world)) return state.SkipWithError("no shipped academy");
  NavMesh* mesh = world.navigation().BuildSceneMesh(kGraph, "Walkable");
  if (!mesh) return state.SkipWithError("the mesh did not build");
  const auto in = Entrances(world);
  if (in.size() < 2) return state.SkipWithError("the academy has no entrances");
  for (auto _ : state)
    for (size_t i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(mesh->Search(in[i % in.size()], in[(i * 7 + 3) % in.size()]));
  state.counters["entrances"] = static_cast<double>(in.size());
  state.counters["per path"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandSearchedPathsBetweenEntrances)->Unit(benchmark::kMillisecond);

// One flood per entrance, as the path manager makes them; each trace runs from one entrance back to
// another's flood.
void BM_ThousandFloodTracesBetweenEntrances(benchmark::State& state) {
  engine::World world;
  if (!LoadAcademyScenery(world)) return state.SkipWithError("no shipped academy");
  NavMesh* mesh = world.navigation().BuildSceneMesh(kGraph, "Walkable");
  if (!mesh) return state.SkipWithError("the mesh did not build");
  const auto in = Entrances(world);
  if (in.size() < 2) return state.SkipWithError("the academy has no entrances");
  std::vector<std::shared_ptr<engine::nav::FloodPath>> floods;
  for (Vector3 e : in) floods.push_back(mesh->Flood(e));
  for (auto _ : state)
    for (size_t i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(mesh->Trace(*floods[(i * 7 + 3) % in.size()], in[i % in.size()]));
  state.counters["per trace"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandFloodTracesBetweenEntrances)->Unit(benchmark::kMillisecond);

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
