/*
 * Geometry becomes closures over eighth-pixel integers: each factory rounds its pixel inputs once,
 * works out a bounding box and captures what its inside test needs. Union, Minus, Intersect and
 * Offset wrap existing shapes in new ones, so a picture is a tree whose tests call down to the
 * leaves. Nothing is drawn until Canvas::Fill walks the pixels under the box, counts the samples
 * inside, takes the row's colour from the Paint and hands both to Blend. Later fills cover earlier
 * ones, so call order matters.
 */
#include "app/tools/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace raster {

namespace {

// Tied to kUnit: Fill steps two eighths per sample, so 2 * kSamples must equal kUnit for the
// samples to span exactly one pixel.
constexpr int kSamples = 4;  // per pixel and axis, at the odd eighths 1, 3, 5, 7

// a / b rounded to the nearest integer, halves away from zero; b > 0.
int64_t RoundDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

// Needs at least one point, because front() seeds the box; Polygon inherits this.
Box Bounds(const std::vector<Point>& points) {
  Box box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Point& p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

// Directions of the star's corners in 1/65536: from straight up, clockwise on screen, every 36 degrees.
// Kept as numbers rather than computed so the corners never depend on a maths library.
constexpr std::array<std::pair<int64_t, int64_t>, 10> kStarDirections = {{
    {0, -65536},
    {38521, -53020},
    {62328, -20252},
    {62328, 20252},
    {38521, 53020},
    {0, 65536},
    {-38521, 53020},
    {-62328, 20252},
    {-62328, -20252},
    {-38521, -53020},
}};

}  // namespace

int64_t Units(double pixels) { return std::llround(pixels * static_cast<double>(kUnit)); }

Point P(double x, double y) { return Point{Units(x), Units(y)}; }

Shape Circle(double cx, double cy, double radius) {
  const int64_t x = Units(cx), y = Units(cy), r = Units(radius);
  return Shape(Box{x - r, y - r, x + r, y + r}, [x, y, r](int64_t px, int64_t py) {
    const int64_t dx = px - x, dy = py - y;
    return dx * dx + dy * dy <= r * r;
  });
}

Shape Ring(double cx, double cy, double outer, double inner) {
  return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

Shape RoundRect(double x0, double y0, double x1, double y1, double radius) {
  const Box box{Units(x0), Units(y0), Units(x1), Units(y1)};
  // Capping at half the shorter side keeps the limits of the clamps below in order. A 10 x 4 pixel
  // box with radius 3 gets min(24, 16) = 16. The corners must be given in order, as std::clamp
  // needs an upper limit of at least 0 here.
  const int64_t r = std::clamp<int64_t>(Units(radius), 0, std::min(box.x1 - box.x0, box.y1 - box.y0) / 2);
  return Shape(box, [box, r](int64_t px, int64_t py) {
    // Nearest point of the rectangle shrunk by r; being within r of it rounds the corners and
    // leaves the straight sides at the box.
    const int64_t nx = std::clamp(px, box.x0 + r, box.x1 - r);
    const int64_t ny = std::clamp(py, box.y0 + r, box.y1 - r);
    const int64_t dx = px - nx, dy = py - ny;
    return dx * dx + dy * dy <= r * r;
  });
}

// The inner radius shrinks by the thickness so both corner arcs share a centre, reaching square
// corners at 0. The thickness must not exceed half the shorter side, or the inner corners cross.
Shape RoundRectOutline(double x0, double y0, double x1, double y1, double radius, double thickness) {
  return Minus(RoundRect(x0, y0, x1, y1, radius), RoundRect(x0 + thickness, y0 + thickness, x1 - thickness,
                                                            y1 - thickness, std::max(0.0, radius - thickness)));
}

Shape Polygon(std::vector<Point> points) {
  const Box box = Bounds(points);
  return Shape(box, [points = std::move(points)](int64_t px, int64_t py) {
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      const int64_t cross = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
      // Counts edges to the right of the sample. The half-open y range counts a corner shared by
      // two edges once and skips horizontal edges. For the square (0,0), (8,0), (8,8), (0,8) and
      // sample (3,5), the right edge gives cross 40 and winding 1; the left gives 24, which fails
      // the test below.
      if (a.y <= py && py < b.y && cross > 0) ++winding;
      if (b.y <= py && py < a.y && cross < 0) --winding;
    }
    return winding != 0;
  });
}

Shape Stroke(Point a, Point b, double width) {
  const int64_t half = Units(width / 2);
  const Box box{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                std::max(a.y, b.y) + half};
  return Shape(box, [a, b, half](int64_t px, int64_t py) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    const int64_t ax = px - a.x, ay = py - a.y;
    const int64_t length2 = dx * dx + dy * dy;
    const int64_t along = ax * dx + ay * dy;
    // Before a, or with both ends equal, the distance to a decides, so a zero-length stroke is a
    // disc.
    if (length2 == 0 || along <= 0) return ax * ax + ay * ay <= half * half;
    if (along >= length2) {
      const int64_t bx = px - b.x, by = py - b.y;
      return bx * bx + by * by <= half * half;
    }
    // Squared distance to the line, times length2: |ap|^2 * length2 - along^2.
    return (ax * ax + ay * ay) * length2 - along * along <= half * half * length2;
  });
}

