// The card factors and the daily box reset against a small card table and the saved cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/TimeUtil.h"
#include "progression/CardSystem.h"

namespace {

using game_data_test::GameDataTest;
using Income = CardSystem::CardInComeType;
using Cost = CardSystem::CardCostType;

class CardFactorTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    NewGame();
  }
  void TearDown() override {
    TimeUtil::ServerTime = 0;
    GameDataTest::TearDown();
  }

  // A card row; maxLv 0 means no cap.
  static void Card(int32_t id, const std::string& attributeType, const std::string& targetData, float base,
                   float add = 0, int32_t maxLv = 0) {
    CardConfig row;
    row.id = id;
    row.maxLv = maxLv;
    row.attributeBase = base;
    row.attributeAdd = add;
    row.chipFactor = 1;
    row.attributeType = attributeType;
    row.targetData = targetData;
    GameConfigManager::instance().CardConfigDic.Set(id, row);
  }
  static void Own(int32_t id, int32_t lv) {
    GameDataManager::instance().GetData().CardSaveDic.Set(id, CardData{0, lv});
  }
  static SaveData& Save() { return GameDataManager::instance().GetData(); }
};

TEST_F(CardFactorTest, NoCardOwnedGivesTheNeutralValues) {
  Card(1, "1", "5,3", 0.5f);
  Card(2, "2", "2,-1", 0.5f);
  Card(3, "0,4", "7", 3);
  Card(4, "3", "0", 60);
  Card(5, "4", "0", 0.2f);
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Building, 3), 1);
  EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::LvUpItem, 7), 1);
  EXPECT_EQ(CardSystem::GetAddOffLineTime(), 0);
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1);
  // An unowned property card still names the value; it adds nothing.
  const CardSystem::CardProperty property = CardSystem::GetProperty(RoomType::JiaoShi);
  EXPECT_EQ(property.name, StudentPropertyName::Study);
  EXPECT_FLOAT_EQ(property.value, 0);
  // A room type without property cards.
  const CardSystem::CardProperty none = CardSystem::GetProperty(RoomType::SuShe);
  EXPECT_EQ(none.name, StudentPropertyName::Default);
  EXPECT_FLOAT_EQ(none.value, 0);
  EXPECT_EQ(none.addType, CardSystem::CardPropertyAddType::Total);
}

TEST_F(CardFactorTest, IncomeMultipliesTheOwnedCardsOfTheExactTarget) {
  Card(1, "1", "5,3", 0.1f);
  Card(2, "1", "5,3", 0.2f);
  Card(3, "1", "0", 0.2f);    // fund
  Card(4, "2", "5,3", 0.5f);  // a cost card with the same target does not count
  Card(5, "1", "5", 0.3f);    // Building without a room type matches only type2 0
  Card(6, "1", "6,2", 0.1f, 0.05f, 5);
  for (int32_t id : {1, 2, 3, 4, 5}) Own(id, 1);
  Own(6, 8);  // capped at level 5: 0.1 + 4 × 0.05 = 0.3
  struct Case {
    Income type;
    int32_t type2;
    float expected;
  };
  const Case cases[] = {
      {Income::Building, 3, 1.1f * 1.2f},
      {Income::Building, 4, 1},
      {Income::Building, 0, 1.3f},
      {Income::Fund, 0, 1.2f},
      {Income::Map, 2, 1.3f},
      {Income::Map, 1, 1},
      {Income::AD, 6, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CardSystem::GetInCome(c.type, c.type2), c.expected) << static_cast<int>(c.type) << "," << c.type2;
}

TEST_F(CardFactorTest, CardValueAtLevelZeroIsTheBaseAndNegativeValuesCountAsZero) {
  Card(1, "1", "1", 0.2f, 0.3f);     // level 0: the base, 0.2
  Card(2, "1", "2", 0.1f, -0.05f);   // level 4: max(0.1 − 0.15, 0) = 0
  Card(3, "1", "3", 0.1f, 0.1f, 0);  // no cap: level 10 gives 1.0
  Own(1, 0);
  Own(2, 4);
  Own(3, 10);
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Admission, 0), 1.2f);
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Graduation, 0), 1);
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::OffLine, 0), 2);
}

TEST_F(CardFactorTest, CostTakesTheSubTypeAndTheEveryTypeCards) {
  Card(1, "2", "2,-1", 0.1f);
  Card(2, "2", "2,7", 0.2f);
  Card(3, "2", "0", 1.5f);     // worth more than the whole price: free, never negative
  Card(4, "1", "2,-1", 0.5f);  // an income card is not a cost card
  for (int32_t id : {1, 2, 3, 4}) Own(id, 1);
  EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::LvUpItem, 7), 0.9f * 0.8f);
  EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::LvUpItem, 3), 0.9f);
  EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::LvUpItem, 0), 0.9f);
  EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::CreateBuilding, 0), 0);
  EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::CreateRoom, 0), 1);
}

