#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"
#include "framework/EventManager.h"
#include "progression/FollowGuide.h"
#include "progression/GuideFactroy.h"

namespace {

struct FocusEvents {
  int count = 0;
  engine::Vector3 position;
  CameraCtrlTypes::FocusPos focus = CameraCtrlTypes::FocusPos::UP;
  bool zoom = true;
  void OnFocus(engine::Vector3 p, CameraCtrlTypes::FocusPos f, bool z) {
    ++count;
    position = p;
    focus = f;
    zoom = z;
  }
};

struct Runner : engine::Component {};

}  // namespace

TEST(GuideFactroyTest, BuildsTheFollowStepsByTargetKind) {
  GuideFactroy& factory = GuideFactroy::instance();
  auto scene = std::dynamic_pointer_cast<Guide::SceneObjectFollowGuide>(
      factory.CreateGuide("Flow", {"SceneObject", "Environment/Gate"}));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->type, Guide::GuideType::Flow);
  EXPECT_EQ(scene->targetType, Guide::FollowTargetType::SceneObject);
  EXPECT_EQ(scene->targetPath, "Environment/Gate");

  EXPECT_NE(std::dynamic_pointer_cast<Guide::RoomFollowGuide>(factory.CreateGuide("2", {"Room", "3", "0", "1"})),
            nullptr);  // the kind may be given by number
  EXPECT_NE(std::dynamic_pointer_cast<Guide::StudentFollowGuide>(factory.CreateGuide("Flow", {"Student", "ZhuCe"})),
            nullptr);

  // An unknown target kind gives a plain follow step that only marks itself active.
  auto plain = factory.CreateGuide("Flow", {"Nowhere"});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<Guide::SceneObjectFollowGuide>(plain), nullptr);

  EXPECT_EQ(factory.CreateGuide("Defalut", {}), nullptr);
  EXPECT_EQ(factory.CreateGuide("NoSuchKind", {}), nullptr);
}

TEST(SceneObjectFollowGuideTest, WaitsForItsTargetThenFocusesTheCameraOnce) {
  engine::World world;
  FocusEvents events;
  auto subscription = EventManager::OnCameraFocus.Subscribe(&events, &FocusEvents::OnFocus);
  Guide::SceneObjectFollowGuide step;
  step.Parse({"SceneObject", "Gate"});
  Runner* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  runner->StartRoutine(step.StartUp());

  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(events.count, 0);
  EXPECT_FALSE(step.IsActive);

  engine::GameObject* gate = engine::GameObject::Create("Gate");
  gate->transform()->SetPosition({4, 0, -2});
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(events.count, 1);
  EXPECT_EQ(events.position, (engine::Vector3{4, 0, -2}));
  EXPECT_EQ(events.focus, CameraCtrlTypes::FocusPos::Center);
  EXPECT_FALSE(events.zoom);
  EXPECT_TRUE(step.IsActive);
  subscription.Release();
}
