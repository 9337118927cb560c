// The battle side's panels and managers against small hero, talent and troop tables, the hero and
// troop state and the saved game.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/GoWar.h"
#include "battle/HeroTalent.h"
#include "battle/HeroWnd.h"
#include "battle/LeveDesignManager.h"
#include "battle/TroopsItem.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "data/TroopsDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Storage.h"
#include "framework/EventManager.h"

namespace {

using game_data_test::GameDataTest;

UpgradeData Level(int32_t experience, int32_t life, int32_t attack) {
  UpgradeData row;
  row.experience = experience;
  row.life = life;
  row.attack = attack;
  return row;
}

TroopsData TroopRow(int32_t cost, int32_t modellevel, float hp, int32_t peonum, int32_t battlelimit) {
  TroopsData row;
  row.cost = cost;
  row.modellevel = modellevel;
  row.hp = hp;
  row.attack = 1;
  row.peonum = peonum;
  row.battlelimit = battlelimit;
  return row;
}

// Hero 101 (quality 0) needs 100 merit for level 2 and 50 for level 3, the last; its stars need 10
// and then 0 fragments. Hero 102 (quality 2) is stronger. Talents have three levels each.
// Troop kinds: 1 (dormitory, built) three levels with model tiers 1, 1, 2; 2 (shop, absent, locked);
// 3 (canteen, built) one level.
class BattleSideTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    config.mHeroDataDic.Set(101, HeroConfig{101, 0, "hero_101", "", "", "", 1, 1});
    config.mHeroDataDic.Set(102, HeroConfig{102, 2, "hero_102", "", "", "", 2, 1});
    config.mHeroUpgradeDic.Set(1, HeroUpgradeConfig{1, {Level(100, 10, 10), Level(50, 20, 20), Level(0, 30, 30)}});
    config.mHeroUpgradeDic.Set(2, HeroUpgradeConfig{2, {Level(100, 500, 500)}});
    config.mHeroStarDic.Set(1, HeroStarConfig{1, {StarData{0, 10}, StarData{1, 0}}});
    for (int32_t type = 0; type < 3; ++type)
      config.mHeroTalenDic.Set(
          type,
          HeroTalentConfig{
              type + 1, type, {HeroTalentData{0, 10, 0}, HeroTalentData{1, 20, 0.1f}, HeroTalentData{2, 0, 0.2f}}});
    config.TroopsConfigDic.Set(
        1, TroopsConfig{1, 3, {TroopRow(30, 1, 10, 10, 5), TroopRow(40, 1, 20, 10, 5), TroopRow(0, 2, 30, 10, 5)}});
    config.TroopsConfigDic.Set(2, TroopsConfig{2, 8, {TroopRow(10, 1, 10, 10, 5)}});
    config.TroopsConfigDic.Set(3, TroopsConfig{3, 4, {TroopRow(0, 1, 1, 7, 50)}});
    NewGame();
    engine::Storage::Save().Delete(HeroDataManager::kSaveKey);
    HeroDataManager::LoadInstance();
    engine::Storage::Save().Delete(TroopsDataManager::kSaveKey);
    TroopsDataManager::LoadInstance();
  }
  static HeroDataManager& Heroes() { return HeroDataManager::instance(); }
  static TroopsDataManager& Troops() { return TroopsDataManager::instance(); }
  static MapData& Map() { return GameDataManager::instance().GetMapData(); }
};

TEST_F(BattleSideTest, KeepHoursMonySumsTheSavedLevelsGarrisonPay) {
  LeveDesignManager& levels = LeveDesignManager::instance();
  GameDataManager::instance().GetData().LevelSaveList.clear();
  levels.Init();
  EXPECT_FLOAT_EQ(levels.KeepHoursMony, 0);
  GameDataManager::instance().GetData().LevelSaveList = {
      LevelDesData{false, true, 0, 120}, LevelDesData{true, true, 0, 30}, LevelDesData{false, false, 0, 0}};
  levels.Init();
  EXPECT_FLOAT_EQ(levels.KeepHoursMony, 150);
}

