// The economy figures: room, building and wage sums, offline and ad income with their seeded draws,
// map stars, map unlocking and the double-income time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game_data_fixture.h"
#include "simulation/TimeManager.h"

namespace {

using game_data_test::GameDataTest;

// Map 1 (current, unlocked), two students:
//   Dormitory slot 0, built, a supervisor (8): room 0 built with beds at levels 0, 1, 3; room 1
//     not built with a bed at level 2.
//   Dormitory slot 1, not built: a room not built with a bed at level 2.
//   Canteen slot 0, built, cooks 7, 7 and a helper 9: room built with a stove at level 1.
//   Canteen slot 1, not built, a cook: room not built with a stove at level 0.
//   Item levels 5 of 19, so 25/19 stars.
// Map 2 (unlocked), one student: a built dormitory with a bed at its last level (5 stars).
// Map 3 (locked): a built dormitory with a bed at level 1 (5/3 stars).
// Map 4 (locked): no buildings (5 stars).
constexpr const char* kEconomySave = R"({
  "diamond": 0, "money": 0, "offLineTime": "", "offLineHour": 0, "guideStepId": 1, "completeGuideIds": [],
  "maps": [
    {"id": 1, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0, "doubleIncomeTime": 0,
     "offLineHour": 0, "offLineTime": "2026/1/1 8:00:00",
     "students": [{"registerUid": 1, "property": [], "sex": 0}, {"registerUid": 2, "property": [], "sex": 1}],
     "buildings": [
       {"id": 3, "isBuilt": 1, "workers": [8], "rooms": [
         {"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 0}, {"id": 30101, "Lv": 1}, {"id": 30101, "Lv": 3}]},
         {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 2}]}]},
       {"id": 3, "isBuilt": 0, "workers": [], "rooms": [
         {"id": 301, "isBuilt": 0, "items": [{"id": 30101, "Lv": 2}]}]},
       {"id": 4, "isBuilt": 1, "workers": [7, 7, 9], "rooms": [
         {"id": 401, "isBuilt": 1, "items": [{"id": 40101, "Lv": 1}]}]},
       {"id": 4, "isBuilt": 0, "workers": [7], "rooms": [
         {"id": 401, "isBuilt": 0, "items": [{"id": 40101, "Lv": 0}]}]}]},
    {"id": 2, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0, "doubleIncomeTime": 0,
     "offLineHour": 0, "students": [{"registerUid": 1, "property": [], "sex": 0}],
     "buildings": [{"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 3}]}]}]},
    {"id": 3, "merit": 0, "population": 0, "isUnLocked": 0, "graduationNum": 0, "doubleIncomeTime": 0,
     "offLineHour": 0,
     "buildings": [{"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}]}]}]},
    {"id": 4, "merit": 0, "population": 0, "isUnLocked": 0, "graduationNum": 0, "doubleIncomeTime": 0,
     "offLineHour": 0, "buildings": []}
  ]
})";

constexpr double kMap1Stars = 25.0 / 19.0;

// One map: a built dormitory with one bed at bedLv, the given students and double-income time, and
// (when cooks) a built canteen with two cooks and its stove at its last level.
std::string SmallSave(int bedLv, int students, int doubleIncomeTime, bool cooks = false) {
  std::string studentList;
  for (int i = 0; i < students; ++i)
    studentList +=
        (i ? "," : "") + std::string(R"({"registerUid": )") + std::to_string(i + 1) + R"(, "property": [], "sex": 0})";
  std::string buildings;
  if (bedLv >= 0)
    buildings += R"({"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": )" +
                 std::to_string(bedLv) + "}]}]}";
  if (cooks)
    buildings +=
        std::string(buildings.empty() ? "" : ",") +
        R"({"id": 4, "isBuilt": 1, "workers": [7, 7], "rooms": [{"id": 401, "isBuilt": 1, "items": [{"id": 40101, "Lv": 2}]}]})";
  return R"({"diamond": 0, "money": 0, "offLineTime": "", "offLineHour": 0, "guideStepId": 1, "maps": [
    {"id": 1, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0, "offLineHour": 0,
     "offLineTime": "2026/1/1 8:00:00", "doubleIncomeTime": )" +
         std::to_string(doubleIncomeTime) + R"(, "students": [)" + studentList + R"(], "buildings": [)" + buildings +
         "]}]}";
}

ItemDataConfig PriceRow(float price) {
  ItemDataConfig row;
  row.price = price;
  return row;
}

class EconomyTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    config.ItemDataConfigDic[ItemID::Chuang] = {PriceRow(10), PriceRow(20), PriceRow(1000)};
    config.ItemDataConfigDic[static_cast<ItemID>(40101)] = {PriceRow(7), PriceRow(9)};
    RoomConfig bedroom;
    bedroom.id = static_cast<int32_t>(RoomID::BedRoom);
    bedroom.type = RoomType::SuShe;
    config.RoomConfig.Set(bedroom.id, bedroom);
    RoleConfig cook;
    cook.id = static_cast<int32_t>(RoleID::ChuShi);
    cook.isNeedZhaoMu = true;
    cook.hourCost = 20;
    config.RoleConfig.Set(RoleID::ChuShi, cook);
    RoleConfig helper;  // placed automatically: never paid, whatever its wage
    helper.id = static_cast<int32_t>(RoleID::DaFan);
    helper.hourCost = 30;
    config.RoleConfig.Set(RoleID::DaFan, helper);
    RoleConfig supervisor;
    supervisor.id = static_cast<int32_t>(RoleID::SuGuan);
    config.RoleConfig.Set(RoleID::SuGuan, supervisor);
  }

  GameDataManager& LoadSave(const std::string& initSave) {
    game_data_test::WriteText(root_ / "Config" / "initSaveConfig.json", initSave);
    return NewGame();
  }

  BuildingData& Slot(GameDataManager& data, BuildingID id, int index) { return data.GetBuildingData(id, index); }
};

TEST_F(EconomyTest, RoomAndBuildingEarningsSumTheBoughtLevelsOfBuiltRooms) {
  GameDataManager& data = LoadSave(kEconomySave);
  BuildingData& dorm0 = Slot(data, BuildingID::Dormitory, 0);
  BuildingData& dorm1 = Slot(data, BuildingID::Dormitory, 1);
  BuildingData& canteen0 = Slot(data, BuildingID::Canteen, 0);
  struct Case {
    const char* what;
    double earned;
    double expected;
  };
  const Case cases[] = {
      {"levels 0, 1, 3: row 0 plus row 2", data.GetRoomEarn(dorm0.rooms[0]), 10 + 1000},
      {"a room's own state is not looked at", data.GetRoomEarn(dorm0.rooms[1]), 20},
      {"only built rooms count", data.GetBuildEarn(dorm0), 1010},
      {"all rooms unbuilt", data.GetBuildEarn(dorm1), 0},
      {"canteen", data.GetBuildEarn(canteen0), 7},
      {"card factors (neutral without cards)", data.GetBuildEarnMulCardCoefficient(dorm0), 1010},
      {"wages of the two hired cooks only", data.GetSumCost(), 40},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.earned, c.expected) << c.what;
}

TEST_F(EconomyTest, ItemsWithoutRowsEarnNothingAndHighLevelsReadTheLastRow) {
  GameDataManager& data = LoadSave(kEconomySave);
  RoomData room;
  room.id = 301;
  room.isBuilt = 1;
  room.items = {ItemData{30199, 2}, ItemData{30101, 7}, ItemData{30101, 1}};
  engine::LogCapture log;
  EXPECT_DOUBLE_EQ(data.GetRoomEarn(room), 1000 + 10);
  EXPECT_TRUE(log.Contains("itemDataConfig里没找到:30199"));
  EXPECT_TRUE(log.Contains("强制获取最后一位"));
}

TEST_F(EconomyTest, IncomeOfAllMapsCountsUnlockedMapsWithTheCurrentMapsStars) {
  GameDataManager& data = LoadSave(kEconomySave);
  // Dormitories 1010 + 1000; fund 5 × (1 + 0.08 × stars of map 1) per student, three students.
  const double fund = 5 * (1 + 0.08 * kMap1Stars) * 3;
  EXPECT_NEAR(TimeManager::GetSumEarnAllMap(), 2010 + fund, 1e-3);
  // Double income left on any counted map doubles the whole sum.
  data.GetMapData(static_cast<MapID>(2)).doubleIncomeTime = 5;
  EXPECT_NEAR(TimeManager::GetSumEarnAllMap(), 2 * (2010 + fund), 1e-3);
}

TEST_F(EconomyTest, OfflineIncomeIsEightPercentPerGameHourWithinOneAndTheRandomCap) {
  struct Case {
    int seconds;
    int bedLv;  // the one bed's level: 3 earns 1000, 1 earns 10
    int students;
    int doubleIncomeTime;
    double unclamped;  // E × 0.08 × whole game hours
  };
  const Case cases[] = {
      {29, 3, 0, 0, 0},                                                   // no whole game hour
      {3600, 3, 0, 0, 1000 * 0.08 * 120},                                 // 9600, below every cap
      {1800, 3, 0, 0, 1000 * 0.08 * 60},                                  // whole hours only
      {3600, 3, 0, 60, 2000 * 0.08 * 120},                                // double income doubles the earnings
      {3600, 1, 3, 0, (10 + 5 * (1 + 0.08 * 5.0 / 3) * 3) * 0.08 * 120},  // the fund with 5/3 stars
      {-100, 3, 0, 0, -320},                                              // never below 1
      {36000, 3, 0, 0, 1000 * 0.08 * 1200},                               // 96000: held at the cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    GameDataManager& data = LoadSave(SmallSave(c.bedLv, c.students, c.doubleIncomeTime));
    for (uint64_t seed : {7u, 99u}) {
      world_.random().Seed(seed);
      engine::Random draws(seed);
      const double cap = draws.Range(0.85f, 1.05f) * 50000.0f;
      const double income = data.GetOfflineIncome(c.seconds);
      EXPECT_NEAR(income, std::clamp(c.unclamped, 1.0, cap), 0.01);
      EXPECT_GE(income, 1);
      EXPECT_LE(income, 52500);
    }
  }
  // Exact to the last digit: 1000 × 0.08 × 120 is 9600, not 9599.9998.
  GameDataManager& data = LoadSave(SmallSave(3, 0, 0));
  EXPECT_EQ(data.GetOfflineIncome(3600), 9600.0);
}

TEST_F(EconomyTest, AdIncomeFollowsTheSeededDrawsInOrder) {
  struct Case {
    const char* what;
    std::string save;
    bool isFirst;
    double earnMinusCost;  // E − C of the save
    float stars;
    double factor;  // 0.7 while double income runs
  };
  const Case cases[] = {
      {"profitable", SmallSave(3, 0, 0), false, 1000, 5, 1},
      {"first offer", SmallSave(3, 0, 0), true, 1000, 5, 1},
      {"double income", SmallSave(3, 0, 60), false, 2000, 5, 0.7},
      {"losing money: the floor pays", SmallSave(-1, 0, 0, true), false, -40, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDataManager& data = LoadSave(c.save);
    int good = 0;
    int plain = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      world_.random().Seed(seed);
      engine::Random draws(seed);
      const int r = draws.Range(1, 100);
      const bool isGood = r > 74 || c.isFirst;
      const float range = isGood ? draws.Range(3.8f, 4.5f) : draws.Range(2.8f, 3.5f);
      const float m = draws.Range(0.8f, 1.1f);
      const double a = c.factor * c.earnMinusCost * static_cast<double>(range * (1.0f + 0.25f * c.stars));
      const float b = (isGood ? 1200.0f : 1000.0f) * m;
      const auto expected = static_cast<int32_t>(std::nearbyint(std::max(a, static_cast<double>(b))));

      engine::LogCapture log;
      const int32_t income = data.GetAdIncome(c.isFirst);
      EXPECT_EQ(income, expected) << "seed " << seed;
      EXPECT_TRUE(log.Contains("random=" + std::to_string(r)));
      EXPECT_TRUE(log.Contains((isGood ? "优质=" : "劣质=") + std::to_string(income)));
      if (c.earnMinusCost <= 0) {
        EXPECT_GE(income, isGood ? 960 : 800);
        EXPECT_LE(income, isGood ? 1320 : 1100);
      }
      ++(isGood ? good : plain);
    }
    EXPECT_GT(good, 0);
    if (c.isFirst)
      EXPECT_EQ(plain, 0);
    else
      EXPECT_GT(plain, 0);
  }
}

TEST_F(EconomyTest, StarsGrowWithBoughtLevelsAndEarlierMapsAddWholeStars) {
  GameDataManager& data = LoadSave(kEconomySave);
  EXPECT_FLOAT_EQ(data.GetStarByMap(1), static_cast<float>(kMap1Stars));  // not rounded
  EXPECT_FLOAT_EQ(data.GetStarByMap(2), 5);                               // every item at its last level
  EXPECT_FLOAT_EQ(data.GetStarByMap(3), 5.0f / 3);
  EXPECT_FLOAT_EQ(data.GetStarByMap(4), 5);  // no item slots
  data.ChangeTotalLv(3);
  EXPECT_FLOAT_EQ(data.GetStarByMap(1), 8.0f / 19 * 5);

  struct Case {
    int mapId;
    float stars;
  };
  // Whole stars: map 1 has 2 now, map 2 five, map 3 one, map 4 five.
  const Case totals[] = {{1, 0}, {2, 2}, {3, 7}, {5, 13}};
  for (const Case& c : totals) EXPECT_FLOAT_EQ(data.GetTotalStar(c.mapId), c.stars) << c.mapId;

  engine::LogCapture log;
  EXPECT_FLOAT_EQ(data.GetStarByMap(9), 0);
  EXPECT_TRUE(log.Contains("没有地图存档，无法计算星级:9"));
}

TEST_F(EconomyTest, UnlockingAMapMarksItsRecordAndMakesOneForAMapWithout) {
  GameDataManager& data = LoadSave(kEconomySave);
  const std::optional<std::string> before = Stored();
  const float stars = data.GetStarByMap(1);
  data.UnLockMap(3);
  EXPECT_EQ(data.GetMapData(static_cast<MapID>(3)).isUnLocked, 1);
  data.UnLockMap(9);  // not saved before: it gets a record of its own
  ASSERT_EQ(data.GetData().maps.size(), 5u);
  EXPECT_EQ(data.GetData().maps.back().id, 9);
  EXPECT_EQ(data.GetMapData(static_cast<MapID>(9)).isUnLocked, 1);
  EXPECT_EQ(data.GetMapData(static_cast<MapID>(3)).isUnLocked, 1) << "the other records stay reachable";
  EXPECT_FLOAT_EQ(data.GetStarByMap(1), stars);
  EXPECT_FALSE(data.GetBuildingsData(static_cast<BuildingID>(data.GetData().maps[0].buildings[0].id)).empty());
  EXPECT_EQ(Stored(), before);  // nothing saved
}

TEST_F(EconomyTest, DoubleIncomeTimeRunsDownOnEveryMap) {
  GameDataManager& data = LoadSave(kEconomySave);
  EXPECT_EQ(data.AddDoubleIncomeTime(900), 900);
  EXPECT_EQ(data.AddDoubleIncomeTime(900), 1800);  // no cap here
  EXPECT_EQ(data.SetDoubleIncomeTime(60), 60);
  EXPECT_EQ(data.GetDoubleIncomeTime(), 60);
  data.GetMapData(static_cast<MapID>(2)).doubleIncomeTime = 500;

  EXPECT_EQ(data.ReduceDoubleIncomeTime(100), 0);
  EXPECT_EQ(data.GetMapData(static_cast<MapID>(2)).doubleIncomeTime, 400);
  EXPECT_EQ(data.GetMapData(static_cast<MapID>(3)).doubleIncomeTime, 0);
  EXPECT_EQ(data.ReduceDoubleIncomeTime(400), 0);
  EXPECT_EQ(data.GetMapData(static_cast<MapID>(2)).doubleIncomeTime, 0);  // exactly used up
}

}  // namespace
