// Drawing one frame of the academy (world and interface) off-screen at 540 x 960 on whatever OpenGL the
// machine has (a software renderer on a server), with the shadow of the sun. Goal: under 8 ms a frame,
// and a draw-call count of the world that stays a small constant whatever the number of shapes.
//
// BM_DrawAcademyFrame: a new game's academy at its first view. BM_DrawFullAcademyFrame: every building,
// room and item bought at its top level, every hired post filled and a registered student in every bed,
// at the first view, after a game minute of walking. BM_DrawWithExtraShapes: the new game's academy with
// extra boxes of one kind on the ground.
//
// Runs on a private X server; without Xvfb the benchmark reports why and skips.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "simulation/GameManager.h"
#include "simulation/Spawner.h"

namespace {

frontend::XServer& Server(std::string& error) {
  static frontend::XServer server;
  static std::string why;
  static const bool started = server.Start(why);
  if (!started) error = why;
  return server;
}

struct Academy {
  std::unique_ptr<engine::World> world;
  std::unique_ptr<frontend::Desktop> desktop;
  std::string error;

  explicit Academy(bool full) {
    engine::ApplyLogLevel("error");
    Server(error);
    if (!error.empty()) return;
    const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
    engine::Resources::SetRoot(assets ? assets : ACADEMY_ASSETS_DIR);
    engine::Storage::InitInMemory();
    Global::Reset();
    if (!LoadConfiguration()) {
      error = "the tables do not load";
      return;
    }
    GameDataManager::LoadInstance();
    if (full) {
      // The purchases and the hiring look the scene up, which needs a world; the game's own comes later.
      engine::World scratch(1);
      BuildFullAcademy();
    }
    world = std::make_unique<engine::World>(1);
    frontend::DesktopOptions options;
    options.hidden = true;
    options.sound = false;  // frame cost only
    desktop = std::make_unique<frontend::Desktop>(*world, options);
    if (!desktop->ok()) {
      error = desktop->error();
      return;
    }
    StartOnLoadingScreen(*world);
    for (int i = 0; i < 3000 && !IsHandedOver(*world); ++i) desktop->Step();
    if (!IsHandedOver(*world)) {
      error = "the academy did not load";
      return;
    }
    if (full) {
      for (int i = 0; i < 600 && !Spawner::IsInit; ++i) desktop->Step();
      if (!Spawner::IsInit) {
        error = "the spawner did not start";
        return;
      }
      // A registered student in every free bed.
      GameManager& gm = *GameManager::GetInstance();
      for (int i = 0;; ++i) {
        const uint32_t bed = gm.RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng);
        if (bed == 0) break;
        std::vector<StudentData>& students = GameDataManager::instance().GetMapData().students;
        students.push_back(StudentData{bed, {140, 140, 140, 140, 0}, i % 2});
        Spawner::GetInstance()->CreateStudent(&students.back(), -1);
      }
      for (int i = 0; i < 60 * 60; ++i) desktop->Step();
    } else {
      for (int i = 0; i < 30; ++i) desktop->Step();
    }
  }
};

void Measure(benchmark::State& state, Academy& a) {
  if (!a.error.empty()) {
    state.SkipWithError(a.error.c_str());
    return;
  }
  for (auto _ : state) {
    a.desktop->Draw();
    a.desktop->Finish();
  }
  const frontend::FrameStats s = a.desktop->stats();
  state.counters["shapes"] = s.shapes;
  state.counters["particles"] = s.particles;
  state.counters["world_calls"] = s.worldDrawCalls;
  state.counters["ui_items"] = s.interfaceItems;
  state.counters["ui_calls"] = s.interfaceDrawCalls;
}

// One academy at a time: the game's state is global.
Academy& Get(bool full) {
  // The X server first, so that it outlives the window at the program's end.
  std::string ignored;
  Server(ignored);
  static std::unique_ptr<Academy> academy;
  static bool isFull = false;
  if (!academy || isFull != full) {
    academy.reset();
    academy = std::make_unique<Academy>(full);
    isFull = full;
  }
  return *academy;
}
Academy& NewGame() { return Get(false); }

void BM_DrawAcademyFrame(benchmark::State& state) { Measure(state, NewGame()); }
BENCHMARK(BM_DrawAcademyFrame)->Unit(benchmark::kMillisecond);

// Extra boxes of one kind on the ground: the draw calls stay as they are.
void BM_DrawWithExtraShapes(benchmark::State& state) {
  Academy& a = NewGame();
  if (!a.error.empty()) {
    state.SkipWithError(a.error.c_str());
    return;
  }
  engine::GameObject* crowd = a.world->CreateGameObject("Crowd");
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = a.world->CreateGameObject("Box");
    go->transform()->SetParent(crowd->transform(), false);
    go->transform()->SetPosition({static_cast<float>(i % 40) * 2.0f, 0.5f, static_cast<float>(i / 40) * 2.0f});
    go->AddComponent<engine::MeshShape>()->material = "crowd";
  }
  Measure(state, a);
  a.world->DestroyImmediate(crowd);
}
BENCHMARK(BM_DrawWithExtraShapes)->Arg(300)->Arg(1300)->Unit(benchmark::kMillisecond);

void BM_DrawFullAcademyFrame(benchmark::State& state) { Measure(state, Get(true)); }
BENCHMARK(BM_DrawFullAcademyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
