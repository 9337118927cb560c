// Hero cards from the card draw and the seven-day login, against a small hero table and hero state.
#include <gtest/gtest.h>

#include <vector>

#include "data/GameConfigManager.h"
#include "data/HeroDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Storage.h"
#include "progression/CardOpening.h"
#include "progression/HeroCards.h"
#include "progression/SevenDayLogin.h"

namespace {

using game_data_test::GameDataTest;

// Heroes 101 (quality 0, owned by a new hero state), 102 (quality 2) and 103 (quality 1).
class HeroCardsTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    config.mHeroDataDic.Set(101, HeroConfig{101, 0, "hero_101", "", "", "", 1, 1});
    config.mHeroDataDic.Set(102, HeroConfig{102, 2, "hero_102", "", "", "", 1, 1});
    config.mHeroDataDic.Set(103, HeroConfig{103, 1, "hero_103", "", "", "", 1, 1});
    config.mHeroUpgradeDic.Set(1, HeroUpgradeConfig{1, {UpgradeData{1, 100, 10, 10, 1, 0, 0, {}}}});
    NewGame();
    engine::Storage::Save().Delete(HeroDataManager::kSaveKey);
    HeroDataManager::LoadInstance();
  }
  static HeroDataManager& Heroes() { return HeroDataManager::instance(); }
  // The fragments of the three qualities.
  static std::vector<int32_t> Fragments() {
    return {Heroes().GetSuiPianByQuality(0), Heroes().GetSuiPianByQuality(1), Heroes().GetSuiPianByQuality(2)};
  }
  static GoodsConfig Goods(int32_t id, int32_t quality) { return GoodsConfig{id, quality, 0, "", 1}; }
};

TEST_F(HeroCardsTest, CardsBecomeFragmentsAndAJoiningHeroTakesFive) {
  struct Case {
    int32_t id, count;
    int32_t added;  // fragments added
    bool owned;     // owned afterwards
    std::vector<int32_t> fragments;
  };
  // Run in order on one hero state.
  const Case cases[] = {
      {101, 2, 10, true, {10, 0, 0}},   // already owned: all 10
      {102, 1, 0, true, {10, 0, 0}},    // joins for the only 5
      {102, 3, 15, true, {10, 0, 15}},  // now owned
      {103, 2, 5, true, {10, 5, 15}},   // joins for 5 of 10
      {103, 0, 0, true, {10, 5, 15}},   // no cards
      {103, -2, 0, true, {10, 5, 15}},  // a negative count takes nothing away
      {999, 2, 0, false, {10, 5, 15}},  // no hero row: nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GrantHeroCards(c.id, c.count), c.added) << c.id << " x" << c.count;
    EXPECT_EQ(Heroes().GetHeroDataByID(c.id) != nullptr, c.owned) << c.id;
    EXPECT_EQ(Fragments(), c.fragments) << c.id << " x" << c.count;
  }
  EXPECT_EQ(Heroes().GetHeroCount(), 3);
}

TEST_F(HeroCardsTest, SevenDayLoginRewardIsSavedWithTheHeroState) {
  auto* login = engine::GameObject::Create("SevenLogin")->AddComponent<SevenDayLogin>();
  login->RewardCard(101, 3);  // owned: 15 fragments of quality 0
  login->RewardCard(102, 2);  // joins, 5 fragments of quality 2
  // A new run reads the same hero state back.
  HeroDataManager::LoadInstance();
  ASSERT_NE(Heroes().GetHeroDataByID(102), nullptr);
  EXPECT_EQ(Heroes().GetHeroDataByID(102)->level, 1);
  EXPECT_EQ(Fragments(), (std::vector<int32_t>{15, 0, 5}));
}

TEST_F(HeroCardsTest, AnOpenedBoxCountsEachHeroOnceWithAllItsCardsAndSaves) {
  // Hero 102 drawn twice (joins, 5 left), hero 101 once (owned, 5), and a collectible card (id 7),
  // which gives no hero fragments.
  const std::vector<CardItemStruct> entries =
      CardOpening::ApplyAndSave({Goods(102, 2), Goods(101, 0), Goods(7, 1), Goods(102, 2)});
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 102);
  EXPECT_TRUE(entries[0].isHero);
  EXPECT_EQ(entries[0].chipAddCount, 5);
  EXPECT_EQ(entries[1].id, 101);
  EXPECT_EQ(entries[1].chipAddCount, 5);
  HeroDataManager::LoadInstance();
  EXPECT_NE(Heroes().GetHeroDataByID(102), nullptr);
  EXPECT_EQ(Heroes().GetHeroCount(), 2);
  EXPECT_EQ(Fragments(), (std::vector<int32_t>{5, 0, 5}));
}

}  // namespace
