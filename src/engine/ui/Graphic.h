#pragma once
// Base of the drawn interface elements (images and texts): a colour, whether the element takes pointer
// hits, and the tint that a button or toggle lays over it for its state. The renderer draws the colour
// multiplied by the tint and by the alpha of the canvas groups above the element.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color;
  // Whether a pointer over the element hits it (and so is kept from what lies below).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value);

  // Set by the selectable that uses this graphic as its target; white when none does.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;

 private:
  Color tint_;
  bool raycastTarget_ = true;
};

}  // namespace engine
