#pragma once
// One row of the card boxes' draw pool ("Config/goodsConfig", keyed by id).
#include <cstdint>
#include <string>

#include "engine/JsonFwd.h"

struct GoodsConfig {
  int32_t id = 0;          // card id, or hero id (above 100)
  int32_t quality = 0;     // 0 common, 1 rare, 2 epic
  int32_t idtype = 0;      // kind of the goods
  std::string name;        // text key of the name
  int32_t probWeight = 0;  // weight of the row among the rows of its quality
};
ENGINE_JSON_DECLARE(GoodsConfig)
