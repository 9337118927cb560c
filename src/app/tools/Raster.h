#pragma once
// A small rasteriser for the pictures the authoring tools draw: filled shapes (rounded rectangles, circles,
// polygons, round-capped strokes, and their unions, differences and intersections) painted in a solid
// colour or a vertical gradient onto an RGBA canvas, anti-aliased by 4 x 4 samples a pixel.
//
// All of it is integer arithmetic: coordinates are held in eighths of a pixel (the samples sit at the odd
// eighths), sample tests are exact products, and colours blend with integer rounding, so a recipe gives the
// same pixels on every machine. Coordinates are in pixels from the top-left corner, y downwards.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace raster {

constexpr int64_t kUnit = 8;  // eighths of a pixel

// A pixel coordinate in eighths, rounded to the nearest eighth.
int64_t Units(double pixels);

struct Point {
  int64_t x = 0;  // eighths of a pixel
  int64_t y = 0;
};
Point P(double x, double y);

struct Box {
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // eighths of a pixel, inclusive
};

// A region of the plane: a bounding box and a test of sample points inside it.
class Shape {
 public:
  using Test = std::function<bool(int64_t x, int64_t y)>;
  Shape(Box box, Test inside) : box_(box), inside_(std::move(inside)) {}
  const Box& box() const { return box_; }
  bool Contains(int64_t x, int64_t y) const {
    return x >= box_.x0 && x <= box_.x1 && y >= box_.y0 && y <= box_.y1 && inside_(x, y);
  }

 private:
  Box box_;
  Test inside_;
};

Shape Circle(double cx, double cy, double radius);
// The band between two circles of one centre.
Shape Ring(double cx, double cy, double outer, double inner);
Shape RoundRect(double x0, double y0, double x1, double y1, double radius);
// The band of the given thickness inside the edge of a rounded rectangle.
Shape RoundRectOutline(double x0, double y0, double x1, double y1, double radius, double thickness);
// A polygon by its corners (either turning direction; nonzero winding).
Shape Polygon(std::vector<Point> points);
// A straight stroke with round caps: every point within width / 2 of the segment a-b.
Shape Stroke(Point a, Point b, double width);
// Strokes along the points, joined by their round caps; closed adds the segment back to the first point.
Shape Polyline(const std::vector<Point>& points, double width, bool closed);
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
  int64_t y0 = 0;  // eighths of a pixel
  int64_t y1 = 0;
  Rgba At(int64_t y) const;
};
Paint Solid(Rgba colour);
Paint Gradient(Rgba top, Rgba bottom, double y0, double y1);

class Canvas {
 public:
  Canvas(int32_t width, int32_t height);  // transparent
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA rows, top first
  Rgba At(int32_t x, int32_t y) const;

  // Paints the shape over what is there: each pixel takes the paint in the share of its samples inside.
  void Fill(const Shape& shape, const Paint& paint);

 private:
  void Blend(int32_t x, int32_t y, Rgba colour, int samples);
  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace raster
