/*
 * Computes where a row, column or grid puts its children and how much room they need. Both
 * questions start from the same filtered child list and, for rows and columns, from LayoutSizeOf,
 * so the measured size and the placement agree on who counts. PlaceChildren turns the results into
 * anchors, size delta and anchored position through PlaceAt, measuring from the top-left corner.
 * Room left over is shared out by the alignment fractions and is never taken as negative, so
 * content that is too large starts at the padding and runs over the right or bottom edge.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The children a group places, in hierarchy order.
std::vector<RectTransform*> LaidOutChildren(const GameObject* go) {
  std::vector<RectTransform*> out;
  for (auto& child : go->children()) {
    if (!child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    // A disabled layout element has no say, so its child is placed as if it had none.
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Fractions of the free room before the content, by alignment: x from the left, y from the top.
float AlignX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0;
  }
}
float AlignY(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0;
  }
}

// Puts a child with its top-left corner at (left, top) measured inwards from the group's top-left.
void PlaceAt(RectTransform* rt, float left, float top, Vector2 size) {
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetSizeDelta(size);
  // The anchored position is that of the pivot, with y pointing up, hence the negated top. A 100 x
  // 40 child with its pivot at (0.5, 0.5), put at left 10 and top 20, gets (10 + 50, -20 - 20) =
  // (60, -40).
  rt->SetAnchoredPosition({left + size.x * rt->pivot().x, -top - size.y * (1 - rt->pivot().y)});
}

}  // namespace

ContentSizeFitter::ContentSizeFitter() { live_.push_back(this); }

ContentSizeFitter::~ContentSizeFitter() {
  auto it = std::find(live_.begin(), live_.end(), this);
  *it = live_.back();
  live_.pop_back();
  detail::NoteCanvasTreeChanged();
}

Vector2 LayoutSizeOf(const RectTransform& rt) {
  Vector2 size = rt.laidOut() ? rt.rect().size() : rt.sizeDelta();
  // On an axis with a point anchor the size delta is the size, so it is read directly and a delta
  // set since the last layout counts at once. A stretched axis needs the laid out rectangle, and
  // falls back on the delta until there is one.
  if (rt.anchorMin().x == rt.anchorMax().x) size.x = rt.sizeDelta().x;
  if (rt.anchorMin().y == rt.anchorMax().y) size.y = rt.sizeDelta().y;
  if (auto* le = rt.gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
    // Each axis is overridden on its own, and 0 counts as set.
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

// ---- Row or column ----

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  // Sizes add up along the main axis, while across it the largest child decides. A row of three
  // children 100 wide, with spacing 10 and padding 5 on both sides, needs 300 + 20 + 10 = 330.
  const std::vector<RectTransform*> children = LaidOutChildren(gameObject());
  float main = 0, cross = 0;
  for (RectTransform* rt : children) {
    const Vector2 s = LayoutSizeOf(*rt);
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
  }
  // The check also guards the subtraction: size() is unsigned, so with no children size() - 1
  // would wrap to a huge number.
  if (children.size() > 1) main += spacing * static_cast<float>(children.size() - 1);
  const float padX = static_cast<float>(padding.left + padding.right);
  const float padY = static_cast<float>(padding.top + padding.bottom);
  return vertical_ ? Vector2{cross + padX, main + padY} : Vector2{main + padX, cross + padY};
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren(Vector2 size) {
  const std::vector<RectTransform*> children = LaidOutChildren(gameObject());
  const Vector2 need = PreferredSize();
  const float innerW = size.x - static_cast<float>(padding.left + padding.right);
  const float innerH = size.y - static_cast<float>(padding.top + padding.bottom);
  // Free room along the main axis shifts the whole run; across it, each child on its own.
  const float freeMain = std::max(0.0f, vertical_ ? size.y - need.y : size.x - need.x);
  // A column 500 high whose children need 300 has 200 free, so with a middle alignment the run
  // starts 100 further down.
  float at = (vertical_ ? static_cast<float>(padding.top) : static_cast<float>(padding.left)) +
             freeMain * (vertical_ ? AlignY(childAlignment) : AlignX(childAlignment));
  for (RectTransform* rt : children) {
    Vector2 s = LayoutSizeOf(*rt);
    // The stretched size replaces even a layout element's preferred one. PreferredSize does not
    // apply it and goes on counting the child's own cross size.
    if (childControlCross) (vertical_ ? s.x : s.y) = vertical_ ? innerW : innerH;
    if (vertical_) {
      const float left = static_cast<float>(padding.left) + std::max(0.0f, innerW - s.x) * AlignX(childAlignment);
      PlaceAt(rt, left, at, s);
      at += s.y + spacing;
    } else {
      const float top = static_cast<float>(padding.top) + std::max(0.0f, innerH - s.y) * AlignY(childAlignment);
      PlaceAt(rt, at, top, s);
      at += s.x + spacing;
    }
  }
}

// ---- Grid ----

int GridLayoutGroup::Columns(float width, int cells) const {
  if (cells <= 0) return 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up so that the cells fit in the rows: 7 cells in 3 rows take (7 + 2) / 3 = 3
      // columns.
      return std::max(1, (cells + rows - 1) / rows);
    }
    case Constraint::Flexible:
      break;
  }
  const float inner = width - static_cast<float>(padding.left + padding.right);
  const float step = cellSize.x + spacing.x;
  // n columns have only n - 1 gaps, so one spacing is added before dividing. Cells 100 wide with
  // spacing 10 in an inner width of 320 give 330 / 110 = 3. The small addition keeps rounding
  // errors from losing a column that fits exactly. A step of zero or less cannot be divided by, so
  // all cells go in one row.
  const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : cells;
  return std::clamp(fit, 1, cells);
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LaidOutChildren(gameObject()).size());
  const RectTransform* own = GetComponent<RectTransform>();
  // The width comes from the last layout; before the first it counts as 0, so a flexible grid's
  // wanted height can change once its width is known.
  const float width = own && own->laidOut() ? own->rect().width : 0;
  const int cols = constraint == Constraint::Flexible ? std::max(1, std::min(n, Columns(width, n))) : Columns(width, n);
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // Columns without a cell take no room: 3 cells under a fixed count of 5 are measured as 3 wide.
  // PlaceChildren aligns by the same rule.
  const int shownCols = std::min(cols, std::max(n, 1));
  auto span = [](int count, float cell, float gap) {
    return count <= 0 ? 0.0f : static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap;
  };
  return {span(n == 0 ? 0 : shownCols, cellSize.x, spacing.x) + static_cast<float>(padding.left + padding.right),
          span(rows, cellSize.y, spacing.y) + static_cast<float>(padding.top + padding.bottom)};
}

void GridLayoutGroup::PlaceChildren(Vector2 size) {
  const std::vector<RectTransform*> children = LaidOutChildren(gameObject());
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int cols = Columns(size.x, n);
  const int rows = (n + cols - 1) / cols;
  const int usedCols = std::min(cols, n);
  const float contentW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
  const float contentH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  const float left0 =
      static_cast<float>(padding.left) +
      std::max(0.0f, size.x - static_cast<float>(padding.left + padding.right) - contentW) * AlignX(childAlignment);
  const float top0 =
      static_cast<float>(padding.top) +
      std::max(0.0f, size.y - static_cast<float>(padding.top + padding.bottom) - contentH) * AlignY(childAlignment);
  for (int i = 0; i < n; ++i) {
    // With 3 columns, cell 5 lands in column 2 of row 1. A short last row starts at the same left
    // edge as the others, since alignment moves the grid as a whole.
    const int col = i % cols, row = i / cols;
    PlaceAt(children[static_cast<std::size_t>(i)], left0 + static_cast<float>(col) * (cellSize.x + spacing.x),
            top0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
  }
}

}  // namespace engine
