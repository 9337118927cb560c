#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

// The content rests with its top-left corner at the viewport's top-left; scrolling down moves it up
// (positive y), scrolling right moves it left (negative x).

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vector2 ScrollRect::Travel() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  return {std::max(0.0f, c->rect().width - v->rect().width), std::max(0.0f, c->rect().height - v->rect().height)};
}

Vector2 ScrollRect::Offset() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v || !c->laidOut() || !v->laidOut()) return {};
  // Measured between the top-left corners on the screen, in canvas units.
  const Vector2 scale = c->screenScale();
  const float dx = (c->screenRect().x - v->screenRect().x) / (scale.x != 0 ? scale.x : 1);
  const float dy = (c->screenRect().yMax() - v->screenRect().yMax()) / (scale.y != 0 ? scale.y : 1);
  return {dx, dy};
}

void ScrollRect::SetOffset(Vector2 wanted) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 travel = Travel();
  const Vector2 now = Offset();
  Vector2 target = now;
  if (horizontal) target.x = std::clamp(wanted.x, -travel.x, 0.0f);
  if (vertical) target.y = std::clamp(wanted.y, 0.0f, travel.y);
  const Vector2 move = target - now;
  if (move.x == 0 && move.y == 0) return;
  c->SetAnchoredPosition(c->anchoredPosition() + move);
  // The screen rectangle follows at the next layout; keep it current for reads in between.
  const Vector2 s = c->screenScale();
  Rect r = c->screenRect();
  r.x += move.x * s.x;
  r.y += move.y * s.y;
  c->SetComputed(c->rect(), r, s, c->canvas());
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
  const Vector2 travel = Travel();
  const Vector2 off = Offset();
  return {travel.x > 0 ? Clamp01(-off.x / travel.x) : 0.0f, travel.y > 0 ? Clamp01(1 - off.y / travel.y) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  const Vector2 travel = Travel();
  SetOffset({-Clamp01(p.x) * travel.x, (1 - Clamp01(p.y)) * travel.y});
}

void ScrollRect::OnDrag(const UIPointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 s = c->screenScale();
  const Vector2 delta{s.x != 0 ? e.delta.x / s.x : 0, s.y != 0 ? e.delta.y / s.y : 0};
  SetOffset(Offset() + Vector2{horizontal ? delta.x : 0, vertical ? delta.y : 0});
}

}  // namespace engine
