#pragma once
// What headers need to name JSON values and declare the conversions of their records, without the
// whole JSON library: the value type and the declaration macro. Source files that convert include
// engine/Json.h, which defines the number rules every conversion shares.
#include <nlohmann/json_fwd.hpp>

#include "engine/OrderedDict.h"

namespace engine {
using Json = nlohmann::ordered_json;
}  // namespace engine

// Declares the JSON conversions of a record; ENGINE_JSON_DEFINE in one source file defines them.
#define ENGINE_JSON_DECLARE(Type)                     \
  void to_json(::engine::Json& j, const Type& value); \
  void from_json(const ::engine::Json& j, Type& value);
