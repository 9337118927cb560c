#pragma once
// Base of the elements that come and go with an animation (views, drawers, pop-ups): what the layout
// phase applies over their subtree. A hidden one is neither drawn nor hit; while it animates, its
// subtree is faded, scaled about its pivot and moved by a fraction of its own size.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UIShowable : public Component {
 public:
  virtual bool ShownInLayout() const = 0;
  virtual float LayoutAlpha() const { return 1; }
  virtual float LayoutScale() const { return 1; }
  // x and y as fractions of the element's width and height.
  virtual Vector2 LayoutOffset() const { return {}; }

  // All four at once, as the four give them (what the layout's watch compares every frame).
  struct LayoutLook {
    bool shown;
    float alpha, scale;
    Vector2 offset;
  };
  virtual LayoutLook Look() const { return {ShownInLayout(), LayoutAlpha(), LayoutScale(), LayoutOffset()}; }
};

}  // namespace engine
