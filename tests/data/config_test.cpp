/*
 * Checks the game's formulas for prices, ad waiting times, rewards and schedule hours against
 * numbers worked out by hand, along with the parser for ad parameters. Building costs are read
 * from the shared configuration manager, so those tests swap in their own table rows and put the
 * old ones back. The other formulas work from their arguments, except that the rubbish factor is
 * kept in shared state and has to be reset. Where bad input is expected, the number of captured
 * log lines shows that each problem was reported once.
 */
#include "data/Config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/GameConfigManager.h"
#include "engine/Log.h"

using engine::LogCapture;

namespace {

// Gives the building table the rows a test needs and puts the table back afterwards.
class BuildingCostTest : public ::testing::Test {
 protected:
  // The copy in saved_ is taken in the initialiser list, before the body clears the shared table.
  BuildingCostTest() : saved_(GameConfigManager::instance().BuildingConfig) {
    auto& table = GameConfigManager::instance().BuildingConfig;
    table.Clear();
    table.Insert(BuildingID::Clinic, Row(6, 100));
    table.Insert(BuildingID::Dormitory, Row(3, 50));
    table.Insert(BuildingID::Canteen, Row(4, 80));
    table.Insert(BuildingID::Teaching, Row(5, 300));
  }
  // Runs even after a failed assertion, so later tests find the table as it was.
  ~BuildingCostTest() override { GameConfigManager::instance().BuildingConfig = saved_; }

  static BuildingConfig Row(int id, float cost) {
    BuildingConfig row;
    row.id = id;
    row.cost = cost;
    return row;
  }

 private:
  engine::OrderedDict<BuildingID, BuildingConfig> saved_;
};

TEST_F(BuildingCostTest, FurtherBuildingsOfAnIdGrowByItsFactor) {
  struct Case {
    BuildingID id;
    int bIdx;
    float cost;
  };
  // The cost is the table's cost times the factor to the power of the index. The clinic grows
  // twentyfold, 100, 2000, 40000, and the dormitory tenfold, 50 to 500.
  const Case cases[] = {
      {BuildingID::Clinic, 0, 100},    {BuildingID::Clinic, 1, 2000}, {BuildingID::Clinic, 2, 40000},
      {BuildingID::Dormitory, 1, 500}, {BuildingID::Canteen, 3, 80},  // factor 1
      {BuildingID::Teaching, 3, 300},                                 // no factor: the index does not matter
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Config::GetBuidlingCost(c.id, c.bIdx), c.cost) << static_cast<int>(c.id) << "/" << c.bIdx;
}

TEST_F(BuildingCostTest, ABuildingWithoutATableRowCostsNothingAndIsLogged) {
  LogCapture log;
  EXPECT_EQ(Config::GetBuidlingCost(static_cast<BuildingID>(26), 0), 0.0f);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ConfigFormulaTest, BedroomPriceIsNeverNegative) {
  EXPECT_FLOAT_EQ(Config::GetSuShePrice(8250, 0, 0), 1500.0f);  // 1500 + 8250 / 2.75 − 3000
  EXPECT_FLOAT_EQ(Config::GetSuShePrice(100, 1, 1), 12500.0f);  // 5 × 1500 × 2 + 100 × 5 − 3000
  // 1500 × 3 gives 4500. With a second argument of 2 the 1000 is multiplied by 2.75, where 0
  // divides by it, so the price is 4250.
  EXPECT_FLOAT_EQ(Config::GetSuShePrice(1000, 2, 0), 4500.0f + 2750.0f - 3000.0f);
  EXPECT_EQ(Config::GetSuShePrice(1000, 0, 0), 0.0f);  // would be −1136.4
  EXPECT_EQ(Config::GetSuShePrice(0, 0, 0), 0.0f);
}

TEST(ConfigFormulaTest, AdCoolDownGrowsInStepsUpToAHundredPlays) {
  // Each full 10 plays add 5 to the base of 60: 60 plays give 60 + 6 × 5 = 90, and 9 plays add
  // nothing. At 150 the count is held at 100, giving 110.
  const std::pair<int, float> cases[] = {{150, 110}, {100, 110}, {60, 90}, {10, 65}, {9, 60}, {5, 60}, {0, 60}};
  for (const auto& [count, cd] : cases) EXPECT_FLOAT_EQ(Config::GetCurAdCd(count, 60, 10, 5), cd) << count;
  EXPECT_FLOAT_EQ(Config::GetCurAdCd(30, 60, 10, 3), 69);
}

TEST(ConfigFormulaTest, AdCoolDownWithAZeroStepUsesTheDefaults) {
  LogCapture log;
  // A step of 0 or less discards the base 99 and the increment 7 as well, not just the step; only
  // the play count is kept.
  EXPECT_FLOAT_EQ(Config::GetCurAdCd(20, 99, 0, 7), 70);  // 60 + floor(20 / 10) × 5
  EXPECT_FLOAT_EQ(Config::GetCurAdCd(20, 99, -4, 7), 70);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(ConfigFormulaTest, AdRewardFactorRoundsToTwoDecimals) {
  // The factor is 1 + 0.1 × √n, so 5 gives 1.2236, rounded to 1.22. At 50 it would be 1.71, but
  // the count stops at 10, hence 1.32 again.
  const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 1.1f}, {4, 1.2f}, {5, 1.22f}, {10, 1.32f}, {50, 1.32f}};
  for (const auto& [refusals, factor] : cases)
    EXPECT_FLOAT_EQ(Config::GetCurAdReward(refusals, 0.1f, 0.5f), factor) << refusals;
  EXPECT_FLOAT_EQ(Config::GetCurAdReward(3, 0.08f, 0.45f), 1.13f);  // 1 + 3^0.45 × 0.08 = 1.1313
}

