#pragma once
// Tutorial guides ("Config/guideConfig", keyed by id).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

struct GuideStepConfig {
  std::string guideType;          // name of a GuideType member: "Dialog", "Flow" or "Touch"
  std::vector<std::string> data;  // the step's arguments, read by its kind
};
ENGINE_JSON_DECLARE(GuideStepConfig)

struct GuideConfig {
  int32_t id = 0;                      // guide id; a finished guide is followed by the next id
  std::vector<GuideStepConfig> steps;  // the guide's steps in order
};
ENGINE_JSON_DECLARE(GuideConfig)
