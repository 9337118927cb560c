#include <gtest/gtest.h>

#include <fstream>

#include "app/tools/InitSaveGenerator.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace {

GameConfigTables SmallTables() {
  GameConfigTables t;
  t.MapConfig[static_cast<MapID>(1)] = MapConfig{1, "text_10", "text_11", 0, 0};
  t.MapConfig[static_cast<MapID>(2)] = MapConfig{2, "text_12", "text_13", 99999, 0};
  ::BuildingConfig dorm;
  dorm.id = 3;
  dorm.roomIds = {301, 302};
  t.BuildingConfig[static_cast<BuildingID>(3)] = dorm;
  ::RoomConfig bedroom;
  bedroom.id = 301;
  bedroom.itemIDs = {30101, 30102};
  t.RoomConfig[301] = bedroom;
  ::RoomConfig wash;
  wash.id = 302;
  wash.itemIDs = {30201};
  t.RoomConfig[302] = wash;
  for (int item : {30101, 30102, 30201})
    t.ItemDataConfigDic[static_cast<ItemID>(item)] = std::vector<::ItemDataConfig>(3);
  return t;
}

}  // namespace

TEST(InitSaveGenerator, EveryMapAndSlotInTableOrderWithStartingLevels) {
  AcademyLayout layout;
  layout.money = 2000;
  layout.diamond = 10;
  layout.maps = {LayoutMap{1, 1, 8, {LayoutBuilding{3, 1, {LayoutRoom{1, {1}}}}, LayoutBuilding{3, 0, {}}}}};
  std::vector<std::string> problems;
  SaveData s = BuildInitialSave(layout, SmallTables(), problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(s.maps.size(), 2u);
  EXPECT_EQ(s.money, 2000);
  EXPECT_EQ(s.guideStepId, 1);
  const MapData& m = s.maps[0];
  EXPECT_EQ(m.isUnLocked, 1);
  EXPECT_EQ(s.maps[1].isUnLocked, 0);
  EXPECT_TRUE(s.maps[1].buildings.empty());
  ASSERT_EQ(m.buildings.size(), 2u);
  const BuildingData& first = m.buildings[0];
  EXPECT_EQ(first.isBuilt, 1);
  ASSERT_EQ(first.rooms.size(), 2u);
  EXPECT_EQ(first.rooms[0].id, 301);
  EXPECT_EQ(first.rooms[0].isBuilt, 1);
  EXPECT_EQ(first.rooms[0].items[0].Lv, 1);
  EXPECT_EQ(first.rooms[0].items[1].Lv, 0);
  EXPECT_EQ(first.rooms[1].isBuilt, 0);
  EXPECT_EQ(first.rooms[1].items[0].id, 30201);
  EXPECT_EQ(m.buildings[1].isBuilt, 0);
  EXPECT_EQ(m.buildings[1].rooms.size(), 2u);
  // The text reads back as the same save.
  auto back = engine::FromJsonText<SaveData>(InitialSaveText(s));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(engine::ToJsonText(*back), engine::ToJsonText(s));
}

TEST(InitSaveGenerator, ReportsEveryInconsistency) {
  AcademyLayout layout;
  layout.maps = {LayoutMap{1,
                           1,
                           8,
                           {LayoutBuilding{3, 0, {LayoutRoom{1, {4}}}},  // built room in unbuilt building, level 4 > 3
                            LayoutBuilding{99, 1, {}}}},                 // no such building
                 LayoutMap{7, 0, 8, {}}};                                // no such map
  std::vector<std::string> problems;
  BuildInitialSave(layout, SmallTables(), problems);
  auto has = [&](const std::string& text) {
    for (auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("built in an unbuilt building"));
  EXPECT_TRUE(has("level 4 outside 0..3"));
  EXPECT_TRUE(has("no row in the building table"));
  EXPECT_TRUE(has("layout map 7"));
}

TEST(InitSaveGenerator, ShippedInitialSaveIsTheGeneratorsOutput) {
  auto layout = LoadAcademyLayout(ACADEMY_SOURCE_DIR "/src/app/tools/layout/academy.json");
  ASSERT_TRUE(layout.has_value());
  engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
  GameConfigManager& config = GameConfigManager::instance();
  ASSERT_TRUE(config.Load()) << config.LoadError().value_or("");
  std::vector<std::string> problems;
  SaveData save = BuildInitialSave(*layout, config, problems);
  for (auto& p : problems) ADD_FAILURE() << p;
  auto shipped = engine::Resources::LoadText("Config/initSaveConfig");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(*shipped, InitialSaveText(save)) << "run build/.../academy-initsave to regenerate";
}
