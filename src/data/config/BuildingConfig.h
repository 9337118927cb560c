#pragma once
// One kind of building ("Config/buildingConfig", keyed by id as BuildingID).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct BuildingConfig {
  int32_t id = 0;                   // BuildingID
  std::string name;                 // text key of the building's name
  std::string des1;                 // text key of the purchase description
  std::string des2;                 // second description key; carried, not shown
  float cost = 0;                   // base price of the first building of this id
  std::vector<int32_t> roomIds;     // RoomID numbers in room index order; the first is its own room
  std::vector<int32_t> properties;  // StudentPropertyName numbers shown in the purchase pop-up
};
ENGINE_JSON_DECLARE(BuildingConfig)
