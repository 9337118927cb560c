#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutNode.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  const Vector3 cur = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y, cur.z});
}

void RectTransform::Set(Vector2& field, Vector2 value) {
  if (detail::SameBits(field, value)) return;
  field = value;
  if (GameObject* go = gameObject()) go->NoteLayoutChange();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // The parent's size is what the last layout saw; without one the anchors span nothing.
  float parentSize = 0;
  if (Transform* parent = transform()->parent())
    if (auto* pr = parent->gameObject()->GetComponent<RectTransform>())
      parentSize = axis == 0 ? pr->rect().width : pr->rect().height;
  Vector2 delta = sizeDelta_;
  if (axis == 0)
    delta.x = size - parentSize * (anchorMax_.x - anchorMin_.x);
  else
    delta.y = size - parentSize * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

Canvas* RectTransform::canvas() const { return canvas_.Get(); }

void RectTransform::SetOnlyDrawn(bool onlyDrawn) {
  GameObject* go = gameObject();
  if (!go) return;
  detail::LayoutNode& node = go->EnsureLayoutNode();
  if (node.onlyDrawn == onlyDrawn) return;
  node.onlyDrawn = onlyDrawn;
  detail::MarkLayoutDirty(go);
}

void RectTransform::SetComputed(Rect local, Rect screen, Vector2 scale, Canvas* canvas) {
  // The layout itself reads only the rectangle in its own space (a layout group its children's sizes, a
  // fitter its parent's); where the element stands on the screen is read by nothing it computes.
  const bool sameSize = laidOut_ && detail::SameBits(rect_, local);
  rect_ = local;
  screenRect_ = screen;
  screenScale_ = scale;
  if (canvas_.Get() != canvas) canvas_ = canvas;
  laidOut_ = true;
  if (!sameSize)
    if (GameObject* go = gameObject()) detail::NoteLayoutResultChanged(go);
}

void RectTransform::ClearComputed() {
  if (!laidOut_) return;
  laidOut_ = false;
  if (GameObject* go = gameObject()) detail::NoteLayoutResultChanged(go);
}

}  // namespace engine
