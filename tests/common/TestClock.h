#pragma once
// A wall clock the test moves itself, put into a world.
#include <cstdint>
#include <memory>

#include "engine/Time.h"
#include "engine/World.h"

// Gives the world a manual wall clock standing at `ticks` and returns it for the test to move.
inline engine::ManualClock* UseManualClock(engine::World& world, int64_t ticks) {
  auto clock = std::make_unique<engine::ManualClock>(ticks);
  engine::ManualClock* manual = clock.get();
  world.SetClock(std::move(clock));
  return manual;
}
