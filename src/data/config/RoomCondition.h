#pragma once
// One activity a student can choose ("Config/studentActivities", keyed by roomType).
#include <cstdint>
#include <vector>

#include "engine/JsonFwd.h"
#include "types/Enums.h"

struct RoomCondition {
  RoomType roomType = RoomType::Default;  // room kind of the activity
  int32_t priority = 0;                   // base priority; the lowest is tried first
  std::vector<int32_t> targetProperties;  // StudentPropertyName numbers the activity serves
  int32_t roomLimitType = 0;              // how often it may be chosen (StudentActivityLimitType)
};
ENGINE_JSON_DECLARE(RoomCondition)
