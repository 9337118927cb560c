#pragma once
// The display texts ("Config/textConfig", a list in file order), shown under the key "text_" + id.
#include <cstdint>
#include <string>

#include "engine/JsonFwd.h"

struct TextConfig {
  int32_t id = 0;  // text number
  std::string cn;  // the text shown
  std::string en;  // a second language column; loaded, not shown
};
ENGINE_JSON_DECLARE(TextConfig)
