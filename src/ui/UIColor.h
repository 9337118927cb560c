#pragma once
// Colours written as "#" and six hex digits ("#485D78", "00C763" without the "#" too), opaque.
#include <string_view>

#include "engine/Math.h"

namespace ui_color {

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Opaque; a text that is not six hex digits (after an optional "#") gives black.
constexpr engine::Color FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return engine::Color{0, 0, 0, 1};
  auto channel = [text](size_t at) {
    return static_cast<float>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f;
  };
  return engine::Color{channel(0), channel(2), channel(4), 1};
}

}  // namespace ui_color