TEST_F(BattleSideTest, UpgradeInvestsMeritUpToTheLevelsNeed) {
  auto* wnd = engine::GameObject::Create("HeroWnd")->AddComponent<HeroWnd>();
  HeroData* hero = Heroes().GetHeroDataByID(101);
  ASSERT_NE(hero, nullptr);
  struct Case {
    float merit;  // merit before the press
    int32_t level, curexperience;
    float meritAfter;
  };
  // Run in order on hero 101, which starts at level 1 with 30 invested.
  hero->curexperience = 30;
  const Case cases[] = {
      {50.7f, 1, 80, 0},  // too little: the whole part goes in, all the merit is taken
      {0, 1, 80, 0},      // no merit: nothing
      {70, 2, 0, 50},     // 20 completes level 1
      {60, 3, 0, 10},     // 50 completes level 2
      {60, 3, 0, 60},     // level 3 needs 0: the last level
  };
  for (const Case& c : cases) {
    Map().merit = c.merit;
    wnd->OnUpgrade();
    hero = Heroes().GetHeroDataByID(101);
    EXPECT_EQ(hero->level, c.level) << c.merit;
    EXPECT_EQ(hero->curexperience, c.curexperience) << c.merit;
    EXPECT_FLOAT_EQ(Map().merit, c.meritAfter) << c.merit;
  }
  // Saved with the hero state.
  HeroDataManager::LoadInstance();
  EXPECT_EQ(Heroes().GetHeroDataByID(101)->level, 3);
}

TEST_F(BattleSideTest, TuPoRaisesTheStarForTheRowsFragments) {
  auto* wnd = engine::GameObject::Create("HeroWnd")->AddComponent<HeroWnd>();
  Heroes().AddSuiPianByQuality(0, 9);
  wnd->OnTuPo();  // 9 of 10: nothing
  EXPECT_EQ(Heroes().GetHeroDataByID(101)->star, 0);
  Heroes().AddSuiPianByQuality(0, 1);
  wnd->OnTuPo();  // exactly 10: star 1, none left
  EXPECT_EQ(Heroes().GetHeroDataByID(101)->star, 1);
  EXPECT_EQ(Heroes().GetSuiPianByQuality(0), 0);
  Heroes().AddSuiPianByQuality(0, 50);
  wnd->OnTuPo();  // star row 1 needs 0: the last star
  EXPECT_EQ(Heroes().GetHeroDataByID(101)->star, 1);
  EXPECT_EQ(Heroes().GetSuiPianByQuality(0), 50);
  HeroDataManager::LoadInstance();
  EXPECT_EQ(Heroes().GetHeroDataByID(101)->star, 1);
  // No hero at the shown position: nothing.
  wnd->mCurIndex = 5;
  wnd->OnTuPo();
  wnd->OnUpgrade();
}

TEST_F(BattleSideTest, TalentRaisesOneLevelForTheRowsCost) {
  auto* talent = engine::GameObject::Create("HeroTalent")->AddComponent<HeroTalent>();
  Map().merit = 35;
  talent->OnAttackClick();  // cost 10
  EXPECT_EQ(Heroes().GetcurAttackLevel(), 1);
  EXPECT_FLOAT_EQ(Map().merit, 25);
  talent->OnAttackClick();  // cost 20: level 2, the last
  EXPECT_EQ(Heroes().GetcurAttackLevel(), 2);
  EXPECT_FLOAT_EQ(Map().merit, 5);
  talent->OnAttackClick();  // the last level: nothing
  EXPECT_EQ(Heroes().GetcurAttackLevel(), 2);
  talent->OnBloodClick();  // 5 is below the cost 10: nothing
  EXPECT_EQ(Heroes().GetcurBloodLevel(), 0);
  Map().merit = 10;
  talent->OnMoraleClick();
  EXPECT_EQ(Heroes().GetcurMoraLevel(), 1);
  EXPECT_FLOAT_EQ(Map().merit, 0);
  // Stored with all three levels.
  HeroDataManager::LoadInstance();
  EXPECT_EQ(Heroes().GetcurBloodLevel(), 0);
  EXPECT_EQ(Heroes().GetcurAttackLevel(), 2);
  EXPECT_EQ(Heroes().GetcurMoraLevel(), 1);
}

