// Camera maths: the view follows the screen's aspect and the orthographic size, and a point on the
// screen, the ray through it, the ground point it hits and that point's place on the screen agree.
#include "engine/ui/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

Vector3 GroundHit(const Ray& ray) { return ray.GetPoint(-ray.origin.y / ray.direction.y); }

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CameraMaths, AnOrthographicViewIsTheSizeHighAndTheAspectWide) {
  uitest::ScreenSize screen(1000, 500);
  World world;
  GameObject* go = world.CreateGameObject("cam");
  go->transform()->SetPosition({3, 10, -2});
  go->transform()->SetEulerAngles({90, 0, 0});  // straight down; the top of the screen is +z
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5;
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

  // The centre and the top right corner of the view, on the ground.
  ExpectNear(GroundHit(cam->ViewportPointToRay({0.5f, 0.5f})), {3, 0, -2}, 1e-4f, "centre");
  ExpectNear(GroundHit(cam->ViewportPointToRay({1, 1})), {3 + 10, 0, -2 + 5}, 1e-4f, "top right");
  ExpectNear(GroundHit(cam->ScreenPointToRay({0, 0})), {3 - 10, 0, -2 - 5}, 1e-4f, "bottom left");
  // Doubling the size doubles the view about its centre.
  cam->orthographicSize = 10;
  ExpectNear(GroundHit(cam->ViewportPointToRay({1, 1})), {3 + 20, 0, -2 + 10}, 1e-4f, "top right, zoomed out");
  // A point ten units below the camera is ten units away along the view.
  const Vector3 onScreen = cam->WorldToScreenPoint({3 + 20, 0, -2 - 10});
  ExpectNear(onScreen, {1000, 0, 10}, 1e-3f, "bottom right on the screen");
}

// Round trips through orthographic and perspective cameras, looking down at an angle and turned.
TEST(CameraMaths, ScreenRayGroundAndScreenAgain) {
  struct Case {
    const char* name;
    bool orthographic;
    Vector3 euler;
    int width, height;
  };
  const Case cases[] = {
      {"orthographic, portrait", true, {50, 0, 0}, 1080, 1920},
      {"orthographic, landscape, turned", true, {35, 30, 0}, 1920, 1080},
      {"perspective, portrait", false, {60, 0, 0}, 1080, 1920},
      {"perspective, turned", false, {45, -20, 0}, 1600, 900},
  };
  for (const Case& c : cases) {
    uitest::ScreenSize screen(c.width, c.height);
    World world;
    GameObject* go = world.CreateGameObject("cam");
    go->transform()->SetPosition({40, 60, -40});
    go->transform()->SetEulerAngles(c.euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = c.orthographic;
    cam->orthographicSize = 30;
    cam->fieldOfView = 50;
    for (Vector2 p : {Vector2{0, 0}, Vector2{static_cast<float>(c.width), static_cast<float>(c.height)},
                      Vector2{c.width * 0.3f, c.height * 0.8f}}) {
      const Ray ray = cam->ScreenPointToRay(p);
      // Physics answers with the same ray.
      const Ray physics = Physics::ScreenPointToRay(*cam, p);
      ExpectNear(physics.origin, ray.origin, 1e-5f, c.name);
      ExpectNear(physics.direction, ray.direction, 1e-5f, c.name);

      const Vector3 ground = GroundHit(ray);
      const Vector3 back = cam->WorldToScreenPoint(ground);
      EXPECT_NEAR(back.x, p.x, 0.05f) << c.name;
      EXPECT_NEAR(back.y, p.y, 0.05f) << c.name;
      EXPECT_GT(back.z, 0) << c.name << ": the ground lies in front of the camera";
      // And from the screen point at that distance back to the ground point.
      ExpectNear(cam->ScreenToWorldPoint(back), ground, 0.01f, c.name);
      const Vector3 viewport = cam->WorldToViewportPoint(ground);
      EXPECT_NEAR(viewport.x, p.x / c.width, 1e-4f) << c.name;
      EXPECT_NEAR(viewport.y, p.y / c.height, 1e-4f) << c.name;
    }
  }
}

}  // namespace

// The cameras are kept in a list of their own, so finding the main camera or all of them needs no search
// of the scenes; what is found, and in which order, is what the search finds.
TEST(CameraLookup, FindsWhatASearchOfTheScenesFindsInItsOrder) {
  World world;
  auto camera = [&](const char* name, GameObject* parent, bool main) {
    GameObject* go = world.CreateGameObject(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    if (main) go->SetTag("MainCamera");
    return go->AddComponent<Camera>();
  };
  GameObject* rig = world.CreateGameObject("rig");
  Camera* late = camera("late", nullptr, true);
  Camera* deep = camera("deep", rig, false);
  Camera* inner = camera("inner", deep->gameObject(), true);
  Camera* second = deep->gameObject()->AddComponent<Camera>();
  Camera* off = camera("off", rig, true);
  off->gameObject()->SetActive(false);
  Camera* disabled = camera("disabled", rig, true);
  disabled->SetEnabled(false);
  Camera* kept = camera("kept", nullptr, false);
  world.DontDestroyOnLoad(kept->gameObject());
  late->transform()->SetAsFirstSibling();  // before the rig
  auto expectSame = [&](const char* when) {
    EXPECT_EQ(Camera::AllActive(), world.FindObjectsOfType<Camera>()) << when;
    Camera* searched = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>())
      if (!searched && c->enabled() && c->CompareTag("MainCamera")) searched = c;
    EXPECT_EQ(Camera::main(), searched) << when;
  };
  expectSame("at first");
  EXPECT_EQ(Camera::main(), late);
  EXPECT_EQ(Camera::AllActive().size(), 6u);  // late, deep, its second, inner, disabled, kept
  world.DestroyImmediate(late->gameObject());
  expectSame("the first main camera gone");
  EXPECT_EQ(Camera::main(), inner);
  second->transform()->SetParent(nullptr, false);
  inner->gameObject()->SetActive(false);
  expectSame("the inner one switched off");
  EXPECT_EQ(Camera::main(), nullptr);
}

// What is kept with the view's version holds while it stays: it changes with the camera's placement,
// its settings and the screen, and with nothing else.
TEST(CameraLookup, TheViewVersionChangesWithWhatTheProjectionReads) {
  uitest::ScreenSize screen(1000, 500);
  World world;
  GameObject* rig = world.CreateGameObject("rig");
  GameObject* go = world.CreateGameObject("cam");
  go->transform()->SetParent(rig->transform(), false);
  auto* cam = go->AddComponent<Camera>();
  uint64_t last = cam->viewVersion();
  auto changed = [&] {
    const uint64_t now = cam->viewVersion();
    const bool moved = now != last;
    last = now;
    return moved;
  };
  EXPECT_FALSE(changed());
  world.CreateGameObject("elsewhere")->transform()->SetPosition({1, 2, 3});
  EXPECT_FALSE(changed()) << "another object moved";
  rig->transform()->SetPosition({0, 5, 0});
  EXPECT_TRUE(changed()) << "the parent moved";
  cam->orthographicSize = 8;
  EXPECT_TRUE(changed());
  cam->orthographic = false;
  EXPECT_TRUE(changed());
  cam->fieldOfView = 40;
  EXPECT_TRUE(changed());
  cam->fieldOfView = 40;
  EXPECT_FALSE(changed()) << "a setting given its value again";
  {
    uitest::ScreenSize other(800, 600);
    EXPECT_TRUE(changed());
  }
  EXPECT_TRUE(changed());
  EXPECT_FALSE(changed());
}
