// The game boots from its loading screen into the shipped academy, as `academy --headless` does.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/Spawner.h"

TEST(SceneBoot, TheShippedScenesBootIntoTheAcademyAndCountWhatIsBought) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"})
    if (!std::filesystem::exists(assets / file)) GTEST_SKIP() << "no shipped " << file << " yet";
  ASSERT_TRUE(NewGame(assets));

  engine::World world;
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1));
  BootResult boot = BootAcademy(world, manual, 60);
  ASSERT_TRUE(boot.handedOver);
  EXPECT_TRUE(IsHandedOver(world));
  EXPECT_TRUE(Global::IsLoadDone() && Spawner::IsInit);

  // The registry holds every place of the save, and the bought ones are those the save marks.
  auto counts = CountWorld();
  ASSERT_TRUE(counts.has_value());
  WorldCounts saved;
  for (const BuildingData& b : GameDataManager::instance().GetMapData().buildings) {
    ++saved.buildings;
    saved.buildingsBuilt += b.isBuilt == 1;
    for (const RoomData& r : b.rooms) {
      ++saved.rooms;
      saved.roomsBuilt += b.isBuilt == 1 && r.isBuilt == 1;
      for (const ItemData& i : r.items) {
        ++saved.items;
        saved.itemsBought += b.isBuilt == 1 && r.isBuilt == 1 && i.Lv > 0;
      }
    }
  }
  EXPECT_GT(counts->buildings, 0);
  EXPECT_EQ(WorldSummary(*counts), WorldSummary(saved));
}
