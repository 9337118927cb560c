/*
 * Lays the mask's pieces round a hole using anchors, and picks the finger's picture from its
 * rotation. Open converts the hole from screen pixels to fractions of the covered area, which Span
 * applies to each child found by name; a missing child is skipped.
 */
#include "progression/GuideMask.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::RectTransform* Piece(engine::Component& mask, const char* name) {
  engine::Transform* t = mask.transform()->Find(name);
  return t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Stretches an element over the area of its parent between two anchor corners (fractions of the parent).
void Span(engine::RectTransform* rt, engine::Vector2 min, engine::Vector2 max, engine::Vector2 grow = {}) {
  if (!rt) return;
  rt->SetAnchorMin(min);
  rt->SetAnchorMax(max);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(grow);
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace

void GuideMask::Open(engine::Rect hole, engine::Rect area) {
  // Guards the divisions below; the mask keeps its previous state.
  if (area.width <= 0 || area.height <= 0) return;
  // With area.x 100 and width 800, x 300 gives 0.25. Clamping keeps a hole that overhangs the area
  // from pushing pieces outside it.
  const auto fx = [&](float x) { return std::clamp((x - area.x) / area.width, 0.0f, 1.0f); };
  const auto fy = [&](float y) { return std::clamp((y - area.y) / area.height, 0.0f, 1.0f); };
  const float x0 = fx(hole.xMin()), x1 = fx(hole.xMax()), y0 = fy(hole.yMin()), y1 = fy(hole.yMax());
  Span(Piece(*this, "Bottom"), {0, 0}, {1, y0});
  Span(Piece(*this, "Top"), {0, y1}, {1, 1});
  // The side pieces span only y0 to y1, so they don't overlap Top or Bottom.
  Span(Piece(*this, "Left"), {0, y0}, {x0, y1});
  Span(Piece(*this, "Right"), {x1, y0}, {1, y1});
  Span(Piece(*this, "Ring"), {x0, y0}, {x1, y1}, {2 * ringPadding, 2 * ringPadding});
  gameObject()->SetActive(true);
}

void GuideMask::Close() { gameObject()->SetActive(false); }

std::string GuideFinger::SpriteFor(const std::string& base, float degrees) {
  // The second modulo handles negative turns: -90 gives -1, then 3, hence "_270".
  const int quarter = ((static_cast<int>(std::lround(degrees / 90.0f)) % 4) + 4) % 4;
  static constexpr const char* kSuffix[] = {"", "_90", "_180", "_270"};
  return base + kSuffix[quarter];
}

void GuideFinger::LateUpdate() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  if (!image) return;
  const std::string wanted = SpriteFor(sprite, transform()->localEulerAngles().z);
  if (image->sprite != wanted) image->sprite = wanted;
}
