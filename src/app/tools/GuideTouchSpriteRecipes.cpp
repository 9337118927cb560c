// The recipes of the guide's touch pictures: the pointing hand in its four quarter turns (its fingertip
// at the picture's centre, the hand in one quarter of it, so a turn about the centre keeps the tip on
// the target) and the ring that marks the hole of the guide's mask.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/tools/SpriteGenerator.h"

namespace {

using drawing::Canvas;
using drawing::Hex;
using drawing::P;
using drawing::Point;
using drawing::Rgba;
using drawing::Shape;
using drawing::Solid;

constexpr int kHandSize = 192;
constexpr double kHandScale = 0.62;

constexpr Rgba kOutline = Hex(0x5A3417);
constexpr Rgba kSkin = Hex(0xFFD7AE);
constexpr Rgba kSkinShade = Hex(0xE9B283);
constexpr Rgba kCuff = Hex(0x2F6FD0);
constexpr Rgba kCuffLight = Hex(0x5A93E8);
constexpr Rgba kShadow = Hex(0x000000, 70);

// Places the hand drawn pointing straight up with its fingertip at (0, 0) (y downwards): scaled, turned
// counter-clockwise on the screen by `degrees` and moved to the picture's centre.
struct Frame {
  double cosA = 1, sinA = 0;
  Point At(double x, double y) const {
    const double sx = x * kHandScale, sy = y * kHandScale;
    return P(kHandSize / 2.0 + sx * cosA + sy * sinA, kHandSize / 2.0 - sx * sinA + sy * cosA);
  }
  Shape Stroke(double x0, double y0, double x1, double y1, double width) const {
    return drawing::Stroke(At(x0, y0), At(x1, y1), width * kHandScale);
  }
  Shape Poly(std::vector<Point> local) const {
    for (Point& p : local) p = At(p.x, p.y);
    return drawing::Polygon(std::move(local));
  }
  Shape Outline(std::vector<Point> local, double width) const {
    for (Point& p : local) p = At(p.x, p.y);
    return drawing::Polyline(std::move(local), width * kHandScale, true);
  }
};

// The hand's parts in its own frame: the raised index finger, three curled fingers, the thumb laid
// across, the back of the hand and the cuff.
const std::vector<Point> kPalm = {P(-14, 52), P(28, 50),  P(42, 72),  P(40, 106),
                                  P(22, 124), P(-8, 124), P(-18, 98), P(-18, 62)};
const std::vector<Point> kCuffShape = {P(-14, 118), P(34, 116), P(38, 154), P(-16, 156)};

std::vector<Shape> Fingers(const Frame& f, double grow) {
  return {f.Stroke(0, 11, 0, 56, 22 + grow), f.Stroke(10, 64, 36, 64, 20 + grow), f.Stroke(12, 82, 38, 82, 20 + grow),
          f.Stroke(12, 100, 35, 100, 18 + grow), f.Stroke(-12, 96, -28, 74, 17 + grow)};
}

void Hand(Canvas& c, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  const Frame f{std::cos(a), std::sin(a)};
  // A soft shadow, then the dark edge, then the fills.
  std::vector<Shape> edge = Fingers(f, 7);
  edge.push_back(f.Poly(kPalm));
  edge.push_back(f.Outline(kPalm, 7));
  edge.push_back(f.Poly(kCuffShape));
  edge.push_back(f.Outline(kCuffShape, 7));
  c.Fill(drawing::Offset(drawing::Union(edge), 3, 4), Solid(kShadow));
  c.Fill(drawing::Union(std::move(edge)), Solid(kOutline));
  c.Fill(f.Poly(kCuffShape), Solid(kCuff));
  c.Fill(f.Stroke(-12, 126, 32, 124, 6), Solid(kCuffLight));
  std::vector<Shape> skin = Fingers(f, 0);
  skin.push_back(f.Poly(kPalm));
  c.Fill(drawing::Union(std::move(skin)), Solid(kSkin));
  // The creases between the curled fingers, and the nail of the raised one.
  c.Fill(drawing::Union({f.Stroke(14, 73, 34, 73, 2.5), f.Stroke(15, 91, 34, 91, 2.5)}), Solid(kSkinShade));
  c.Fill(f.Stroke(0, 14, 0, 22, 9), Solid(Hex(0xFFF1E2)));
}

// The ring on the edge of the mask's hole (64 x 64, stretched by its nine slices): a bright band with
// a faint glow outside it.
void Ring(Canvas& c) {
  c.Fill(drawing::RoundRectOutline(0, 0, 64, 64, 22, 4), Solid(Hex(0xFFE45C, 90)));
  c.Fill(drawing::RoundRectOutline(3, 3, 61, 61, 19, 6), Solid(Hex(0xFFE45C)));
  c.Fill(drawing::RoundRectOutline(8, 8, 56, 56, 14, 1.5), Solid(Hex(0xFFFFFF, 160)));
}

SpriteRecipe HandRecipe(std::string name, double turn) {
  // The picture at no turn points up and to the left: the hand's own frame turned by 45 degrees.
  return SpriteRecipe{std::move(name), kHandSize, kHandSize, {}, [turn](Canvas& c) { Hand(c, 45 + turn); }};
}

}  // namespace

std::vector<SpriteRecipe> GuideTouchSpriteRecipes() {
  return {
      HandRecipe("UI/Guide/finger", 0),
      HandRecipe("UI/Guide/finger_90", 90),
      HandRecipe("UI/Guide/finger_180", 180),
      HandRecipe("UI/Guide/finger_270", 270),
      SpriteRecipe{"UI/Guide/ring", 64, 64, {24, 24, 24, 24}, Ring},
  };
}
