// How many frames timed waits take: routine waits of game and real time, and scheduled calls, all
// end in the first frame whose clock has advanced by the wait's length (float rounding of the
// frame times aside), never a frame late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

using namespace engine;

namespace {

struct WaitCase {
  float seconds;
  float dt;
  int frames;  // ticks from the start of the wait to the frame it ends in
};

// Lengths that are whole numbers of frames (the float sums of their frame times fall just short),
// lengths between frames, and lengths of one frame or less.
const WaitCase kCases[] = {
    {0.3f, 0.1f, 3},         {0.2f, 0.02f, 10},     {1.0f, 1 / 60.f, 60}, {0.5f, 1 / 30.f, 15},  {2.0f, 0.02f, 100},
    {0.5f, 0.125f, 4},       {0.7f, 0.1f, 7},       {1.5f, 0.1f, 15},     {3.0f, 1 / 60.f, 180}, {10.0f, 0.02f, 500},
    {60.0f, 1 / 30.f, 1800}, {100.0f, 0.02f, 5000}, {0.25f, 0.1f, 3},     {0.30001f, 0.1f, 4},   {1.0f, 0.3f, 4},
    {0.05f, 0.1f, 1},        {0.0f, 0.1f, 1},
};

// Clocks that have already run a while (from a long session) before the wait begins.
const int kWarmUps[] = {0, 1000};

struct Waiter : Component {
  bool done = false;
  Routine Seconds(float s) {
    co_await WaitSeconds(s);
    done = true;
  }
  Routine Realtime(float s) {
    co_await WaitRealtime(s);
    done = true;
  }
};

int TicksUntil(World& world, const bool& done, float dt, int limit) {
  int ticks = 0;
  while (!done && ticks < limit) {
    world.Tick(dt);
    ++ticks;
  }
  return ticks;
}

std::string Describe(const WaitCase& c, int warmUp) {
  return std::to_string(c.seconds) + " s at " + std::to_string(c.dt) + " s frames after " + std::to_string(warmUp) +
         " frames";
}

}  // namespace

TEST(WaitTiming, WaitSecondsEndsInTheFrameThatReachesItsLength) {
  for (const WaitCase& c : kCases)
    for (int warmUp : kWarmUps) {
      SCOPED_TRACE(Describe(c, warmUp));
      World world;
      for (int i = 0; i < warmUp; ++i) world.Tick(c.dt);
      auto* w = GameObject::Create("w")->AddComponent<Waiter>();
      w->StartRoutine(w->Seconds(c.seconds));
      EXPECT_EQ(TicksUntil(world, w->done, c.dt, c.frames + 10), c.frames);
    }
}

TEST(WaitTiming, WaitRealtimeEndsInTheFrameThatReachesItsLengthWhateverTheTimeScale) {
  for (const WaitCase& c : kCases)
    for (int warmUp : kWarmUps) {
      SCOPED_TRACE(Describe(c, warmUp));
      World world;
      for (int i = 0; i < warmUp; ++i) world.Tick(c.dt);
      world.SetTimeScale(0.25f);
      auto* w = GameObject::Create("w")->AddComponent<Waiter>();
      w->StartRoutine(w->Realtime(c.seconds));
      EXPECT_EQ(TicksUntil(world, w->done, c.dt, c.frames + 10), c.frames);
    }
}

TEST(WaitTiming, ScaledWaitSecondsCountsScaledTime) {
  World world;
  world.SetTimeScale(2.0f);
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Seconds(0.6f));
  EXPECT_EQ(TicksUntil(world, w->done, 0.1f, 20), 3);
}

TEST(WaitTiming, InvokeRunsInTheFrameThatReachesItsDelay) {
  for (const WaitCase& c : kCases)
    for (int warmUp : kWarmUps) {
      SCOPED_TRACE(Describe(c, warmUp));
      World world;
      for (int i = 0; i < warmUp; ++i) world.Tick(c.dt);
      auto* w = GameObject::Create("w")->AddComponent<Waiter>();
      w->Invoke(
          "Done", [w] { w->done = true; }, c.seconds);
      EXPECT_EQ(TicksUntil(world, w->done, c.dt, c.frames + 10), c.frames);
    }
}

TEST(WaitTiming, InvokeRepeatingKeepsItsRateOverALongRun) {
  struct Case {
    float delay, rate, dt;
    int firstFrame, everyFrames;
  };
  const Case cases[] = {
      {0.2f, 0.2f, 0.02f, 10, 10},
      {0.3f, 0.1f, 0.1f, 3, 1},
      {1.0f, 0.5f, 1 / 60.f, 60, 30},
      {2.0f, 0.1f, 0.02f, 100, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " s rate at " + std::to_string(c.dt) + " s frames");
    World world;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    std::vector<int> callFrames;
    int frame = 0;
    w->InvokeRepeating(
        "Beat", [&] { callFrames.push_back(frame); }, c.delay, c.rate);
    for (frame = 1; frame <= 3000; ++frame) world.Tick(c.dt);
    ASSERT_FALSE(callFrames.empty());
    std::vector<int> expected;
    for (int f = c.firstFrame; f <= 3000; f += c.everyFrames) expected.push_back(f);
    EXPECT_EQ(callFrames, expected);
  }
}
