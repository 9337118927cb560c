// The room drawer on the fully built academy (every building, room and item bought at its top level,
// every hired post filled), headless, on its largest room (the one with the most items).
//
// PurchaseDrawer/open: from the room's show event to the drawer filled and laid out: the event (the
// task strip's take-over test, the slots, the staff record, the slide starting), the drawer's first
// frame (the selection, the camera request, the full refresh of slots, detail and totals) and the
// interface's layout of that frame. Goal: under 2 ms.
//
// PurchaseDrawer/frame: one frame of the open drawer: its per-frame step (overlay test, auto-scroll)
// and the interface's layout, next to the same frame with the drawer closed; the difference is the
// drawer's cost. Goal: under 0.2 ms a frame.
//
// Without the shipped scenes and tables there is nothing to measure, and the program says so and ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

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
#include "simulation/GameManager.h"
#include "simulation/Spawner.h"
#include "ui/UILvUpPanelCtrl.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedRoot() {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  return assets != nullptr ? assets : ACADEMY_ASSETS_DIR;
}

struct Academy {
  std::unique_ptr<engine::World> world;
  engine::ManualClock* clock = nullptr;
  UILvUpPanelCtrl* panel = nullptr;
  BuildingID bId{};
  int32_t bIdx = 0, rIdx = 0;
  size_t items = 0;

  void Step() {
    clock->Advance(1 / 60.0f);
    world->Tick(1 / 60.0f);
  }
  void Close() {
    panel->UIDrawerCtrlBase::Hide(true);
    for (int i = 0; i < 5; ++i) Step();
  }
};

// The fully built academy, booted until its drawer has made its slots.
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
  auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 1, 10));
  academy->clock = clock.get();
  academy->world->SetClock(std::move(clock));
  if (!BootAcademy(*academy->world, academy->clock).handedOver) return nullptr;
  for (int i = 0; i < 600 && !(UILvUpPanelCtrl::IsInit && Spawner::IsInit); ++i) academy->Step();
  academy->panel = academy->world->FindObjectOfType<UILvUpPanelCtrl>();
  if (!academy->panel || !UILvUpPanelCtrl::IsInit) return nullptr;
  // The largest bought room of the map.
  GameDataManager& data = GameDataManager::instance();
  for (const BuildingData& building : data.GetMapData().buildings) {
    const int32_t bIdx = data.GetBuildingIndex(building);
    for (size_t r = 0; r < building.rooms.size(); ++r)
      if (building.rooms[r].isBuilt == 1 && building.rooms[r].items.size() > academy->items) {
        academy->items = building.rooms[r].items.size();
        academy->bId = static_cast<BuildingID>(building.id);
        academy->bIdx = bIdx;
        academy->rIdx = static_cast<int32_t>(r);
      }
  }
  return academy;
}

Academy* Shared() {
  static std::unique_ptr<Academy> academy = Boot();
  return academy.get();
}

void Open(benchmark::State& state) {
  Academy* a = Shared();
  if (!a) return state.SkipWithError("the full academy was not handed over");
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    a->Close();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    EventManager::OnShowBagUI.BroadCastEvent(a->bId, a->bIdx, a->rIdx, 0);
    a->panel->Update();
    a->world->ui().Layout();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (!a->panel->IsOpen()) state.SkipWithError("the drawer did not open");
  state.counters["items"] = static_cast<double>(a->items);
  state.counters["open_ms"] = total / static_cast<double>(state.iterations());
}

// Arg 1: the drawer open (and settled); 0: closed.
void Frame(benchmark::State& state) {
  Academy* a = Shared();
  if (!a) return state.SkipWithError("the full academy was not handed over");
  a->Close();
  if (state.range(0) == 1) {
    EventManager::OnShowBagUI.BroadCastEvent(a->bId, a->bIdx, a->rIdx, 0);
    for (int i = 0; i < 120; ++i) a->Step();  // slid in, scrolled, settled
    if (!a->panel->IsOpen()) return state.SkipWithError("the drawer did not open");
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    a->panel->Update();
    a->world->ui().Layout();
  }
  state.counters["frame_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::SetRoot(ShippedRoot());
  for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"}) {
    if (!fs::exists(engine::Resources::Root() / file)) {
      std::printf("purchase_drawer: no %s under %s; nothing to measure\n", file,
                  engine::Resources::Root().string().c_str());
      return 0;
    }
  }
  if (!LoadConfiguration()) {
    std::printf("purchase_drawer: the tables cannot be loaded; nothing to measure\n");
    return 1;
  }
  benchmark::RegisterBenchmark("PurchaseDrawer/open", Open)->Iterations(200)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PurchaseDrawer/frame", Frame)
      ->Arg(0)
      ->Arg(1)
      ->Iterations(2000)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
