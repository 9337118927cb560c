#pragma once
// A scrolled list: the content rectangle moves inside the viewport as the pointer drags it, held so
// the content never leaves a gap at either end (when it is shorter than the viewport it stays at the
// top or left). The normalised position is 0..1 along each axis: vertically 1 is the top, 0 the bottom;
// horizontally 0 is the left.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class ScrollRect : public Component, public IUIDragHandler {
 public:
  Weak<RectTransform> content;
  // Defaults to the scroll rect's own rectangle.
  Weak<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  UIEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

  void OnBeginDrag(const UIPointerEventData&) override {}
  void OnDrag(const UIPointerEventData& e) override;
  void OnEndDrag(const UIPointerEventData&) override {}

 private:
  RectTransform* View() const;
  // How far (canvas units) the content may move from its resting place along each axis.
  Vector2 Travel() const;
  // How far it has moved: right and up are positive offsets of the content's anchored position.
  Vector2 Offset() const;
  void SetOffset(Vector2 offset);
};

}  // namespace engine
