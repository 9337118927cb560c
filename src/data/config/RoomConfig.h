#pragma once
// One kind of room ("Config/roomConfig", keyed by id, a RoomID number).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "types/Enums.h"

struct RoomConfig {
  int32_t id = 0;                     // RoomID
  RoomType type = RoomType::Default;  // decides schedule, student activities, staffing and panels
  std::string name;                   // text key of the room's name
  std::string des1;                   // text key of the purchase and level-up description
  std::string des2;                   // second description key; carried, not shown
  float cost = 0;                     // base purchase price
  std::vector<int32_t> properties;    // StudentPropertyName numbers shown in the purchase pop-up
  std::vector<int32_t> itemIDs;       // ItemID numbers of the room's items, in item index order
};
ENGINE_JSON_DECLARE(RoomConfig)
