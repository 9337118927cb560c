#pragma once
// The seven-day login rewards ("Config/sevenLoginConfig", a list in file order).
#include <cstdint>
#include <vector>

#include "engine/JsonFwd.h"

struct SevenLoginConfig {
  int32_t id = 0;                 // day number
  int32_t rewardType = 0;         // 0 money, 1 diamonds, 2 hero cards
  std::vector<int32_t> rewardId;  // hero ids of a hero-card reward
  int32_t count = 0;              // amount
};
ENGINE_JSON_DECLARE(SevenLoginConfig)
