#pragma once
// Soldier training levels ("Config/soldierTraining", keyed by lv) and the barracks buildings in
// building order ("Config/junYingUnlockInfo", a list in file order).
#include <cstdint>
#include <string>

#include "engine/JsonFwd.h"

struct SoldierTraining {
  int32_t lv = 0;               // training level
  std::string name;             // text key of the level's name
  int32_t graduationValue = 0;  // training value a soldier needs to graduate at this level
  int32_t merit = 0;            // merit earned per soldier graduating at this level
};
ENGINE_JSON_DECLARE(SoldierTraining)

struct JunYingUnlockInfo {
  int32_t buildingId = 0;        // BuildingID of the barracks building
  int32_t unlockSoldierLv = 0;   // training level whose graduates count toward unlocking it
  int32_t unlockSoldierNum = 0;  // graduates needed
  int32_t targetTrainingLv = 0;  // training level this building opens
};
ENGINE_JSON_DECLARE(JunYingUnlockInfo)
