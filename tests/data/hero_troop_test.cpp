// The hero state (new game, fragments, talents, battle figures and their order) and the troop state
// (unlocking, missing kinds, one-key deployment), each with its own stored key.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "data/HeroDataManager.h"
#include "data/TroopsDataManager.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "game_data_fixture.h"

namespace {

using game_data_test::GameDataTest;

// Fields not set here keep the defaults of UpgradeData. The position in the config's list is the
// level, counted from 1, and a last level has experience 0 in these tables.
UpgradeData Level(int32_t experience, int32_t life, int32_t attack, int32_t morale, float moraleattack = 0,
                  std::vector<int32_t> troops = {}) {
  UpgradeData row;
  row.experience = experience;
  row.life = life;
  row.attack = attack;
  row.morale = morale;
  row.moraleattack = moraleattack;
  row.troops = std::move(troops);
  return row;
}

// The per values are fractions added to 1: maxhpper 0.1 multiplies life by 1.1, while the num
// values are added as they are. Stars count from 0, so the first row already applies to a hero
// without a star.
StarData Star(int32_t num, int32_t maxhpnum = 0, float maxhpper = 0, int32_t attacknum = 0, float attackper = 0,
              int32_t shiqinum = 0, float shiqiattacknum = 0) {
  return StarData{0, num, maxhpnum, maxhpper, attacknum, attackper, shiqinum, shiqiattacknum};
}

// The id is type + 1 and so differs from the type, which is the key of the table. The row for
// level 0 has no gain, which leaves the battle figures unchanged until the talent is raised.
HeroTalentConfig Talent(int32_t type, float dataperAtLevel1) {
  return HeroTalentConfig{type + 1, type, {HeroTalentData{0, 10, 0}, HeroTalentData{1, 20, dataperAtLevel1}}};
}

// peonum is the population one unit takes and battlelimit the most units of the kind that can be
// deployed.
TroopsData TroopRow(float hp, float attack, int32_t peonum, int32_t battlelimit, int32_t modellevel = 1) {
  TroopsData row;
  row.hp = hp;
  row.attack = attack;
  row.peonum = peonum;
  row.battlelimit = battlelimit;
  row.modellevel = modellevel;
  return row;
}

// Hero 101 (quality 0) levels with upgrade row 1 and stars with star row 1; heroes 102 and 103
// (quality 2) share rows 2, whose two levels have the same figures. Talents: life +10 %, attack
// +25 %, morale +50 % at level 1.
// Troop kinds: 1 unlocked by the dormitory (built on map 1), 2 by the shop (absent), 3 by the
// canteen (built). Kinds 1 and 2 are equally strong.
class HeroTroopTest : public GameDataTest {
 protected:
  // The tables are filled before a test loads hero or troop state, because a new state is built
  // from them: hero 101 gets its 100 experience from the first upgrade row, and the troop list
  // gets one entry for each kind.
  void SetUp() override {
    GameDataTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    config.mHeroDataDic.Set(101, HeroConfig{101, 0, "hero_101", "", "", "", 1, 1});
    config.mHeroDataDic.Set(102, HeroConfig{102, 2, "hero_102", "", "", "", 2, 2});
    config.mHeroDataDic.Set(103, HeroConfig{103, 2, "hero_103", "", "", "", 2, 2});
    config.mHeroUpgradeDic.Set(1, HeroUpgradeConfig{1, {Level(100, 200, 50, 10, 1.5f, {1, 2}), Level(0, 300, 70, 12)}});
    config.mHeroUpgradeDic.Set(2, HeroUpgradeConfig{2, {Level(80, 100, 20, 5), Level(0, 100, 20, 5)}});
    config.mHeroStarDic.Set(1, HeroStarConfig{1, {Star(10, 5, 0.1f, 3, 0.2f, 2, 0.5f), Star(0, 50)}});
    config.mHeroStarDic.Set(2, HeroStarConfig{2, {Star(5), Star(0)}});
    // Type 0 raises life, 1 attack and 2 morale.
    for (const auto& [type, dataper] : {std::pair{0, 0.1f}, std::pair{1, 0.25f}, std::pair{2, 0.5f}})
      config.mHeroTalenDic.Set(type, Talent(type, dataper));

    // The second value is the id of the unlocking building: 3 dormitory, 8 shop, 4 canteen. The
    // second row of kind 1 is stronger, so its equality with kind 2 holds at level 1 only.
    config.TroopsConfigDic.Set(1, TroopsConfig{1, 3, {TroopRow(10, 5, 30, 2, 1), TroopRow(20, 8, 30, 2, 2)}});
    config.TroopsConfigDic.Set(2, TroopsConfig{2, 8, {TroopRow(10, 5, 30, 1)}});
    config.TroopsConfigDic.Set(3, TroopsConfig{3, 4, {TroopRow(2, 1, 7, 50)}});
    NewGame();
  }

