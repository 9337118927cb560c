// The shipped academy's camera: its area covers the generated campus, the first view lies inside it
// on a portrait phone and a landscape desktop alike, and the player's pan and zoom stay within it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/Global.h"
#include "simulation/CameraCtrl.h"

namespace {

// The view's corners on the ground lie inside the area (to the controller's 0.1 of arrival).
void ExpectViewInside(const CameraCtrl& ctrl, const engine::Bounds& area, const char* what) {
  for (engine::Vector2 corner :
       {engine::Vector2{0, 0}, engine::Vector2{1, 0}, engine::Vector2{0, 1}, engine::Vector2{1, 1}}) {
    const std::optional<engine::Vector3> p = ctrl.ViewportToPlane(corner);
    ASSERT_TRUE(p.has_value()) << what;
    EXPECT_GE(p->x, area.min().x - 0.1f) << what;
    EXPECT_LE(p->x, area.max().x + 0.1f) << what;
    EXPECT_GE(p->z, area.min().z - 0.1f) << what;
    EXPECT_LE(p->z, area.max().z + 0.1f) << what;
  }
}

TEST(AcademyCamera, TheAreaCoversTheCampusAndKeepsThePlayersViewInside) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"})
    if (!std::filesystem::exists(assets / file)) GTEST_SKIP() << "no shipped " << file << " yet";
  const int oldWidth = engine::Screen::width, oldHeight = engine::Screen::height;
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;
  ASSERT_TRUE(NewGame(assets));

  engine::World world;
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);

  CameraCtrl* ctrl = CameraCtrl::GetInstance();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(ctrl->gameObject(), camera->gameObject());
  EXPECT_FALSE(ctrl->GetComponent<engine::BoxCollider>()->enabled()) << "the area takes no taps";

  // The area is the campus ground.
  engine::GameObject* ground = engine::GameObject::Find("Environment/Ground");
  ASSERT_NE(ground, nullptr);
  const engine::Vector3 groundCentre = ground->transform()->position();
  const engine::Vector3 groundSize = ground->GetComponent<engine::MeshShape>()->size;
  const engine::Bounds& area = ctrl->minBounds();
  EXPECT_NEAR(area.center.x, groundCentre.x, 1e-2f);
  EXPECT_NEAR(area.center.z, groundCentre.z, 1e-2f);
  EXPECT_NEAR(area.size.x, groundSize.x, 1e-2f);
  EXPECT_NEAR(area.size.z, groundSize.z, 1e-2f);

  // The first view, portrait and landscape.
  ExpectViewInside(*ctrl, ctrl->curBounds(), "portrait");
  engine::Screen::width = 1920;
  engine::Screen::height = 1080;
  ExpectViewInside(*ctrl, ctrl->curBounds(), "landscape");
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;

  // Zoomed out all the way and dragged far off, the view comes back inside the grown area.
  auto* pinch = camera->GetComponent<PinchCamera>();
  ASSERT_NE(pinch, nullptr);
  world.gestures().Pinch({540, 960}, 0.01f);
  world.gestures().DragBegin({540, 960});
  world.gestures().DragMove({5540, -4040});
  for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(camera->orthographicSize, pinch->zoomMax);
  EXPECT_GT(ctrl->curBounds().size.x, area.size.x);
  ExpectViewInside(*ctrl, ctrl->curBounds(), "zoomed out and dragged");
  engine::Transform* fx = camera->transform()->Find("FXCamera");
  ASSERT_NE(fx, nullptr);
  EXPECT_FLOAT_EQ(fx->gameObject()->GetComponent<engine::Camera>()->orthographicSize, camera->orthographicSize);
  ASSERT_NE(ctrl->AudioListener.Get(), nullptr);
  const engine::Vector3 listener = ctrl->AudioListener->position();
  const engine::Vector3 centre = *ctrl->ViewportToPlane({0.5f, 0.5f});
  EXPECT_NEAR(listener.x, centre.x, 0.1f);
  EXPECT_NEAR(listener.z, centre.z, 0.1f);

  engine::Screen::width = oldWidth;
  engine::Screen::height = oldHeight;
}

}  // namespace
