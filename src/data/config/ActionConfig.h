#pragma once
// One animation of a person with its sound ("Config/actionConfig", keyed by id).
#include <cstdint>
#include <string>

#include "engine/JsonFwd.h"

struct ActionConfig {
  int32_t id = 0;         // action number, named by item points and special events
  std::string aniName;    // animation state played while the action runs
  bool aniLoop = false;   // true: the use is spent working with this action; false: idle
  std::string sound;      // name of an audio manager sound; an unknown name means no sound
  int32_t soundPos = 0;   // 0 once at the start, 1 looped until the end, 2 never, 3 once at the end
  std::string effect;     // particle effect name; carried, not played
  int32_t effectPos = 0;  // position code of the effect; carried, not used
};
ENGINE_JSON_DECLARE(ActionConfig)
