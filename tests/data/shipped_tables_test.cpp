// The shipped configuration tables: they load without a single complaint and hold the rows that the
// game asks for by id. The content validator checks the references between the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

template <class Map>
std::set<int> Keys(const Map& map) {
  std::set<int> keys;
  for (const auto& [key, row] : map) keys.insert(static_cast<int>(key));
  return keys;
}

class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(ACADEMY_ASSETS_DIR);
    GameConfigManager& config = Config();  // the first use loads once already
    engine::LogCapture capture;
    loaded_ = config.Load();
    lines_ = capture.Lines();
  }
  void TearDown() override { engine::Resources::SetRoot(previousRoot_); }

  static GameConfigManager& Config() { return GameConfigManager::instance(); }

  std::filesystem::path previousRoot_;
  bool loaded_ = false;
  std::vector<std::string> lines_;
};

TEST_F(ShippedTables, LoadWithoutErrorsOrWarnings) {
  EXPECT_TRUE(loaded_);
  EXPECT_FALSE(Config().LoadError().has_value()) << Config().LoadError().value_or("");
  // The only line of a clean load is its completion; a repeated item id or a bad table would add one.
  EXPECT_EQ(lines_, std::vector<std::string>{"config init finish"});
}

TEST_F(ShippedTables, HoldTheRowsTheGameAsksForById) {
  ASSERT_TRUE(loaded_);
  const GameConfigManager& c = Config();

  const auto* map1Tasks = c.MapTaskConfig.Find(MapID::Tavrin);
  ASSERT_NE(map1Tasks, nullptr);
  EXPECT_TRUE(map1Tasks->Contains(33)) << "the money guide waits for task 33 of map 1";

  // The first guides chain 1, 2, 3; each function guide stands alone, so no guide follows it by number.
  EXPECT_EQ(Keys(c.GuideConfig), (std::set<int>{1, 2, 3, 100, 200, 300, 303, 400, 500}));

  EXPECT_EQ(Keys(c.CardBoxConfigDic), (std::set<int>{1, 2, 3, 4}));
  EXPECT_GE(c.SevenDayLoginConfigs.size(), 7u);

  std::set<int> levels;
  for (const LevelDesConfig& level : c.m_LeveDesConfig) levels.insert(level.ID);
  std::set<int> oneTo25;
  for (int id = 1; id <= 25; ++id) oneTo25.insert(id);
  EXPECT_EQ(levels, oneTo25);

  EXPECT_TRUE(c.mHeroDataDic.Contains(101)) << "every new game owns hero 101";
  EXPECT_EQ(Keys(c.TroopsConfigDic), (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Keys(c.mHeroTalenDic), (std::set<int>{0, 1, 2}));
}

TEST_F(ShippedTables, OnlyTheFirstMapIsOpenFromTheStart) {
  ASSERT_TRUE(loaded_);
  const ::MapConfig* first = Config().MapConfig.Find(MapID::Tavrin);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->needStar, 0);
  EXPECT_EQ(first->unlockCost, 0);
  ASSERT_GE(Config().MapConfig.size(), 2u);
  for (const auto& [id, map] : Config().MapConfig) {
    if (id == MapID::Tavrin) continue;
    EXPECT_GT(map.needStar, 0) << "map " << static_cast<int>(id) << " must be earned";
  }
}

}  // namespace
