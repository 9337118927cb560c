#pragma once
// Reading the analytics server's replies. A reply that is not the expected JSON (not JSON at all, values of
// the wrong type, a body that is not an object) gives none and one log line naming the request; no parser
// exception leaves these functions, and the reply's text is never repeated in the line.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"

namespace network_replies {

// The body as a JSON object.
std::optional<engine::Json> ParseObject(const std::string& body, const char* request);

// The server time's "data" → "time" in Unix milliseconds; 0 when "data" or "time" is absent or null.
std::optional<int64_t> ReadServerTime(const std::string& body);

// The body read as a record T (fields absent from the reply keep their defaults).
template <class T>
std::optional<T> ReadRecord(const std::string& body, const char* request) {
  const std::optional<engine::Json> json = ParseObject(body, request);
  if (!json) return std::nullopt;
  try {
    T record{};
    json->get_to(record);
    return record;
  } catch (const std::exception&) {
    engine::LogWarning("{}: the reply's fields are not of the expected types", request);
    return std::nullopt;
  }
}

}  // namespace network_replies
