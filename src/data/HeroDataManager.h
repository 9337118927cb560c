#pragma once
// The player's heroes for the battle side: the owned heroes with their level, experience and star,
// the three talent levels shared by all heroes and the hero fragments held per quality. Kept under
// its own save key "HeroData", apart from the saved game. Also computes each hero's battle figures
// from the hero tables and orders heroes for automatic deployment. Callers change an owned hero's
// level, experience and star directly on the record and then call SaveData. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/config/HeroConfig.h"
#include "engine/JsonFwd.h"
#include "framework/SingletonBase.h"

// One owned hero.
struct HeroData {
  int32_t id = 0;             // HeroConfig.id
  int32_t attrid = 0;         // the hero's upgrade table id
  int32_t level = 1;          // from 1
  std::string name;           // text key of the name
  int32_t curexperience = 0;  // merit invested into the current level
  int32_t experience = 0;     // merit needed for level 2, written when the hero joins
  int32_t star = 0;           // from 0
};
ENGINE_JSON_DECLARE(HeroData)

namespace engine {
// A hero is known by its id: one that cannot be read is dropped.
template <>
inline constexpr bool kJsonDropsUnreadable<HeroData> = true;
}  // namespace engine

// The talent levels, from 0.
struct TalentData {
  int32_t BloodLv = 0;  // life
  int32_t AttackLv = 0;
  int32_t MoraleLv = 0;
};
ENGINE_JSON_DECLARE(TalentData)

// The stored hero state.
struct SaveHeroData {
  std::vector<HeroData> mHeros;     // owned heroes in the order they joined
  std::vector<TalentData> mTalent;  // one row once initialised
  std::vector<int32_t> mSuipian;    // fragments of quality 0, 1 and 2 once initialised
};
ENGINE_JSON_DECLARE(SaveHeroData)

// A hero's figures in battle; computed, never stored.
struct HeroBattleData {
  int32_t id = 0;
  int32_t quality = 0;
  int32_t star = 0;
  int32_t level = 0;
  std::string name;
  int32_t life = 0;
  int32_t attack = 0;
  int32_t morale = 0;
  float moraleattack = 0;
  std::vector<int32_t> troops;

  // Deployment weight: attack × 75 + life × 12 + morale × 100 (held within the 32-bit range).
  int32_t strength() const;
};

class HeroDataManager : public SingletonBase<HeroDataManager> {
 public:
  static constexpr const char* kSaveKey = "HeroData";
  // The hero every new game starts with.
  static constexpr int32_t kFirstHeroId = 101;
  // Fragments one hero card is worth.
  static constexpr int32_t kSuipianPerCard = 5;

  // Loads the stored state, or starts a new one with the first hero. A stored text that cannot be
  // read is kept under a backup key (logged) and a new state is started; when no copy could be
  // made, nothing is written over the key during this run. Makes sure there is one talent row
  // (saved) and three fragment counters (saved with the next save).
  void Init() override;
  // Forgets the stored state and starts a new one (hero 101, talents 0, fragments 0).
  void Clear();
  // Stores the whole state under "HeroData"; false (logged) when the store refused it or the key is
  // held back because a damaged stored text could not be kept aside.
  bool SaveData();

  // Grants a hero and saves: a new hero joins at level 1, star 0; an owned one gives 5 fragments of
  // its quality instead. The owned record (valid until the next hero joins); null, logged, for an id
  // without a hero row.
  HeroData* AddHero(int32_t id);
  // Replaces the talent row with these levels and saves.
  void SetCurLevel(int32_t bLevel, int32_t aLevel, int32_t mLevel);

  // The hero's table row; null, logged, when the table has none.
  const HeroConfig* GetHeroConfig(int32_t id) const;
  // The first owned hero with that id; null when none.
  HeroData* GetHeroDataByID(int32_t id);
  // The owned hero at that list position; null when the index is outside the list.
  HeroData* GetHeroDataByIndex(int32_t index);
  int32_t GetHeroCount() const { return static_cast<int32_t>(mCurHeroData.mHeros.size()); }
  // Every hero row of that quality, owned or not, in table order.
  std::vector<HeroConfig> GetHeroCfgByQuality(int32_t quality) const;

  // Adds value (may be negative) to the fragments of that quality; other qualities are ignored.
  // Does not save.
  void AddSuiPianByQuality(int32_t quality, int32_t value);
  // The fragments of that quality; 0 for other qualities.
  int32_t GetSuiPianByQuality(int32_t quality) const;

  // Level row `level` of upgrade row id (a level past the table reads its last row, logged); none,
  // logged, when the table has no such row or it lists no levels.
  std::optional<UpgradeData> GetUpgradeConfig(int32_t id, int32_t level) const;
  // The upgrade row of an owned hero at its level; none when it is not owned or the row is missing.
  std::optional<UpgradeData> GetUpgradeDataByID(int32_t id);
  // Star `star` of star row id (read like the upgrade rows).
  std::optional<StarData> GeStarConfig(int32_t id, int32_t star) const;

  // The talent levels; 0 when not positive.
  int32_t GetcurBloodLevel() const;
  int32_t GetcurAttackLevel() const;
  int32_t GetcurMoraLevel() const;
  // A copy of the level rows of the talent of that type (0 life, 1 attack, 2 morale); none when the
  // table has no such talent.
  std::optional<std::vector<HeroTalentData>> GetLevelTalentData(int32_t type) const;
  // The talent rows of that type.
  std::vector<HeroTalentConfig> GetLevetoData(int32_t type) const;
  // The stat fraction of the talent of that type at its current level; 0 (logged) when the table
  // has no such talent.
  float GetCurDataper(int32_t type) const;

  // The hero's battle figures; none when it is not owned or its rows are missing (logged).
  std::optional<HeroBattleData> GetHeroBattleDataByID(int32_t id);
  // The figures of every owned hero, strongest first (see BattleDataCompare).
  std::vector<HeroBattleData> GetCurSortBattleDatas();
  // Negative when l deploys before r, positive when after, 0 when they tie: higher strength first,
  // then higher quality, star, level and id.
  static int32_t BattleDataCompare(const HeroBattleData& l, const HeroBattleData& r);

  // Runs Init again on the process-wide manager, creating it first without an Init of its own when
  // it does not exist yet. For tests, which set up storage and tables before each load.
  static HeroDataManager& LoadInstance();

  SaveHeroData mCurHeroData;

 private:
  int32_t TalentLevel(int32_t type) const;

  // True when a damaged stored text could not be kept aside: it must not be overwritten this run.
  bool _saveHeld = false;
};
