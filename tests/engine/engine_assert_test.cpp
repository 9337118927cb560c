// Programmer errors in the use of the engine stop the program with the place and the reason.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/Assert.h"
#include "engine/World.h"

using namespace engine;

namespace {

class EngineAssertDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kEngineAssertsEnabled) GTEST_SKIP() << "engine checks are off in this build";
    // Runs each death statement in a freshly started copy of the test program: safe with the
    // sanitizers' threads and with the world's global state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

// Runs an action from inside the frame, in its Update.
struct InFrame : Component {
  std::function<void()> action;
  void Update() override {
    if (action) action();
  }
};

}  // namespace

TEST_F(EngineAssertDeathTest, DereferencingAnEmptyOrDestroyedWeakHandle) {
  Weak<GameObject> empty;
  EXPECT_DEATH((void)empty->name(), "Object.h:[0-9]+: dereferenced an empty or destroyed weak handle");
  EXPECT_DEATH((void)(*empty).name(), "dereferenced an empty or destroyed weak handle");

  World world;
  GameObject* go = world.CreateGameObject("Doomed");
  Weak<GameObject> handle(go);
  EXPECT_EQ(handle->name(), "Doomed");  // a live target reads as usual
  world.DestroyImmediate(go);
  EXPECT_FALSE(handle);  // testing an empty handle is fine
  EXPECT_DEATH((void)handle->name(), "dereferenced an empty or destroyed weak handle");
}

TEST_F(EngineAssertDeathTest, DestroyImmediateWhileTheWorldTicks) {
  World world;
  GameObject* victim = world.CreateGameObject("Victim");
  auto* runner = world.CreateGameObject("Runner")->AddComponent<InFrame>();
  runner->action = [&] { world.DestroyImmediate(victim); };
  EXPECT_DEATH(world.Tick(0.1f), "World.cpp:[0-9]+: DestroyImmediate called while the world ticks");
}

TEST_F(EngineAssertDeathTest, TickCalledFromInsideAFrame) {
  World world;
  auto* runner = world.CreateGameObject("Runner")->AddComponent<InFrame>();
  runner->action = [&] { world.Tick(0.1f); };
  EXPECT_DEATH(world.Tick(0.1f), "World::Tick called from inside a frame");
  // A queued task runs inside the frame too.
  runner->action = nullptr;
  world.mainThread().Post([&] { world.Tick(0.1f); });
  EXPECT_DEATH(world.Tick(0.1f), "World::Tick called from inside a frame");
}

TEST(EngineAssert, AFrameEndedByAnExceptionLeavesTheWorldReadyToTick) {
  World world;
  auto* runner = world.CreateGameObject("Runner")->AddComponent<InFrame>();
  runner->action = [] { throw std::runtime_error("hook failed"); };
  EXPECT_THROW(world.Tick(0.1f), std::runtime_error);
  EXPECT_FALSE(world.ticking());
  runner->action = nullptr;
  world.Tick(0.1f);  // not taken for a nested frame
  EXPECT_EQ(world.time().frameCount, 2);
}
