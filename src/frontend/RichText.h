#pragma once
// The rich-text mark-up of interface texts, read into runs of one style: <color=#RRGGBB> or #RRGGBBAA
// (and a few colour names), <size=N>, <b>, <i>, each closed by its </...>. A tag that is not one of these,
// or is not closed where it should be, is shown as the text it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace frontend {

struct TextRun {
  std::u32string text;
  engine::Color color;
  float size = 0;  // canvas units
  bool bold = false;
};

// Runs of the text in order, each with the base colour, size and weight changed by the tags around it.
// Without richText the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, engine::Color baseColor, float baseSize, bool baseBold,
                                   bool richText);

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace frontend
