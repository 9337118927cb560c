// The pictures of the card pop-ups: the card faces by quality ("Image/Card/CardBg/{0,1,2}": common
// blue, rare purple, epic gold), the card's back and the light line that sweeps over it while it turns,
// the pictures of the cards and heroes by id ("Image/Card/CardIcon/{id}"), the effect icons by name
// ("Image/Card/AttributeIcon/{name}"), the hero fragments by quality ("Image/Hero/suipian_{q}"), the
// four card boxes ("UI/Card/box_{id}") and the white pieces the pop-ups tint (tabs, badges, panels).
//
// The card and hero pictures are drawn on a 64-unit grid and scaled to their size, each a white glyph on
// a disc of its theme's colour, so they read at a glance at any size.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/tools/SpriteGenerator.h"

namespace {

using drawing::Canvas;
using drawing::Gradient;
using drawing::Hex;
using drawing::Point;
using drawing::Rgba;
using drawing::Shape;
using drawing::Solid;

constexpr Rgba kWhite = Hex(0xFFFFFF);

// Solid colour shorthand; gradient paints go straight to the canvas's own Fill. The pictures are
// built back to front, so the order of the calls matters: a later shape lies over an earlier one.
void Fill(Canvas& c, const Shape& shape, Rgba colour) { c.Fill(shape, Solid(colour)); }

// Coordinates of a 64-unit design on a canvas of any size.
struct Grid {
  // Pixels per design unit, set by GridOf from the canvas: 160 pixels give 2.5, 48 pixels give
  // 0.75.
  double k = 1;
  Point P(double x, double y) const { return Point{x * k, y * k}; }
  double D(double v) const { return v * k; }
  Shape Circle(double x, double y, double r) const { return drawing::Circle(x * k, y * k, r * k); }
  Shape Ring(double x, double y, double outer, double inner) const {
    return drawing::Ring(x * k, y * k, outer * k, inner * k);
  }
  Shape Box(double x0, double y0, double x1, double y1, double r) const {
    return drawing::RoundRect(x0 * k, y0 * k, x1 * k, y1 * k, r * k);
  }
  Shape Stroke(double x0, double y0, double x1, double y1, double w) const {
    return drawing::Stroke(P(x0, y0), P(x1, y1), w * k);
  }
  // Takes points in design units, as Q makes them, and scales them here. Points that went through
  // P or D already would be scaled twice.
  Shape Poly(std::initializer_list<Point> points) const {
    std::vector<Point> out;
    for (const Point& p : points) out.push_back(P(p.x, p.y));
    return drawing::Polygon(std::move(out));
  }
  // The line width is in design units too and grows with the picture; closed also joins the last
  // point to the first.
  Shape Line(std::initializer_list<Point> points, double w, bool closed = false) const {
    std::vector<Point> out;
    for (const Point& p : points) out.push_back(P(p.x, p.y));
    return drawing::Polyline(std::move(out), w * k, closed);
  }
};

// The scale comes from the width alone, so the design fills the canvas exactly when it is square.
// The recipes drawn on the grid are square: 48, 64, 160 and 220 pixels.
Grid GridOf(const Canvas& c) { return Grid{static_cast<double>(c.width()) / 64.0}; }

// An unscaled design point for Poly and Line, unlike drawing::P in this file, which is given
// pixels.
constexpr Point Q(double x, double y) { return Point{x, y}; }

// ---- card faces, back and line ----

struct Tier {
  // The rim is the outer edge, top and bottom are the ends of the body's gradient, and plate is
  // the base colour under the name, which Fragment leaves out.
  Rgba rim, top, bottom, plate;
};
// Indexed directly by the quality in CardFace and Fragment with no range check, so the tier must
// be 0, 1 or 2. A new quality needs a row here and a higher limit in the two tier loops of
// CardSpriteRecipes.
constexpr Tier kTiers[3] = {
    {Hex(0x9CC8FF), Hex(0x4F86E8), Hex(0x243F9E), Hex(0x1B2C6E)},  // common
    {Hex(0xE9B5FF), Hex(0xA653DB), Hex(0x52177A), Hex(0x3A0F57)},  // rare
    {Hex(0xFFE7A0), Hex(0xF2A43A), Hex(0x9A4312), Hex(0x6B2A0A)},  // epic
};

// A card's face (240 x 330): a rim of its quality, a gradient body, a lighter picture window and a
// dark plate for the name and the progress.
void CardFace(Canvas& c, int tier) {
  const Tier& t = kTiers[tier];
  const double w = c.width(), h = c.height();
  // The layers are inset step by step: the dark base shows as a 2 pixel edge around the rim, and
  // the rim as a 6 pixel band around the body. The corner radii shrink with the insets (22, 20,
  // 15) to keep the bands even round the corners.
  Fill(c, drawing::RoundRect(0, 0, w, h, 22), Hex(0x000000, 90));
  Fill(c, drawing::RoundRect(2, 2, w - 2, h - 2, 20), t.rim);
  // The gradient's last two numbers are canvas heights, here the body's own top and bottom: 8 to
  // 322 on a 330 pixel card.
  c.Fill(drawing::RoundRect(8, 8, w - 8, h - 8, 15), Gradient(t.top, t.bottom, 8, h - 8));
  // The window's lower edge at 212 and the plate's upper edge at 222 are fixed pixels, while the
  // right and bottom edges follow the canvas. A card of another height needs these numbers changed
  // as well.
  Fill(c, drawing::RoundRect(22, 28, w - 22, 212, 14), Hex(0xFFFFFF, 48));
  // A copy, since the table is constant; alpha 200 of 255 lets some of the body's gradient
  // through.
  Rgba plate = t.plate;
  plate.a = 200;
  Fill(c, drawing::RoundRect(14, 222, w - 14, h - 14, 12), plate);
  Fill(c, drawing::RoundRect(16, 10, w - 16, 22, 6), Hex(0xFFFFFF, 60));
  if (tier == 2) {
    // Epic cards carry a star at each upper corner.
    for (double x : {30.0, w - 30.0}) Fill(c, drawing::Polygon(drawing::StarPoints(x, 30, 12, 5)), Hex(0xFFF3C4));
  }
}

// The back of a card: deep blue with a lattice, a gold frame and an emblem.
void CardBack(Canvas& c) {
  const double w = c.width(), h = c.height();
  // The same insets and radii as in CardFace, so front and back have one outline and the card
  // keeps its shape while it turns.
  Fill(c, drawing::RoundRect(0, 0, w, h, 22), Hex(0x000000, 90));
  Fill(c, drawing::RoundRect(2, 2, w - 2, h - 2, 20), Hex(0xE8B54A));
  c.Fill(drawing::RoundRect(8, 8, w - 8, h - 8, 15), Gradient(Hex(0x2B3F8F), Hex(0x121C4A), 8, h - 8));
  std::vector<Shape> lattice;
  // Both strokes of a step span h across and h down, so they run at 45 degrees. Starting at -h
  // lets diagonals that begin left of the card still cross it: at 240 x 330, d runs from -330 to
  // 540 in 30 steps, giving 60 strokes.
  for (double d = -h; d < w + h; d += 30) {
    lattice.push_back(drawing::Stroke(drawing::P(d, 8), drawing::P(d + h, h + 8), 2));
    lattice.push_back(drawing::Stroke(drawing::P(d + h, 8), drawing::P(d, h + 8), 2));
  }
  // The strokes are joined before the fill, because filling them one by one in a translucent
  // colour would make the crossings brighter. The intersection cuts off the parts that run past
  // the frame.
  Fill(c, drawing::Intersect(drawing::Union(std::move(lattice)), drawing::RoundRect(14, 14, w - 14, h - 14, 12)),
       Hex(0x5A78D8, 90));
  Fill(c, drawing::RoundRectOutline(18, 18, w - 18, h - 18, 12, 3), Hex(0xE8B54A, 200));
  Fill(c, drawing::Circle(w / 2, h / 2, 50), Hex(0xE8B54A));
  // The gradient spans just this disc, 121 to 209 on a 330 pixel card, so the emblem shows its
  // full range of colour.
  c.Fill(drawing::Circle(w / 2, h / 2, 44), Gradient(Hex(0x3552B8), Hex(0x1A2760), h / 2 - 44, h / 2 + 44));
  Fill(c, drawing::Polygon(drawing::StarPoints(w / 2, h / 2 + 3, 34, 14)), Hex(0xFFD874));
}

// A soft white band with a bright core: the light line over a turning card.
void LightLine(Canvas& c) {
  const double w = c.width(), h = c.height();
  // Three nested bands of rising alpha stand in for a blur. At 256 x 32 they are 32, 16 and 6.4
  // pixels high and start 0, 8 and 24 pixels in, so the light also thins out towards the ends.
  Fill(c, drawing::RoundRect(0, 0, w, h, h / 2), Hex(0xFFFFFF, 60));
  Fill(c, drawing::RoundRect(8, h * 0.25, w - 8, h * 0.75, h / 4), Hex(0xFFFFFF, 140));
  Fill(c, drawing::RoundRect(24, h * 0.4, w - 24, h * 0.6, h / 10), Hex(0xFFFFFF, 255));
}

// ---- pictures of the cards and heroes ----

// A disc of the theme's colour with a light rim; the glyph goes on top.
void Disc(Canvas& c, const Grid& g, Rgba top, Rgba bottom) {
  // The white disc shows as a rim 2.5 units wide around the coloured one. The gradient limits 3.5
  // and 60.5 are that disc's top and bottom, 32 - 28.5 and 32 + 28.5, and must change with its
  // radius.
  Fill(c, g.Circle(32, 32, 31), Hex(0xFFFFFF, 200));
  c.Fill(g.Circle(32, 32, 28.5), Gradient(top, bottom, g.D(3.5), g.D(60.5)));
  // A faint highlight at the upper left, drawn before the glyph so that it doesn't tint it.
  Fill(c, g.Circle(24, 20, 10), Hex(0xFFFFFF, 36));
}

using Glyph = std::function<Shape(const Grid&)>;

// StarPoints gets lengths already scaled by D, so its result goes to drawing::Polygon; Poly would
// scale it again. The star's radius of 9 leaves room inside the ring's inner radius of 13.
Shape CoinGlyph(const Grid& g) {
  return drawing::Union({drawing::Minus(g.Circle(32, 32, 17), g.Circle(32, 32, 13)),
                         drawing::Polygon(drawing::StarPoints(g.D(32), g.D(33), g.D(9), g.D(3.8)))});
}
// The side notches and the tear line are real holes, through which the disc shows, so they need no
// colour of their own.
Shape TicketGlyph(const Grid& g) {
  return drawing::Minus(g.Box(12, 20, 52, 44, 4),
                        drawing::Union({g.Circle(12, 32, 5), g.Circle(52, 32, 5), g.Stroke(38, 22, 38, 42, 2)}));
}
// The three wisps of steam are one line repeated 9 units further right.
Shape PotGlyph(const Grid& g) {
  return drawing::Union({g.Poly({Q(14, 30), Q(50, 30), Q(46, 48), Q(18, 48)}), g.Stroke(10, 30, 54, 30, 4),
                         g.Line({Q(24, 24), Q(22, 18), Q(25, 12)}, 3), g.Line({Q(33, 24), Q(31, 18), Q(34, 12)}, 3),
                         g.Line({Q(42, 24), Q(40, 18), Q(43, 12)}, 3)});
}
Shape CartGlyph(const Grid& g) {
  return drawing::Union({g.Line({Q(8, 16), Q(16, 16), Q(22, 40), Q(48, 40), Q(53, 22), Q(18, 22)}, 4),
                         g.Poly({Q(19, 24), Q(51, 24), Q(47, 37), Q(22, 37)}), g.Circle(25, 48, 4.5),
                         g.Circle(45, 48, 4.5)});
}
Shape BedGlyph(const Grid& g) {
  return drawing::Union({g.Box(10, 34, 54, 44, 2), g.Box(10, 22, 15, 50, 2), g.Box(49, 30, 54, 50, 2),
                         g.Box(16, 27, 28, 34, 3), g.Box(29, 30, 49, 34, 2)});
}
// The small triangle and the stroke above it form an arrow pointing down, as y grows downwards.
Shape TagGlyph(const Grid& g) {
  return drawing::Union(
      {drawing::Minus(g.Poly({Q(10, 18), Q(30, 18), Q(44, 32), Q(30, 46), Q(10, 46)}), g.Circle(17, 32, 3.5)),
       g.Poly({Q(44, 36), Q(56, 36), Q(50, 48)}), g.Stroke(50, 24, 50, 38, 4)});
}
Shape HammerGlyph(const Grid& g) {
  return drawing::Union({g.Stroke(22, 48, 40, 26, 6), g.Poly({Q(30, 14), Q(46, 10), Q(54, 22), Q(38, 30)})});
}
// Cutting the circle at its centre line, y = 30, leaves the lower half as the bowl; the cutting
// box merely has to reach below the circle's lowest point at 50.
Shape BowlGlyph(const Grid& g) {
  return drawing::Union({drawing::Intersect(g.Circle(32, 30, 20), g.Box(0, 30, 64, 64, 0)), g.Stroke(10, 30, 54, 30, 4),
                         g.Stroke(30, 24, 50, 8, 3), g.Stroke(36, 25, 56, 12, 3)});
}
// The triangle's lower corners are where lines from the tip touch the circle. The tip is 26 above
// the centre, twice the radius, so they lie 13 * cos 30 = 11.3 to the side and 6.5 above it.
// Moving the tip or changing the radius without them puts a kink in the drop's sides.
Shape DropGlyph(const Grid& g) {
  return drawing::Union({g.Circle(32, 38, 13), g.Poly({Q(32, 12), Q(20.7, 31.5), Q(43.3, 31.5)})});
}
Shape ShoeGlyph(const Grid& g) {
  return drawing::Union({g.Poly({Q(20, 20), Q(30, 20), Q(34, 32), Q(52, 38), Q(54, 46), Q(18, 46)}),
                         g.Stroke(6, 26, 14, 26, 3), g.Stroke(4, 34, 14, 34, 3), g.Stroke(8, 42, 14, 42, 3)});
}
Shape CapGlyph(const Grid& g) {
  return drawing::Union({g.Poly({Q(32, 14), Q(56, 26), Q(32, 38), Q(8, 26)}), g.Box(20, 30, 44, 44, 4),
                         g.Stroke(50, 28, 50, 44, 2.5), g.Circle(50, 46, 3)});
}
Shape ClockGlyph(const Grid& g) {
  return drawing::Union({g.Ring(32, 32, 19, 14.5), g.Stroke(32, 32, 32, 20, 4), g.Stroke(32, 32, 41, 37, 4)});
}
Shape CrossGlyph(const Grid& g) { return drawing::Union({g.Box(27, 14, 37, 50, 2), g.Box(14, 27, 50, 37, 2)}); }
Shape BookGlyph(const Grid& g) {
  return drawing::Union(
      {g.Poly({Q(10, 18), Q(30, 22), Q(30, 48), Q(10, 44)}), g.Poly({Q(54, 18), Q(34, 22), Q(34, 48), Q(54, 44)})});
}
// Sixteen steps of 22.5 degrees alternate between radius 21 and 15, which makes eight teeth. A
// step adds two points 0.2 radians either side of its angle, nearly half a step, so the teeth get
// flat tops and almost radial sides. The circle of 16 then rounds the bottoms of the gaps, and the
// hub is cut out last so that it stays open.
Shape GearGlyph(const Grid& g) {
  std::vector<Point> teeth;
  for (int i = 0; i < 16; ++i) {
    const double a = i * 3.14159265358979 / 8;
    const double r = (i % 2 == 0) ? 21 : 15;
    teeth.push_back(g.P(32 + r * std::cos(a - 0.2), 32 + r * std::sin(a - 0.2)));
    teeth.push_back(g.P(32 + r * std::cos(a + 0.2), 32 + r * std::sin(a + 0.2)));
  }
  return drawing::Minus(drawing::Union({drawing::Polygon(teeth), g.Circle(32, 32, 16)}), g.Circle(32, 32, 7));
}
Shape BlueprintGlyph(const Grid& g) {
  return drawing::Union({drawing::Minus(g.Box(10, 14, 54, 50, 3), g.Box(14, 18, 50, 46, 1)),
                         g.Line({Q(20, 42), Q(20, 30), Q(32, 22), Q(44, 30), Q(44, 42)}, 3, true)});
}
Shape MegaphoneGlyph(const Grid& g) {
  return drawing::Union({g.Poly({Q(12, 26), Q(24, 26), Q(46, 14), Q(46, 50), Q(24, 38), Q(12, 38)}),
                         g.Stroke(22, 38, 26, 50, 5), g.Stroke(52, 24, 56, 20, 3), g.Stroke(52, 40, 56, 44, 3)});
}
// The balls are centred 2 units above the three points of the crown, so they cover the sharp tips.
Shape CrownGlyph(const Grid& g) {
  return drawing::Union({g.Poly({Q(10, 22), Q(22, 32), Q(32, 14), Q(42, 32), Q(54, 22), Q(50, 46), Q(14, 46)}),
                         g.Circle(10, 20, 3.5), g.Circle(32, 12, 3.5), g.Circle(54, 20, 3.5)});
}
// The triangle's upper corners lie just inside the lobes, about 9.9 from centres of radius 10, so
// the slanted sides leave the circles without a visible step.
Shape HeartGlyph(const Grid& g) {
  return drawing::Union({g.Circle(23, 26, 10), g.Circle(41, 26, 10), g.Poly({Q(14.5, 31), Q(49.5, 31), Q(32, 50)})});
}
Shape ScooterGlyph(const Grid& g) {
  return drawing::Union({g.Stroke(14, 42, 46, 42, 5), g.Stroke(46, 42, 40, 14, 4), g.Stroke(34, 14, 46, 14, 4),
                         g.Circle(16, 47, 5), g.Circle(46, 47, 5)});
}
Shape MoonGlyph(const Grid& g) {
  return drawing::Union({drawing::Minus(g.Circle(30, 32, 18), g.Circle(40, 26, 15)),
                         drawing::Polygon(drawing::StarPoints(g.D(46), g.D(40), g.D(7), g.D(3)))});
}
Shape BoardGlyph(const Grid& g) {
  return drawing::Union({drawing::Minus(g.Box(10, 14, 54, 42, 3), g.Box(14, 18, 50, 38, 1)),
                         g.Stroke(20, 26, 36, 26, 3), g.Stroke(20, 32, 30, 32, 3), g.Stroke(24, 42, 18, 52, 4),
                         g.Stroke(40, 42, 46, 52, 4)});
}

struct Theme {
  Rgba top, bottom;
};
// The themes run from a lighter top to a darker bottom, and the cards and the effect icons share
// them.
constexpr Theme kGold{Hex(0xFFC94A), Hex(0xE08A00)};
constexpr Theme kGreen{Hex(0x6EDC8A), Hex(0x1E9E50)};
constexpr Theme kBlue{Hex(0x6CB8FF), Hex(0x1E6AD6)};
constexpr Theme kRed{Hex(0xFF8A7A), Hex(0xD9362B)};
constexpr Theme kPurple{Hex(0xC49BFF), Hex(0x7040C8)};
constexpr Theme kTeal{Hex(0x5FE0D8), Hex(0x138F96)};
constexpr Theme kOrange{Hex(0xFFB070), Hex(0xE0601A)};

// The card pictures by card id: the glyph says what the card raises or cuts.
struct CardPicture {
  // Becomes the file name under CardIcon, a folder shared with the heroes, so an id must be unique
  // across both tables: 1 to 24 here, 101 to 109 there.
  int id;
  Theme theme;
  // Called when the picture is drawn, with the grid of that canvas, so one function serves several
  // sizes: CoinGlyph is drawn at 160 pixels for a card and at 48 for the income icon.
  Glyph glyph;
};
std::vector<CardPicture> CardPictures() {
  return {
      {1, kGold, CoinGlyph},    {2, kGreen, TicketGlyph},      {3, kOrange, PotGlyph},   {4, kTeal, CartGlyph},
      {5, kBlue, BedGlyph},     {6, kRed, TagGlyph},           {7, kRed, HammerGlyph},   {8, kOrange, BowlGlyph},
      {9, kBlue, DropGlyph},    {10, kTeal, ShoeGlyph},        {11, kPurple, CapGlyph},  {12, kBlue, ClockGlyph},
      {13, kRed, CrossGlyph},   {14, kPurple, BookGlyph},      {15, kRed, GearGlyph},    {16, kBlue, BlueprintGlyph},
      {17, kPurple, BookGlyph}, {18, kOrange, MegaphoneGlyph}, {19, kGold, CrownGlyph},  {20, kGold, CoinGlyph},
      {21, kRed, HeartGlyph},   {22, kTeal, ScooterGlyph},     {23, kPurple, MoonGlyph}, {24, kRed, BoardGlyph},
  };
}

void GlyphOnDisc(Canvas& c, const Theme& theme, const Glyph& glyph) {
  const Grid g = GridOf(c);
  Disc(c, g, theme.top, theme.bottom);
  const Shape shape = glyph(g);
  Fill(c, drawing::Offset(shape, 0, g.D(1.5)), Hex(0x000000, 70));
  Fill(c, shape, kWhite);
}

// A hero: an officer's bust in a uniform of the hero's colour under a peaked cap, with an emblem.
struct HeroPicture {
  int id;
  Rgba uniform;
  // The upper colour of the disc's gradient; the lower one is the same dark blue for the whole
  // table.
  Rgba background;
  Glyph emblem;
};

// The emblems are drawn for the chest, around (32, 50) and between y = 42 and y = 58. One placed
// higher would run into the face, and Hero cuts off what leaves the disc.
Shape ShieldEmblem(const Grid& g) { return g.Poly({Q(26, 44), Q(38, 44), Q(38, 52), Q(32, 57), Q(26, 52)}); }
Shape BoltEmblem(const Grid& g) { return g.Poly({Q(34, 42), Q(27, 51), Q(32, 51), Q(29, 58), Q(37, 48), Q(32, 48)}); }
// A regular hexagon of radius 7 about (32, 49): the side corners are 6 across and 3.5 up or down
// from the centre.
Shape HexEmblem(const Grid& g) {
  return g.Poly({Q(32, 42), Q(38, 45.5), Q(38, 52.5), Q(32, 56), Q(26, 52.5), Q(26, 45.5)});
}
Shape SightEmblem(const Grid& g) {
  return drawing::Union({g.Ring(32, 50, 6, 4), g.Stroke(32, 42, 32, 58, 1.8), g.Stroke(24, 50, 40, 50, 1.8)});
}
Shape StarEmblem(const Grid& g) { return drawing::Polygon(drawing::StarPoints(g.D(32), g.D(50), g.D(7), g.D(3))); }
Shape FangEmblem(const Grid& g) { return g.Poly({Q(25, 44), Q(39, 44), Q(36, 56), Q(32, 49), Q(28, 56)}); }
Shape AnchorEmblem(const Grid& g) {
  return drawing::Union(
      {g.Stroke(32, 43, 32, 56, 2.2), g.Stroke(27, 46, 37, 46, 2), g.Line({Q(26, 51), Q(32, 57), Q(38, 51)}, 2.2)});
}
Shape WingEmblem(const Grid& g) {
  return drawing::Union(
      {g.Poly({Q(32, 48), Q(20, 44), Q(24, 50)}), g.Poly({Q(32, 48), Q(44, 44), Q(40, 50)}), g.Circle(32, 49, 3)});
}
Shape TankEmblem(const Grid& g) {
  return drawing::Union({g.Box(24, 49, 40, 55, 2.5), g.Box(28, 45, 36, 50, 1.5), g.Stroke(36, 47, 42, 45, 1.8)});
}

std::vector<HeroPicture> HeroPictures() {
  return {
      {101, Hex(0x4E6B3A), Hex(0x7FB4E8), ShieldEmblem}, {102, Hex(0x3F6F8F), Hex(0x9ED8F0), BoltEmblem},
      {103, Hex(0x5B5145), Hex(0xA8C4A0), HexEmblem},    {104, Hex(0x4A5D2E), Hex(0xD1A8F2), SightEmblem},
      {105, Hex(0x6B4A2A), Hex(0xC9A0E8), StarEmblem},   {106, Hex(0x52525E), Hex(0xB9A2E6), FangEmblem},
      {107, Hex(0x1F3F7A), Hex(0xFFD58A), AnchorEmblem}, {108, Hex(0x3B5A8A), Hex(0xFFC77A), WingEmblem},
      {109, Hex(0x4B5B3A), Hex(0xFFB36B), TankEmblem},
  };
}

// Draws from back to front: disc, uniform, neck, head, cap, eyes, emblem. It paints its own disc
// instead of calling Disc, because the shape is needed again to clip the bust and there is no
// highlight.
void Hero(Canvas& c, const HeroPicture& hero) {
  const Grid g = GridOf(c);
  Fill(c, g.Circle(32, 32, 31), Hex(0xFFFFFF, 200));
  const Shape disc = g.Circle(32, 32, 28.5);
  c.Fill(disc, Gradient(hero.background, Hex(0x2A3350), g.D(3.5), g.D(60.5)));
  // Shoulders and collar, cut to the disc.
  Fill(c, drawing::Intersect(g.Box(12, 40, 52, 80, 14), disc), hero.uniform);
  // The shoulders' box under this runs down to 80, past the canvas, so its lower rounded corners
  // stay out of sight and the disc's edge forms the bottom of the bust.
  Fill(c, drawing::Intersect(g.Poly({Q(26, 40), Q(38, 40), Q(32, 47)}), disc), Hex(0xF2F2F2));
  // The neck goes in before the head, which covers its upper part, and its darker tone sets it off
  // from the chin.
  Fill(c, g.Box(28, 33, 36, 41, 2), Hex(0xE7B48F));
  Fill(c, g.Circle(32, 27, 10), Hex(0xF2C6A0));
  // The cap: crown, band and peak.
  Fill(c, g.Poly({Q(19, 20), Q(45, 20), Q(42, 12), Q(22, 12)}), hero.uniform);
  Fill(c, g.Box(20, 19, 44, 23, 1.5), Hex(0x1C1C1C));
  // The peak starts where the band ends, at y = 23, and covers the forehead down to 27. The eyes
  // are filled later, as their upper edge at 26.7 just touches it.
  Fill(c, g.Poly({Q(22, 23), Q(42, 23), Q(38, 27), Q(26, 27)}), Hex(0x202020));
  Fill(c, drawing::Polygon(drawing::StarPoints(g.D(32), g.D(16.5), g.D(3.2), g.D(1.4))), Hex(0xFFD54A));
  Fill(c, drawing::Union({g.Circle(28.5, 28, 1.3), g.Circle(35.5, 28, 1.3)}), Hex(0x3A2A20));
  Fill(c, drawing::Intersect(hero.emblem(g), disc), Hex(0xFFD54A));
}

// ---- effect icons, fragments and boxes ----

void AttributeIcon(Canvas& c, const Theme& theme, const Glyph& glyph) { GlyphOnDisc(c, theme, glyph); }

// A shard of a card in the quality's colour.
void Fragment(Canvas& c, int tier) {
  const Tier& t = kTiers[tier];
  const Grid g = GridOf(c);
  // The shard is kept as a shape because it is filled twice, as the shadow and as the rim. The
  // inner polygon has the same six corners pulled inwards, which leaves the rim showing, and its
  // gradient runs from its own top at 11 to its bottom at 53.
  const Shape shard = g.Poly({Q(18, 6), Q(46, 10), Q(54, 34), Q(40, 58), Q(12, 50), Q(8, 26)});
  Fill(c, drawing::Offset(shard, 0, g.D(2)), Hex(0x000000, 80));
  Fill(c, shard, t.rim);
  c.Fill(g.Poly({Q(20, 11), Q(43, 14), Q(49, 34), Q(38, 53), Q(16, 46), Q(13, 27)}),
         Gradient(t.top, t.bottom, g.D(11), g.D(53)));
  Fill(c, g.Poly({Q(21, 13), Q(34, 15), Q(24, 30)}), Hex(0xFFFFFF, 110));
}

// A chest (boxes 1 to 3) of the box's colours, or a gift box with a ribbon (the free box).
void Box(Canvas& c, Rgba wood, Rgba woodDark, Rgba metal, bool gift) {
  const Grid g = GridOf(c);
  // The ground shadow is common to both kinds; its upper part disappears under the body, which
  // reaches down to 56.
  Fill(c, g.Box(6, 54, 58, 60, 3), Hex(0x000000, 60));
  if (gift) {
    c.Fill(g.Box(10, 28, 54, 56, 3), Gradient(wood, woodDark, g.D(28), g.D(56)));
    // The lid is 3 units wider than the body on both sides and overlaps it by 2. Its own gradient
    // starts light again, which makes the edge between the two visible.
    c.Fill(g.Box(7, 20, 57, 30, 3), Gradient(wood, woodDark, g.D(20), g.D(30)));
    // For a gift, metal is the colour of the ribbon, the bow and the knot.
    Fill(c, drawing::Union({g.Box(28, 20, 36, 56, 0), g.Box(7, 23, 57, 27, 0)}), metal);
    Fill(c, drawing::Union({g.Poly({Q(32, 20), Q(18, 8), Q(16, 18)}), g.Poly({Q(32, 20), Q(46, 8), Q(48, 18)})}),
         metal);
    // The bow's two triangles meet in a point at (32, 20), and the knot covers that point.
    Fill(c, g.Circle(32, 20, 4), metal);
    return;
  }
  c.Fill(g.Box(8, 30, 56, 56, 4), Gradient(wood, woodDark, g.D(30), g.D(56)));
  // The domed lid is the top of a circle about (32, 34), cut at the chest's sides and at y = 32.
  // It reaches 2 units into the body, so no gap can open between them, and the metal band from 29
  // to 34 hides the seam.
  c.Fill(drawing::Intersect(g.Circle(32, 34, 26), g.Box(8, 0, 56, 32, 0)), Gradient(wood, woodDark, g.D(8), g.D(32)));
  Fill(c, drawing::Union({g.Box(6, 29, 58, 34, 2), g.Box(14, 12, 19, 56, 1), g.Box(45, 12, 50, 56, 1)}), metal);
  // The lock plate comes after the band it sits on, and the keyhole after the plate.
  Fill(c, g.Box(27, 28, 37, 40, 2), metal);
  Fill(c, g.Circle(32, 34, 2.2), woodDark);
  Fill(c, g.Box(22, 10, 42, 14, 2), Hex(0xFFFFFF, 70));
}

// ---- white pieces for tinting ----

void WhiteRound(Canvas& c, double radius) { Fill(c, drawing::RoundRect(0, 0, c.width(), c.height(), radius), kWhite); }

// Drawn in pixels for a 64 x 64 canvas, so the size in its recipe must stay the same.
void WhiteOutline(Canvas& c) { Fill(c, drawing::RoundRectOutline(0, 0, 64, 64, 18, 5), kWhite); }

// A tab with rounded top corners, white over a faint lower shade, to be tinted.
void WhiteTab(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 96, 62, 16), kWhite);
  // The shade is slightly darker than white, so the tinted tab keeps a faint band of the same hue.
  Fill(c, drawing::RoundRect(0, 36, 96, 48, 0), Hex(0xE4ECF2));
}

