// The hero state: loading and saving, granting heroes, fragments, talents and battle figures.

#include "data/HeroDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "data/GameConfigManager.h"
#include "data/SaveGuard.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "framework/Global.h"

namespace {

// Fragment qualities run from 0 to 2 and index mSuipian directly, so this is the shortest list
// Init leaves behind.
constexpr size_t kQualityCount = 3;

// Truncates toward zero, held within the 32-bit range (0 for a value that is not a number).
int32_t TruncToInt(double value) {
  // Not-a-number compares false with both bounds below and would reach the integer cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(value);
  // The bounds are tested before the cast because converting a double outside the 32-bit range is
  // undefined. 3e9 gives 2147483647, while -2.9 passes both tests and gives -2.
  if (truncated <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (truncated >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(truncated);
}

// The products of the battle figures are formed in single precision.
int32_t TruncProduct(float factor, int32_t value) {
  // Widening happens after the multiplication, so the single-precision rounding is part of the
  // result: 0.9f times 10 rounds to 9 and gives 9, where a double product would stay just below 9
  // and give 8.
  return TruncToInt(static_cast<double>(factor * static_cast<float>(value)));
}

// Element index of a per-level list (the last one past the end, logged); none, logged, when empty.
template <class T>
std::optional<T> LevelElement(const std::vector<T>& list, int32_t index, const char* table, int32_t id) {
  // An empty list has no last element to fall back on, so it is turned away before the lookup.
  if (list.empty()) {
    engine::LogError("{} {} 没有等级数据", table, id);
    return std::nullopt;
  }
  return Global::SaveGetValue(list, index);
}

}  // namespace

int32_t HeroBattleData::strength() const {
  // Each factor is widened before multiplying, since an attack of 30,000,000 alone contributes
  // 2,250,000,000, past the 32-bit range. Clamping rather than wrapping keeps such a hero at the
  // strong end of the sort. Attack 100, life 1000 and morale 50 give 7500 + 12000 + 5000 = 24500.
  const int64_t sum =
      static_cast<int64_t>(attack) * 75 + static_cast<int64_t>(life) * 12 + static_cast<int64_t>(morale) * 100;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

HeroDataManager& HeroDataManager::LoadInstance() {
  // An existing manager is kept and only reloaded, so references to it stay valid, but pointers to
  // its hero records do not.
  if (!_instance) _instance = std::make_unique<HeroDataManager>();
  _instance->Init();
  return *_instance;
}

// ---- Loading and saving ----

void HeroDataManager::Init() {
  // Cleared first because Init can run again, and AddHero and SetCurLevel below save through this
  // flag.
  _saveHeld = false;
  // Only the Loaded branch replaces the state, so heroes of an earlier load would otherwise
  // survive into a new start.
  mCurHeroData = SaveHeroData{};
  StoredRecord<SaveHeroData> stored =
      LoadStoredRecord<SaveHeroData>(engine::Storage::Save(), kSaveKey, "starting a new hero state");
  if (stored.state == StoredState::Loaded) {
    mCurHeroData = std::move(*stored.value);
    // Values that could not be read were dropped or set to their defaults: the stored text is kept first.
    if (const auto problems = DescribeProblems(stored.problems)) {
      // The flag must be set before AddHero, which saves at once and would otherwise overwrite the
      // only copy of the stored text.
      _saveHeld = !KeepIfChanged(engine::Storage::Save(), kSaveKey, {*problems});
      // A hero list that could not be read starts as a new state's does.
      if (mCurHeroData.mHeros.empty()) AddHero(kFirstHeroId);
    }
  } else {
    // A first run, or a damaged stored text that is now kept under a backup key.
    _saveHeld = stored.state == StoredState::Unreadable && !stored.keptAside;
    // With no stored text this writes the new state straight away. When the flag was just set, the
    // save inside is refused and the hero exists in memory only.
    AddHero(kFirstHeroId);
  }
  // This saves too, so even a successful load may write to storage when the stored state has no
  // talent row.
  if (mCurHeroData.mTalent.empty()) SetCurLevel(0, 0, 0);
  // One counter per quality; a stored list that is short is filled up, so every quality can be read
  // and added to.
  if (mCurHeroData.mSuipian.size() < kQualityCount) mCurHeroData.mSuipian.resize(kQualityCount, 0);
}

void HeroDataManager::Clear() {
  // Deleting before Init lets it find no stored text and take the first-run branch, which also
  // lifts a hold on saving.
  engine::Storage::Save().Delete(kSaveKey);
  Init();
}

bool HeroDataManager::SaveData() {
  // While held, changes stay in memory and are lost at exit; the refused write is reported under
  // the key.
  if (_saveHeld) {
    engine::Storage::Save().NotWritten(kSaveKey, "the stored text that could not be read has no copy");
    return false;
  }
  return engine::Storage::Save().Save(kSaveKey, engine::ToJsonText(mCurHeroData));
}

// ---- Heroes ----

HeroData* HeroDataManager::AddHero(int32_t id) {
  // Looked up before anything changes, so an unknown id neither alters the state nor saves.
  const HeroConfig* config = GetHeroConfig(id);
  if (config == nullptr) return nullptr;
  // An owned hero keeps its level and star, and no second record with its id is added. With 7
  // fragments of its quality held, the counter becomes 12.
  if (HeroData* owned = GetHeroDataByID(id)) {
    AddSuiPianByQuality(config->quality, kSuipianPerCard);
    SaveData();
    return owned;
  }
  HeroData hero;
  hero.id = id;
  hero.level = 1;
  hero.curexperience = 0;
  // Without an upgrade row the hero still joins, with experience left at 0.
  if (std::optional<UpgradeData> first = GetUpgradeConfig(config->attrid, 1)) hero.experience = first->experience;
  // The upgrade table id is copied into the stored record, and later level lookups use this copy,
  // whereas the star table id is read from the hero's row each time.
  hero.attrid = config->attrid;
  hero.name = config->name;
  hero.star = 0;
  // Growing the list may move every record, so hero pointers obtained earlier must not be used
  // after this.
  mCurHeroData.mHeros.push_back(std::move(hero));
  SaveData();
  return &mCurHeroData.mHeros.back();
}

void HeroDataManager::SetCurLevel(int32_t bLevel, int32_t aLevel, int32_t mLevel) {
  // Assigning a whole new list keeps it at one row, which the level getters rely on by reading the
  // front. Levels are stored unchecked; the getters raise negative ones to 0.
  mCurHeroData.mTalent = {TalentData{bLevel, aLevel, mLevel}};
  SaveData();
}

const HeroConfig* HeroDataManager::GetHeroConfig(int32_t id) const {
  const HeroConfig* config = GameConfigManager::instance().mHeroDataDic.Find(id);
  if (config == nullptr) engine::LogError("heroDataConfig里没找到英雄:{}", id);
  return config;
}

HeroData* HeroDataManager::GetHeroDataByID(int32_t id) {
  for (HeroData& hero : mCurHeroData.mHeros)
    if (hero.id == id) return &hero;
  return nullptr;
}

HeroData* HeroDataManager::GetHeroDataByIndex(int32_t index) {
  // The sign is tested before the cast, as -1 would become a huge unsigned position.
  if (index < 0 || index >= GetHeroCount()) return nullptr;
  return &mCurHeroData.mHeros[static_cast<size_t>(index)];
}

std::vector<HeroConfig> HeroDataManager::GetHeroCfgByQuality(int32_t quality) const {
  std::vector<HeroConfig> heroes;
  for (const auto& [id, config] : GameConfigManager::instance().mHeroDataDic)
    if (config.quality == quality) heroes.push_back(config);
  return heroes;
}

// ---- Fragments ----

void HeroDataManager::AddSuiPianByQuality(int32_t quality, int32_t value) {
  // The limit is the list's actual size, so before Init has filled the list, additions are
  // ignored.
  if (quality < 0 || static_cast<size_t>(quality) >= mCurHeroData.mSuipian.size()) return;
  mCurHeroData.mSuipian[static_cast<size_t>(quality)] += value;
}

int32_t HeroDataManager::GetSuiPianByQuality(int32_t quality) const {
  if (quality < 0 || static_cast<size_t>(quality) >= mCurHeroData.mSuipian.size()) return 0;
  return mCurHeroData.mSuipian[static_cast<size_t>(quality)];
}

// ---- Level and star rows ----

std::optional<UpgradeData> HeroDataManager::GetUpgradeConfig(int32_t id, int32_t level) const {
  const HeroUpgradeConfig* row = GameConfigManager::instance().mHeroUpgradeDic.Find(id);
  if (row == nullptr) {
    engine::LogError("heroUpgradeConfig里没找到:{}", id);
    return std::nullopt;
  }
  // Levels count from 1 and the list from 0, so level 1 reads element 0.
  return LevelElement(row->upgradeData, level - 1, "heroUpgradeConfig", id);
}

std::optional<UpgradeData> HeroDataManager::GetUpgradeDataByID(int32_t id) {
  const HeroData* hero = GetHeroDataByID(id);
  if (hero == nullptr) return std::nullopt;
  return GetUpgradeConfig(hero->attrid, hero->level);
}

std::optional<StarData> HeroDataManager::GeStarConfig(int32_t id, int32_t star) const {
  const HeroStarConfig* row = GameConfigManager::instance().mHeroStarDic.Find(id);
  if (row == nullptr) {
    engine::LogError("heroStarConfig里没找到:{}", id);
    return std::nullopt;
  }
  // Stars count from 0 and index the list directly, with no shift as for levels.
  return LevelElement(row->data, star, "heroStarConfig", id);
}

// ---- Talents ----

int32_t HeroDataManager::GetcurBloodLevel() const {
  if (mCurHeroData.mTalent.empty()) return 0;
  // The level serves as a list index in GetCurDataper, so a stored -2 reads as 0.
  return std::max(mCurHeroData.mTalent.front().BloodLv, 0);
}

int32_t HeroDataManager::GetcurAttackLevel() const {
  if (mCurHeroData.mTalent.empty()) return 0;
  return std::max(mCurHeroData.mTalent.front().AttackLv, 0);
}

int32_t HeroDataManager::GetcurMoraLevel() const {
  if (mCurHeroData.mTalent.empty()) return 0;
  return std::max(mCurHeroData.mTalent.front().MoraleLv, 0);
}

int32_t HeroDataManager::TalentLevel(int32_t type) const {
  switch (type) {
    case 0:
      return GetcurBloodLevel();
    case 1:
      return GetcurAttackLevel();
    case 2:
      return GetcurMoraLevel();
    default:
      return 0;
  }
}

std::optional<std::vector<HeroTalentData>> HeroDataManager::GetLevelTalentData(int32_t type) const {
  // Matches the row's type field and stops at the first hit in table order; GetCurDataper uses the
  // type as the table key instead.
  for (const auto& [key, talent] : GameConfigManager::instance().mHeroTalenDic)
    if (talent.type == type) return talent.data;
  return std::nullopt;
}

std::vector<HeroTalentConfig> HeroDataManager::GetLevetoData(int32_t type) const {
  std::vector<HeroTalentConfig> rows;
  for (const auto& [key, talent] : GameConfigManager::instance().mHeroTalenDic)
    if (talent.type == type) rows.push_back(talent);
  return rows;
}

float HeroDataManager::GetCurDataper(int32_t type) const {
  const HeroTalentConfig* talent = GameConfigManager::instance().mHeroTalenDic.Find(type);
  if (talent == nullptr) {
    engine::LogError("HeroTalentConfig里没找到天赋类型:{}", type);
    return 0;
  }
  // Talent level 0 reads the first row, so an untrained talent takes whatever fraction that row
  // holds.
  const std::optional<HeroTalentData> row = LevelElement(talent->data, TalentLevel(type), "HeroTalentConfig", type);
  return row ? row->dataper : 0;
}

// ---- Battle figures ----

std::optional<HeroBattleData> HeroDataManager::GetHeroBattleDataByID(int32_t id) {
  const HeroData* hero = GetHeroDataByID(id);
  if (hero == nullptr) return std::nullopt;
  const HeroConfig* config = GetHeroConfig(id);
  if (config == nullptr) return std::nullopt;
  const std::optional<UpgradeData> upgrade = GetUpgradeConfig(hero->attrid, hero->level);
  const std::optional<StarData> star = GeStarConfig(config->starattrid, hero->star);
  // Both rows are fetched before this test, so each missing one is logged, and no partly filled
  // figures are returned.
  if (!upgrade || !star) return std::nullopt;

  // The star's percentage scales only the upgrade row's life; its flat bonus is added afterwards.
  // Life 101, fraction 0.5 and bonus 50 give 151 + 50 = 201.
  const int32_t life0 = star->maxhpnum + TruncProduct(1 + star->maxhpper, upgrade->life);
  const int32_t attack0 = TruncProduct(1 + star->attackper, upgrade->attack) + star->attacknum;
  const int32_t morale0 = upgrade->morale + star->shiqinum;

  HeroBattleData battle;
  battle.id = config->id;
  battle.quality = config->quality;
  battle.name = config->name;
  battle.level = hero->level;
  battle.star = hero->star;
  // Talents scale the star-adjusted totals, flat bonus included, and truncate a second time: 201
  // with a fraction of 0.25 is 251.25, so 251.
  battle.life = TruncProduct(1 + GetCurDataper(0), life0);
  battle.attack = TruncProduct(1 + GetCurDataper(1), attack0);
  battle.morale = TruncProduct(1 + GetCurDataper(2), morale0);
  battle.moraleattack = upgrade->moraleattack + star->shiqiattacknum;
  battle.troops = upgrade->troops;
  return battle;
}

std::vector<HeroBattleData> HeroDataManager::GetCurSortBattleDatas() {
  std::vector<HeroBattleData> battles;
  // Heroes whose table rows are missing are left out, so the result can be shorter than the owned
  // list.
  for (const HeroData& hero : mCurHeroData.mHeros)
    if (std::optional<HeroBattleData> battle = GetHeroBattleDataByID(hero.id)) battles.push_back(std::move(*battle));
  // Heroes that tie on every key keep the order in which they joined.
  std::stable_sort(battles.begin(), battles.end(),
                   [](const HeroBattleData& l, const HeroBattleData& r) { return BattleDataCompare(l, r) < 0; });
  return battles;
}

int32_t HeroDataManager::BattleDataCompare(const HeroBattleData& l, const HeroBattleData& r) {
  // Each key in turn, the higher value first.
  const auto higherFirst = [](int32_t a, int32_t b) { return a > b ? -1 : (a < b ? 1 : 0); };
  // A later key counts only when all earlier ones are equal: attack 4 and morale 3 both weigh 300,
  // so with nothing else the higher quality goes first.
  if (int32_t order = higherFirst(l.strength(), r.strength())) return order;
  if (int32_t order = higherFirst(l.quality, r.quality)) return order;
  if (int32_t order = higherFirst(l.star, r.star)) return order;
  if (int32_t order = higherFirst(l.level, r.level)) return order;
  return higherFirst(l.id, r.id);
}

// JSON forms of the records of the header.
ENGINE_JSON_DEFINE(HeroData, id, attrid, level, name, curexperience, experience, star)
ENGINE_JSON_DEFINE(TalentData, BloodLv, AttackLv, MoraleLv)
ENGINE_JSON_DEFINE(SaveHeroData, mHeros, mTalent, mSuipian)
