// The academy's camera: restored per map, kept inside its area (which grows as the player zooms
// out, and centres a view wider than itself), gliding to requested points, following, and moved by
// the player's drags and pinches.
#include "engine/ui/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "common/GameState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "simulation/CameraCtrl.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60;

// Where a ray meets the ground (y = 0).
std::optional<Vector3> CutPlane(const engine::Ray& ray) {
  if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
  return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

struct RigSettings {
  Vector3 startPos{0, 50, 0};
  float pitch = 90;  // straight down: the top of the screen is +z
  float size = 12;
  float zoomMin = 10, zoomMax = 30;
  float maxExtand = 20;
  Vector3 areaCentre{0, 0, 0};
  Vector3 areaSize{100, 0, 60};
};

class CameraTest : public ::testing::Test {
 protected:
  // A square screen: at orthographic size s, a straight-down view spans s on each side of its centre.
  int oldWidth = engine::Screen::width, oldHeight = engine::Screen::height;
  engine::World world;
  engine::GameObject* go = nullptr;
  engine::Camera* camera = nullptr;
  engine::Camera* fx = nullptr;
  CameraCtrl* ctrl = nullptr;
  PinchCamera* pinch = nullptr;
  engine::Transform* listener = nullptr;

  void SetUp() override {
    ResetGameState(ACADEMY_ASSETS_DIR);
    engine::Screen::width = engine::Screen::height = 1000;
  }
  void TearDown() override {
    engine::Screen::width = oldWidth;
    engine::Screen::height = oldHeight;
  }

  // The main camera with the controller, drag and pinch, the effects camera and a listener, as the
  // academy scene has them; its first frame has run when this returns.
  void MakeRig(const RigSettings& rig = {}) {
    go = world.CreateGameObject("Main Camera");
    go->SetActive(false);  // every field is set before anything wakes
    go->SetTag("MainCamera");
    go->transform()->SetPosition(rig.startPos);
    go->transform()->SetEulerAngles({rig.pitch, 0, 0});
    camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = rig.size;
    // The area's box turns with the camera: a slab whose world bounds are the area.
    auto* box = go->AddComponent<engine::BoxCollider>();
    const engine::Quaternion rotation = go->transform()->rotation();
    box->center = rotation.Inverse() * (rig.areaCentre - rig.startPos);
    box->size = {rig.areaSize.x, rig.areaSize.z / std::sin(rig.pitch * engine::kDeg2Rad), 0};
    ctrl = go->AddComponent<CameraCtrl>();
    ctrl->StartPos = rig.startPos;
    ctrl->MaxExtand = rig.maxExtand;
    listener = world.CreateGameObject("Listener")->transform();
    ctrl->AudioListener = listener;
    go->AddComponent<DragCamera>();
    pinch = go->AddComponent<PinchCamera>();
    pinch->zoomMin = rig.zoomMin;
    pinch->zoomMax = rig.zoomMax;
    engine::GameObject* fxObject = world.CreateGameObject("FXCamera");
    fxObject->transform()->SetParent(go->transform(), false);
    fx = fxObject->AddComponent<engine::Camera>();
    go->SetActive(true);
    Tick();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  // One frame with a drag of the pointer from one screen point to another.
  void Drag(Vector2 from, Vector2 to) {
    engine::Gestures& g = world.gestures();
    g.DragBegin(from);
    g.DragMove(to);
    g.DragEnd(to);
    Tick();
  }
  void Pinch(float scale) {
    world.gestures().Pinch({500, 500}, scale);
    Tick();
  }
  // Frames until the glide under way has arrived (at most limit).
  int FramesUntilArrived(int limit = 100) {
    int frames = 0;
    while (ctrl->IsFocus() && frames < limit) {
      Tick();
      ++frames;
    }
    return frames;
  }
  Vector3 Position() const { return go->transform()->position(); }
  // The ground point in the middle of the view.
  Vector3 ViewCentre() const { return *ctrl->ViewportToPlane({0.5f, 0.5f}); }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// ---- Preferences ----

TEST_F(CameraTest, PreferenceKeysEndWithTheMapsMemberNameOrItsNumber) {
  struct Case {
    const char* prefix;
    int32_t map;
    const char* key;
  };
  for (const Case& c :
       {Case{CameraCtrl::kPrefX, 1, "CameraX-Tavrin"}, Case{CameraCtrl::kPrefZ, 2, "CameraZ-Norvale"},
        Case{CameraCtrl::kPrefZoom, 4, "CameraZoom-Ardhaven"}, Case{CameraCtrl::kPrefX, 0, "CameraX-Default"},
        Case{CameraCtrl::kPrefZ, 7, "CameraZ-7"}, Case{CameraCtrl::kPrefZoom, -3, "CameraZoom--3"}})
    EXPECT_EQ(CameraCtrl::PrefKey(c.prefix, c.map), c.key);
}

TEST_F(CameraTest, AFirstRunStartsAtTheStartWithTheCamerasOwnZoom) {
  MakeRig();
  ExpectNear(Position(), {0, 50, 0}, 1e-4f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 12);
  EXPECT_FLOAT_EQ(pinch->zoom(), 12);
  EXPECT_FLOAT_EQ(fx->orthographicSize, 12);
  EXPECT_FALSE(ctrl->IsFocus());
  // The area is the collider's box, and the collider no longer takes taps.
  ExpectNear(ctrl->minBounds().min(), {-50, 0, -30}, 1e-3f);
  ExpectNear(ctrl->minBounds().max(), {50, 0, 30}, 1e-3f);
  EXPECT_FALSE(go->GetComponent<engine::BoxCollider>()->enabled());
  // The listener stands on the ground under the middle of the view.
  ExpectNear(listener->position(), {0, 0, 0}, 1e-3f);
}

TEST_F(CameraTest, ALaterRunStartsWhereTheCurrentMapsCameraWas) {
  engine::Prefs& prefs = engine::Storage::Prefs();
  prefs.SetFloat("CameraX-Tavrin", 5);
  prefs.SetFloat("CameraZ-Tavrin", -3);
  prefs.SetFloat("CameraZoom-Tavrin", 20);
  prefs.SetFloat("CameraX-Norvale", 99);  // another map's
  MakeRig();
  ExpectNear(Position(), {5, 50, -3}, 1e-4f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
  EXPECT_FLOAT_EQ(fx->orthographicSize, 20);
  // The area stays where the scene put it, wherever the camera starts.
  ExpectNear(ctrl->minBounds().center, {0, 0, 0}, 1e-3f);
  ExpectNear(listener->position(), {5, 0, -3}, 1e-3f);
  Tick(10);
  ExpectNear(Position(), {5, 50, -3}, 1e-4f);  // an arrived camera stays put
}

TEST_F(CameraTest, ASavedZoomBeyondTheLimitsOrAValueThatIsNoNumberIsNotTaken) {
  engine::Prefs& prefs = engine::Storage::Prefs();
  prefs.SetFloat("CameraX-Tavrin", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("CameraZ-Tavrin", 4);
  prefs.SetFloat("CameraZoom-Tavrin", 100);
  MakeRig();
  ExpectNear(Position(), {0, 50, 4}, 1e-4f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 30);  // the widest zoom
  Tick(5);
  EXPECT_FALSE(ctrl->IsFocus());
}

// ---- The allowed area ----

TEST_F(CameraTest, AViewDraggedOutOfTheAreaSpringsBackToItsEdge) {
  MakeRig({.size = 10});
  // 1000 pixels cover 20 units at size 10: the pointer moving 2250 pixels left pans 45 units right.
  Drag({2500, 500}, {250, 500});
  ExpectNear(Position(), {45, 50, 0}, 1e-3f, "the pan");
  Tick(30);
  // The view's right edge (x + 10) is back on the area's (50).
  EXPECT_NEAR(Position().x, 40, 0.1f);
  EXPECT_FALSE(ctrl->IsFocus());
  // Up the screen is +z: the pointer moving up 1250 pixels pans 25 units towards -z.
  Drag({500, 0}, {500, 1250});
  Tick(30);
  EXPECT_NEAR(Position().z, -20, 0.1f);  // bottom edge (z - 10) on the area's (-30)
  ExpectNear(listener->position(), ViewCentre(), 0.1f, "the listener follows the pans");
}

TEST_F(CameraTest, TheAreaGrowsWithTheZoomBetweenTheLimits) {
  MakeRig({.size = 10});
  Drag({2500, 0}, {250, 1250});  // to (45, -25): out on the right and the bottom
  Tick(30);
  ExpectNear(Position(), {40, 50, -20}, 0.1f);
  ExpectNear(ctrl->curBounds().size, {100, 0, 60}, 1e-3f, "at the closest zoom, the collider's box");

  struct Step {
    float pinch;
    float zoom;
    float grow;  // (zoom - 10) / (30 - 10) * 20
  };
  for (const Step& s : {Step{0.5f, 20, 10}, Step{20.0f / 30.0f, 30, 20}, Step{0.5f, 30, 20}}) {
    Pinch(s.pinch);
    Tick(30);
    EXPECT_NEAR(camera->orthographicSize, s.zoom, 1e-3f);
    ExpectNear(ctrl->curBounds().size, Vector3{100, 0, 60} + Vector3{s.grow, s.grow, s.grow}, 1e-3f, "grown");
    // The view lies inside the grown area.
    const engine::Bounds& area = ctrl->curBounds();
    EXPECT_GE(ctrl->ViewportToPlane({0, 0})->x, area.min().x - 0.1f);
    EXPECT_LE(ctrl->ViewportToPlane({1, 1})->x, area.max().x + 0.1f);
    EXPECT_GE(ctrl->ViewportToPlane({0, 0})->z, area.min().z - 0.1f);
    EXPECT_LE(ctrl->ViewportToPlane({1, 1})->z, area.max().z + 0.1f);
  }
}

TEST_F(CameraTest, APinchZoomsAboutItsCentre) {
  MakeRig({.startPos = {0, 50, -50}, .pitch = 45, .size = 20, .areaSize = {1000, 0, 1000}});
  // Off the middle of the screen, in and then out: the ground point there stays there.
  for (float scale : {2.0f, 0.4f}) {
    const Vector2 at{800, 300};
    const Vector3 ground = *CutPlane(camera->ScreenPointToRay(at));
    world.gestures().Pinch(at, scale);
    Tick();
    ExpectNear(*CutPlane(camera->ScreenPointToRay(at)), ground, 1e-2f, "under the pinch");
    EXPECT_FLOAT_EQ(Position().y, 50) << "the height is kept";
  }
  EXPECT_FLOAT_EQ(camera->orthographicSize, 25);
}

TEST_F(CameraTest, AViewWiderThanTheAreaIsCentredOnItAndStaysStill) {
  MakeRig({.size = 10, .maxExtand = 0, .areaSize = {100, 0, 40}});
  Drag({500, 500}, {500, 750});  // 5 units towards -z, still inside
  Pinch(1.0f / 3);               // size 30: 60 units deep on ground 40 deep
  EXPECT_FLOAT_EQ(camera->orthographicSize, 30);
  Tick(30);
  for (int i = 0; i < 20; ++i) {
    Tick();
    EXPECT_NEAR(Position().z, 0, 0.1f) << "frame " << i;
  }
  EXPECT_NEAR(Position().x, 0, 0.1f);  // x fits and was not touched
  EXPECT_FALSE(ctrl->IsFocus());
}

// ---- Glides ----

TEST_F(CameraTest, AFocusGlidesThePointToItsPlaceOnScreenWithinAQuarterSecond) {
  MakeRig({.startPos = {0, 50, -50}, .pitch = 45, .size = 20, .areaSize = {1000, 0, 1000}});
  ExpectNear(ViewCentre(), {0, 0, 0}, 1e-3f);

  EventManager::OnCameraFocus.BroadCastEvent({20, 0, 30}, CameraCtrl::FocusPos::Center, false);
  EXPECT_TRUE(ctrl->IsFocus());
  ExpectNear(ctrl->targetPosition(), {20, 50, -20}, 1e-3f);
  // The first frame takes the camera 4 / 60 of the way; the player's drag does nothing meanwhile.
  world.gestures().DragBegin({0, 0});
  world.gestures().DragMove({400, 400});
  Tick();
  ExpectNear(Position(), Vector3{0, 50, -50} + Vector3{20, 0, 30} * (4.0f / 60), 1e-3f, "the first glide step");
  // 15 frames at 60 per second take the glide all the way; the frame after notes the arrival.
  EXPECT_LE(FramesUntilArrived(), 15);
  ExpectNear(ViewCentre(), {20, 0, 30}, 0.1f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 20);

  // With the zoom, the point is placed for the closest zoom, and ends there once both glides end.
  EventManager::OnCameraFocus.BroadCastEvent({-10, 0, 40}, CameraCtrl::FocusPos::UP, true);
  EXPECT_FLOAT_EQ(ctrl->targetSize(), 10);
  EXPECT_LE(FramesUntilArrived(), 16);
  EXPECT_NEAR(camera->orthographicSize, 10, 0.1f);
  EXPECT_NEAR(fx->orthographicSize, camera->orthographicSize, 1e-6f);
  const Vector3 seen = camera->WorldToViewportPoint({-10, 0, 40});
  EXPECT_NEAR(seen.x, 0.5f, 0.01f);
  EXPECT_NEAR(seen.y, 0.75f, 0.01f);

  EventManager::OnCameraFocus.BroadCastEvent({0, 0, 0}, CameraCtrl::FocusPos::Down, false);
  EXPECT_LE(FramesUntilArrived(), 16);
  EXPECT_NEAR(camera->WorldToViewportPoint({0, 0, 0}).y, 0.25f, 0.01f);
}

TEST_F(CameraTest, AGlideMayEndOutsideTheAreaUntilThePlayerMovesTheCamera) {
  MakeRig({.size = 10});
  EventManager::OnCameraFocus.BroadCastEvent({200, 0, 0}, CameraCtrl::FocusPos::Center, false);
  FramesUntilArrived();
  Tick(30);
  EXPECT_NEAR(Position().x, 200, 0.1f);
  Drag({500, 500}, {450, 500});  // one unit
  Tick(30);
  EXPECT_NEAR(Position().x, 40, 0.1f);
}

TEST_F(CameraTest, TheSavedZoomComesBackAfterAZoomedFocus) {
  MakeRig();
  Pinch(12.0f / 25);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 25);
  Tick(5);
  EventManager::OnCameraSavePre.BroadCastEvent();
  EventManager::OnCameraFocus.BroadCastEvent({5, 0, 5}, CameraCtrl::FocusPos::Center, true);
  FramesUntilArrived();
  EXPECT_NEAR(camera->orthographicSize, 10, 0.1f);
  const Vector3 focused = Position();

  EventManager::OnCameraRecover.BroadCastEvent();
  EXPECT_TRUE(ctrl->IsFocus());
  EXPECT_LE(FramesUntilArrived(), 16);
  EXPECT_NEAR(camera->orthographicSize, 25, 0.1f);
  ExpectNear(Position(), focused, 1e-4f, "the position is not touched");
}

TEST_F(CameraTest, ARecoverWithoutASavedZoomGoesBackToTheStartZoomAndEnds) {
  MakeRig();
  Pinch(0.5f);  // 24
  Tick(5);
  EventManager::OnCameraRecover.BroadCastEvent();
  EXPECT_LT(FramesUntilArrived(), 100);
  EXPECT_FALSE(ctrl->IsFocus());
  EXPECT_NEAR(camera->orthographicSize, 12, 0.1f);
}

// ---- Following ----

TEST_F(CameraTest, AFollowedObjectStaysInTheMiddleAtTheClosestZoomUntilTheFollowingEnds) {
  MakeRig({.areaSize = {1000, 0, 1000}});
  engine::Transform* student = world.CreateGameObject("Student")->transform();
  student->SetPosition({10, 0, 8});
  EventManager::OnCameraStartFollow.BroadCastEvent(nullptr);  // nothing to follow: nothing happens
  Tick();
  EXPECT_FALSE(ctrl->isFollowing());
  EventManager::OnCameraStartFollow.BroadCastEvent(student);
  Tick(120);
  EXPECT_TRUE(ctrl->IsFocus());
  ExpectNear(ViewCentre(), {10, 0, 8}, 0.1f);
  EXPECT_NEAR(camera->orthographicSize, 10, 0.1f);
  student->SetPosition({-20, 0, 15});
  Tick(120);
  ExpectNear(ViewCentre(), {-20, 0, 15}, 0.1f);

  EventManager::OnCameraEndFollow.BroadCastEvent();
  student->SetPosition({100, 0, 100});  // no longer followed
  EXPECT_LE(FramesUntilArrived(), 20);
  ExpectNear(ViewCentre(), {-20, 0, 15}, 0.1f);
}

TEST_F(CameraTest, AFollowedObjectThatIsDestroyedEndsTheFollowing) {
  MakeRig({.areaSize = {1000, 0, 1000}});
  engine::GameObject* student = world.CreateGameObject("Student");
  student->transform()->SetPosition({10, 0, 8});
  EventManager::OnCameraStartFollow.BroadCastEvent(student->transform());
  Tick(5);
  engine::Destroy(student);
  Tick();
  EXPECT_LT(FramesUntilArrived(), 30);
  EXPECT_FALSE(ctrl->isFollowing());
}

// ---- The player's drag and pinch ----

TEST_F(CameraTest, ADragKeepsTheGroundUnderThePointer) {
  MakeRig({.startPos = {0, 50, -50}, .pitch = 45, .size = 20, .areaSize = {1000, 0, 1000}});
  // Straight across: 1000 pixels cover 40 units at size 20.
  Drag({600, 500}, {500, 500});
  ExpectNear(Position(), {4, 50, -50}, 1e-3f);
  // Any way: the ground point that was under the press is under the release.
  const Vector3 grabbed = *ctrl->ViewportToPlane({0.3f, 0.2f});
  Drag({300, 200}, {720, 640});
  const Vector3 seen = camera->WorldToScreenPoint(grabbed);
  EXPECT_NEAR(seen.x, 720, 0.05f);
  EXPECT_NEAR(seen.y, 640, 0.05f);
  EXPECT_NEAR(Position().y, 50, 1e-4f);  // the height never changes
}

TEST_F(CameraTest, APointerDragPansButNotOneThatBeganOnTheInterface) {
  MakeRig({.size = 10, .areaSize = {1000, 0, 1000}});
  engine::GameObject* canvas = world.CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* panel = world.CreateGameObject("Panel");
  panel->transform()->SetParent(canvas->transform(), false);
  auto* rt = panel->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0.2f});  // the bottom fifth of the screen
  panel->AddComponent<engine::Image>();
  Tick();  // laid out

  engine::UISystem& ui = world.ui();
  ui.PointerDown({500, 100});  // on the panel
  ui.PointerMove({500, 600});
  ui.PointerUp({500, 900});
  Tick(3);
  ExpectNear(Position(), {0, 50, 0}, 1e-4f, "a drag begun on the interface");

  ui.PointerDown({500, 400});  // above the panel
  ui.PointerMove({500, 600});
  ui.PointerUp({500, 900});
  Tick();
  ExpectNear(Position(), {0, 50, -10}, 1e-3f, "500 pixels up the screen pan 10 units towards -z");
}

TEST_F(CameraTest, APinchZoomsWithinTheLimitsAndTheEffectsCameraFollows) {
  MakeRig();
  struct Step {
    float pinch;
    float zoom;
  };
  for (const Step& s : {Step{0.8f, 15}, Step{3, 10}, Step{0.1f, 30}, Step{1.5f, 20}}) {
    Pinch(s.pinch);
    EXPECT_NEAR(camera->orthographicSize, s.zoom, 1e-4f) << "after a pinch of " << s.pinch;
    EXPECT_FLOAT_EQ(fx->orthographicSize, camera->orthographicSize);
  }
  Tick(30);  // the controller leaves the player's zoom alone
  EXPECT_NEAR(camera->orthographicSize, 20, 1e-4f);
}

}  // namespace
