#pragma once
// Marker and model names ("Config/meshConfig", keyed by id); loaded and not read.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct MeshNameConfig {
  int32_t id = 0;
  std::string markName;
  std::vector<std::string> names;
};
ENGINE_JSON_DECLARE(MeshNameConfig)
