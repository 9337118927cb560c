// The shipped academy's tappable props: a tap on the screen where each is seen reaches it through the main
// camera, so neither stands hidden under a building's tap area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameDataManager.h"
#include "engine/Physics.h"
#include "engine/ui/Camera.h"
#include "framework/EventManager.h"
#include "simulation/TapMoney.h"
#include "simulation/TapObject.h"

TEST(AcademyProps, TapsOnTheScreenReachTheMoneyAndTheBarracksProps) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  engine::World world;
  engine::ManualClock* clock = UseManualClock(world, engine::TicksFromDate(2026, 1, 1));
  ASSERT_TRUE(BootAcademy(world, clock, 60).handedOver);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);

  TapMoney* money = world.FindObjectOfType<TapMoney>();
  TapObject* barracks = world.FindObjectOfType<TapObject>();
  ASSERT_NE(money, nullptr);
  ASSERT_NE(barracks, nullptr);
  // Aim at the middle of each prop's tap box.
  auto tapAt = [&](engine::Component* prop) {
    const engine::Vector3 centre = prop->GetComponent<engine::BoxCollider>()->bounds().center;
    const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    return engine::Physics::Tap(*camera, {screen.x, screen.y});
  };

  std::vector<std::string> popups;
  Subscription asked = EventManager::OnPopUI.Subscribe(
      Callback<std::string>::Bind(&popups, [&popups](const std::string& name) { popups.push_back(name); }));
  EXPECT_EQ(tapAt(barracks), barracks->gameObject());
  EXPECT_EQ(popups, std::vector<std::string>{"TroopsWnd"});

  clock->Advance(20);
  const double before = GameDataManager::instance().GetMoney();
  EXPECT_EQ(tapAt(money), money->gameObject());
  EXPECT_GE(GameDataManager::instance().GetMoney() - before, 10) << "rested at least 20 s since the scene loaded";
}