TEST_F(CardFactorTest, PropertySumsTheRoomsCardsIntoTheFirstCardsValue) {
  Card(1, "0,4", "7", 3);
  Card(2, "0,2", "7", 2);   // adds to Study, the value the first card names
  Card(3, "0,1", "5", 4);   // another room type
  Card(4, "1", "7", 0.5f);  // not a property card
  for (int32_t id : {1, 2, 3, 4}) Own(id, 1);
  const CardSystem::CardProperty classroom = CardSystem::GetProperty(RoomType::JiaoShi);
  EXPECT_EQ(classroom.name, StudentPropertyName::Study);
  EXPECT_FLOAT_EQ(classroom.value, 5);
  EXPECT_EQ(classroom.addType, CardSystem::CardPropertyAddType::Total);
  const CardSystem::CardProperty dining = CardSystem::GetProperty(RoomType::ShiTangHC);
  EXPECT_EQ(dining.name, StudentPropertyName::Satiety);
  EXPECT_FLOAT_EQ(dining.value, 4);
}

TEST_F(CardFactorTest, OfflineTimeIsSummedAndTruncatedAndSpeedMultiplied) {
  Card(1, "3", "0", 90.5f);
  Card(2, "3", "0", 30.7f);
  Card(3, "3", "1", 500);  // another target
  Card(4, "4", "0", 0.1f);
  Card(5, "4", "0", 0.2f);
  for (int32_t id : {1, 2, 3}) Own(id, 1);
  EXPECT_EQ(CardSystem::GetAddOffLineTime(), 121);
  // The speed factor is computed on the first read and kept: a card gained later counts once a draw
  // refreshes it.
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1);
  Own(4, 1);
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1);
  EXPECT_FLOAT_EQ(CardSystem::GetStudentSpeedFactor(), 1.1f);
  Own(5, 1);
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1.1f);
  EXPECT_FLOAT_EQ(CardSystem::GetStudentSpeedFactor(), 1.1f * 1.2f);
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1.1f * 1.2f);
  // Without speed cards nothing is kept, and every read computes anew.
  GameConfigManager::instance().CardConfigDic.Clear();
  CardSystem::GetStudentSpeedFactor();
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1);
  Card(4, "4", "0", 0.1f);
  EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), 1.1f);
}

// One owned card of each effect kind at several levels, against values worked out by hand:
// value(L) = base + add × (min(L, maxLv) − 1), the base itself at level 0, never below 0.
TEST_F(CardFactorTest, EachEffectKindAtSeveralLevelsGivesTheHandComputedFactor) {
  Card(1, "1", "5,7", 0.1f, 0.05f, 5);  // classroom income
  Card(2, "2", "2,-1", 0.1f, 0.1f, 4);  // every item level-up
  Card(3, "0,4", "7", 2, 1, 0);         // classroom study, no cap
  Card(4, "3", "0", 600, 180, 10);      // offline seconds
  Card(5, "4", "0", 0.03f, 0.01f, 10);  // walking speed
  struct Case {
    int32_t lv;
    float income, cost, study;
    int32_t offline;
    float speed;
  };
  const Case cases[] = {
      {0, 1.1f, 0.9f, 2, 600, 1.03f},    // level 0: the base values
      {1, 1.1f, 0.9f, 2, 600, 1.03f},    // level 1: the base values too
      {3, 1.2f, 0.7f, 4, 960, 1.05f},    // two steps up
      {9, 1.3f, 0.6f, 10, 2040, 1.11f},  // income capped at 5, cost at 4; study uncapped
  };
  for (const Case& c : cases) {
    for (int32_t id = 1; id <= 5; ++id) Own(id, c.lv);
    CardSystem::GetStudentSpeedFactor();
    SCOPED_TRACE(c.lv);
    EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Building, 7), c.income);
    EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Building, 3), 1);
    EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::LvUpItem, 7), c.cost);
    EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::CreateRoom, 0), 1);
    EXPECT_FLOAT_EQ(CardSystem::GetProperty(RoomType::JiaoShi).value, c.study);
    EXPECT_EQ(CardSystem::GetAddOffLineTime(), c.offline);
    EXPECT_FLOAT_EQ(CardSystem::SpeedFactor(), c.speed);
    EXPECT_FLOAT_EQ(CardSystem::GetCardAddValue(CardSystem::CardMainType::Income, 1), c.income);
    EXPECT_FLOAT_EQ(CardSystem::GetCardAddValue(CardSystem::CardMainType::Cost, 2), c.cost);
  }
  // Not owned: the neutral values of each kind.
  Save().CardSaveDic.Clear();
  for (const auto kind :
       {CardSystem::CardMainType::Income, CardSystem::CardMainType::Cost, CardSystem::CardMainType::Speed})
    EXPECT_FLOAT_EQ(CardSystem::GetCardAddValue(kind, 1), 1);
  EXPECT_FLOAT_EQ(CardSystem::GetCardAddValue(CardSystem::CardMainType::Property, 3), 0);
  EXPECT_FLOAT_EQ(CardSystem::GetCardAddValue(CardSystem::CardMainType::Time, 4), 0);
  EXPECT_FLOAT_EQ(CardSystem::GetInCome(Income::Building, 7), 1);
  EXPECT_FLOAT_EQ(CardSystem::GetCost(Cost::LvUpItem, 7), 1);
  EXPECT_EQ(CardSystem::GetAddOffLineTime(), 0);
}

