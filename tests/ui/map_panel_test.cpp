/*
 * Checks one tap on a map panel from the physics ray to its two results. A panel with a box
 * collider sits under a pop-up object, and a ray is cast onto it. The tap must broadcast a camera
 * focus request, which the log records, and switch the pop-up off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Physics.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "ui/MapPanel.h"

namespace {

struct Focus {
  engine::Vector3 pos;
  CameraCtrlTypes::FocusPos focus;
  bool zoom;
};

struct FocusLog {
  std::vector<Focus> seen;
  void OnFocus(engine::Vector3 pos, CameraCtrlTypes::FocusPos focus, bool zoom) { seen.push_back({pos, focus, zoom}); }
};

TEST(MapPanelTest, TapSendsTheCameraToTheMapPointAndClosesThePopUp) {
  engine::World world;
  engine::GameObject* popUp = engine::GameObject::Create("MapPanel");
  engine::GameObject* panelObject = engine::GameObject::Create("Map");
  panelObject->transform()->SetParent(popUp->transform(), false);
  panelObject->transform()->SetLocalPosition({300, 200, 0});  // the panel is not at the world origin
  auto* collider = panelObject->AddComponent<engine::BoxCollider>();
  collider->size = {400, 400, 1};
  auto* panel = panelObject->AddComponent<MapPanel>();
  // Added to the tapped local point, whose y becomes the world z: (10, -20) gives x = 10 + 5 = 15
  // and z = -20 + 5 = -15. The panel's own place at (300, 200) must not show in the result.
  panel->mOffsetPos = {5, 5};
  world.Tick(0.016f);
  ASSERT_EQ(panel->parent.Get(), popUp);

  FocusLog log;
  auto subscription = EventManager::OnCameraFocus.Subscribe(&log, &FocusLog::OnFocus);
  // A tap straight down the view axis onto the panel's local point (10, -20).
  const engine::Vector3 target = panelObject->transform()->TransformPoint({10, -20, 0});
  // The target lies inside the collider, which reaches 200 units each way from its centre.
  engine::GameObject* taken = engine::Physics::Tap(engine::Ray(target + engine::Vector3{0, 0, -10}, {0, 0, 1}));
  subscription.Release();

  EXPECT_EQ(taken, panelObject);
  ASSERT_EQ(log.seen.size(), 1u);
  EXPECT_NEAR(log.seen[0].pos.x, 15, 1e-3f);
  EXPECT_EQ(log.seen[0].pos.y, 0);
  EXPECT_NEAR(log.seen[0].pos.z, -15, 1e-3f);
  EXPECT_EQ(log.seen[0].focus, CameraCtrlTypes::FocusPos::Center);
  EXPECT_FALSE(log.seen[0].zoom);
  EXPECT_FALSE(popUp->activeSelf());
}

}  // namespace
