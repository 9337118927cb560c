// The troop state: loading and saving, unlocking, level rows and the one-key deployment.

#include "data/TroopsDataManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/SaveGuard.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "framework/EventManager.h"
#include "framework/Global.h"

namespace {

// A kind starts unlocked when a building of its unlocking id is built on the current map.
int32_t StartLevel(const TroopsConfig& config) {
  bool isHaveWork = false;
  return GameDataManager::instance().IsBuildingBuilt(static_cast<BuildingID>(config.unlockbuilding), isHaveWork) ? 1
                                                                                                                 : 0;
}

}  // namespace

TroopsDataManager& TroopsDataManager::LoadInstance() {
  if (!_instance) _instance = std::make_unique<TroopsDataManager>();
  _instance->Init();
  return *_instance;
}

// ---- Loading and saving ----

void TroopsDataManager::Init() {
  _saveHeld = false;
  mSaveData = SaveTroopsData{};
  StoredRecord<SaveTroopsData> stored =
      LoadStoredRecord<SaveTroopsData>(engine::Storage::Save(), kSaveKey, "starting a new troop state");
  if (stored.state == StoredState::Loaded) {
    mSaveData = std::move(*stored.value);
    // Values that could not be read were dropped or set to their defaults: the stored text is kept first.
    if (const auto problems = DescribeProblems(stored.problems))
      _saveHeld = !KeepIfChanged(engine::Storage::Save(), kSaveKey, {*problems});
    if (AddMissingKinds()) SaveData();
    return;
  }
  // A first run, or a damaged stored text that is now kept under a backup key.
  _saveHeld = stored.state == StoredState::Unreadable && !stored.keptAside;
  AddMissingKinds();
  SaveData();
}

bool TroopsDataManager::AddMissingKinds() {
  bool added = false;
  for (const auto& [id, config] : GameConfigManager::instance().TroopsConfigDic) {
    if (mSaveData.mTroopsList.Contains(config.id)) continue;
    mSaveData.mTroopsList.Insert(config.id, Troops{config.id, StartLevel(config)});
    added = true;
  }
  return added;
}

void TroopsDataManager::Clear() {
  engine::Storage::Save().Delete(kSaveKey);
  Init();
}

bool TroopsDataManager::SaveData() {
  if (_saveHeld) {
    engine::Storage::Save().NotWritten(kSaveKey, "the stored text that could not be read has no copy");
    return false;
  }
  return engine::Storage::Save().Save(kSaveKey, engine::ToJsonText(mSaveData));
}

// ---- Levels ----

void TroopsDataManager::BuildingUnlock(int32_t Id) {
  Troops* troops = GetCurTroops(Id);
  if (troops == nullptr) return;
  // A further building of the unlocking id arrives here too; an upgraded kind keeps its level.
  if (troops->lv > 0) return;
  troops->lv = 1;
  SaveData();
  EventManager::OnShowUnLocking.BroadCastEvent(true, Id);
}

Troops* TroopsDataManager::GetCurTroops(int32_t id) {
  Troops* troops = mSaveData.mTroopsList.Find(id);
  if (troops == nullptr) engine::LogError("兵种存档里没找到:{}", id);
  return troops;
}

std::optional<TroopsData> TroopsDataManager::GetTroopsCfg(int32_t id, int32_t level) const {
  const TroopsConfig* config = GameConfigManager::instance().TroopsConfigDic.Find(id);
  if (config == nullptr) {
    engine::LogError("SoldierLevelConfig里没找到兵种:{}", id);
    return std::nullopt;
  }
  if (config->data.empty()) {
    engine::LogError("SoldierLevelConfig {} 没有等级数据", id);
    return std::nullopt;
  }
  return Global::SaveGetValue(config->data, level - 1);
}

// ---- Battle ----

std::vector<TroopsBattleData> TroopsDataManager::GetTroopsBattles() const {
  std::vector<TroopsBattleData> battles;
  for (const auto& [id, troops] : mSaveData.mTroopsList) {
    if (troops.lv <= 0) continue;
    if (std::optional<TroopsData> row = GetTroopsCfg(troops.id, troops.lv)) battles.emplace_back(troops.id, *row);
  }
  return battles;
}

std::vector<int32_t> TroopsDataManager::GetUnLockBattles() const {
  std::vector<int32_t> locked;
  for (const auto& [id, troops] : mSaveData.mTroopsList)
    if (troops.lv == 0) locked.push_back(troops.id);
  return locked;
}

std::vector<TroopsBattleData> TroopsDataManager::OneKeyBattle(int32_t maxpeo) const {
  std::vector<TroopsBattleData> battles = GetTroopsBattles();
  // The order decides who gets the population, so equal strengths go by id to keep it repeatable.
  std::stable_sort(battles.begin(), battles.end(), [](const TroopsBattleData& l, const TroopsBattleData& r) {
    if (l.strength() != r.strength()) return l.strength() > r.strength();
    return l.id < r.id;
  });
  int32_t remaining = maxpeo;
  for (TroopsBattleData& kind : battles) {
    if (kind.peonum < 1) {
      engine::LogError("兵种{}的peonum配置错误:{}", kind.id, kind.peonum);
      continue;
    }
    if (kind.peonum > remaining) continue;
    kind.curNum = std::max(0, std::min(remaining / kind.peonum, kind.battlelimit));
    remaining -= kind.curNum * kind.peonum;
  }
  std::stable_sort(battles.begin(), battles.end(),
                   [](const TroopsBattleData& l, const TroopsBattleData& r) { return l.id < r.id; });
  return battles;
}

// JSON forms of the records of the header.
ENGINE_JSON_DEFINE(Troops, id, lv)
ENGINE_JSON_DEFINE(SaveTroopsData, mTroopsList)
