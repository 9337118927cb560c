#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "services/AdsManager.h"
#include "services/NativeBridgeManager.h"

// Every slot counts as never played and never refused until the saved counters are wired, so the
// cool-down is read at 0 plays (isInit) or 1 play (a counted watch), and the reward factor at 0
// refusals (where only an exponent of 0 shows the coefficient).

TEST(AdsManagerTest, CoolDownUsesTheParameterTextOrFallsBackToTheDefaults) {
  engine::World world;
  struct Case {
    const char* text;
    bool isInit;
    float expected;
  };
  const Case cases[] = {
      {"", true, 60},                      // no text: 60, 10, 5
      {"70,10,5,0.1,0.5", true, 70},       // base from the text
      {"70,1,7,0.1,0.5", false, 77},       // one counted watch: 70 + floor(1 / 1) × 7
      {"70,0,7,0.1,0.5", false, 60},       // divisor 0: defaults, 60 + floor(1 / 10) × 5
      {"70,0,7,0.1,0.5", true, 60},
      {"70,x,5,0.1,0.5", true, 60},        // not a number
      {"70,10,5,0.1", true, 60},           // four fields
      {"70,10,5,0.1,0.5,9", true, 60},     // six fields
      {"60,10,3,0.08,0.45", true, 60},     // the built-in text of slot 3
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AdsManager::GetLocalAdCd(4, c.text, c.isInit), c.expected) << c.text << " isInit " << c.isInit;
}

TEST(AdsManagerTest, RewardFactorUsesTheParameterTextOrFallsBackToTheDefaults) {
  engine::World world;
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, ""), 1.0f);
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, "60,10,5,0.3,0"), 1.3f);  // 1 + 0^0 × 0.3
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, "60,0,5,0.3,0"), 1.0f);   // divisor 0: defaults
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(2, "60,10,5,abc,0"), 1.0f);  // not a number
  EXPECT_FLOAT_EQ(AdsManager::GetLocalAdRewardFactor(3, NativeBridgeManager::GetAdParam(3)), 1.0f);
}

TEST(NativeBridgeManagerTest, BuiltInAdParametersOnlyForTheMoneySlots) {
  EXPECT_EQ(NativeBridgeManager::GetAdParam(2), "60,10,5,0.1,0.5");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(3), "60,10,3,0.08,0.45");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(4), "60,10,5,0.1,0.5");
  EXPECT_EQ(NativeBridgeManager::GetAdParam(14), "");
}
