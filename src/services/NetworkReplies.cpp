/*
 * Turns reply bodies into values: ParseObject refuses empty, malformed and non-object bodies in
 * that order, and ReadServerTime builds on its result.
 */
#include "services/NetworkReplies.h"

namespace network_replies {

std::optional<engine::Json> ParseObject(const std::string& body, const char* request) {
  if (body.empty()) {
    engine::LogWarning("{}: the reply is empty", request);
    return std::nullopt;
  }
  engine::Json json = engine::ParseJsonOrDiscarded(body);
  if (json.is_discarded()) {
    engine::LogWarning("{}: the reply is not JSON", request);
    return std::nullopt;
  }
  if (!json.is_object()) {
    engine::LogWarning("{}: the reply is not a JSON object", request);
    return std::nullopt;
  }
  return json;
}

std::optional<int64_t> ReadServerTime(const std::string& body) {
  const std::optional<engine::Json> reply = ParseObject(body, "GetServerTime");
  if (!reply) return std::nullopt;
  const auto data = reply->find("data");
  // A missing time is no error: {} and {"data":{"time":null}} both give 0, whereas a time of the
  // wrong type gives none.
  if (data == reply->end() || data->is_null()) return 0;
  const auto time = data->is_object() ? data->find("time") : data->end();
  if (data->is_object() && (time == data->end() || time->is_null())) return 0;
  try {
    // A data such as 5 joins the catch for a wrongly typed time, so time, then only an end marker,
    // is never read.
    if (!data->is_object()) throw std::invalid_argument("data");
    return time->get<int64_t>();
  } catch (const std::exception&) {
    engine::LogWarning("GetServerTime: the reply's data.time is not a whole number of milliseconds");
    return std::nullopt;
  }
}

}  // namespace network_replies
