#pragma once
// Runs the game loop without drawing, as fast as the machine allows, at fixed frame steps.
#include <cstdint>
#include <string>

#include "engine/World.h"

struct HeadlessResult {
  int64_t frames = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
};

// One game hour is 60 game minutes of 0.5 s each.
constexpr double kSecondsPerGameHour = 30.0;

// Advances the world by hours of game time in steps of 1 / target frame rate (60 when unset). The wall
// clock, when it is a ManualClock, moves with the simulated time.
HeadlessResult RunHeadless(engine::World& world, double hours, engine::ManualClock* clock);

std::string HeadlessSummary(double hours, const HeadlessResult& r);
