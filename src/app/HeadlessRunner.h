#pragma once
// Runs the game loop without drawing, as fast as the machine allows, at fixed frame steps.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/World.h"

// The academy's clock and money at one moment.
struct AcademyReading {
  int32_t hour = 0;
  int32_t minute = 0;
  double money = 0;
};

// The clock's time and the player's money; none while the game clock or the saved game is not there.
std::optional<AcademyReading> ReadAcademy();

struct HeadlessResult {
  int64_t frames = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  // The academy before the first frame and after the last; none without an academy.
  std::optional<AcademyReading> before;
  std::optional<AcademyReading> after;
};

// One game hour is 60 game minutes of 0.5 s each.
constexpr double kSecondsPerGameHour = 30.0;

// Advances the world by hours of game time in steps of 1 / target frame rate (60 when unset). The wall
// clock, when it is a ManualClock, moves with the simulated time.
HeadlessResult RunHeadless(engine::World& world, double hours, engine::ManualClock* clock);

// One game day is 24 game hours.
constexpr double kGameHoursPerDay = 24;

// "1 game hour", "36 game hours (1 day 12 hours)", "48 game hours (2 days)": hours to two decimals, and
// from a day on the whole days and the hours left.
std::string DescribeGameHours(double hours);

// "academy: ran 24 game hours (1 day) headless: 43200 frames in 1.25 s", in game time as the player counts
// it; a run that the game ended early says how many of the hours asked it ran. With the academy read
// before and after, it goes on with the hour reached, the money before and after and the income earned
// (the money gained, negative when the wages cost more): "; clock at 8:00, money 3000 -> 4680, 1680 earned".
std::string HeadlessSummary(double hours, const HeadlessResult& r);