TEST_F(CardFactorTest, RefreshBoxGetCountsStoresTheFirstDateThenResetsOnAnotherDay) {
  Save().CardBoxSaveDic.Set(4, CardBoxData{2, 300, 3});
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 5, 6, 9, 0, 0);
  {
    engine::LogCapture log;
    CardSystem::RefreshBoxGetCounts();
    EXPECT_TRUE(log.Contains("第一次打开卡牌  lastOpenCardDate 为空"));
  }
  EXPECT_EQ(Save().lastOpenCardDate, "2026/5/6");
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimer, 300);  // the first date resets nothing

  // The same day later on: nothing changes.
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 5, 6, 23, 59, 0);
  {
    engine::LogCapture log;
    CardSystem::RefreshBoxGetCounts();
    EXPECT_FALSE(log.Contains("第二天刷新"));
  }
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimerIndex, 3);

  // The next day: every box's countdown starts again, the date moves on and the game is saved.
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 5, 7, 0, 1, 0);
  {
    engine::LogCapture log;
    CardSystem::RefreshBoxGetCounts();
    EXPECT_TRUE(log.Contains("第二天刷新"));
  }
  for (const auto& [id, box] : Save().CardBoxSaveDic) {
    EXPECT_EQ(box.curTimer, 0) << id;
    EXPECT_EQ(box.curTimerIndex, 0) << id;
  }
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curAdCount, 2);  // the ad count is not a countdown
  EXPECT_EQ(Save().lastOpenCardDate, "2026/5/7");
  const std::optional<std::string> stored = Stored();
  ASSERT_TRUE(stored.has_value());
  EXPECT_NE(stored->find("2026/5/7"), std::string::npos);
}

TEST_F(CardFactorTest, RefreshBoxGetCountsTakesAStoredDateThatIsNoDateForAnotherDay) {
  Save().lastOpenCardDate = "6.5.2026";
  Save().CardBoxSaveDic.Set(4, CardBoxData{0, 300, 3});
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 5, 6, 9, 0, 0);
  CardSystem::RefreshBoxGetCounts();
  EXPECT_EQ(Save().lastOpenCardDate, "2026/5/6");
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimer, 0);
}

TEST_F(CardFactorTest, RefreshBoxGetCountsCountsDaysByTheDevicesClockWhileTheServerTimeIsUnknown) {
  Save().lastOpenCardDate = "2026/5/6";
  Save().CardBoxSaveDic.Set(4, CardBoxData{0, 300, 3});
  TimeUtil::ServerTime = 0;
  auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 5, 6, 22));
  engine::ManualClock* device = clock.get();
  world_.SetClock(std::move(clock));
  // Every start of the same day resets nothing.
  CardSystem::RefreshBoxGetCounts();
  CardSystem::RefreshBoxGetCounts();
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimer, 300);
  // The device's next day resets once.
  device->Advance(3 * 3600);
  CardSystem::RefreshBoxGetCounts();
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimer, 0);
  EXPECT_EQ(Save().lastOpenCardDate, "2026/5/7");
  Save().CardBoxSaveDic.Find(4)->curTimer = 120;
  CardSystem::RefreshBoxGetCounts();
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimer, 120);
}

TEST_F(CardFactorTest, RefreshBoxGetCountsTakesAClockSetBackForNoNewDay) {
  Save().lastOpenCardDate = "2026/5/6";
  Save().CardBoxSaveDic.Set(4, CardBoxData{0, 300, 3});
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 5, 4, 9, 0, 0);
  CardSystem::RefreshBoxGetCounts();
  EXPECT_EQ(Save().lastOpenCardDate, "2026/5/6");
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimer, 300);
  // Past the stored day the reset comes again.
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 5, 7, 0, 0, 1);
  CardSystem::RefreshBoxGetCounts();
  EXPECT_EQ(Save().lastOpenCardDate, "2026/5/7");
  EXPECT_EQ(Save().CardBoxSaveDic.Find(4)->curTimer, 0);
}

}  // namespace
