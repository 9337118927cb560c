#include "framework/TextParse.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <type_traits>

namespace text {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The trimmed text without a leading '+'; empty when no number can follow (a sign alone, or a
// second sign after the '+'). A leading '-' stays for from_chars, which rejects a second sign.
std::string_view Unsigned(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return {};
  }
  return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Unsigned(text);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars also reads "inf" and "nan"; the tables never mean them.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) { return Parse<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::optional<int32_t> ParseEnumIndex(std::string_view text, std::span<const std::string_view> names) {
  const std::string_view trimmed = Trim(text);
  for (size_t i = 0; i < names.size(); ++i)
    if (trimmed == names[i]) return static_cast<int32_t>(i);
  const std::optional<int32_t> number = ParseInt(trimmed);
  if (!number || *number < 0 || static_cast<size_t>(*number) >= names.size()) return std::nullopt;
  return number;
}

std::optional<int32_t> ParseExactDecimal(std::string_view text) {
  const std::optional<int32_t> value = ParseInt(text);
  if (!value || std::to_string(*value) != text) return std::nullopt;
  return value;
}

}  // namespace text
