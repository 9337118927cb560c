#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.
#include "engine/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two rectangles is in both.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
  // The common part of two rectangles; empty (zero size) when they do not overlap.
  constexpr Rect Intersect(const Rect& o) const {
    const float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
    const float x1 = xMax() < o.xMax() ? xMax() : o.xMax(), y1 = yMax() < o.yMax() ? yMax() : o.yMax();
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return MinMax(x0, y0, x1, y1);
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
