#pragma once
// An image element of the interface: the sprite it shows by name and how much of it is filled (0 to 1).
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Image : public Component {
 public:
  std::string sprite;
  float fillAmount = 1;
  Color color;
};

}  // namespace engine
