// Drawing one frame of the academy (world and interface) off-screen at 540 x 960 on whatever OpenGL the
// machine has (a software renderer on a server). Goal: under 8 ms a frame, and a draw-call count that
// does not grow with the number of shapes of one kind.
//
// Runs on a private X server; without Xvfb the benchmark reports why and skips.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Boot.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"

namespace {

struct Academy {
  frontend::XServer server;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<frontend::Desktop> desktop;
  std::string error;

  Academy() {
    engine::ApplyLogLevel("error");
    if (!server.Start(error)) return;
    const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
    engine::Resources::SetRoot(assets ? assets : ACADEMY_ASSETS_DIR);
    engine::Storage::InitInMemory();
    if (!LoadConfiguration()) {
      error = "the tables do not load";
      return;
    }
    world = std::make_unique<engine::World>(1);
    frontend::DesktopOptions options;
    options.hidden = true;
    desktop = std::make_unique<frontend::Desktop>(*world, options);
    if (!desktop->ok()) {
      error = desktop->error();
      return;
    }
    StartOnLoadingScreen(*world);
    for (int i = 0; i < 3000 && !IsHandedOver(*world); ++i) desktop->Step();
    if (!IsHandedOver(*world)) error = "the academy did not load";
    for (int i = 0; i < 30; ++i) desktop->Step();
  }
};

Academy& Shared() {
  static Academy academy;
  return academy;
}

void BM_DrawAcademyFrame(benchmark::State& state) {
  Academy& a = Shared();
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
  state.counters["world_calls"] = s.worldDrawCalls;
  state.counters["ui_items"] = s.interfaceItems;
  state.counters["ui_calls"] = s.interfaceDrawCalls;
}
BENCHMARK(BM_DrawAcademyFrame)->Unit(benchmark::kMillisecond);

// Extra boxes of one kind on the ground: the draw calls stay as they are.
void BM_DrawWithExtraShapes(benchmark::State& state) {
  Academy& a = Shared();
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
  for (auto _ : state) {
    a.desktop->Draw();
    a.desktop->Finish();
  }
  const frontend::FrameStats s = a.desktop->stats();
  state.counters["shapes"] = s.shapes;
  state.counters["world_calls"] = s.worldDrawCalls;
  a.world->DestroyImmediate(crowd);
}
BENCHMARK(BM_DrawWithExtraShapes)->Arg(300)->Arg(1300)->Unit(benchmark::kMillisecond);

}  // namespace
