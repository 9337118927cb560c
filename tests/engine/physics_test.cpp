/*
 * Casts rays at box colliders and checks which collider or object answers. AddBox builds the
 * boxes, ClickCounter records the clicks that Physics::Tap delivers, and the expected heights
 * follow from a box's centre plus half its size. The last test makes its rays from screen pixels
 * through a Camera instead, so it also depends on the global Screen size.
 */
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

// Keeps the whole event besides the count, so a test can tell which collider was struck even when
// the handler sits on an object above it.
struct ClickCounter : Component, IPointerClickHandler {
  int clicks = 0;
  PointerEvent last;
  void OnPointerClick(const PointerEvent& e) override {
    ++clicks;
    last = e;
  }
};

BoxCollider* AddBox(const std::string& name, Vector3 position, Vector3 size = Vector3::One(),
                    Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  // Set after SetParent and as a local position, so a box with a parent is placed relative to that
  // parent.
  go->transform()->SetLocalPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  return box;
}

const Ray kDownFromAbove({0, 10, 0}, {0, -1, 0});

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
};

}  // namespace

TEST_F(PhysicsTest, RaycastTakesTheNearestColliderTheRayEnters) {
  BoxCollider* low = AddBox("low", {0, 0, 0});
  BoxCollider* high = AddBox("high", {0, 3, 0});
  auto hit = Physics::Raycast(kDownFromAbove);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, high);
  // The ray starts at y = 10 and the top of a unit box centred at y = 3 is at 3.5, hence 10 - 3.5
  // = 6.5.
  EXPECT_FLOAT_EQ(hit->distance, 6.5f);
  EXPECT_FLOAT_EQ(hit->point.y, 3.5f);

  // A limit of 6.0 ends short of the upper box at 6.5, and the lower one is further still at 9.5.
  EXPECT_FALSE(Physics::Raycast(kDownFromAbove, 6.0f)) << "max distance";
  high->SetEnabled(false);
  EXPECT_EQ(Physics::Raycast(kDownFromAbove)->collider, low) << "disabled collider";
  low->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(kDownFromAbove)) << "inactive object";
  EXPECT_FALSE(Physics::Raycast(Ray({5, 10, 0}, {0, -1, 0}))) << "ray beside the box";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 3, 0}, {0, 1, 0}))) << "ray starting inside";
}

