#pragma once
// Vector drawing for the pictures the authoring tools make, over the cairo library: filled shapes (rounded
// rectangles, circles, polygons, round-capped strokes and lines, and their unions, differences and
// intersections) painted in a solid colour or a vertical gradient onto an RGBA canvas, anti-aliased.
//
// A shape is drawn as coverage into a mask the size of the canvas, and the paint is then laid through the
// mask, so a shape made of overlapping parts is painted once: a translucent union is as even as one path.
// Coordinates are in pixels from the top-left corner, y downwards; a pixel's centre is at (x + 0.5, y + 0.5).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct _cairo;
struct _cairo_surface;

namespace drawing {

struct Point {
  double x = 0;
  double y = 0;
};
constexpr Point P(double x, double y) { return Point{x, y}; }

// A region of the plane. Its drawing adds the region's coverage, in the current source and operator of the
// cairo context, to what the context draws on.
class Shape {
 public:
  using Draw = std::function<void(_cairo* cr)>;
  explicit Shape(Draw draw) : draw_(std::move(draw)) {}
  void DrawInto(_cairo* cr) const { draw_(cr); }

 private:
  Draw draw_;
};

Shape Circle(double cx, double cy, double radius);
// The band between two circles of one centre.
Shape Ring(double cx, double cy, double outer, double inner);
// The radius is held to half the shorter side.
Shape RoundRect(double x0, double y0, double x1, double y1, double radius);
// The band of the given thickness inside the edge of a rounded rectangle.
Shape RoundRectOutline(double x0, double y0, double x1, double y1, double radius, double thickness);
// A polygon by its corners (either turning direction; nonzero winding).
Shape Polygon(std::vector<Point> points);
// A straight stroke with round caps: every point within width / 2 of the segment a-b.
Shape Stroke(Point a, Point b, double width);
// A line through the points with round joins and caps; closed adds the segment back to the first point.
Shape Polyline(std::vector<Point> points, double width, bool closed);
// A five-pointed star pointing up: corners alternate between the outer and the inner radius.
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner);

Shape Union(std::vector<Shape> shapes);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Offset(Shape shape, double dx, double dy);

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};
// 0xRRGGBB with an alpha.
constexpr Rgba Hex(uint32_t rgb, uint8_t alpha = 255) {
  return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), alpha};
}

// A colour that runs from top at y0 to bottom at y1 (pixels), constant beyond them.
struct Paint {
  Rgba top;
  Rgba bottom;
  double y0 = 0;
  double y1 = 0;
};
Paint Solid(Rgba colour);
Paint Gradient(Rgba top, Rgba bottom, double y0, double y1);

class Canvas {
 public:
  Canvas(int32_t width, int32_t height);  // transparent
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // Straight-alpha RGBA rows, top first.
  std::vector<uint8_t> Pixels() const;
  Rgba At(int32_t x, int32_t y) const;

  // Paints the shape over what is there, each pixel in the share of it that the shape covers.
  void Fill(const Shape& shape, const Paint& paint);

 private:
  int32_t width_;
  int32_t height_;
  _cairo_surface* surface_ = nullptr;
};

}  // namespace drawing
