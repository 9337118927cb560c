#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

HeadlessResult RunHeadless(engine::World& world, double hours, engine::ManualClock* clock) {
  HeadlessResult r;
  auto start = std::chrono::steady_clock::now();
  const double target = hours * kSecondsPerGameHour;
  double simulated = 0;
  while (simulated < target - 1e-9 && !world.quitRequested()) {
    int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    float dt = 1.0f / static_cast<float>(fps);
    if (clock) clock->Advance(dt);
    world.Tick(dt);
    simulated += dt;
    ++r.frames;
  }
  r.gameSeconds = simulated;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

std::string HeadlessSummary(double hours, const HeadlessResult& r) {
  return fmt::format("academy: ran {:g} game hours headless: {} frames, {:.1f} s of game time in {:.2f} s", hours,
                     r.frames, r.gameSeconds, r.wallSeconds);
}