// A round badge: a light rim around the white disc that the level badge's colour tints.
void Badge(Canvas& c) {
  // The discs leave a light ring 4 pixels wide and a grey one 2 pixels wide around the white
  // centre. The grey keeps the rim apart from the centre when both are light.
  Fill(c, drawing::Circle(32, 32, 31), Hex(0xFFFFFF, 230));
  Fill(c, drawing::Circle(32, 32, 27), Hex(0xD8D8D8));
  Fill(c, drawing::Circle(32, 32, 25), kWhite);
}

// A dark tile with a light edge: one box view.
void BoxTile(Canvas& c) {
  // The inner tile is 3 pixels in and its radius 3 smaller, so the light edge has the same width
  // along the sides and round the corners.
  Fill(c, drawing::RoundRect(0, 0, 64, 64, 16), Hex(0x6D87C8));
  c.Fill(drawing::RoundRect(3, 3, 61, 61, 13), Gradient(Hex(0x3A4C86), Hex(0x26315A), 3, 61));
}

// A play button in a white frame: watch an ad.
void AdIcon(Canvas& c) {
  const Grid g = GridOf(c);
  Fill(c, g.Box(4, 12, 60, 52, 9), kWhite);
  Fill(c, g.Box(9, 17, 55, 47, 6), Hex(0x21A35A));
  Fill(c, g.Poly({Q(26, 22), Q(44, 32), Q(26, 42)}), kWhite);
}

