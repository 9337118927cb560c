#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"

TEST(HeadlessRunner, RunsSixtyFramesPerSecondForTheGameHoursAskedAndMovesTheClock) {
  engine::World world;
  auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 1));
  engine::ManualClock* manual = clock.get();
  world.SetClock(std::move(clock));
  world.SetTargetFrameRate(60);
  HeadlessResult r = RunHeadless(world, 2, manual);
  EXPECT_EQ(r.frames, 2 * 30 * 60);
  EXPECT_NEAR(r.gameSeconds, 60.0, 1e-3);
  EXPECT_EQ(world.time().frameCount, r.frames);
  EXPECT_NEAR(static_cast<double>(manual->UtcNowTicks() - engine::TicksFromDate(2026, 1, 1)) / engine::kTicksPerSecond,
              60.0, 1e-2);
  EXPECT_NE(HeadlessSummary(2, r).find("3600 frames"), std::string::npos);
}

TEST(HeadlessRunner, StopsWhenTheGameQuits) {
  engine::World world;
  world.Quit();
  EXPECT_EQ(RunHeadless(world, 1, nullptr).frames, 0);
}
