#pragma once
// Markers that scene files carry for the authoring tools; the running game does nothing with them.
// PathPointSelectable marks a generated path point, so that the tools can find, show and remove the
// marks of a way-point chain; ReNameGO carries a prefix and a first number for renaming objects in order.
#include <cstdint>
#include <string>

#include "engine/Component.h"

class PathPointSelectable : public engine::Component {};

class ReNameGO : public engine::Component {
 public:
  std::string preStr;
  int32_t startIdx = 0;
};
