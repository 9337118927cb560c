/*
 * Checks at which point of a frame waiting routines resume, and what ends them early. Host writes
 * its Update and LateUpdate calls and its routines' steps into one trace, so the order of entries
 * is the order of execution. Tests start routines on a component, tick the world by chosen steps
 * and compare the trace or a counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/World.h"

using namespace engine;

namespace {

struct Host : Component {
  std::vector<std::string> trace;
  void Update() override { trace.push_back("U"); }
  void LateUpdate() override { trace.push_back("L"); }

  Routine Child() {
    trace.push_back("child-start");
    co_await NextFrame();
    trace.push_back("child-end");
  }
  Routine Parent() {
    trace.push_back("parent-start");
    // Awaiting another routine suspends this one until the child has run to its end, including the
    // child's own waits.
    co_await Child();
    trace.push_back("parent-after-child");
  }
  Routine Waiter(float seconds) {
    co_await WaitSeconds(seconds);
    trace.push_back("waited");
  }
  Routine Frames() {
    co_await NextFrame();
    trace.push_back("next");
    co_await EndOfFrame();
    trace.push_back("eof");
  }
  Routine Forever(int* count) {
    // Counts before it waits, so the counter is 1 as soon as StartRoutine returns and gains one
    // per tick. It never ends by itself, and count must stay valid for as long as it can be
    // resumed.
    while (true) {
      ++*count;
      co_await NextFrame();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  // Declared after world because members are initialised in order, and the object needs a world to
  // be created in.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitAndChildrenNest) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->trace, (std::vector<std::string>{"parent-start", "child-start"}));
  world.Tick(0.1f);
  // Resumed after Update, before LateUpdate; the parent continues at once when the child ends.
  EXPECT_EQ(host->trace,
            (std::vector<std::string>{"parent-start", "child-start", "U", "child-end", "parent-after-child", "L"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitSecondsUnderFixedSteps) {
  host->StartRoutine(host->Waiter(0.5f));
  int frames = 0;
  // The bound of 100 frames turns a routine that never resumes into a failed check instead of an
  // endless loop.
  while (std::find(host->trace.begin(), host->trace.end(), "waited") == host->trace.end() && frames < 100) {
    world.Tick(0.125f);
    ++frames;
  }
  EXPECT_EQ(frames, 4);  // resumes in the frame whose time reaches 0.5
  // The old "waited" entry would otherwise satisfy the checks below.
  host->trace.clear();
  host->StartRoutine(host->Waiter(0.0f));
  EXPECT_TRUE(host->trace.empty());  // even a zero wait lasts until the next frame
  world.Tick(0.125f);
  EXPECT_NE(std::find(host->trace.begin(), host->trace.end(), "waited"), host->trace.end());
}

TEST_F(RoutineTest, WaitSecondsFollowsTimeScaleWaitRealtimeDoesNot) {
  struct H2 : Component {
    int game = 0, real = 0;
    Routine G() {
      co_await WaitSeconds(1);
      game = 1;
    }
    Routine R() {
      co_await WaitRealtime(1);
      real = 1;
    }
  };
  auto* h = GameObject::Create("h2")->AddComponent<H2>();
  h->StartRoutine(h->G());
  h->StartRoutine(h->R());
  // At half speed a tick of 1.0 passes one real second but only 0.5 of game time, so the real wait
  // ends in the first tick and the game wait in the second. The scale applies to waits already
  // begun.
  world.SetTimeScale(0.5f);
  world.Tick(1.0f);
  EXPECT_EQ(h->real, 1);
  EXPECT_EQ(h->game, 0);
  world.Tick(1.0f);
  EXPECT_EQ(h->game, 1);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
  host->StartRoutine(host->Frames());
  world.Tick(0.1f);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"U", "next", "L", "eof"}));
}

TEST_F(RoutineTest, WaitUntilChecksFromNextFrame) {
  bool flag = true;
  struct H3 : Component {
    bool done = false;
    Routine W(bool* f) {
      co_await WaitUntil([f] { return *f; });
      done = true;
    }
  };
  auto* h = GameObject::Create("h3")->AddComponent<H3>();
  h->StartRoutine(h->W(&flag));
  // The flag was true from the start, so this shows the condition is not tested while the routine
  // is being started.
  EXPECT_FALSE(h->done);
  world.Tick(0.1f);
  EXPECT_TRUE(h->done);
}

TEST_F(RoutineTest, StopOneStopAllAndDieWithOwner) {
  int a = 0, b = 0;
  RoutineHandle ha = host->StartRoutine(host->Forever(&a));
  host->StartRoutine(host->Forever(&b));
  world.Tick(0.1f);
  // One step was made inside StartRoutine and one in the tick.
  EXPECT_EQ(a, 2);
  host->StopRoutine(ha);
  EXPECT_FALSE(ha.IsRunning());
  world.Tick(0.1f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host->StopAllRoutines();
  world.Tick(0.1f);
  EXPECT_EQ(b, 3);

  host->StartRoutine(host->Forever(&b));
  Destroy(host->gameObject());
  world.Tick(0.1f);
  world.Tick(0.1f);
  // The routine is endless, so only the death of its owner can have emptied the list.
  EXPECT_EQ(world.routines().Count(), 0u);
}

// Within one frame's pass: a routine that stops one later in the list keeps it from running (its state
// is freed only after the pass), and one it starts runs its first step at once and waits for the next
// frame. The whole pass is walked in start order.
TEST_F(RoutineTest, RoutinesStoppedOrStartedDuringAPassKeepItsOrder) {
  int victim = 0, started = 0, late = 0;
  RoutineHandle target;
  // The routine reaches its captures through the lambda object, so the lambda must outlive it.
  // Keeping it in a named variable does that; a temporary would be gone before the first resume.
  auto stopper = [&]() -> Routine {
    co_await NextFrame();
    host->StopRoutine(target);
    host->StartRoutine(host->Forever(&started));
    co_await NextFrame();
  };
  host->StartRoutine(stopper());
  // The stopper already holds target by reference but reads it only after its first wait, so
  // filling it in here is early enough.
  target = host->StartRoutine(host->Forever(&victim));
  host->StartRoutine(host->Forever(&late));
  world.Tick(0.1f);
  EXPECT_EQ(victim, 1) << "stopped before its turn in the pass";
  EXPECT_EQ(started, 1) << "a routine started in the pass runs its first step only";
  EXPECT_EQ(late, 2) << "the rest of the pass goes on";
  world.Tick(0.1f);
  EXPECT_EQ(started, 2);
  EXPECT_EQ(victim, 1);
  world.Tick(0.1f);
  EXPECT_EQ(world.routines().Count(), 2u) << "the stopper has ended, the stopped one is gone";
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsStartNone) {
  int a = 0;
  host->StartRoutine(host->Forever(&a));
  host->gameObject()->SetActive(false);
  world.Tick(0.1f);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(host->StartRoutine(host->Forever(&a)).IsRunning());
}
