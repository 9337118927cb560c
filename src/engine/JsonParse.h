#pragma once
// Reading JSON text into Json values, faster than the library's own reader and with the same result.
//
// The start of the game reads some megabytes of JSON (the scenes, the prefabs, the tables, the save);
// the library's reader spends most of that time on its character-by-character scanner and on growing
// its containers. This reader takes the common form of JSON in one pass and builds each array and
// object at its final size. Its result is the library's, value for value: the same value types
// (unsigned, signed and floating numbers chosen by the same rules, each read exactly), the same
// member order, and for a key given twice the library's outcome (the first place, the last value).
// Whatever it does not take on itself - a syntax error, a number out of range, a byte-order mark,
// nesting deeper than kFastJsonDepth - it hands, whole, to the library's reader, so malformed text
// fails exactly as before, with the library's error.
#include <string_view>

#include "engine/JsonFwd.h"

namespace engine {

// Nesting deeper than this is read by the library's reader (which keeps no call stack).
inline constexpr int kFastJsonDepth = 200;

// As Json::parse(text): throws the library's parse_error on malformed text.
Json ParseJson(std::string_view text);
// As Json::parse(text, nullptr, false): a discarded value on malformed text.
Json ParseJsonOrDiscarded(std::string_view text);

namespace detail {
// The fast reader alone: false (and out left as it is) where it leaves the text to the library's reader.
bool ParseJsonFast(std::string_view text, Json& out);
}  // namespace detail

}  // namespace engine
