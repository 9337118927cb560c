#pragma once
// One map of the game ("Config/mapConfig", keyed by id as MapID).
#include <cstdint>
#include <string>

#include "engine/JsonFwd.h"

struct MapConfig {
  int32_t id = 0;        // MapID
  std::string name;      // text key of the map's name
  std::string des;       // text key of its description
  int32_t needStar = 0;  // stars needed to unlock it; above 99998 it cannot be unlocked
  float unlockCost = 0;  // money the player must hold to unlock it
};
ENGINE_JSON_DECLARE(MapConfig)