TEST_F(BattleSideTest, TroopUpgradePaysTheOldRowAndAnnouncesANewModel) {
  std::vector<std::pair<bool, int32_t>> unlocking;
  auto watch = EventManager::OnShowUnLocking.Subscribe(Callback<bool, int32_t>::Bind(
      &unlocking, [&unlocking](const bool& b, const int32_t& id) { unlocking.emplace_back(b, id); }));
  auto* item = engine::GameObject::Create("TroopsItem")->AddComponent<TroopsItem>();
  item->id = 1;
  Map().merit = 100;
  item->UpgradeClick();  // level 1 → 2 for 30, same model
  EXPECT_EQ(Troops().GetCurTroops(1)->lv, 2);
  EXPECT_FLOAT_EQ(Map().merit, 70);
  EXPECT_TRUE(unlocking.empty());
  item->UpgradeClick();  // 2 → 3 for 40, model 2
  EXPECT_EQ(Troops().GetCurTroops(1)->lv, 3);
  EXPECT_FLOAT_EQ(Map().merit, 30);
  EXPECT_EQ(unlocking, (std::vector<std::pair<bool, int32_t>>{{false, 1}}));
  item->UpgradeClick();  // the last level (cost 0): nothing
  EXPECT_EQ(Troops().GetCurTroops(1)->lv, 3);
  EXPECT_FLOAT_EQ(Map().merit, 30);
  TroopsDataManager::LoadInstance();
  EXPECT_EQ(Troops().GetCurTroops(1)->lv, 3);

  item->id = 2;  // locked: nothing
  item->UpgradeClick();
  EXPECT_EQ(Troops().GetCurTroops(2)->lv, 0);
  EXPECT_FLOAT_EQ(Map().merit, 30);
}

TEST_F(BattleSideTest, TroopUpgradeNeedsTheMerit) {
  auto* item = engine::GameObject::Create("TroopsItem")->AddComponent<TroopsItem>();
  item->id = 1;
  Map().merit = 29;
  item->UpgradeClick();
  EXPECT_EQ(Troops().GetCurTroops(1)->lv, 1);
  EXPECT_FLOAT_EQ(Map().merit, 29);
}

TEST_F(BattleSideTest, OneKeyBattleDeploysHeroesTroopsAndShowsTheLockedKinds) {
  Heroes().AddHero(102);
  auto* goWar = engine::GameObject::Create("GoWar")->AddComponent<GoWar>();
  Map().population = 27.9f;  // 27 people
  goWar->OnKeyBattle();
  ASSERT_EQ(goWar->mHeroList.size(), 2u);
  EXPECT_EQ(goWar->mHeroList[0].id, 102);  // the stronger first
  EXPECT_EQ(goWar->mHeroList[1].id, 101);
  // Kind 1 (hp 10) before kind 3 (hp 1): two units of 10 people, then one unit of 7.
  std::vector<std::pair<int32_t, int32_t>> deployed;
  for (const TroopsBattleData& troop : goWar->mTroopsList) deployed.emplace_back(troop.id, troop.curNum);
  EXPECT_EQ(deployed, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 1}}));
  EXPECT_EQ(goWar->mLockList, std::vector<int32_t>{2});

  Map().population = -5;  // nothing to deploy
  goWar->OnKeyBattle();
  for (const TroopsBattleData& troop : goWar->mTroopsList) EXPECT_EQ(troop.curNum, 0) << troop.id;
}

}  // namespace
