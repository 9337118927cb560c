#pragma once
// Settings over a subtree of the interface: its alpha (multiplied down the tree), whether its buttons
// and toggles can be used, and whether it takes pointer hits at all. A group that ignores its parents
// starts the chain afresh.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips the subtree to the element's rectangle, for drawing and for pointer hits alike.
class Mask : public Component {
 public:
  // Whether the mask's own image is drawn (it always clips).
  bool showMaskGraphic = true;
};

}  // namespace engine
