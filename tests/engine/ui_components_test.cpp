// The interface components the loading screens use: the progress bar's animation and the master canvas.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"

using namespace engine;

TEST(UiProgressBar, AnimatesTowardsItsTargetOverGameTimeAndSetsAtOnce) {
  World world;
  GameObject* go = world.CreateGameObject("Bar");
  Image* fill = go->AddComponent<Image>();
  ProgressBar* bar = go->AddComponent<ProgressBar>();
  bar->fill = fill;
  world.Tick(0);
  bar->SetTarget(0.8f, 0.5f);
  world.Tick(0.25f);
  EXPECT_NEAR(bar->value(), 0.4f, 1e-5);
  EXPECT_NEAR(fill->fillAmount, 0.4f, 1e-5);
  // A new target starts from the value shown, over its own duration.
  bar->SetTarget(0.2f, 0.1f);
  world.Tick(0.05f);
  EXPECT_NEAR(bar->value(), 0.3f, 1e-5);
  world.Tick(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.2f);
  // Paused time holds the animation; an instant set and targets outside 0..1 are held within it.
  world.SetTimeScale(0);
  bar->SetTarget(2);
  world.Tick(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.2f);
  EXPECT_FLOAT_EQ(bar->target(), 1);
  bar->SetValue(-3);
  EXPECT_FLOAT_EQ(bar->value(), 0);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);
}

namespace {
// Sets a bar's target from its own Update, once asked to.
class TargetSetter : public Component {
 public:
  ProgressBar* bar = nullptr;
  float target = -1;
  void Update() override {
    if (target < 0) return;
    bar->SetTarget(target, 1);
    target = -1;
  }
};
}  // namespace

// A bar at its target rests; a target set in a frame before the bar's turn (by a component updated
// earlier) moves it in that very frame, as if it had never rested, and one set between frames at the next.
TEST(UiProgressBar, ABarAtRestMovesAgainInTheFrameItsNewTargetIsSet) {
  World world;
  GameObject* go = world.CreateGameObject("Bar");
  auto* setter = go->AddComponent<TargetSetter>();
  ProgressBar* bar = go->AddComponent<ProgressBar>();
  setter->bar = bar;
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0);
  setter->target = 0.5f;
  world.Tick(0.5f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  world.Tick(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  world.Tick(1);
  bar->SetTarget(0, 0.5f);
  world.Tick(0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  bar->SetValue(0.75f);
  world.Tick(0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);
  bar->SetTarget(0.75f, 0.5f);
  world.Tick(0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.75f) << "a target it already shows";
}

TEST(UiCanvas, TheFirstMasterCanvasIsKeptAcrossSceneLoads) {
  World world;
  GameObject* first = world.CreateGameObject("MasterCanvas");
  Canvas* master = first->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::Master(), nullptr) << "an ordinary canvas until marked";
  master->isMasterCanvas = true;
  master->Awake();
  EXPECT_EQ(Canvas::Master(), master);
  EXPECT_EQ(first->scene(), world.persistentScene());
  GameObject* second = world.CreateGameObject("Other");
  Canvas* other = second->AddComponent<Canvas>();
  other->isMasterCanvas = true;
  other->Awake();
  EXPECT_EQ(Canvas::Master(), master);
  EXPECT_FALSE(other->isMasterCanvas);
  world.Destroy(first);
  world.Tick(0);
  EXPECT_EQ(Canvas::Master(), nullptr);
}
