// Money, diamonds, merit and population with their change events.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventManager.h"
#include "game_data_fixture.h"
#include "services/UserBehavior.h"

namespace {

using game_data_test::EventCounter;
using game_data_test::GameDataTest;

}  // namespace

TEST_F(GameDataTest, MoneyChangesAnnounceTheNewAmountAndMayGoNegative) {
  GameDataManager& data = NewGame();
  struct Case {
    double start;
    bool add;  // AddMoney(amount), else CostMoney(amount)
    double amount;
    double after;
  };
  // Neither direction has a floor: adding -50 to 30 gives -20, and paying 100 out of 40 gives -60
  // instead of being refused, unlike diamonds.
  const Case cases[] = {{30, true, -50, -20}, {250, false, 100, 150}, {40, false, 100, -60}, {0, true, 75.5, 75.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Written straight to the field before the counter exists, so the count below covers only the
    // call under test.
    data.GetData().money = c.start;
    EventCounter<> changed(EventManager::OnMoneyChanged);
    double seen = 0;
    auto watch = EventManager::OnMoneyChanged.Subscribe(Callback<>::Bind(&seen, [&] { seen = data.GetMoney(); }));
    if (c.add)
      EXPECT_DOUBLE_EQ(data.AddMoney(c.amount), c.after);
    else
      data.CostMoney(c.amount);
    // The callback holds seen by reference and seen ends with this pass of the loop, so the
    // subscription is released while it is still alive.
    watch.Release();
    EXPECT_DOUBLE_EQ(data.GetMoney(), c.after);
    EXPECT_DOUBLE_EQ(seen, c.after);  // listeners already see the new amount
    EXPECT_EQ(changed.count, 1);
  }
}

TEST_F(GameDataTest, SmallIncomesAreKeptOnceMoneyIsLarge) {
  GameDataManager& data = NewGame();
  // Above 2^24 (16,777,216) neighbouring floats are 2 apart, so a float total would swallow each
  // 0.25. Kept as a double, four of them less 0.5 leave exactly 0.5 extra.
  data.GetData().money = 20'000'000;
  for (int i = 0; i < 4; ++i) data.AddMoney(0.25);
  data.CostMoney(0.5);
  EXPECT_DOUBLE_EQ(data.GetMoney(), 20'000'000.5);
  ASSERT_TRUE(data.SaveGame());
  // The fraction has to survive the save and reload too, not just the sums in memory.
  EXPECT_DOUBLE_EQ(Load().GetMoney(), 20'000'000.5);
}

TEST_F(GameDataTest, CostDiamondComparesTheRoundedAmountAndNeverGoesBelowZero) {
  GameDataManager& data = NewGame();
  struct Case {
    float diamonds;
    int cost;
    bool paid;
    float after;
  };
  // Rounding only decides whether the price is met; the cost comes off the unrounded amount. So
  // 10.4 keeps about 0.4, while 11.5 rounds to 12, pays, and its -0.5 becomes 0.
  const Case cases[] = {
      {10.4f, 10, true, 10.4f - 10}, {9.5f, 10, true, 0},        // 9.5 rounds to 10; -0.5 is lifted to 0
      {9.4f, 10, false, 9.4f},       {10.5f, 11, false, 10.5f},  // halves round to even: 10
      {11.5f, 12, true, 0},          {30, 7, true, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diamonds);
    data.GetData().diamond = c.diamonds;
    EventCounter<> changed(EventManager::OnDiamondChanged);
    engine::LogCapture log;
    // The behaviour list is shared and keeps its entries from pass to pass, so growth is measured
    // from its size here.
    const size_t records = UserBehavior::instance().dataList().size();
    data.CostDiamond(c.cost);
    EXPECT_FLOAT_EQ(data.GetDiamond(), c.after);
    EXPECT_EQ(changed.count, c.paid ? 1 : 0);
    EXPECT_EQ(log.Contains("钻石不够"), !c.paid);
    // A paid price is recorded in the behaviour log, a refused one is not.
    const auto& behaviour = UserBehavior::instance().dataList();
    // Fatal on a mismatch, because back() on an empty list is undefined.
    ASSERT_EQ(behaviour.size(), records + (c.paid ? 1 : 0));
    if (c.paid) {
      EXPECT_EQ(behaviour.back().behaviorType, static_cast<int32_t>(UserBehavior::UserBehaviorType::CostDiamond));
      EXPECT_EQ(behaviour.back().dataStr, std::to_string(c.cost));
    }
  }
}

TEST_F(GameDataTest, AddDiamondAnnouncesTheNewAmount) {
  GameDataManager& data = NewGame();
  EventCounter<> changed(EventManager::OnDiamondChanged);
  // A new game starts with 20 diamonds here, hence 25.
  EXPECT_EQ(data.AddDiamond(5), 25);
  EXPECT_EQ(changed.count, 1);
}

TEST_F(GameDataTest, MeritAndPopulationBelongToTheCurrentMapOnly) {
  GameDataManager& data = NewGame();
  MapData& current = data.GetMapData();
  current.merit = 100;
  current.population = 3;
  {
    EventCounter<> merit(EventManager::OnMeritChanged);
    // The calls build on each other: 100 - 30 = 70, 70 - 80 = -10, -10 + 12.5 = 2.5. Each fires
    // one event, also when merit drops below zero.
    EXPECT_EQ(data.CostMerit(30), 70);
    EXPECT_EQ(data.AddMerit(-80), -10);  // hero levelling passes a negative amount
    EXPECT_EQ(data.AddMerit(12.5f), 2.5f);
    EXPECT_EQ(merit.count, 3);
  }
  {
    EventCounter<> students(EventManager::OnStudentInfoChange);
    // Population has no floor either: 3 - 5 = -2, then -1 after adding one.
    data.CostPopulation(5);
    EXPECT_EQ(data.GetPopulation(), -2);
    EXPECT_EQ(data.AddPopulation(1), -1);
    EXPECT_EQ(students.count, 2);
  }
  EXPECT_EQ(current.merit, 2.5f);
  EXPECT_EQ(current.population, -1);
  // Map 2 begins with merit 5 and population 7, and must still have them after the changes above.
  const MapData& other = data.GetMapData(static_cast<MapID>(2));
  EXPECT_EQ(other.merit, 5);
  EXPECT_EQ(other.population, 7);
}
