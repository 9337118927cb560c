#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Time.h"
#include "framework/TimeUtil.h"
#include "services/AD.h"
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
    // The device's clock stands at its zero (no day) unless a test moves it, so the server time decides.
    auto clock = std::make_unique<engine::ManualClock>();
    device_ = clock.get();
    world_.SetClock(std::move(clock));
    TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 4, 10, 0, 0);
  }
  void TearDown() override {
    TimeUtil::ServerTime = 0;
    GameDataTest::TearDown();
  }
  static engine::OrderedDict<int32_t, AdData>& Records() { return GameDataManager::instance().GetData().AdDataDic; }

  engine::ManualClock* device_ = nullptr;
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
  Records().Set(3, AdData{"", 4, 1});            // no date: counted before the time came, dated today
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
                        {3, "2026/3/4", 4, 1},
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

TEST_F(AdsManagerTest, ClearAdCountsWaitsForAKnownDayAndFallsBackToTheDevicesDay) {
  Records().Set(2, AdData{"2026/3/3", 5, 2});
  TimeUtil::ServerTime = 0;  // no answer yet, and the device's clock stands at its zero: no day known
  AdsManager::ClearAdCounts();
  EXPECT_EQ(Records().Find(2)->playAdCount, 5);
  EXPECT_EQ(Records().Find(2)->lastOpenDate, "2026/3/3");

  // Without a server the device's day counts, as for every daily reset.
  engine::ManualClock* device = device_;
  device->Set(engine::TicksFromDate(2026, 3, 3, 22, 0, 0));
  AdsManager::ClearAdCounts();
  EXPECT_EQ(Records().Find(2)->playAdCount, 5) << "the device's day is the saved day";
  device->Set(engine::TicksFromDate(2026, 3, 4, 8, 0, 0));
  AdsManager::ClearAdCounts();
  EXPECT_EQ(Records().Find(2)->playAdCount, 0);
  EXPECT_EQ(Records().Find(2)->lastOpenDate, "2026/3/4");

  // A clock set back to an earlier day is no new day.
  Records().Find(2)->playAdCount = 3;
  device->Set(engine::TicksFromDate(2026, 3, 1, 8, 0, 0));
  AdsManager::ClearAdCounts();
  EXPECT_EQ(Records().Find(2)->playAdCount, 3);
  EXPECT_EQ(Records().Find(2)->lastOpenDate, "2026/3/4");

  // With no records there is nothing to do.
  Records().Clear();
  TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 4, 10, 0, 0);
  AdsManager::ClearAdCounts();
  EXPECT_TRUE(Records().empty());
}

// The built-in parameter strings of the money slots, driven through the counters as the offers do.
TEST_F(AdsManagerTest, CoolDownsAndFactorsFollowTheBuiltInStrings) {
  struct CoolDown {
    int32_t slot;
    int plays;
    float seconds;
  };
  for (const CoolDown& c :
       {CoolDown{4, 0, 60}, CoolDown{4, 9, 60}, CoolDown{4, 10, 65}, CoolDown{2, 19, 65}, CoolDown{2, 20, 70},
        CoolDown{4, 100, 110}, CoolDown{4, 130, 110}, CoolDown{3, 0, 60}, CoolDown{3, 10, 63}, CoolDown{3, 100, 90}}) {
    Records().Clear();
    const std::string param = NativeBridgeManager::GetAdParam(c.slot);
    float last = 0;
    for (int i = 0; i < c.plays; ++i) last = AdsManager::GetLocalAdCd(c.slot, param, false);
    EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(c.slot, param, true), c.seconds) << c.slot << " after " << c.plays;
    if (c.plays > 0) {
      EXPECT_FLOAT_EQ(last, c.seconds) << "a counted play answers for the new count";
    }
  }
  struct Factor {
    int32_t slot;
    int refusals;
    float factor;
  };
  for (const Factor& f :
       {Factor{2, 0, 1.0f}, Factor{2, 1, 1.1f}, Factor{4, 2, 1.14f}, Factor{4, 4, 1.2f}, Factor{4, 10, 1.32f},
        Factor{2, 15, 1.32f}, Factor{3, 0, 1.0f}, Factor{3, 1, 1.08f}, Factor{3, 2, 1.11f}, Factor{3, 12, 1.23f}}) {
    Records().Clear();
    for (int i = 0; i < f.refusals; ++i) AdsManager::SaveRefuseCount(f.slot);
    EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(f.slot, NativeBridgeManager::GetAdParam(f.slot)), f.factor)
        << f.slot << " after " << f.refusals << " refusals";
    EXPECT_EQ(Records().Find(f.slot)->refuseAdCount, f.refusals);
  }
  // A watched ad clears the refusals.
  AdsManager::GetLocalAdCd(3, NativeBridgeManager::GetAdParam(3), false);
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(3, NativeBridgeManager::GetAdParam(3)), 1.0f);
}

