#pragma once
// Speech bubbles of registered students ("Config/dialogBubbleConfig", a list in file order).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "types/Enums.h"

struct DialogBubbleConfig {
  int32_t id = 0;                          // DialogBubbleType; one row per bubble type and room type
  RoomType roomType = RoomType::Default;   // room kind the row applies to; -1 is the type's default row
  int32_t propId = 0;                      // StudentPropertyName whose lowest-level item is named
  float probit = 0;                        // chance in percent that the bubble shows
  std::vector<std::string> dialogStrings;  // text keys, one drawn at random
};
ENGINE_JSON_DECLARE(DialogBubbleConfig)
