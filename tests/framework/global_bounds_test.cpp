#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/Global.h"

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

GameObject* WithShape(const char* name, Vector3 size, engine::MeshShape::Shape shape = engine::MeshShape::Shape::Box) {
  GameObject* go = GameObject::Create(name);
  auto* mesh = go->AddComponent<engine::MeshShape>();
  mesh->size = size;
  mesh->shape = shape;
  return go;
}

TEST(GlobalBoundsTest, RectCentreFromPositionSizeAndPivot) {
  // 100 interface pixels to a unit: a 200 x 100 rect pivoted at its bottom left has its centre one unit
  // right and half a unit up; one pivoted at its centre is centred on its position.
  const engine::Vector2 corner = Global::GetCenterPos({3, 4}, 200, 100, {0, 0});
  EXPECT_FLOAT_EQ(corner.x, 4);
  EXPECT_FLOAT_EQ(corner.y, 4.5f);
  const engine::Vector2 centred = Global::GetCenterPos({3, 4}, 200, 100, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(centred.x, 3);
  EXPECT_FLOAT_EQ(centred.y, 4);
}

TEST(GlobalBoundsTest, ObjectSizeIsTheShapeTimesTheWorldScaleAndZeroWithoutOne) {
  engine::World world;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* box = WithShape("Box", {1, 2, 3});
  box->transform()->SetParent(parent->transform(), false);
  box->transform()->SetLocalScale({1, 0.5f, 2});
  engine::LogCapture log;
  ExpectNear(Global::GetObjectSize(box), {2, 2, 12});
  EXPECT_TRUE(log.Contains("bounds:"));
  EXPECT_TRUE(log.Contains(" size:"));

  GameObject* cylinder = WithShape("Cylinder", {3, 2, 99}, engine::MeshShape::Shape::Cylinder);
  ExpectNear(Global::GetObjectSize(cylinder), {3, 2, 3});  // x is the diameter, z ignored
  ExpectNear(Global::GetObjectSize(GameObject::Create("Empty")), {0, 0, 0});
  ExpectNear(Global::GetObjectSize(nullptr), {0, 0, 0});

  // Shapes are centred on their object, so the centre offset leaves the point as it is, as it does
  // for an object without a shape.
  ExpectNear(Global::GetCenterPos(box, {1, 2, 3}), {1, 2, 3});
  ExpectNear(Global::GetCenterPos(GameObject::Create("None"), {1, 2, 3}), {1, 2, 3});
}

TEST(GlobalBoundsTest, TransformBoundsEncloseTheChildShapesAtTheirLocalPositions) {
  engine::World world;
  GameObject* root = WithShape("Root", {2, 2, 2});
  root->transform()->SetPosition({100, 0, 0});  // the root's own placement plays no part
  GameObject* right = WithShape("Right", {2, 2, 2});
  right->transform()->SetParent(root->transform(), false);
  right->transform()->SetLocalPosition({4, 0, 0});
  GameObject* bare = GameObject::Create("Bare");  // no shape: ignored even far away
  bare->transform()->SetParent(root->transform(), false);
  bare->transform()->SetLocalPosition({0, 50, 0});
  GameObject* grandChild = WithShape("Deep", {2, 2, 2});  // only direct children count
  grandChild->transform()->SetParent(bare->transform(), false);

  const Bounds b = Global::RecalculateBounds(root->transform());
  ExpectNear(b.min(), {-1, -1, -1});
  ExpectNear(b.max(), {5, 1, 1});

  // Without an own shape the box starts as a point at the origin.
  GameObject* holder = GameObject::Create("Holder");
  GameObject* child = WithShape("Child", {2, 2, 2});
  child->transform()->SetParent(holder->transform(), false);
  child->transform()->SetLocalPosition({3, 3, 3});
  const Bounds h = Global::RecalculateBounds(holder->transform());
  ExpectNear(h.min(), {0, 0, 0});
  ExpectNear(h.max(), {4, 4, 4});

  const Bounds none = Global::RecalculateBounds(GameObject::Create("Nothing")->transform());
  ExpectNear(none.center, {0, 0, 0});
  ExpectNear(none.size, {0, 0, 0});
}

TEST(GlobalBoundsTest, ComponentBoundsEncloseWorldBoxesOfCollidersAndShapes) {
  engine::World world;
  GameObject* a = GameObject::Create("A");
  a->transform()->SetPosition({10, 0, 0});
  auto* collider = a->AddComponent<engine::BoxCollider>();
  collider->size = {2, 2, 2};
  GameObject* b = WithShape("B", {1, 1, 4});
  b->transform()->SetPosition({20, 0, 0});
  b->transform()->SetEulerAngles({0, 90, 0});  // turned: its long side now lies along x
  GameObject* plain = GameObject::Create("Plain");
  plain->transform()->SetPosition({0, 100, 0});
  auto* camera = plain->AddComponent<engine::Camera>();

  // Two boxes on one side of the origin: the result encloses exactly them (no stray point at the
  // origin or at the sum of their centres), and a component whose object has neither is skipped.
  const Bounds all = Global::RecalculateBounds(
      std::vector<const engine::Component*>{collider, b->GetComponent<engine::MeshShape>(), camera, nullptr});
  ExpectNear(all.min(), {9, -1, -1});
  ExpectNear(all.max(), {22, 1, 1});

  const Bounds one = Global::RecalculateBounds(std::vector<const engine::Component*>{collider});
  ExpectNear(one.center, {10, 0, 0});
  ExpectNear(one.size, {2, 2, 2});
  const Bounds empty = Global::RecalculateBounds(std::vector<const engine::Component*>{});
  ExpectNear(empty.size, {0, 0, 0});
}

}  // namespace
