#pragma once
// Colours written as "#" and six hex digits ("#F8D64E"), applied with full opacity.
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace hex_color {

// The colour of "#RRGGBB" (the "#" may be left out); none for a text that is not six hex digits.
constexpr std::optional<engine::Color> Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  int digits[6] = {};
  for (size_t i = 0; i < 6; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      digits[i] = c - '0';
    else if (c >= 'a' && c <= 'f')
      digits[i] = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digits[i] = c - 'A' + 10;
    else
      return std::nullopt;
  }
  auto channel = [&digits](size_t at) { return static_cast<float>(digits[at] * 16 + digits[at + 1]) / 255.0f; };
  return engine::Color{channel(0), channel(2), channel(4), 1};
}

// The colour of the text, or black for a text that is not one.
constexpr engine::Color Of(std::string_view text) { return Parse(text).value_or(engine::Color{0, 0, 0, 1}); }

}  // namespace hex_color
