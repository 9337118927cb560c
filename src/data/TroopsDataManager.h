#pragma once
// The level of every troop kind of the battle side (0 = locked) and the troops prepared for a battle,
// including the one-key deployment that fills the population with the strongest kinds first. Kept
// under its own save key "TroopsData", apart from the saved game and the hero state. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/config/TroopsConfig.h"
#include "engine/JsonFwd.h"
#include "framework/SingletonBase.h"

// The saved level of one troop kind.
struct Troops {
  int32_t id = 0;  // TroopsConfig.id
  int32_t lv = 0;  // 0 locked, else the level from 1
};
ENGINE_JSON_DECLARE(Troops)

// The stored troop state: one entry per troop kind, by id, in table order.
struct SaveTroopsData {
  engine::OrderedDict<int32_t, Troops> mTroopsList;
};
ENGINE_JSON_DECLARE(SaveTroopsData)

// One unlocked troop kind as a battle uses it; computed, never stored.
struct TroopsBattleData {
  int32_t id = 0;
  float attack = 0;         // per unit
  float hp = 0;             // per unit
  int32_t peonum = 0;       // population per unit
  int32_t battlelimit = 0;  // most units in one battle
  int32_t modellevel = 0;
  int32_t curNum = 0;  // units deployed

  TroopsBattleData() = default;
  // The figures of the kind's level row; no unit deployed.
  TroopsBattleData(int32_t troopId, const TroopsData& row)
      : id(troopId),
        attack(row.attack),
        hp(row.hp),
        peonum(row.peonum),
        battlelimit(row.battlelimit),
        modellevel(row.modellevel) {}

  // Deployment weight: hp × 75 + attack × 12.
  float strength() const { return hp * 75 + attack * 12; }
};

class TroopsDataManager : public SingletonBase<TroopsDataManager> {
 public:
  static constexpr const char* kSaveKey = "TroopsData";

  // Loads the stored state, or starts a new one with every kind of the table, unlocked when its
  // unlocking building is built on the current map, and saves it. Kinds the table gained since the
  // state was stored are added the same way (and saved). A stored text that cannot be read is kept
  // under a backup key (logged) and a new state is started; when no copy could be made, nothing is
  // written over the key during this run.
  void Init() override;
  // Forgets the stored state and builds a new one from the buildings built now.
  void Clear();
  // Stores the whole state under "TroopsData"; false (logged) when the store refused it or the key
  // is held back.
  bool SaveData();

  // The unlocking building of the kind was built: a locked kind rises to level 1, is saved and the
  // unlocking notice is broadcast; a kind already unlocked keeps its level. An unknown id is logged.
  void BuildingUnlock(int32_t Id);
  // The saved record of a kind (the troop panel raises its level); null, logged, for an unknown id.
  Troops* GetCurTroops(int32_t id);
  // Level row `level` of kind id (a level past the table reads its last row, logged); none, logged,
  // when the table has no such kind or it lists no levels.
  std::optional<TroopsData> GetTroopsCfg(int32_t id, int32_t level) const;
  // One entry per unlocked kind, in saved order, nothing deployed.
  std::vector<TroopsBattleData> GetTroopsBattles() const;
  // The ids of the kinds still locked, in saved order.
  std::vector<int32_t> GetUnLockBattles() const;
  // Deploys for a population of maxpeo: the kinds by strength, highest first (equal strength by id),
  // each taking as many units as the remaining population and its battle limit allow, a kind whose
  // unit does not fit taking none. Every unlocked kind is listed, by id.
  std::vector<TroopsBattleData> OneKeyBattle(int32_t maxpeo) const;

  // Runs Init again on the process-wide manager, creating it first without an Init of its own when
  // it does not exist yet. For tests, which set up storage, tables and the saved game before each load.
  static TroopsDataManager& LoadInstance();

  SaveTroopsData mSaveData;

 private:
  // Adds every kind of the table that the state lacks; true when one was added.
  bool AddMissingKinds();

  // True when a damaged stored text could not be kept aside: it must not be overwritten this run.
  bool _saveHeld = false;
};
