/*
 * Builds shapes as closures that issue cairo calls, and paints them onto an ARGB32 image surface.
 * Simple shapes make a path and fill or stroke it; composite shapes hold other shapes and call
 * their DrawInto when they are drawn themselves, so nothing is rasterised until Canvas::Fill runs.
 * Fill draws the shape into an alpha mask, then lays the paint through it. Shapes share a
 * convention: the context's source is opaque on entry and again on return, and the operator is the
 * caller's, which lets the same shape add, remove or keep coverage.
 */
#include "app/tools/Drawing.h"

#include <cairo/cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace drawing {

namespace {

// Coverage is drawn in an opaque source; a composite shape sets it back after painting its group.
void OpaqueSource(cairo_t* cr) { cairo_set_source_rgba(cr, 0, 0, 0, 1); }

void RoundRectPath(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
  const double r = std::clamp(radius, 0.0, std::min(x1 - x0, y1 - y0) / 2);
  if (r <= 0) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    return;
  }
  constexpr double kQuarter = std::numbers::pi / 2;
  cairo_new_sub_path(cr);
  // Angles grow from the positive x axis towards positive y, clockwise on screen, so the corners
  // go top right, bottom right, bottom left, top left. cairo joins each arc to the end of the one
  // before with a straight line, which makes the sides; closing the path adds the top one.
  cairo_arc(cr, x1 - r, y0 + r, r, -kQuarter, 0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, kQuarter);
  cairo_arc(cr, x0 + r, y1 - r, r, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x0 + r, y0 + r, r, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

// A shape that is one path filled by the nonzero rule.
Shape FilledPath(std::function<void(cairo_t*)> path) {
  return Shape([path = std::move(path)](cairo_t* cr) {
    cairo_new_path(cr);
    path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  });
}

// Draws a into a group of its own, lets combine draw b over it with the given operator, and adds the group
// to the target in the target's own operator.
Shape Combined(Shape a, Shape b, cairo_operator_t combine) {
  return Shape([a = std::move(a), b = std::move(b), combine](cairo_t* cr) {
    // The group keeps the two shapes apart from what the target already holds, so combine acts on
    // a's coverage alone. A group inherits the caller's operator, hence the reset to OVER.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    OpaqueSource(cr);
    a.DrawInto(cr);
    if (combine == CAIRO_OPERATOR_DEST_IN) {
      // b's coverage as one group, so that the parts of a union all count before the intersection.
      cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      OpaqueSource(cr);
      b.DrawInto(cr);
      cairo_pop_group_to_source(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
      cairo_paint(cr);
    } else {
      // Subtraction needs no second group: each part of b takes away its own share in turn, and an
      // overlap just removes more.
      cairo_set_operator(cr, combine);
      OpaqueSource(cr);
      b.DrawInto(cr);
    }
    cairo_pop_group_to_source(cr);  // the target's operator is back
    cairo_paint(cr);
    // Popping left the group as the source, and the next shape of a Union would be drawn with that
    // picture instead of full coverage.
    OpaqueSource(cr);
  });
}

// Directions of the star's corners in 1/65536: from straight up, clockwise on screen, every 36 degrees.
constexpr std::array<std::pair<int, int>, 10> kStarDirections = {{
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

// Adding half the alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64) /
// 128 = 128. The cap at 255 covers a channel larger than its alpha, and alpha 0 has no colour to
// recover.
uint8_t Unpremultiply(uint8_t channel, uint8_t alpha) {
  return alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

Shape Circle(double cx, double cy, double radius) {
  return FilledPath([=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, std::max(0.0, radius), 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
  });
}

Shape Ring(double cx, double cy, double outer, double inner) {
  return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

Shape RoundRect(double x0, double y0, double x1, double y1, double radius) {
  return FilledPath([=](cairo_t* cr) { RoundRectPath(cr, x0, y0, x1, y1, radius); });
}

Shape RoundRectOutline(double x0, double y0, double x1, double y1, double radius, double thickness) {
  // The inner corners shrink by the thickness so that both arcs share a centre and the band stays
  // even: radius 10 and thickness 3 give an inner radius of 7, centred at x0 + 3 + 7 = x0 + 10. A
  // thickness at or above the radius leaves square inner corners.
  return Minus(RoundRect(x0, y0, x1, y1, radius), RoundRect(x0 + thickness, y0 + thickness, x1 - thickness,
                                                            y1 - thickness, std::max(0.0, radius - thickness)));
}

Shape Polygon(std::vector<Point> points) {
  return FilledPath([points = std::move(points)](cairo_t* cr) {
    if (points.empty()) return;
    cairo_move_to(cr, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
  });
}

Shape Stroke(Point a, Point b, double width) { return Polyline({a, b}, width, false); }

Shape Polyline(std::vector<Point> points, double width, bool closed) {
  return Shape([points = std::move(points), width, closed](cairo_t* cr) {
    if (points.empty() || width <= 0) return;
    cairo_new_path(cr);
    cairo_move_to(cr, points.front().x, points.front().y);
    // A single point still gets its round caps: a dot of the stroke's width.
    if (points.size() == 1) cairo_line_to(cr, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    // Two points are already joined by their one segment, so closing starts to matter at three.
    if (closed && points.size() > 2) cairo_close_path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  });
}

std::vector<Point> StarPoints(double cx, double cy, double outer, double inner) {
  std::vector<Point> points;
  for (size_t k = 0; k < kStarDirections.size(); ++k) {
    // Even directions are the tips, odd ones the notches. With the centre at 0, outer 10 and inner
    // 4, the first corner is (0, -10) and the second about (2.35, -3.24).
    const double r = k % 2 == 0 ? outer : inner;
    points.push_back(Point{cx + r * kStarDirections[k].first / 65536.0, cy + r * kStarDirections[k].second / 65536.0});
  }
  return points;
}

Shape Union(std::vector<Shape> shapes) {
  return Shape([shapes = std::move(shapes)](cairo_t* cr) {
    // The parts go down one after another in the caller's operator; under OVER, full coverage
    // stays full where they overlap. An empty list draws nothing.
    for (const Shape& s : shapes) s.DrawInto(cr);
  });
}

Shape Minus(Shape a, Shape b) { return Combined(std::move(a), std::move(b), CAIRO_OPERATOR_DEST_OUT); }

Shape Intersect(Shape a, Shape b) { return Combined(std::move(a), std::move(b), CAIRO_OPERATOR_DEST_IN); }

Shape Offset(Shape shape, double dx, double dy) {
  return Shape([shape = std::move(shape), dx, dy](cairo_t* cr) {
    // Restoring the state keeps the shift from reaching shapes drawn afterwards; nested offsets
    // add up.
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    shape.DrawInto(cr);
    cairo_restore(cr);
  });
}

// Equal colours and an empty range send Fill down its plain colour branch.
Paint Solid(Rgba colour) { return Paint{colour, colour, 0, 0}; }

Paint Gradient(Rgba top, Rgba bottom, double y0, double y1) { return Paint{top, bottom, y0, y1}; }

// Negative sizes become 0. The surface is created from the clamped members, which works because
// they are declared before surface_.
Canvas::Canvas(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {}

Canvas::~Canvas() { cairo_surface_destroy(surface_); }

// The coordinates index the pixel memory directly, so they must lie within the canvas, as they do
// in the loops of Pixels.
Rgba Canvas::At(int32_t x, int32_t y) const {
  // cairo may hold drawing back; flushing completes it before the memory is read directly.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // ARGB32 is one native-endian 32-bit word a pixel, its colour premultiplied by its alpha.
  const uint32_t word = *reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride + x * 4);
  const auto a = static_cast<uint8_t>(word >> 24);
  return Rgba{Unpremultiply(static_cast<uint8_t>(word >> 16), a), Unpremultiply(static_cast<uint8_t>(word >> 8), a),
              Unpremultiply(static_cast<uint8_t>(word), a), a};
}

std::vector<uint8_t> Canvas::Pixels() const {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x) {
      const Rgba p = At(x, y);
      out.insert(out.end(), {p.r, p.g, p.b, p.a});
    }
  return out;
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  if (width_ == 0 || height_ == 0) return;
  // A new image surface starts cleared, so pixels the shape never reaches keep zero coverage.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
  cairo_t* m = cairo_create(mask);
  cairo_set_antialias(m, CAIRO_ANTIALIAS_BEST);
  OpaqueSource(m);
  shape.DrawInto(m);
  cairo_destroy(m);

  cairo_t* cr = cairo_create(surface_);
  auto channel = [](uint8_t v) { return v / 255.0; };
  cairo_pattern_t* source = nullptr;
  // With equal colours, or y1 not below y0 on screen, there is no ramp to draw and the top colour
  // fills the whole shape.
  if (paint.y1 > paint.y0 && paint.top != paint.bottom) {
    source = cairo_pattern_create_linear(0, paint.y0, 0, paint.y1);
    cairo_pattern_add_color_stop_rgba(source, 0, channel(paint.top.r), channel(paint.top.g), channel(paint.top.b),
                                      channel(paint.top.a));
    cairo_pattern_add_color_stop_rgba(source, 1, channel(paint.bottom.r), channel(paint.bottom.g),
                                      channel(paint.bottom.b), channel(paint.bottom.a));
    cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
  } else {
    source = cairo_pattern_create_rgba(channel(paint.top.r), channel(paint.top.g), channel(paint.top.b),
                                       channel(paint.top.a));
  }
  cairo_set_source(cr, source);
  // The mask scales the paint's own alpha: a paint at half alpha adds about a quarter on a pixel
  // that is half covered.
  cairo_mask_surface(cr, mask, 0, 0);
  // The context holds its own reference to the pattern, so this one can be dropped first.
  cairo_pattern_destroy(source);
  cairo_destroy(cr);
  cairo_surface_destroy(mask);
}

}  // namespace drawing