// Rays of light behind the card of the level-up sequence.
void Glow(Canvas& c) {
  // The radius comes from the width, so the rays reach the edges evenly on a square canvas; at 256
  // pixels it is 128.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
  std::vector<Shape> rays;
  // Twelve rays 30 degrees apart, 0.24 radians or about 14 degrees wide, so the gaps are slightly
  // wider than the rays.
  for (int i = 0; i < 12; ++i) {
    const double a = i * 3.14159265358979 / 6;
    rays.push_back(
        drawing::Polygon({drawing::P(cx, cy), drawing::P(cx + r * std::cos(a - 0.12), cy + r * std::sin(a - 0.12)),
                          drawing::P(cx + r * std::cos(a + 0.12), cy + r * std::sin(a + 0.12))}));
  }
  // The rays are joined before the translucent fill so that they don't add up where they meet at
  // the centre. The two discs after them are meant to add up: they brighten the middle in steps,
  // at 70.4 and 44.8 pixels on a 256 pixel canvas.
  Fill(c, drawing::Intersect(drawing::Union(std::move(rays)), drawing::Circle(cx, cy, r)), Hex(0xFFE9A8, 70));
  Fill(c, drawing::Circle(cx, cy, r * 0.55), Hex(0xFFF1C8, 60));
  Fill(c, drawing::Circle(cx, cy, r * 0.35), Hex(0xFFF6DC, 70));
}

