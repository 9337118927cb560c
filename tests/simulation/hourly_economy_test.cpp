// The hourly economy: the income sums of the map and of all maps, and the hour's settlement.
#include "clock_fixture.h"

using namespace sim_test;

namespace {

// Map 1: a dormitory (earning 10 an hour), a canteen (4), a teaching block (1) and a clinic (2), all
// built, and 4 students. Every item has two level rows and stands at level 1, so the map has 2.5 stars.
// Map 2, unlocked: a dormitory (10) and 2 students. Map 3 is locked.
constexpr const char* kEconomySave = R"({
  "diamond": 0, "money": 100, "offLineTime": "", "offLineHour": 7, "guideStepId": 99, "completeGuideIds": [400],
  "maps": [
    {"id": 1, "money": -1, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0,
     "doubleIncomeTime": 0, "offLineHour": 7,
     "students": [{"registerUid": 1}, {"registerUid": 2}, {"registerUid": 3}, {"registerUid": 4}],
     "buildings": [
       {"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}]}]},
       {"id": 4, "isBuilt": 1, "rooms": [{"id": 401, "isBuilt": 1, "items": [{"id": 40101, "Lv": 1}]}]},
       {"id": 5, "isBuilt": 1, "rooms": [{"id": 501, "isBuilt": 1, "items": [{"id": 50101, "Lv": 1}]}]},
       {"id": 6, "isBuilt": 1, "rooms": [{"id": 601, "isBuilt": 1, "items": [{"id": 60101, "Lv": 1}]}]}]},
    {"id": 2, "money": -1, "merit": 0, "population": 0, "isUnLocked": 1, "graduationNum": 0,
     "doubleIncomeTime": 0, "offLineHour": 8,
     "students": [{"registerUid": 1}, {"registerUid": 2}],
     "buildings": [
       {"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}]}]}]},
    {"id": 3, "money": -1, "merit": 0, "population": 0, "isUnLocked": 0, "graduationNum": 0,
     "doubleIncomeTime": 500, "offLineHour": 8, "students": [{"registerUid": 1}],
     "buildings": [
       {"id": 3, "isBuilt": 1, "rooms": [{"id": 301, "isBuilt": 1, "items": [{"id": 30101, "Lv": 1}]}]}]}
  ]
})";

class HourlyEconomyTest : public ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    for (auto [item, price] : {std::pair{30101, 10.0f}, {40101, 4.0f}, {50101, 1.0f}, {60101, 2.0f}}) {
      ::ItemDataConfig row;
      row.itemID = item;
      row.price = price;
      ::ItemDataConfig next = row;
      next.price = price * 10;
      config.ItemDataConfigDic[static_cast<ItemID>(item)] = {row, next};
    }
    ::RoleConfig cook;
    cook.id = static_cast<int32_t>(RoleID::ChuShi);
    cook.isNeedZhaoMu = true;
    cook.hourCost = 0;
    config.RoleConfig.Set(RoleID::ChuShi, cook);
    // A new game from this initial save.
    Write("Config/initSaveConfig.json", kEconomySave);
    engine::Resources::ClearCache();
    engine::Storage::InitInMemory();
    GameDataManager::LoadInstance();
    ASSERT_TRUE(GameDataManager::IsInit);
  }

  static GameDataManager& Data() { return GameDataManager::instance(); }
  static MapData& Map(size_t i) { return Data().GetData().maps[i]; }
  // Hires a cook in the canteen whose wage is the hour's cost.
  static void Wages(float hourCost) {
    GameConfigManager::instance().RoleConfig.Find(RoleID::ChuShi)->hourCost = hourCost;
    Map(0).buildings[1].workers = {static_cast<int32_t>(RoleID::ChuShi)};
  }

  struct Sums {
    double total, sheshi, sushe, fund;
  };
  Sums SumEarnAt(int32_t hour) {
    Clock().SetHourAndMinute(hour, 0);
    Sums s{};
    s.total = Clock().GetSumEarn(s.sheshi, s.sushe, s.fund);
    return s;
  }
};

}  // namespace

TEST_F(HourlyEconomyTest, TheMapIncomeCountsDormitoriesAndTheFundAndReportsTheFacilities) {
  ASSERT_FLOAT_EQ(Data().GetStarByMap(1), 2.5f);
  // 7:00: the canteen (×3) and the clinic (×3) are in business, classes are not.
  Sums at7 = SumEarnAt(7);
  EXPECT_DOUBLE_EQ(at7.sushe, 10);
  EXPECT_DOUBLE_EQ(at7.sheshi, 4 * 3 + 2 * 3);
  // The fund: 5 × (1 + 2.5 × 0.1) per student.
  EXPECT_DOUBLE_EQ(at7.fund, 5 * 1.25 * 4);
  EXPECT_DOUBLE_EQ(at7.total, 10 + 25) << "the facility income is not part of the total";
  // 9:00: the canteen is shut, classes are on.
  Sums at9 = SumEarnAt(9);
  EXPECT_DOUBLE_EQ(at9.sheshi, 1 + 2 * 3);
  EXPECT_DOUBLE_EQ(at9.total, 35);
  // Only the dormitory built, no students: the total is the dormitory's earning.
  for (size_t b = 1; b < Map(0).buildings.size(); ++b) Map(0).buildings[b].isBuilt = 0;
  Map(0).students.clear();
  Sums dormitoryOnly = SumEarnAt(7);
  EXPECT_DOUBLE_EQ(dormitoryOnly.total, 10);
  EXPECT_DOUBLE_EQ(dormitoryOnly.sheshi, 0);
  EXPECT_DOUBLE_EQ(dormitoryOnly.fund, 0);
}

