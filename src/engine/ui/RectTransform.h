#pragma once
// The rectangle of an interface element, beside its object's transform.
//
// The rectangle is placed in its parent's rectangle by anchors (fractions of the parent's size, 0..1 from
// the lower-left corner), a pivot (a fraction of its own size) and a size delta (its size beyond the
// distance between its anchors). The transform's local position x, y is the anchored position: the
// offset of the pivot from the anchors' reference point; its local scale scales the element (and its
// children) about the pivot; z and rotation play no part in the layout. The layout phase of the frame
// computes the screen rectangle of every element; until then screenRect() holds the previous frame's.
//
// Units: canvas units inside a canvas (the reference resolution's pixels), screen pixels for screenRect();
// both with the origin at the lower left and y upwards.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  // The placement in the parent. Set through the setters, so the layout hears of every change.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
  void SetPivot(Vector2 v) { Set(pivot_, v); }
  void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

  // The size along an axis (0 x, 1 y) kept as given, whatever the anchors make of the parent's size.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // ---- Computed by the layout phase ----
  // The element's rectangle in its own space (relative to its pivot, unscaled), in canvas units.
  Rect rect() const { return rect_; }
  // Where the element stands on the screen, in pixels, scales applied.
  Rect screenRect() const { return screenRect_; }
  // Canvas units to screen pixels for this element: the canvas's scale factor times the local scales.
  Vector2 screenScale() const { return screenScale_; }
  // The canvas the element was last laid out under; none when it is under no canvas.
  Canvas* canvas() const;
  bool laidOut() const { return laidOut_; }

  // Nothing but drawing reads where this element and the elements under it stand: no code asks for
  // their computed rectangles, no layout group or fitter above them reads their sizes, and none of them
  // takes hits. While nothing draws the world's interface (UISystem::drawn), they are not laid out.
  void SetOnlyDrawn(bool onlyDrawn);

  // Called by the layout phase (and by a scroll list that moves its content between layouts).
  void SetComputed(Rect local, Rect screen, Vector2 scale, Canvas* canvas);
  void ClearComputed();

 private:
  void Set(Vector2& field, Vector2 value);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Rect rect_;
  Rect screenRect_;
  Vector2 screenScale_{1, 1};
  Weak<Canvas> canvas_;
  bool laidOut_ = false;
};

}  // namespace engine