TEST_F(PhysicsTest, CollidersTurnAndScaleWithTheirObject) {
  // A long thin box along x, turned 90 degrees about y, lies along z.
  BoxCollider* bar = AddBox("bar", {0, 0, 0}, {6, 1, 1});
  bar->transform()->SetLocalEulerAngles({0, 90, 0});
  // After the turn the bar spans z from -3 to 3 but x only from -0.5 to 0.5, so z = 2.5 hits and x
  // = 2.5 misses. Unturned it would be the other way round.
  EXPECT_TRUE(Physics::Raycast(Ray({0, 10, 2.5f}, {0, -1, 0})));
  EXPECT_FALSE(Physics::Raycast(Ray({2.5f, 10, 0}, {0, -1, 0})));
  Bounds b = bar->bounds();
  EXPECT_NEAR(b.size.x, 1, 1e-4);
  EXPECT_NEAR(b.size.z, 6, 1e-4);

  // A parent scaled by 2 in y doubles the height; a centre offset moves the box.
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalScale({1, 2, 1});
  BoxCollider* child = AddBox("child", {0, 0, 0}, Vector3::One(), parent->transform());
  child->center = {0, 1, 0};
  auto hit = Physics::Raycast(Ray({10, 10, 0}, {0, -1, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, child);
  EXPECT_NEAR(hit->point.y, 3.0f, 1e-4);  // (centre 1 + half size 0.5) * 2
  // A box flattened to no height must count as a miss, not as a thin plate at y = 0.
  parent->transform()->SetLocalScale({1, 0, 1});
  EXPECT_FALSE(Physics::Raycast(Ray({10, 10, 0}, {0, -1, 0}))) << "scaled to nothing";
}

TEST_F(PhysicsTest, TapGoesToTheNearestObjectUpTheHierarchyWithAHandler) {
  GameObject* building = GameObject::Create("building");
  auto* buildingClicks = building->AddComponent<ClickCounter>();
  GameObject* room = GameObject::Create("room");
  room->transform()->SetParent(building->transform(), false);
  auto* roomClicks = room->AddComponent<ClickCounter>();
  auto* roomClicks2 = room->AddComponent<ClickCounter>();
  // Neither floor nor yard has a handler of its own, so a tap has to climb: from floor to room,
  // from yard past room straight to building.
  BoxCollider* roomFloor = AddBox("floor", {0, 0, 0}, {4, 0.1f, 4}, room->transform());
  AddBox("yard", {10, 0, 0}, {4, 0.1f, 4}, building->transform());

  EXPECT_EQ(Physics::Tap(kDownFromAbove), room);
  EXPECT_EQ(roomClicks->clicks, 1);
  // Both handlers on the chosen object are called, and the climb ends there, so building hears
  // nothing.
  EXPECT_EQ(roomClicks2->clicks, 1);
  EXPECT_EQ(buildingClicks->clicks, 0);
  EXPECT_EQ(roomClicks->last.hit.collider, roomFloor);

  // A disabled handler does not count, so the tap goes further up.
  roomClicks->SetEnabled(false);
  roomClicks2->SetEnabled(false);
  EXPECT_EQ(Physics::Tap(kDownFromAbove), building);
  EXPECT_EQ(buildingClicks->clicks, 1);

  EXPECT_EQ(Physics::Tap(Ray({10, 10, 0}, {0, -1, 0})), building);
  EXPECT_EQ(buildingClicks->clicks, 2);

  // A collider with no handler above it, and a ray that hits nothing.
  AddBox("rock", {20, 0, 0});
  EXPECT_EQ(Physics::Tap(Ray({20, 10, 0}, {0, -1, 0})), nullptr);
  EXPECT_EQ(Physics::Tap(Ray({50, 10, 0}, {0, -1, 0})), nullptr);
}

TEST_F(PhysicsTest, ScreenPointsBecomeRaysThroughTheCamera) {
  // 200 x 100 gives an aspect of 2. The size is static and outlives the test, which is why the
  // last lines set it again.
  Screen::width = 200;
  Screen::height = 100;
  GameObject* camObj = GameObject::Create("cam");
  camObj->transform()->SetLocalPosition({0, 10, 0});
  camObj->transform()->SetLocalEulerAngles({90, 0, 0});  // looking straight down
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;

  Ray centre = Physics::ScreenPointToRay(*cam, {100, 50});
  EXPECT_NEAR(centre.origin.x, 0, 1e-4);
  EXPECT_NEAR(centre.direction.y, -1, 1e-4);
  // The right edge is size * aspect = 10 units to the right; the top edge 5 units "up" (+z here).
  Ray corner = Physics::ScreenPointToRay(*cam, {200, 100});
  EXPECT_NEAR(corner.origin.x, 10, 1e-4);
  EXPECT_NEAR(corner.origin.z, 5, 1e-4);
  EXPECT_NEAR(corner.direction.y, -1, 1e-4);

  GameObject* target = GameObject::Create("target");
  target->transform()->SetLocalPosition({10, 0, 5});
  target->AddComponent<BoxCollider>();
  auto* clicks = target->AddComponent<ClickCounter>();
  // The target lies exactly under the corner ray checked above, so this overload must build the
  // same ray from camera and pixel.
  EXPECT_EQ(Physics::Tap(*cam, {200, 100}), target);
  EXPECT_EQ(clicks->clicks, 1);

  cam->orthographic = false;
  cam->fieldOfView = 90;
  Ray persp = Physics::ScreenPointToRay(*cam, {100, 100});  // top middle: 45 degrees off the axis
  EXPECT_NEAR(persp.origin.y, 10, 1e-4);
  // Half of the 90 degree view is 45 degrees, so the ray goes as far towards +z as it goes down.
  EXPECT_NEAR(persp.direction.y, -persp.direction.z, 1e-4);
  Screen::width = 1920;
  Screen::height = 1080;
}
