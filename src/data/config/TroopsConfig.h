#pragma once
// Troop kinds ("Config/SoldierLevelConfig", keyed by id).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct TroopsData {
  int32_t level = 0;
  int32_t cost = 0;         // merit to rise to the next level; 0 at the highest level
  int32_t modellevel = 0;   // model tier of the units
  float hp = 0;             // life of one unit
  float attack = 0;         // attack of one unit
  int32_t peonum = 0;       // population one unit takes
  int32_t battlelimit = 0;  // most units of this kind in one battle
  std::string des;          // text key of the description
};
ENGINE_JSON_DECLARE(TroopsData)

struct TroopsConfig {
  int32_t id = 0;                // troop kind id
  int32_t unlockbuilding = 0;    // BuildingID whose construction unlocks the kind
  std::vector<TroopsData> data;  // element L - 1 is troop level L
};
ENGINE_JSON_DECLARE(TroopsConfig)
