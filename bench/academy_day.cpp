// One game day of the shipped academy, headless: 24 game hours of 30 s at 60 frames a second (43,200
// frames), booted from the loading screen on a new game, with the clock's hourly steps, the economy,
// the doors and the hourly saves, and no characters yet. Reports the wall time of the day and the
// frames per second. Goal: the day under 0.4 s. Without the shipped scenes and tables there is nothing
// to measure, and the program says so and ends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "data/GameDataManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "framework/Global.h"

namespace {

constexpr double kDayHours = 24;

void AcademyDay(benchmark::State& state) {
  int64_t frames = 0;
  double earned = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new game each time: fresh storage, the save from the initial save, and a booted academy.
    engine::Storage::InitInMemory();
    Global::Reset();
    GameDataManager::LoadInstance();
    auto world = std::make_unique<engine::World>(20261227);
    auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 1, 9));
    engine::ManualClock* manual = clock.get();
    world->SetClock(std::move(clock));
    world->SetTargetFrameRate(60);
    if (!BootAcademy(*world, manual).handedOver) {
      state.SkipWithError("the academy was not handed over");
      break;
    }
    state.ResumeTiming();
    const HeadlessResult day = RunHeadless(*world, kDayHours, manual);
    state.PauseTiming();
    frames = day.frames;
    if (day.before && day.after) earned = day.after->money - day.before->money;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["earned"] = earned;
}

}  // namespace

int main(int argc, char** argv) {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  engine::Resources::SetRoot(assets != nullptr ? assets : ACADEMY_ASSETS_DIR);
  for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"}) {
    if (!std::filesystem::exists(engine::Resources::Root() / file)) {
      std::printf("academy_day: no %s under %s; nothing to measure\n", file,
                  engine::Resources::Root().string().c_str());
      return 0;
    }
  }
  if (!LoadConfiguration()) {
    std::printf("academy_day: the tables cannot be loaded; nothing to measure\n");
    return 1;
  }
  benchmark::RegisterBenchmark("AcademyDay", AcademyDay)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
