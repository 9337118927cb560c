#pragma once
// Numbers as the panels write them: the shortest plain (never exponent) text, invariant, never "-0".
#include <charconv>
#include <string>
#include <system_error>

namespace number_text {

template <class T>
std::string Plain(T value) {
  if (value == 0) value = 0;  // drops the sign of -0
  char buf[512];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace number_text
