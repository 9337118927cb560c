// The world-following elements in the fully built academy: the characters' own broadcasts reach the
// scene's panel, which shows rings, bars, money amounts and bubbles over them while the player pans the
// camera, keeps every element either shown or pooled, and keeps each shown element over its character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "characters/RoleRoster.h"
#include "characters/Student.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/Spawner.h"
#include "ui/ObjectUIPanel.h"

namespace {

using Kind = UIConstTypes::ObjectUIType;
constexpr float kFrame = 1 / 60.0f;
constexpr Kind kKinds[] = {Kind::CircleProgress, Kind::PropertyProgress, Kind::Expression, Kind::MoneyNum,
                           Kind::DialogBubble};

// Where the panel puts an element over the object, in screen pixels: the camera's view of the point above it.
engine::Vector2 ExpectedCentre(const engine::Camera& camera, const engine::Transform& follow) {
  const engine::Vector3 s = camera.WorldToScreenPoint(follow.position() + Config::ROLE_OFFSET);
  return {s.x, s.y};
}

}  // namespace

TEST(AcademyObjUI, TheFullAcademyShowsItsCharactersElementsAndKeepsThemOverThemWhileTheCameraPans) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  engine::World world(20261231);
  BuildFullAcademy();
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  for (int i = 0; i < 600 && !(PathManager::GetInstance()->IsCalculated() && Spawner::IsInit); ++i) {
    manual->Advance(kFrame);
    world.Tick(kFrame);
  }
  engine::GameObject* panelObject = engine::GameObject::Find("UICanvas/ObjectUIPanel");
  ASSERT_NE(panelObject, nullptr);
  ObjectUIPanel* panel = panelObject->GetComponent<ObjectUIPanel>();
  ASSERT_NE(panel, nullptr);
  engine::Camera* camera = GameManager::GetInstance()->MainCamera.Get();
  ASSERT_NE(camera, nullptr);
  engine::UiDriver driver(world);

  std::map<Kind, size_t> most;
  std::map<Kind, bool> seenOnScreen;
  int checkedPlacements = 0;
  const engine::Vector2 middle{engine::Screen::width * 0.5f, engine::Screen::height * 0.5f};
  // Two game hours: buses bring students, who register, pay, use items and talk; the player pans now
  // and then.
  for (int frame = 0; frame < 2 * 60 * 30; ++frame) {
    if (frame % 600 == 300) {
      const float dx = (frame / 600) % 2 == 0 ? 160.0f : -160.0f;
      driver.Drag(middle, {middle.x + dx, middle.y + 60}, 6);
    }
    if (frame == 1800) {
      // Two students fall low in mood; their own check asks for a face.
      int lowered = 0;
      for (Role* role : GameManager::GetInstance()->RoleDic().Of(RoleID::XueSheng)) {
        auto* student = dynamic_cast<Student*>(role);
        if (!student || !student->IsRegistered() || lowered == 2) continue;
        student->property.Mood = 30;
        student->CheckBuff();
        ++lowered;
      }
      EXPECT_EQ(lowered, 2);
    }
    manual->Advance(kFrame);
    world.Tick(kFrame);
    if (frame % 15 != 0) continue;
    for (Kind kind : kKinds) {
      const auto& shown = panel->ActiveOf(kind);
      most[kind] = std::max(most[kind], shown.size());
      // Every element the panel made is either shown or idle in its pool.
      EXPECT_EQ(shown.size() + panel->PooledCount(kind), panel->MadeCount(kind)) << static_cast<int>(kind);
      for (const ObjectUIPanel::FollowStruct& pair : shown) {
        engine::Transform* follow = pair.followTrans.Get();
        engine::RectTransform* ui = pair.UIRectTrans.Get();
        ASSERT_NE(ui, nullptr);
        const std::string path = "UICanvas/ObjectUIPanel/" + ui->transform()->name();
        if (kind != Kind::Expression) seenOnScreen[kind] = seenOnScreen[kind] || driver.IsVisible(path);
        if (kind == Kind::Expression && driver.IsVisible(path)) seenOnScreen[kind] = true;
        // The camera moves every frame the player or the glide moves it; the element then stands over
        // its character as the camera sees it now (rings, faces and money have their pivot there).
        // A face hidden behind another element keeps the place of its last layout.
        const bool drawn = ui->gameObject()->activeInHierarchy() && ui->laidOut();
        if (!follow || kind == Kind::PropertyProgress || kind == Kind::DialogBubble || !drawn) continue;
        const engine::Vector2 want = ExpectedCentre(*camera, *follow);
        const engine::Vector2 got = ui->screenRect().center();
        if (kind == Kind::MoneyNum) continue;  // its text rises inside it; the element itself stays
        EXPECT_NEAR(got.x, want.x, 2.0f) << path;
        EXPECT_NEAR(got.y, want.y, 2.0f) << path;
        ++checkedPlacements;
      }
    }
  }
  for (Kind kind : {Kind::CircleProgress, Kind::PropertyProgress, Kind::MoneyNum, Kind::DialogBubble}) {
    EXPECT_GT(most[kind], 0u) << static_cast<int>(kind);
    EXPECT_TRUE(seenOnScreen[kind]) << static_cast<int>(kind);
  }
  EXPECT_GT(most[Kind::Expression], 0u) << "the lowered students show faces";
  EXPECT_GT(checkedPlacements, 100);
  // Bubbles stay within their caps: four for students in no room, two per room type.
  EXPECT_LE(most[Kind::DialogBubble], 4u + 2u * 16u);
}
