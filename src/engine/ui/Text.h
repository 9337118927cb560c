#pragma once
// A text element. The string is kept exactly as set: rich-text mark-up such as "<color=#ff0000>5</color>",
// "<size=30>big</size>" and "<b>bold</b>" stays in it for the renderer to interpret when richText is on.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

// Where content sits in its rectangle.
enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text : public Graphic {
 public:
  enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
  // Wrap breaks lines at the rectangle's width; Overflow lets them run on.
  enum class HorizontalOverflow : int32_t { Wrap = 0, Overflow = 1 };
  // Truncate drops lines below the rectangle; Overflow draws them.
  enum class VerticalOverflow : int32_t { Truncate = 0, Overflow = 1 };

  std::string text;
  int32_t fontSize = 28;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool richText = true;
  float lineSpacing = 1;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
