#include "engine/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

#include "engine/Log.h"

namespace engine {

void LenientRead::Note(const std::string& why, const char* outcome) {
  std::string path;
  for (const std::string& step : path_) {
    if (!path.empty() && !step.starts_with('[')) path += '.';
    path += step;
  }
  problems_.push_back(path + " cannot be read (" + why + "); " + outcome);
}

}  // namespace engine

namespace engine::detail {

std::string ExceptionReason(const std::exception& e) {
  std::string_view text = e.what();
  if (text.starts_with("[json.exception.")) {
    const size_t end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

std::string IndexStep(size_t index) { return fmt::format("[{}]", index); }

std::string KeyStep(const std::string& key) { return fmt::format("[\"{}\"]", key); }

double ShortestFloatAsDouble(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  // The shortest text that reads back to this float, read as a double: the double then prints
  // with those same digits.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = static_cast<double>(value);
  std::from_chars(text, written.ptr, result);
  return result;
}

bool ParseInteger(std::string_view text, long long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseInteger(std::string_view text, unsigned long long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

void ReportJsonReadError(const char* what, std::string* error) {
  LogError("JSON text could not be read: {}", what);
  if (error != nullptr) *error = what;
}

std::string DumpCompact(const Json& json) {
  try {
    return json.dump(-1, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::type_error& e) {
    // A string holding bytes that are not UTF-8: write it with replacement characters rather
    // than produce text no reader accepts.
    LogError("JSON text written with replacement characters: {}", e.what());
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace engine::detail
