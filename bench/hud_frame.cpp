// The head-up display on the fully built academy (every building, room and item bought at its top
// level, every hired post filled), headless on a portrait phone screen, while the academy runs from
// 9:00: buses bring students, the hours bring their earnings bars, the clock and the schedule icons
// move.
//
// Hud/frame: one iteration runs a frame of the whole academy (not timed), then times the display's
// per-frame step and the interface's layout of that frame's state (every view: the display, the top
// bar, the world-following panel, the drawer closed). "layout_ms" is the average of the two, "bars"
// the earnings bars that rose during the run. The same run with the display's view switched off
// (Arg 0) is the floor of the other views. Goal: under 0.1 ms a frame.
//
// Without the shipped scenes and tables there is nothing to measure, and the program says so and ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/Spawner.h"
#include "ui/UILvUpPanelCtrl.h"
#include "ui/UIMainUICtrl.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedRoot() {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  return assets != nullptr ? assets : ACADEMY_ASSETS_DIR;
}

struct Academy {
  std::unique_ptr<engine::World> world;
  engine::ManualClock* clock = nullptr;
  UIMainUICtrl* hud = nullptr;

  void Step() {
    clock->Advance(1 / 60.0f);
    world->Tick(1 / 60.0f);
  }
};

std::unique_ptr<Academy> Boot() {
  engine::Storage::InitInMemory();
  Global::Reset();
  GameDataManager::LoadInstance();
  auto academy = std::make_unique<Academy>();
  {
    engine::World scratch(1);  // the build and the hiring look the scene up
    BuildFullAcademy();
  }
  academy->world = std::make_unique<engine::World>(20261228);
  auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 1, 9));
  academy->clock = clock.get();
  academy->world->SetClock(std::move(clock));
  if (!BootAcademy(*academy->world, academy->clock).handedOver) return nullptr;
  for (int i = 0; i < 600 && !(UILvUpPanelCtrl::IsInit && Spawner::IsInit); ++i) academy->Step();
  academy->hud = academy->world->FindObjectOfType<UIMainUICtrl>();
  return academy->hud ? std::move(academy) : nullptr;
}

// Arg 1: the display on; 0: its view switched off, the floor of the other views.
void Frame(benchmark::State& state) {
  std::unique_ptr<Academy> a = Boot();
  if (!a) return state.SkipWithError("the full academy was not handed over");
  if (state.range(0) == 0) a->hud->gameObject()->SetActive(false);
  int bars = 0;
  auto counted = EventManager::OnShowEarnUI.Subscribe(Callback<CurrencyType, float, std::string>::Bind(
      &bars, [&bars](const CurrencyType&, const float& num, const std::string&) { bars += num != 0 ? 1 : 0; }));
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    a->Step();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (state.range(0) == 1) a->hud->Update();
    a->world->ui().Layout();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["layout_ms"] = total / static_cast<double>(state.iterations());
  state.counters["bars"] = bars;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::SetRoot(ShippedRoot());
  for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"}) {
    if (!fs::exists(engine::Resources::Root() / file)) {
      std::printf("hud_frame: no %s under %s; nothing to measure\n", file, engine::Resources::Root().string().c_str());
      return 0;
    }
  }
  if (!LoadConfiguration()) {
    std::printf("hud_frame: the tables cannot be loaded; nothing to measure\n");
    return 1;
  }
  // Four game hours of frames.
  benchmark::RegisterBenchmark("Hud/frame", Frame)
      ->Arg(1)
      ->Arg(0)
      ->Iterations(2 * 60 * 60)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