  // Loads from the store on each call, so a test can save a text under the key and then call this
  // to have it read.
  static HeroDataManager& Heroes() { return HeroDataManager::LoadInstance(); }
  // Without the stored key the load starts a new state, whatever an earlier test or loop pass
  // saved.
  static HeroDataManager& NewHeroes() {
    engine::Storage::Save().Delete(HeroDataManager::kSaveKey);
    return Heroes();
  }
  static TroopsDataManager& Troops() { return TroopsDataManager::LoadInstance(); }
  // A new troop state also depends on which buildings are built at that moment, so a test that
  // changes buildings has to do so first.
  static TroopsDataManager& NewTroops() {
    engine::Storage::Save().Delete(TroopsDataManager::kSaveKey);
    return Troops();
  }

  // Keeps the order of the saved list instead of sorting, because the tests also check where added
  // kinds go.
  static std::vector<std::pair<int32_t, int32_t>> KindLevels(const TroopsDataManager& troops) {
    std::vector<std::pair<int32_t, int32_t>> levels;
    for (const auto& [id, kind] : troops.mSaveData.mTroopsList) levels.emplace_back(id, kind.lv);
    return levels;
  }
};

using Levels = std::vector<std::pair<int32_t, int32_t>>;

// ---- Heroes ----

TEST_F(HeroTroopTest, ANewGameHasHero101AndEmptyTalentsAndFragments) {
  HeroDataManager& heroes = NewHeroes();
  ASSERT_EQ(heroes.GetHeroCount(), 1);
  const HeroData* hero = heroes.GetHeroDataByIndex(0);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->id, 101);
  EXPECT_EQ(hero->attrid, 1);
  EXPECT_EQ(hero->level, 1);
  EXPECT_EQ(hero->name, "hero_101");
  EXPECT_EQ(hero->curexperience, 0);
  EXPECT_EQ(hero->experience, 100);
  EXPECT_EQ(hero->star, 0);
  EXPECT_EQ(heroes.GetcurBloodLevel() + heroes.GetcurAttackLevel() + heroes.GetcurMoraLevel(), 0);
  EXPECT_EQ(heroes.mCurHeroData.mSuipian, (std::vector<int32_t>{0, 0, 0}));
  // An index on either side of the list gives null, as does an id that is not owned.
  EXPECT_EQ(heroes.GetHeroDataByIndex(-1), nullptr);
  EXPECT_EQ(heroes.GetHeroDataByIndex(1), nullptr);
  EXPECT_EQ(heroes.GetHeroDataByID(102), nullptr);
  // The fragment counters reach the store with the next save.
  EXPECT_EQ(
      engine::Storage::Save().Load(HeroDataManager::kSaveKey),
      std::optional<std::string>(
          R"({"mHeros":[{"id":101,"attrid":1,"level":1,"name":"hero_101","curexperience":0,"experience":100,"star":0}],)"
          R"("mTalent":[{"BloodLv":0,"AttackLv":0,"MoraleLv":0}],"mSuipian":[]})"));
  // Asserted because the next line dereferences the loaded text.
  ASSERT_TRUE(heroes.SaveData());
  EXPECT_NE(engine::Storage::Save().Load(HeroDataManager::kSaveKey)->find(R"("mSuipian":[0,0,0])"), std::string::npos);
}

