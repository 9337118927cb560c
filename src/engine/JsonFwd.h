#pragma once
// What headers need to name JSON values and declare the conversions of their records, without the
// whole JSON library: the value type and the declaration macro. Source files that convert include
// engine/Json.h, which defines the number rules every conversion shares.
#include <nlohmann/json_fwd.hpp>

#include "engine/OrderedDict.h"

namespace engine {
using Json = nlohmann::ordered_json;

// Records whose position in a list carries no meaning: read leniently (engine/Json.h, LenientRead), an
// element of such a list that cannot be read is dropped instead of taking a default in its place. A
// record's header marks it with a specialisation set to true.
template <class T>
inline constexpr bool kJsonDropsUnreadable = false;
namespace detail {
class JsonWriter;
}  // namespace detail
}  // namespace engine

// Declares the JSON conversions of a record; ENGINE_JSON_DEFINE in one source file defines them.
#define ENGINE_JSON_DECLARE(Type)                                      \
  void to_json(::engine::Json& j, const Type& value);                  \
  void write_json(::engine::detail::JsonWriter& w, const Type& value); \
  void from_json(const ::engine::Json& j, Type& value);
