#pragma once
// One kind of person ("Config/roleConfig", keyed by id as RoleID).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct RoleConfig {
  int32_t id = 0;                       // RoleID
  bool isNeedZhaoMu = false;            // hired by the player and paid every game hour
  std::string name;                     // text key of the kind's name
  std::string des;                      // text key of its description
  float guYongCost = 0;                 // price of hiring one
  float hourCost = 0;                   // wage per game hour of one hired member
  std::vector<int32_t> targetBuildIds;  // BuildingID numbers of the buildings it works in
  std::vector<int32_t> targetItemIds;   // ItemID numbers of the items it works at
};
ENGINE_JSON_DECLARE(RoleConfig)
