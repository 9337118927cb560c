#pragma once
// A text element of the interface. The string is kept exactly as set: colour mark-up such as
// "<color=#ff0000>5</color>" stays in it for the renderer to interpret.
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  Color color;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
