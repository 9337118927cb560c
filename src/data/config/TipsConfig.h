#pragma once
// Loading-screen tips ("Config/tipsConfig", keyed by id, a StudentPropertyName number).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct TipsConfig {
  int32_t id = 0;                 // the student value the tips are about
  std::vector<std::string> tips;  // text keys; one is drawn per shown tip
};
ENGINE_JSON_DECLARE(TipsConfig)