TEST(ConfigFormulaTest, RubbishFactorGrowsWithTheLitter) {
  const std::pair<int, float> cases[] = {{0, 1.0f}, {10, 1.15f}, {32, 1.31f}, {100, 1.62f}};
  for (const auto& [count, factor] : cases) {
    Config::RefreshRubbishFactor(count);
    EXPECT_FLOAT_EQ(Config::RubbishFactor, factor) << count;
  }
  // The factor is shared by the whole process, so it goes back to 1 for whatever runs next.
  Config::RefreshRubbishFactor(0);
}

TEST(ConfigFormulaTest, SupervisorScheduleHours) {
  // The second argument, 0 or 1, picks one of an action's two hours. Anything outside the known
  // actions or those two positions gives 0 and a log line, as checked below.
  EXPECT_EQ(Config::SuGuanTime(static_cast<int>(Config::SuGuanAction::Sleep), 0), 23);
  EXPECT_EQ(Config::SuGuanTime(static_cast<int>(Config::SuGuanAction::Sleep), 1), 5);
  EXPECT_EQ(Config::SuGuanTime(static_cast<int>(Config::SuGuanAction::GetUp), 0), 5);
  EXPECT_EQ(Config::SuGuanTime(static_cast<int>(Config::SuGuanAction::DaSao), 1), 8);
  LogCapture log;
  EXPECT_EQ(Config::SuGuanTime(3, 0), 0);
  EXPECT_EQ(Config::SuGuanTime(0, 2), 0);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(ConfigAdParametersTest, FiveNumbersOrTheDefaults) {
  const Config::AdParameters p = Config::ParseAdParameters("60,10,3,0.08,0.45");
  EXPECT_EQ(p.baseCd, 60);
  EXPECT_FLOAT_EQ(p.canShu2, 10);
  EXPECT_FLOAT_EQ(p.canShu3, 3);
  EXPECT_FLOAT_EQ(p.canShu4, 0.08f);
  EXPECT_FLOAT_EQ(p.canShu5, 0.45f);

  LogCapture log;
  // One bad part throws away all five numbers: a wrong count, text, an empty part, a fraction in
  // the second number, or a second number that is zero or negative.
  for (const char* bad : {"60,0,5,0.1,0.5", "60,10,5", "60,10,5,0.1,0.5,1", "a,b,c,d,e", "60,10.5,5,0.1,0.5",
                          "60,10,5,0.1,", "60,-10,5,0.1,0.5"}) {
    const Config::AdParameters d = Config::ParseAdParameters(bad);
    EXPECT_EQ(d.baseCd, 60) << bad;
    EXPECT_FLOAT_EQ(d.canShu2, 10) << bad;
    EXPECT_FLOAT_EQ(d.canShu3, 5) << bad;
    EXPECT_FLOAT_EQ(d.canShu4, 0.1f) << bad;
    EXPECT_FLOAT_EQ(d.canShu5, 0.5f) << bad;
  }
  EXPECT_EQ(log.Lines().size(), 7u);

  // Drops the seven lines from the loop so that the empty string is judged alone.
  log.Clear();
  EXPECT_EQ(Config::ParseAdParameters("").baseCd, 60);  // no string: the defaults, quietly
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