TEST_F(AdsManagerTest, NineCountedPlaysReadAs60AndTheTenthStoresIt) {
  Records().Set(4, AdData{"2026/3/4", 9, 2});
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(4, "60,10,5,0.1,0.5", true), 60);
  EXPECT_EQ(Records().Find(4)->playAdCount, 9);
  EXPECT_EQ(Records().Find(4)->refuseAdCount, 2);
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(4, "60,10,5,0.1,0.5", false), 65);
  EXPECT_EQ(Records().Find(4)->playAdCount, 10);
  EXPECT_EQ(Records().Find(4)->refuseAdCount, 0);
}

TEST_F(AdsManagerTest, PagesAndSlotsMapBothWays) {
  const AdType pages[] = {AdType::Right_AD_Money_1, AdType::LackMoney, AdType::Right_AD_Money_2, AdType::AddSoldier};
  for (int32_t page = 0; page < 4; ++page) {
    EXPECT_EQ(AdsManager::GetAdTypeByIndex(page), pages[page]);
    EXPECT_EQ(AdsManager::GetAdsBtnIndex(pages[page]), page);
  }
  EXPECT_EQ(AdsManager::GetAdTypeByIndex(7), AdType::Default);
  EXPECT_EQ(AdsManager::GetAdTypeByIndex(-1), AdType::Default);
  EXPECT_EQ(AdsManager::GetAdsBtnIndex(AdType::SkipNight), 0);
}

// The counters reset on the first frame that sees the server time in a new calendar day, whatever
// answer brought it; counts made before the first server time belong to the day that follows.
TEST_F(AdsManagerTest, TheCountersResetOnTheFirstFrameOfANewDay) {
  TimeUtil::ServerTime = 0;  // no server time yet
  AdsManager::GetLocalAdCd(3, NativeBridgeManager::GetAdParam(3), false);
  AdsManager::SaveRefuseCount(2);
  EXPECT_EQ(Records().Find(3)->lastOpenDate, "") << "undated until the day is known";
  AdsManager::GetInstance();
  world_.Tick(0.1f);
  EXPECT_EQ(Records().Find(3)->playAdCount, 1) << "nothing happens before the day is known";

  TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 4, 23, 59, 50);
  world_.Tick(0.1f);
  EXPECT_EQ(Records().Find(3)->lastOpenDate, "2026/3/4");
  EXPECT_EQ(Records().Find(3)->playAdCount, 1) << "today's count is kept";
  EXPECT_EQ(Records().Find(2)->refuseAdCount, 1);
  AdsManager::GetLocalAdCd(3, NativeBridgeManager::GetAdParam(3), false);
  AdsManager::GetLocalAdCd(4, NativeBridgeManager::GetAdParam(4), false);
  EXPECT_EQ(Records().Find(4)->lastOpenDate, "2026/3/4") << "a record made once the day is known is dated";
  world_.Tick(0.1f);
  EXPECT_EQ(Records().Find(3)->playAdCount, 2);

  TimeUtil::ServerTime = engine::TicksFromDate(2026, 3, 5, 0, 0, 10);
  world_.Tick(0.1f);
  for (int32_t slot : {2, 3, 4}) {
    EXPECT_EQ(Records().Find(slot)->lastOpenDate, "2026/3/5") << slot;
    EXPECT_EQ(Records().Find(slot)->playAdCount, 0) << slot;
    EXPECT_EQ(Records().Find(slot)->refuseAdCount, 0) << slot;
  }
  AdsManager::GetLocalAdCd(3, NativeBridgeManager::GetAdParam(3), false);
  world_.Tick(0.1f);
  EXPECT_EQ(Records().Find(3)->playAdCount, 1) << "the same day resets once";
}

// The ad pop-up counts nothing for an ad result it did not ask for (its plays are counted when its own
// ad was watched: tests/app/academy_ad_offers_test.cpp plays that through the interface).
TEST_F(AdsManagerTest, TheAdPopUpCountsNothingForAnAdResultItDidNotAskFor) {
  engine::GameObject* go = engine::GameObject::Create("AD");
  AD* popUp = go->AddComponent<AD>();
  for (AdType slot : {AdType::Right_AD_Money_1, AdType::LackMoney, AdType::Right_AD_Money_2, AdType::AddSoldier}) {
    AD::AdDomain page;
    page.adsType = slot;
    popUp->Domains.push_back(page);
  }
  popUp->SetPage(1, 1);
  popUp->WatchFailed();
  popUp->WatchSuccess();
  EXPECT_FALSE(Records().Contains(3));
  popUp->SetPage(3, 0);
  popUp->WatchSuccess();
  EXPECT_FALSE(Records().Contains(14));
}

TEST(NativeBridgeManagerTest, BuiltInAdParametersOnlyForTheMoneySlots) {
  EXPECT_EQ(NativeBridgeManager::GetAdParam(2), "60,10,5,0.1,0.5");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(3), "60,10,3,0.08,0.45");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(4), "60,10,5,0.1,0.5");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(14), "");
}

}  // namespace
