// 300 characters walking on the shipped academy: each a role with its path agent, state machine and the
// model of a kind of character, walking from one random point of the walkable mesh to the next along the
// path manager's searched paths. One iteration is one frame of 1/60 s of the whole booted academy.
// Goal on one core: under 0.3 ms a frame for the walking (the academy's own frame is measured by
// academy_day).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/Role.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "framework/Global.h"
#include "simulation/PathManager.h"

namespace {

constexpr const char* kModels[] = {"XueSheng_0", "XueSheng_1", "LaoShi_0", "ChuShi_0", "Soldier"};

void WalkersFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Storage::InitInMemory();
  Global::Reset();
  GameDataManager::LoadInstance();
  engine::World world(20261228);
  auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 1, 9));
  engine::ManualClock* manual = clock.get();
  world.SetClock(std::move(clock));
  if (!BootAcademy(world, manual).handedOver) return state.SkipWithError("the academy was not handed over");
  engine::nav::NavMesh* mesh = world.navigation().FindMesh(PathManager::kRecastGraph);
  PathManager* paths = PathManager::GetInstance();
  if (!mesh || !paths) return state.SkipWithError("no mesh or path manager");
  auto randomPoint = [&](engine::Vector3 around) {
    return mesh->RandomPointInCircle(around, 60, world.random()).value_or(around);
  };
  std::vector<Role*> roles;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = world.CreateGameObject("Walker");
    go->transform()->SetPosition(randomPoint({80, 0, 60}));
    engine::Instantiate(std::string("Prefabs/RoleModels/") + kModels[i % 5], go->transform());
    auto* ai = go->AddComponent<CustomAI>();
    ai->graphName = PathManager::kRecastGraph;
    ai->maxSpeed = 4;
    roles.push_back(go->AddComponent<Role>());
  }
  world.Tick(1 / 60.0f);
  auto setOff = [&](Role* role) {
    const engine::Vector3 here = role->transform()->position();
    role->FSM().TransitionToState(FSM::StateName::Walk, nullptr, false);
    role->AI->SetPath(paths->GetABPath(here, randomPoint(here)));
  };
  for (auto _ : state) {
    for (Role* role : roles)
      if (!role->AI->hasPath() || role->AI->reachedEndOfPath()) setOff(role);
    world.Tick(1 / 60.0f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  engine::Resources::SetRoot(assets != nullptr ? assets : ACADEMY_ASSETS_DIR);
  if (!std::filesystem::exists(engine::Resources::Root() / "Scenes/Academy.json")) {
    std::printf("academy_walkers: no shipped academy under %s; nothing to measure\n",
                engine::Resources::Root().string().c_str());
    return 0;
  }
  if (!LoadConfiguration()) {
    std::printf("academy_walkers: the tables cannot be loaded; nothing to measure\n");
    return 1;
  }
  // Nobody and 300 walkers: the difference is the walking.
  benchmark::RegisterBenchmark("AcademyFrame/walkers", WalkersFrame)
      ->Arg(0)
      ->Arg(300)
      ->Iterations(1000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
