#include <gtest/gtest.h>

#include <string>

#include "data/GameDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Time.h"
#include "framework/TimeUtil.h"
#include "services/AdsManager.h"
#include "services/NativeBridgeManager.h"

namespace {

using game_data_test::GameDataTest;

// The ad counters live in the saved game's AdDataDic; each test starts a new game with no records.
class AdsManagerTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    NewGame();
    TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 4, 10, 0, 0);
  }
  void TearDown() override {
    TimeUtil::ServerTime = 0;
    GameDataTest::TearDown();
  }
  static engine::OrderedDict<int32_t, AdData>& Records() { return GameDataManager::instance().GetData().AdDataDic; }
};

TEST_F(AdsManagerTest, CoolDownUsesTheParameterTextOrFallsBackToTheDefaults) {
  struct Case {
    const char* text;
    bool isInit;
    float expected;
  };
  // Each case starts from a slot never played, so a counted watch answers for 1 play.
  const Case cases[] = {
      {"", true, 60},                 // no text: 60, 10, 5
      {"70,10,5,0.1,0.5", true, 70},  // base from the text
      {"70,1,7,0.1,0.5", false, 77},  // one counted watch: 70 + floor(1 / 1) × 7
      {"70,0,7,0.1,0.5", false, 60},  // divisor 0: defaults, 60 + floor(1 / 10) × 5
      {"70,0,7,0.1,0.5", true, 60},
      {"70,x,5,0.1,0.5", true, 60},     // not a number
      {"70,10,5,0.1", true, 60},        // four fields
      {"70,10,5,0.1,0.5,9", true, 60},  // six fields
      {"60,10,3,0.08,0.45", true, 60},  // the built-in text of slot 3
  };
  for (const Case& c : cases) {
    Records().Clear();
    EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(4, c.text, c.isInit), c.expected) << c.text << " isInit " << c.isInit;
  }
}

TEST_F(AdsManagerTest, CoolDownCountsWatchesInTheSlotAndClearsItsRefusals) {
  Records().Set(4, AdData{"2026/3/4", 1, 3});
  Records().Set(5, AdData{"2026/3/4", 7, 2});
  // isInit reads the saved play count without changing anything.
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(4, "70,1,7,0.1,0.5", true), 77);
  EXPECT_EQ(Records().Find(4)->playAdCount, 1);
  EXPECT_EQ(Records().Find(4)->refuseAdCount, 3);
  // A watch stores the new count and clears the refusals; the cool-down is for the new count.
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(4, "70,1,7,0.1,0.5", false), 84);
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(4, "70,1,7,0.1,0.5", false), 91);
  EXPECT_EQ(Records().Find(4)->playAdCount, 3);
  EXPECT_EQ(Records().Find(4)->refuseAdCount, 0);
  // Other slots keep their own counters.
  EXPECT_EQ(Records().Find(5)->playAdCount, 7);
  EXPECT_EQ(Records().Find(5)->refuseAdCount, 2);
}

TEST_F(AdsManagerTest, RewardFactorUsesTheParameterTextOrFallsBackToTheDefaults) {
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, ""), 1.0f);
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, "60,10,5,0.3,0"), 1.3f);  // 1 + 0^0 × 0.3
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, "60,0,5,0.3,0"), 1.0f);   // divisor 0: defaults
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, "60,10,5,abc,0"), 1.0f);  // not a number
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(3, NativeBridgeManager::GetAdParam(3)), 1.0f);
}

TEST_F(AdsManagerTest, RewardFactorReadsTheSlotsRefusalsAndCreatesAMissingRecord) {
  Records().Set(2, AdData{"2026/3/4", 0, 4});
  // 1 + 4^0.5 × 0.1 = 1.2
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, "60,10,5,0.1,0.5"), 1.2f);
  ASSERT_FALSE(Records().Contains(6));
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(6, "60,10,5,0.1,0.5"), 1.0f);
  ASSERT_TRUE(Records().Contains(6));
  EXPECT_EQ(Records().Find(6)->lastOpenDate, "2026/3/4");
  EXPECT_EQ(Records().Find(6)->playAdCount, 0);
  EXPECT_EQ(Records().Find(6)->refuseAdCount, 0);
}

TEST_F(AdsManagerTest, ClearAdCountsResetsTheSlotsOfAnotherOrNoDay) {
  Records().Set(1, AdData{"2026/3/4", 5, 2});    // today: kept
  Records().Set(2, AdData{"2026/3/3", 5, 2});    // yesterday: reset
  Records().Set(3, AdData{"", 4, 1});            // no date: reset
  Records().Set(4, AdData{"04.03.2026", 3, 1});  // not a short date: another day, reset
  Records().Set(5, AdData{"2026/03/04", 3, 1});  // today, written with leading zeros: kept
  AdsManager::ClearAdCounts();
  struct Case {
    int32_t slot;
    const char* date;
    int32_t plays, refusals;
  };
  const Case cases[] = {{1, "2026/3/4", 5, 2},
                        {2, "2026/3/4", 0, 0},
                        {3, "2026/3/4", 0, 0},
                        {4, "2026/3/4", 0, 0},
                        {5, "2026/03/04", 3, 1}};
  for (const Case& c : cases) {
    const AdData* record = Records().Find(c.slot);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->lastOpenDate, c.date) << c.slot;
    EXPECT_EQ(record->playAdCount, c.plays) << c.slot;
    EXPECT_EQ(record->refuseAdCount, c.refusals) << c.slot;
  }
}

TEST_F(AdsManagerTest, ClearAdCountsWaitsForARealServerTime) {
  Records().Set(2, AdData{"2026/3/3", 5, 2});
  TimeUtil::ServerTime = 0;  // no answer yet: the smallest date
  AdsManager::ClearAdCounts();
  EXPECT_EQ(Records().Find(2)->playAdCount, 5);
  EXPECT_EQ(Records().Find(2)->lastOpenDate, "2026/3/3");
  // With no records there is nothing to do.
  Records().Clear();
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 4, 10, 0, 0);
  AdsManager::ClearAdCounts();
  EXPECT_TRUE(Records().empty());
}

TEST(NativeBridgeManagerTest, BuiltInAdParametersOnlyForTheMoneySlots) {
  EXPECT_EQ(NativeBridgeManager::GetAdParam(2), "60,10,5,0.1,0.5");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(3), "60,10,3,0.08,0.45");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(4), "60,10,5,0.1,0.5");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(14), "");
}

}  // namespace