// The drawing function is stored in the recipe and not run here, so whatever it captures must
// outlive the loops that build the list.
SpriteRecipe Recipe(std::string name, int32_t width, int32_t height, engine::SpriteBorder border,
                    std::function<void(Canvas&)> draw) {
  return SpriteRecipe{std::move(name), width, height, border, std::move(draw)};
}

}  // namespace

std::vector<SpriteRecipe> CardSpriteRecipes() {
  std::vector<SpriteRecipe> all;
  // The tier is captured by value, since the loop variable is gone by the time the picture is
  // drawn.
  for (int tier = 0; tier < 3; ++tier)
    all.push_back(
        Recipe("Image/Card/CardBg/" + std::to_string(tier), 240, 330, {}, [tier](Canvas& c) { CardFace(c, tier); }));
  all.push_back(Recipe("UI/Card/card_back", 240, 330, {}, CardBack));
  all.push_back(Recipe("UI/Card/light_line", 256, 32, {}, LightLine));
  // The lambda copies the whole entry: CardPictures returns a temporary list that ends with this
  // loop, and a reference into it would dangle.
  for (const CardPicture& card : CardPictures())
    all.push_back(Recipe("Image/Card/CardIcon/" + std::to_string(card.id), 160, 160, {},
                         [card](Canvas& c) { GlyphOnDisc(c, card.theme, card.glyph); }));
  for (const HeroPicture& hero : HeroPictures())
    all.push_back(
        Recipe("Image/Card/CardIcon/" + std::to_string(hero.id), 160, 160, {}, [hero](Canvas& c) { Hero(c, hero); }));
  // The names become file names under AttributeIcon. The glyphs are the cards' own, so a change to
  // one alters both pictures.
  const std::vector<std::pair<std::string, std::function<void(Canvas&)>>> attributes = {
      {"income", [](Canvas& c) { AttributeIcon(c, kGold, CoinGlyph); }},
      {"cost", [](Canvas& c) { AttributeIcon(c, kRed, TagGlyph); }},
      {"time", [](Canvas& c) { AttributeIcon(c, kBlue, ClockGlyph); }},
      {"speed", [](Canvas& c) { AttributeIcon(c, kTeal, ShoeGlyph); }},
      {"property_0", [](Canvas& c) { AttributeIcon(c, kBlue, DropGlyph); }},
      {"property_1", [](Canvas& c) { AttributeIcon(c, kOrange, BowlGlyph); }},
      {"property_3", [](Canvas& c) { AttributeIcon(c, kRed, HeartGlyph); }},
      {"property_4", [](Canvas& c) { AttributeIcon(c, kPurple, BookGlyph); }},
  };
  // The function is copied into the recipe, which therefore doesn't depend on this local list.
  for (const auto& [name, draw] : attributes)
    all.push_back(Recipe("Image/Card/AttributeIcon/" + name, 48, 48, {}, draw));
  for (int tier = 0; tier < 3; ++tier)
    all.push_back(
        Recipe("Image/Hero/suipian_" + std::to_string(tier), 64, 64, {}, [tier](Canvas& c) { Fragment(c, tier); }));
  // The colours are the body's light and dark ends, then the metal; the last argument picks the
  // chest or the gift.
  all.push_back(Recipe("UI/Card/box_1", 220, 220, {},
                       [](Canvas& c) { Box(c, Hex(0x5FA8F0), Hex(0x2C5FA8), Hex(0xC9D6E3), false); }));
  all.push_back(Recipe("UI/Card/box_2", 220, 220, {},
                       [](Canvas& c) { Box(c, Hex(0xB06EE8), Hex(0x5E2A91), Hex(0xF0D27A), false); }));
  all.push_back(Recipe("UI/Card/box_3", 220, 220, {},
                       [](Canvas& c) { Box(c, Hex(0xF5B13C), Hex(0xA8540F), Hex(0xFFF0B0), false); }));
  all.push_back(Recipe("UI/Card/box_4", 220, 220, {},
                       [](Canvas& c) { Box(c, Hex(0x6EDC8A), Hex(0x1E9E50), Hex(0xFF5A5A), true); }));
  all.push_back(Recipe("UI/Card/tab", 96, 62, {16, 0, 16, 16}, WhiteTab));
  all.push_back(Recipe("UI/Card/badge", 64, 64, {}, Badge));
  // The border of 20 is wider than the corner radius of 18, so the curves lie wholly in the fixed
  // corners and stay round when the sprite is stretched. The outline and the tile below follow the
  // same rule, with 20 over 18 and 18 over 16.
  all.push_back(Recipe("UI/Card/white_round", 64, 64, {20, 20, 20, 20}, [](Canvas& c) { WhiteRound(c, 18); }));
  all.push_back(Recipe("UI/Card/white_outline", 64, 64, {20, 20, 20, 20}, WhiteOutline));
  all.push_back(Recipe("UI/Card/box_tile", 64, 64, {18, 18, 18, 18}, BoxTile));
  all.push_back(Recipe("UI/Card/ad_icon", 64, 64, {}, AdIcon));
  all.push_back(Recipe("UI/Card/glow", 256, 256, {}, Glow));
  return all;
}
