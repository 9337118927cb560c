// The management pop-up's entries from a small saved map: the build page's counts, prices and strict
// order, the working hours over business windows (an hour of 0 counts), the dormitory rows, and the
// overall gauge's colours; the recruitment list's figures and roundings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameState.h"
#include "data/Config.h"
#include "data/GameDataManager.h"
#include "ui/GuanLi.h"

namespace {

BuildingData Slot(int32_t id, int32_t built, std::vector<RoomData> rooms = {}) {
  BuildingData b;
  b.id = id;
  b.isBuilt = built;
  b.rooms = std::move(rooms);
  return b;
}

class ManagementEntries : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR)); }
  void TearDown() override { ResetGameState(ACADEMY_ASSETS_DIR); }
};

}  // namespace

TEST_F(ManagementEntries, TheBuildPageCountsEachKindAndSortsUnfinishedCheapestFirstThenById) {
  MapData map;
  // Three dormitories of which one stands; one canteen, built; one clinic and one shop, not built.
  map.buildings = {Slot(3, 0), Slot(3, 1), Slot(3, 0), Slot(4, 1), Slot(6, 0), Slot(8, 0)};
  const std::vector<GuanLi::NewBuidldingDomain> entries = GuanLi::NewBuildingEntries(map);
  ASSERT_EQ(entries.size(), 4u);
  const auto find = [&entries](BuildingID id) {
    for (const auto& e : entries)
      if (e.id == id) return e;
    return GuanLi::NewBuidldingDomain{};
  };
  const GuanLi::NewBuidldingDomain dorm = find(BuildingID::Dormitory);
  EXPECT_EQ(dorm.builtNum, 1);
  EXPECT_EQ(dorm.builtMax, 3);
  EXPECT_FLOAT_EQ(dorm.cost, Config::GetBuidlingCost(BuildingID::Dormitory, 1));
  EXPECT_EQ(entries.back().id, BuildingID::Canteen) << "a complete kind sorts after every unfinished one";
  for (size_t i = 1; i + 1 < entries.size(); ++i) {
    EXPECT_LE(entries[i - 1].cost, entries[i].cost);
    if (entries[i - 1].cost == entries[i].cost) {
      EXPECT_LT(entries[i - 1].id, entries[i].id);
    }
  }

  // Two complete kinds and kinds of equal price keep one order whatever the record order.
  MapData reversed;
  reversed.buildings = {Slot(8, 0), Slot(6, 0), Slot(4, 1), Slot(3, 0), Slot(3, 1), Slot(3, 0)};
  const std::vector<GuanLi::NewBuidldingDomain> again = GuanLi::NewBuildingEntries(reversed);
  ASSERT_EQ(again.size(), entries.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].id, entries[i].id) << i;
}

TEST_F(ManagementEntries, WorkingHoursRunFromTheEarliestStartToTheLatestEnd) {
  struct Case {
    std::vector<std::string> windows;
    const char* shown;
  };
  const Case cases[] = {
      {{"6~10", "14~22"}, "6:00 - 22:00"},
      {{"0~6", "20~24"}, "0:00 - 24:00"},  // a start at midnight is a start
      {{"8~17"}, "8:00 - 17:00"},
      {{}, "0:00 - 0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(GuanLi::WorkTime(c.windows), c.shown);
}

TEST_F(ManagementEntries, ABedroomCountsItsLevelsAndOnlyBoughtLevelsEarn) {
  RoomData bedroom;
  bedroom.id = 301;
  bedroom.isBuilt = 1;
  ItemData a, b;
  a.id = b.id = 30101;
  a.Lv = 2;
  b.Lv = 0;
  bedroom.items = {a, b};
  RoomData unbuilt = bedroom;
  unbuilt.isBuilt = 0;
  MapData map;
  map.buildings = {Slot(3, 0), Slot(3, 1, {unbuilt, bedroom})};
  const std::vector<GuanLi::SubSuSheShouRuDomain> rows = GuanLi::DormitoryEntries(map);
  ASSERT_EQ(rows.size(), 1u);
  const auto& levels = *GameConfigManager::instance().ItemDataConfigDic.Find(static_cast<ItemID>(30101));
  EXPECT_EQ(rows[0].curLv, 2);
  EXPECT_EQ(rows[0].curMaxLv, 2 * static_cast<int32_t>(levels.size()));
  EXPECT_EQ(rows[0].targetBuilidIdx, 1) << "its place among the map's dormitories, built or not";
  EXPECT_EQ(rows[0].targetRoomIdx, 1);
  EXPECT_FLOAT_EQ(rows[0].earn, levels[1].price * Global::MoneyAddition(301));
}

TEST_F(ManagementEntries, TheOverallGaugeTurnsRedAsTheNeedsEmpty) {
  struct Case {
    float progress;
    const char* colour;
  };
  for (const Case c : {Case{0, "#52DFFD"}, Case{0.4f, "#52DFFD"}, Case{0.5f, "#f8d64e"}, Case{0.8f, "#FC4C59"}})
    EXPECT_STREQ(GuanLi::TotalGaugeColour(c.progress), c.colour) << c.progress;
}