TEST_F(HeroTroopTest, StoredHeroStateIsReadBackAndFilledUp) {
  struct Case {
    const char* stored;
    std::vector<int32_t> fragments;
  };
  // Hero and talent rows leave out fields, which must not make them unreadable. The fragment list
  // is filled with zeros up to three entries and keeps what it has: [4] becomes 4, 0, 0.
  const Case cases[] = {
      {R"({"mHeros":[{"id":102,"attrid":2,"level":2,"star":1}],"mTalent":[{"BloodLv":1}],"mSuipian":[]})", {0, 0, 0}},
      {R"({"mHeros":[{"id":102,"attrid":2,"level":2,"star":1}],"mTalent":[{"BloodLv":1}],"mSuipian":[4]})", {4, 0, 0}},
      {R"({"mHeros":[{"id":102,"attrid":2,"level":2,"star":1}],"mTalent":[{"BloodLv":1}],"mSuipian":[1,2,3]})",
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(engine::Storage::Save().Save(HeroDataManager::kSaveKey, c.stored));
    HeroDataManager& heroes = Heroes();
    ASSERT_EQ(heroes.GetHeroCount(), 1);
    ASSERT_NE(heroes.GetHeroDataByID(102), nullptr);
    EXPECT_EQ(heroes.GetHeroDataByID(102)->level, 2);
    EXPECT_EQ(heroes.GetcurBloodLevel(), 1);
    EXPECT_EQ(heroes.mCurHeroData.mSuipian, c.fragments);
    // Quality 2 is the last of the three counters. With [4] stored it exists only because loading
    // filled the list up.
    heroes.AddSuiPianByQuality(2, 1);  // every quality can be added to
    EXPECT_EQ(heroes.GetSuiPianByQuality(2), c.fragments[2] + 1);
  }
  // A state without a talent row gets one, saved at once.
  ASSERT_TRUE(engine::Storage::Save().Save(HeroDataManager::kSaveKey, R"({"mHeros":[],"mSuipian":[0,0,0]})"));
  // Called for its effect on the store: loading alone has to write the added talent row.
  Heroes();
  EXPECT_NE(engine::Storage::Save()
                .Load(HeroDataManager::kSaveKey)
                ->find(R"("mTalent":[{"BloodLv":0,"AttackLv":0,"MoraleLv":0}])"),
            std::string::npos);
}

TEST_F(HeroTroopTest, UnreadableHeroStateIsKeptAsideAndANewOneStarts) {
  struct Case {
    const char* text;
    const char* line;
  };
  // Text that is no JSON starts a new state; a list that is no list costs that list, which takes its
  // default: the first hero, as in a new state.
  for (const Case c : {Case{"{not json", "Stored \"HeroData\" cannot be read"},
                       Case{R"({"mHeros":5})", "Stored \"HeroData\": mHeros cannot be read"}}) {
    const char* text = c.text;
    SCOPED_TRACE(text);
    // Frees the first backup name, so that the text of each pass is expected under the same key.
    engine::Storage::Save().Delete(std::string(HeroDataManager::kSaveKey) + ".backup-1");
    ASSERT_TRUE(engine::Storage::Save().Save(HeroDataManager::kSaveKey, text));
    // Capturing starts before the load, since the line is written while loading.
    engine::LogCapture log;
    HeroDataManager& heroes = Heroes();
    EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Lines());
    // The backup holds the unreadable text unchanged, while the main key is overwritten with the
    // new state.
    EXPECT_EQ(engine::Storage::Save().Load("HeroData.backup-1"), std::optional<std::string>(text));
    ASSERT_EQ(heroes.GetHeroCount(), 1);
    EXPECT_EQ(heroes.GetHeroDataByIndex(0)->id, 101);
    EXPECT_NE(engine::Storage::Save().Load(HeroDataManager::kSaveKey), std::optional<std::string>(text));
  }
}

