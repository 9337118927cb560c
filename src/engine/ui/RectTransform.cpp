#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  const Vector3 cur = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y, cur.z});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // The parent's size is what the last layout saw; without one the anchors span nothing.
  float parentSize = 0;
  if (Transform* parent = transform()->parent())
    if (auto* pr = parent->gameObject()->GetComponent<RectTransform>())
      parentSize = axis == 0 ? pr->rect().width : pr->rect().height;
  if (axis == 0)
    sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
}

Canvas* RectTransform::canvas() const { return canvas_.Get(); }

void RectTransform::SetComputed(Rect local, Rect screen, Vector2 scale, Canvas* canvas) {
  rect_ = local;
  screenRect_ = screen;
  screenScale_ = scale;
  canvas_ = canvas;
  laidOut_ = true;
}

}  // namespace engine