// Fewer than two points give an empty shape. Overlapping joints are not painted twice, since the
// union is filled as one shape.
Shape Polyline(const std::vector<Point>& points, double width, bool closed) {
  std::vector<Shape> strokes;
  for (size_t i = 0; i + 1 < points.size(); ++i) strokes.push_back(Stroke(points[i], points[i + 1], width));
  if (closed && points.size() > 2) strokes.push_back(Stroke(points.back(), points.front(), width));
  return Union(std::move(strokes));
}

std::vector<Point> StarPoints(double cx, double cy, double outer, double inner) {
  const Point c = P(cx, cy);
  std::vector<Point> points;
  for (size_t k = 0; k < kStarDirections.size(); ++k) {
    // For outer 10, r is 80 and k = 2 gives offsets 76 and -25. RoundDiv treats both signs alike,
    // so the star stays mirror-symmetric.
    const int64_t r = Units(k % 2 == 0 ? outer : inner);
    points.push_back(Point{c.x + RoundDiv(r * kStarDirections[k].first, 65536),
                           c.y + RoundDiv(r * kStarDirections[k].second, 65536)});
  }
  return points;
}

Shape Union(std::vector<Shape> shapes) {
  // The inverted box makes Contains reject every point of an empty union.
  Box box = shapes.empty() ? Box{0, 0, -1, -1} : shapes.front().box();
  for (const Shape& s : shapes) {
    box.x0 = std::min(box.x0, s.box().x0);
    box.y0 = std::min(box.y0, s.box().y0);
    box.x1 = std::max(box.x1, s.box().x1);
    box.y1 = std::max(box.y1, s.box().y1);
  }
  return Shape(box, [shapes = std::move(shapes)](int64_t px, int64_t py) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.Contains(px, py); });
  });
}

Shape Minus(Shape a, Shape b) {
  const Box box = a.box();
  return Shape(box, [a = std::move(a), b = std::move(b)](int64_t px, int64_t py) {
    return a.Contains(px, py) && !b.Contains(px, py);
  });
}

Shape Intersect(Shape a, Shape b) {
  // Boxes that don't overlap come out inverted, which Contains always rejects.
  const Box box{std::max(a.box().x0, b.box().x0), std::max(a.box().y0, b.box().y0), std::min(a.box().x1, b.box().x1),
                std::min(a.box().y1, b.box().y1)};
  return Shape(box, [a = std::move(a), b = std::move(b)](int64_t px, int64_t py) {
    return a.Contains(px, py) && b.Contains(px, py);
  });
}

Shape Offset(Shape shape, double dx, double dy) {
  const int64_t ox = Units(dx), oy = Units(dy);
  const Box box{shape.box().x0 + ox, shape.box().y0 + oy, shape.box().x1 + ox, shape.box().y1 + oy};
  return Shape(box,
               [shape = std::move(shape), ox, oy](int64_t px, int64_t py) { return shape.Contains(px - ox, py - oy); });
}

Rgba Paint::At(int64_t y) const {
  // Also keeps span above zero for the division; Solid relies on this with y0 and y1 both 0.
  if (y1 <= y0 || top == bottom) return top;
  const int64_t span = y1 - y0;
  const int64_t t = std::clamp<int64_t>(y - y0, 0, span);
  auto mix = [&](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>(from + RoundDiv((int64_t{to} - from) * t, span));
  };
  return Rgba{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
}

Paint Solid(Rgba colour) { return Paint{colour, colour, 0, 0}; }

Paint Gradient(Rgba top, Rgba bottom, double y0, double y1) { return Paint{top, bottom, Units(y0), Units(y1)}; }

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width), height_(height), pixels_(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4, 0) {}

Rgba Canvas::At(int32_t x, int32_t y) const {
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return Rgba{p[0], p[1], p[2], p[3]};
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  const Box& box = shape.box();
  // Clipping to the canvas keeps Blend's index in range. The extra pixel absorbs division
  // truncating towards zero; surplus pixels simply count no samples.
  const int64_t x0 = std::max<int64_t>(0, box.x0 / kUnit - 1), x1 = std::min<int64_t>(width_ - 1, box.x1 / kUnit + 1);
  const int64_t y0 = std::max<int64_t>(0, box.y0 / kUnit - 1), y1 = std::min<int64_t>(height_ - 1, box.y1 / kUnit + 1);
  for (int64_t y = y0; y <= y1; ++y) {
    const Rgba colour = paint.At(y * kUnit + kUnit / 2);
    for (int64_t x = x0; x <= x1; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          inside += shape.Contains(x * kUnit + 2 * sx + 1, y * kUnit + 2 * sy + 1) ? 1 : 0;
      if (inside > 0) Blend(static_cast<int32_t>(x), static_cast<int32_t>(y), colour, inside);
    }
  }
}

// Source over destination, straight alpha, in integers.
void Canvas::Blend(int32_t x, int32_t y, Rgba colour, int samples) {
  uint8_t* d = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  const int64_t sa = RoundDiv(int64_t{colour.a} * samples, kSamples * kSamples);
  // Besides skipping invisible paint, this keeps total above zero for the division below.
  if (sa == 0) return;
  const int64_t da = d[3];
  const int64_t keep = da * (255 - sa);  // destination's weight, times 255
  const int64_t total = sa * 255 + keep;
  const uint8_t source[3] = {colour.r, colour.g, colour.b};
  // Colours are weighted by alpha, so a fully transparent destination contributes nothing. Black
  // at sa 64 over opaque white: keep is 48705, total 65025, and the channel becomes 191.
  for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((source[c] * sa * 255 + d[c] * keep + total / 2) / total);
  d[3] = static_cast<uint8_t>((total + 127) / 255);
}

}  // namespace raster