TEST_F(HourlyEconomyTest, DoubleIncomeDoublesEveryPartButTheGarrisonPay) {
  LeveDesignManager::instance().KeepHoursMony = 7;
  Map(0).doubleIncomeTime = 60;
  Sums s = SumEarnAt(7);
  EXPECT_DOUBLE_EQ(s.sushe, 20);
  EXPECT_DOUBLE_EQ(s.sheshi, 36);
  EXPECT_DOUBLE_EQ(s.fund, 50);
  EXPECT_DOUBLE_EQ(s.total, 70 + 7);
}

TEST_F(HourlyEconomyTest, TheIncomeOfAllMapsUsesTheCurrentMapsStarsAndDoublesAsAWhole) {
  // Per unlocked map: dormitories + 5 × (1 + 2.5 × 0.08) per student; the locked map counts nothing.
  EXPECT_DOUBLE_EQ(TimeManager::GetSumEarnAllMap(), (10 + 6 * 4) + (10 + 6 * 2));
  Map(1).doubleIncomeTime = 30;
  EXPECT_DOUBLE_EQ(TimeManager::GetSumEarnAllMap(), 2 * 56.0);
  Map(1).doubleIncomeTime = 0;
  Map(0).buildings[0].isBuilt = 0;
  EXPECT_DOUBLE_EQ(TimeManager::GetSumEarnAllMap(), 24 + 22.0);
}

TEST_F(HourlyEconomyTest, AnHourPaysTheIncomeLessTheWagesAndTellsTheDisplay) {
  LeveDesignManager::instance().KeepHoursMony = 5;
  Wages(12);
  std::vector<std::tuple<CurrencyType, float, std::string>> bars;
  auto release = EventManager::OnShowEarnUI.Subscribe(Callback<CurrencyType, float, std::string>::Bind(
      this, [&bars](const CurrencyType& type, const float& num, const std::string& des) {
        bars.emplace_back(type, num, des);
      }));
  EventCounter changed(EventManager::OnEarnChanged);
  EventCounter dismiss(EventManager::OnJieGuCostHighest);
  Clock().SetHourAndMinute(6, 59);
  Minutes(1);  // 7:00
  // 35 of income plus 5 of garrison pay, less 12 of wages.
  EXPECT_DOUBLE_EQ(Data().GetMoney(), 100 + 28);
  EXPECT_FLOAT_EQ(Data().GetMapData().merit, 5);
  EXPECT_DOUBLE_EQ(Clock().preEarn, 28);
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(dismiss.count, 0);
  using Bar = std::tuple<CurrencyType, float, std::string>;
  EXPECT_EQ(bars, (std::vector<Bar>{{CurrencyType::Money, 40.0f, "text_1"},
                                    {CurrencyType::Money, -12.0f, "text_2"},
                                    {CurrencyType::Merit, 5.0f, "text_3008"}}));
  // The next hour nets the same within a cent: the display keeps its earning.
  Clock().preEarn = 28.005;
  Clock().CheckEarn();
  EXPECT_EQ(changed.count, 1);
  Clock().preEarn = 28.02;
  Clock().CheckEarn();
  EXPECT_EQ(changed.count, 2);
  EXPECT_DOUBLE_EQ(Clock().preEarn, 28);
  release.Release();
}

TEST_F(HourlyEconomyTest, ALossBeyondTheMoneyDismissesTheCostliestWorkerFirstAndIsSpentAllTheSame) {
  Clock().SetHourAndMinute(7, 0);
  Wages(35 + 150);
  double moneyAtDismissal = 0;
  auto release = EventManager::OnJieGuCostHighest.Subscribe(
      Callback<>::Bind(this, [&moneyAtDismissal] { moneyAtDismissal = GameDataManager::instance().GetMoney(); }));
  Clock().CheckEarn();
  EXPECT_DOUBLE_EQ(moneyAtDismissal, 100);
  EXPECT_DOUBLE_EQ(Data().GetMoney(), -50);
  // A loss the money can pay dismisses nobody.
  Data().GetData().money = 1000;
  EventCounter dismiss(EventManager::OnJieGuCostHighest);
  Clock().CheckEarn();
  EXPECT_EQ(dismiss.count, 0);
  EXPECT_DOUBLE_EQ(Data().GetMoney(), 850);
  release.Release();
}