TEST_F(HeroTroopTest, GrantingHeroesAndFragments) {
  HeroDataManager& heroes = NewHeroes();
  HeroData* joined = heroes.AddHero(102);
  ASSERT_NE(joined, nullptr);
  // The joining hero starts with the level 1 figures of its own upgrade row, here row 2 with 80.
  EXPECT_EQ(joined->experience, 80);
  // Fragments are given for a duplicate only, so the first grant leaves the counter at 0.
  EXPECT_EQ(heroes.GetSuiPianByQuality(2), 0);
  // An owned hero gives 5 fragments of its quality and the same record, saved.
  EXPECT_EQ(heroes.AddHero(102), heroes.GetHeroDataByID(102));
  EXPECT_EQ(heroes.GetSuiPianByQuality(2), 5);
  EXPECT_EQ(heroes.GetHeroCount(), 2);
  EXPECT_NE(engine::Storage::Save().Load(HeroDataManager::kSaveKey)->find(R"("mSuipian":[0,0,5])"), std::string::npos);

  // A negative amount takes fragments away: 5 - 3 = 2. The two calls after it name qualities
  // outside 0 to 2 and are ignored.
  heroes.AddSuiPianByQuality(2, -3);
  heroes.AddSuiPianByQuality(3, 7);  // no such quality
  heroes.AddSuiPianByQuality(-1, 7);
  EXPECT_EQ(heroes.mCurHeroData.mSuipian, (std::vector<int32_t>{0, 0, 2}));
  EXPECT_EQ(heroes.GetSuiPianByQuality(3), 0);

  engine::LogCapture log;
  // An id without a config row gives null and a log line, and the hero list stays as it was.
  EXPECT_EQ(heroes.AddHero(999), nullptr);
  EXPECT_TRUE(log.Contains("heroDataConfig里没找到英雄:999"));
  EXPECT_EQ(heroes.GetHeroCount(), 2);

  std::vector<int32_t> quality2;
  for (const HeroConfig& row : heroes.GetHeroCfgByQuality(2)) quality2.push_back(row.id);
  EXPECT_EQ(quality2, (std::vector<int32_t>{102, 103}));

  // Clearing returns to a new game.
  heroes.SetCurLevel(1, 1, 1);
  heroes.Clear();
  EXPECT_EQ(heroes.GetHeroCount(), 1);
  EXPECT_EQ(heroes.GetcurAttackLevel(), 0);
  EXPECT_EQ(heroes.mCurHeroData.mSuipian, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(HeroTroopTest, TalentRowsAndLevels) {
  HeroDataManager& heroes = NewHeroes();
  // The order is life, attack, morale. The store keeps -2 as given, and only the getter turns it
  // into 0. The single talent row is overwritten, not joined by a second one.
  heroes.SetCurLevel(1, 0, -2);
  EXPECT_EQ(heroes.GetcurBloodLevel(), 1);
  EXPECT_EQ(heroes.GetcurMoraLevel(), 0);  // not positive
  EXPECT_EQ(heroes.mCurHeroData.mTalent.size(), 1u);
  EXPECT_NE(
      engine::Storage::Save().Load(HeroDataManager::kSaveKey)->find(R"({"BloodLv":1,"AttackLv":0,"MoraleLv":-2})"),
      std::string::npos);
  // The gain follows from the type's current level: life is at level 1 and gives 0.1, attack is at
  // level 0 and gives 0.
  EXPECT_FLOAT_EQ(heroes.GetCurDataper(0), 0.1f);
  EXPECT_FLOAT_EQ(heroes.GetCurDataper(1), 0);
  ASSERT_TRUE(heroes.GetLevelTalentData(2).has_value());
  EXPECT_EQ(heroes.GetLevelTalentData(2)->size(), 2u);
  // A type without a table gives no value here, whereas GetCurDataper answers 0 for one.
  EXPECT_FALSE(heroes.GetLevelTalentData(7).has_value());
  EXPECT_EQ(heroes.GetLevetoData(1).size(), 1u);

  engine::LogCapture log;
  // The talent tables have rows for levels 0 and 1 only.
  heroes.SetCurLevel(5, 0, 0);  // past the table: its last row, logged
  EXPECT_FLOAT_EQ(heroes.GetCurDataper(0), 0.1f);
  EXPECT_TRUE(log.Contains("强制获取最后一位"));
  EXPECT_FLOAT_EQ(heroes.GetCurDataper(9), 0);
}

TEST_F(HeroTroopTest, BattleFiguresCombineLevelStarAndTalents) {
  HeroDataManager& heroes = NewHeroes();
  struct Case {
    int32_t level, star, bLevel, aLevel, mLevel;
    int32_t life, attack, morale;
    float moraleattack;
  };
  // Star bonuses come before talents, and the cut to whole numbers comes last: 225 × 1.1 = 247.5
  // gives 247, and 63 × 1.25 = 78.75 gives 78. The morale attack is 1.5 + 0.5 = 2 and no talent
  // changes it.
  const Case cases[] = {
      // life 5 + 1.1 × 200, attack 1.2 × 50 + 3, morale 10 + 2; talents at 0 change nothing
      {1, 0, 0, 0, 0, 225, 63, 12, 2.0f},
      // talents: × 1.1, × 1.25, × 1.5, truncated
      {1, 0, 1, 1, 1, 247, 78, 18, 2.0f},
      // level 2 row, star 1 adds 50 life only
      {2, 1, 0, 0, 0, 350, 70, 12, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    // The record is changed in place, and the battle figures are worked out anew from it on the
    // next request.
    HeroData* hero = heroes.GetHeroDataByID(101);
    hero->level = c.level;
    hero->star = c.star;
    heroes.SetCurLevel(c.bLevel, c.aLevel, c.mLevel);
    const std::optional<HeroBattleData> battle = heroes.GetHeroBattleDataByID(101);
    ASSERT_TRUE(battle.has_value());
    EXPECT_EQ(battle->life, c.life);
    EXPECT_EQ(battle->attack, c.attack);
    EXPECT_EQ(battle->morale, c.morale);
    EXPECT_FLOAT_EQ(battle->moraleattack, c.moraleattack);
    // Strength uses the finished, truncated figures. For the first row that is 63 × 75 + 225 × 12
    // + 12 × 100 = 8625.
    EXPECT_EQ(battle->strength(), c.attack * 75 + c.life * 12 + c.morale * 100);
    EXPECT_EQ(battle->quality, 0);
    EXPECT_EQ(battle->name, "hero_101");
    EXPECT_EQ(battle->level, c.level);
    EXPECT_EQ(battle->star, c.star);
  }
  // The last case left the hero at level 2, whose row lists no troops. Back at level 1 the list is
  // 1 and 2.
  EXPECT_EQ(heroes.GetHeroBattleDataByID(101)->troops, std::vector<int32_t>{});
  heroes.GetHeroDataByID(101)->level = 1;
  EXPECT_EQ(heroes.GetHeroBattleDataByID(101)->troops, (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(heroes.GetHeroBattleDataByID(102).has_value());  // not owned
  // Returns the row of the hero's current level, so it relies on the level having been set back to
  // 1 above.
  EXPECT_EQ(heroes.GetUpgradeDataByID(101)->experience, 100);
  EXPECT_FALSE(heroes.GetUpgradeConfig(9, 1).has_value());
  // Star 1 is the second row, while level 1 is the first one in the upgrade table.
  EXPECT_EQ(heroes.GeStarConfig(1, 1)->maxhpnum, 50);
}

// The comparison gives -1 when its first argument deploys first, 1 when the second does and 0 for
// a full tie. Each later key counts only when all earlier ones are equal.
TEST_F(HeroTroopTest, HeroesDeployStrongestFirstThenByQualityStarLevelAndId) {
  HeroBattleData base;
  base.id = 102;
  base.quality = 1;
  base.star = 1;
  base.level = 3;
  base.attack = 10;
  // Copies base and changes one field, so a single key decides each case.
  const auto with = [&](auto change) {
    HeroBattleData other = base;
    change(other);
    return other;
  };
  struct Case {
    const char* what;
    HeroBattleData r;
    int32_t order;  // of base against r
  };
  // One attack less costs 75 strength and one morale more adds 100, so these two cases are settled
  // by strength. The others leave strength equal, and the higher quality, star, level or id goes
  // first.
  const Case cases[] = {
      {"stronger goes first", with([](HeroBattleData& h) { h.attack = 9; }), -1},
      {"weaker goes after", with([](HeroBattleData& h) { h.morale = 1; }), 1},
      {"higher quality", with([](HeroBattleData& h) { h.quality = 2; }), 1},
      {"higher star", with([](HeroBattleData& h) { h.star = 0; }), -1},
      {"higher level", with([](HeroBattleData& h) { h.level = 4; }), 1},
      {"higher id", with([](HeroBattleData& h) { h.id = 101; }), -1},
      {"the same", base, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HeroDataManager::BattleDataCompare(base, c.r), c.order) << c.what;

  HeroDataManager& heroes = NewHeroes();
  heroes.AddHero(102);
  heroes.AddHero(103);
  // Level 2 puts 102 ahead of 103, which would otherwise win by its higher id. Hero 101 leads with
  // 8625 against 3200 despite its lower quality, because strength is compared before quality.
  heroes.GetHeroDataByID(102)->level = 2;  // same figures as level 1
  std::vector<int32_t> order;
  for (const HeroBattleData& hero : heroes.GetCurSortBattleDatas()) order.push_back(hero.id);
  EXPECT_EQ(order, (std::vector<int32_t>{101, 102, 103}));
  // With equal levels the id is all that is left, and 103 moves ahead.
  heroes.GetHeroDataByID(102)->level = 1;
  order.clear();
  for (const HeroBattleData& hero : heroes.GetCurSortBattleDatas()) order.push_back(hero.id);
  EXPECT_EQ(order, (std::vector<int32_t>{101, 103, 102}));
}

// ---- Troops ----

TEST_F(HeroTroopTest, ANewTroopStateUnlocksTheKindsWhoseBuildingIsBuilt) {
  TroopsDataManager& troops = NewTroops();
  // Level 0 marks a locked kind. It stays in the list, so that a later unlock finds its entry.
  EXPECT_EQ(KindLevels(troops), (Levels{{1, 1}, {2, 0}, {3, 1}}));
  // Despite its name, the call returns the kinds that are still locked.
  EXPECT_EQ(troops.GetUnLockBattles(), std::vector<int32_t>{2});
  EXPECT_EQ(
      engine::Storage::Save().Load(TroopsDataManager::kSaveKey),
      std::optional<std::string>(R"({"mTroopsList":{"1":{"id":1,"lv":1},"2":{"id":2,"lv":0},"3":{"id":3,"lv":1}}})"));
  std::vector<int32_t> battles;
  // Only unlocked kinds can go into battle, so kind 2 is absent here.
  for (const TroopsBattleData& kind : troops.GetTroopsBattles()) battles.push_back(kind.id);
  EXPECT_EQ(battles, (std::vector<int32_t>{1, 3}));

  EXPECT_FLOAT_EQ(troops.GetTroopsCfg(1, 2)->hp, 20);
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(troops.GetTroopsCfg(1, 5)->hp, 20);  // past the table: its last row, logged
  EXPECT_TRUE(log.Contains("强制获取最后一位"));
  // An unknown kind gives no value, unlike a level that is too high for a known kind.
  EXPECT_FALSE(troops.GetTroopsCfg(9, 1).has_value());
  EXPECT_EQ(troops.GetCurTroops(9), nullptr);
}

TEST_F(HeroTroopTest, StoredTroopStateGainsTheTablesNewKinds) {
  // Kind 3 is stored at level 2, above the level 1 that its built canteen would give, so a reset
  // of known kinds would show.
  ASSERT_TRUE(engine::Storage::Save().Save(TroopsDataManager::kSaveKey, R"({"mTroopsList":{"3":{"id":3,"lv":2}}})"));
  TroopsDataManager& troops = Troops();
  // The stored kind keeps its level and its place. The missing ones follow in table order, each
  // locked or unlocked by its building, and the completed list is saved at once.
  EXPECT_EQ(KindLevels(troops), (Levels{{3, 2}, {1, 1}, {2, 0}}));
  EXPECT_EQ(
      engine::Storage::Save().Load(TroopsDataManager::kSaveKey),
      std::optional<std::string>(R"({"mTroopsList":{"3":{"id":3,"lv":2},"1":{"id":1,"lv":1},"2":{"id":2,"lv":0}}})"));

  struct Case {
    const char* text;
    const char* line;
  };
  // The first text is no JSON, the second is JSON with an array where the troop list needs an
  // object. Both end in the state of a new game, with the old text kept under the backup key.
  for (const Case c : {Case{"[1, 2", "Stored \"TroopsData\" cannot be read"},
                       Case{R"({"mTroopsList":[1]})", "Stored \"TroopsData\": mTroopsList cannot be read"}}) {
    const char* text = c.text;
    SCOPED_TRACE(text);
    engine::Storage::Save().Delete(std::string(TroopsDataManager::kSaveKey) + ".backup-1");
    ASSERT_TRUE(engine::Storage::Save().Save(TroopsDataManager::kSaveKey, text));
    engine::LogCapture log;
    EXPECT_EQ(KindLevels(Troops()), (Levels{{1, 1}, {2, 0}, {3, 1}}));
    EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(engine::Storage::Save().Load("TroopsData.backup-1"), std::optional<std::string>(text));
  }
}

TEST_F(HeroTroopTest, BuildingUnlockRaisesOnlyALockedKind) {
  TroopsDataManager& troops = NewTroops();
  // Collects the notices in order, so that an extra one would fail the comparison at the end.
  std::vector<std::pair<bool, int32_t>> notices;
  auto watch = EventManager::OnShowUnLocking.Subscribe(Callback<bool, int32_t>::Bind(
      &notices, [&notices](const bool& unlocking, const int32_t& id) { notices.emplace_back(unlocking, id); }));

  // Kind 2 goes from 0 to 1, is saved by the same call and gives the one notice that is expected.
  troops.BuildingUnlock(2);
  EXPECT_EQ(troops.GetCurTroops(2)->lv, 1);
  EXPECT_NE(engine::Storage::Save().Load(TroopsDataManager::kSaveKey)->find(R"("2":{"id":2,"lv":1})"),
            std::string::npos);
  troops.GetCurTroops(1)->lv = 3;  // upgraded by the troop panel
  // The kind is already unlocked, so its level stays 3 and no notice follows.
  troops.BuildingUnlock(1);        // a further dormitory built
  EXPECT_EQ(troops.GetCurTroops(1)->lv, 3);
  engine::LogCapture log;
  troops.BuildingUnlock(9);
  EXPECT_TRUE(log.Contains("兵种存档里没找到:9"));
  // Ends the subscription while the list it writes to still exists, and before Clear, so that the
  // comparison covers the three unlock calls only.
  watch.Release();
  EXPECT_EQ(notices, (std::vector<std::pair<bool, int32_t>>{{true, 2}}));

  // Both the level 3 of kind 1 and the unlocking of kind 2 are gone, since the shop is not built.
  troops.Clear();  // back to what the built buildings give
  EXPECT_EQ(KindLevels(troops), (Levels{{1, 1}, {2, 0}, {3, 1}}));
}

TEST_F(HeroTroopTest, OneKeyBattleFillsThePopulationWithTheStrongestKindsFirst) {
  struct Case {
    bool kind2Unlocked;
    int32_t population;
    Levels deployed;  // (id, units), by id
  };
  // Each kind takes the smaller of its limit and what the remaining population allows. For 100
  // with kind 2 unlocked, kind 1 takes 2 × 30 and kind 2 stops at its limit of 1, which leaves 10
  // for one unit of kind 3. Unlocked kinds without units are listed with 0, and a negative
  // population deploys nothing.
  const Case cases[] = {
      {false, 100, {{1, 2}, {3, 5}}},  // 60 + 35, 5 left
      {false, 29, {{1, 0}, {3, 4}}},   // kind 1 does not fit
      {false, 5, {{1, 0}, {3, 0}}},          {false, 0, {{1, 0}, {3, 0}}},         {false, -10, {{1, 0}, {3, 0}}},
      {true, 100, {{1, 2}, {2, 1}, {3, 1}}}, {true, 30, {{1, 1}, {2, 0}, {3, 0}}},  // equal strength: the lower id goes
                                                                                    // first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.population);
    // A new state for each case keeps kind 2 from staying unlocked in the next one.
    TroopsDataManager& troops = NewTroops();
    if (c.kind2Unlocked) troops.BuildingUnlock(2);
    Levels deployed;
    for (const TroopsBattleData& kind : troops.OneKeyBattle(c.population)) deployed.emplace_back(kind.id, kind.curNum);
    EXPECT_EQ(deployed, c.deployed);
  }
}

TEST_F(HeroTroopTest, ATroopRowWithoutPopulationIsSkipped) {
  // Kind 4 is the strongest and is unlocked by the built dormitory, so it takes part. Its
  // population of 0 cannot be used as a divisor. It has to be in the table before the new state is
  // created.
  GameConfigManager::instance().TroopsConfigDic.Set(4, TroopsConfig{4, 3, {TroopRow(100, 100, 0, 5)}});
  TroopsDataManager& troops = NewTroops();
  engine::LogCapture log;
  Levels deployed;
  for (const TroopsBattleData& kind : troops.OneKeyBattle(100)) deployed.emplace_back(kind.id, kind.curNum);
  // Kind 4 stays listed with 0 units, and the others get the same numbers as without it: 60 + 35
  // of the 100.
  EXPECT_EQ(deployed, (Levels{{1, 2}, {3, 5}, {4, 0}}));
  EXPECT_TRUE(log.Contains("peonum"));
}

}  // namespace
