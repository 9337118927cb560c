// The recipes of the purchase pictures: the plain pieces that purchase buttons and the room drawer tint
// ("UI/round_white", "UI/button_plain", the slot's check and badges, the top-level mark), the building
// and room pictures of the purchase dialog ("Image/BuildingBigIcon/{building}" and
// "Image/BuildingBigIcon/{building}_{room}"), the item icons of the drawer ("Image/ItemIcon/Item_{item}",
// white, tinted by the drawer) and the staff icons ("Image/RoleSmallIcon/{role}", the empty place
// "Image/RoleSmallIcon/{role}-1").
//
// The building, room and item pictures are drawn from a small set of glyphs (a bed, a desk, a board, a
// tank ...) laid out in a 128-unit box, so one drawing serves an icon, an emblem and a room's furniture.
#include <algorithm>
#include <string>
#include <vector>

#include "app/tools/SpriteGenerator.h"

namespace {

using drawing::Canvas;
using drawing::Gradient;
using drawing::Hex;
using drawing::P;
using drawing::Point;
using drawing::Rgba;
using drawing::Shape;
using drawing::Solid;

constexpr Rgba kWhite = Hex(0xFFFFFF);

void Fill(Canvas& c, const Shape& shape, Rgba colour) { c.Fill(shape, Solid(colour)); }

// ---- Glyphs ----

enum class Glyph {
  // Each value has its own case in GlyphShape, and a new one needs a case there too, or it is
  // drawn as a shape of no size.
  Bed,
  Desk,
  Chair,
  Board,
  Lectern,
  Cabinet,
  Shelf,
  Basin,
  Toilet,
  Shower,
  Machine,
  Lamp,
  Fountain,
  Flag,
  Speaker,
  Stove,
  Ball,
  Dumbbell,
  Track,
  Target,
  Tank,
  Cannon,
  Plane,
  Ship,
  Tower,
  Wave,
  Bowl,
  Cross,
  Book,
  Box,
  Bag,
  Screen,
  Fan,
  Rings,
  Net,
  Radar,
  Gate,
  Counter,
};

// A 128-unit box placed at (x, y) with side s pixels.
struct Frame {
  double x = 0, y = 0, s = 128;
  // Pixels per box unit. A side of 120 gives 0.9375, so a stroke 8 units wide becomes 7.5 pixels.
  double k() const { return s / 128.0; }
  // Maps box units to canvas pixels. In Frame{4, 4, 120} the box centre (64, 64) becomes 4 + 64 *
  // 0.9375 = 64 on both axes, so the glyph stays centred in a 128 picture.
  Point p(double u, double v) const { return P(x + u * k(), y + v * k()); }
  // Takes two opposite corners, not a corner and a size. The corner radius is scaled too, so the
  // rounding keeps its proportion in small and large frames.
  Shape R(double u0, double v0, double u1, double v1, double r = 0) const {
    return drawing::RoundRect(x + u0 * k(), y + v0 * k(), x + u1 * k(), y + v1 * k(), r * k());
  }
  Shape C(double u, double v, double r) const { return drawing::Circle(x + u * k(), y + v * k(), r * k()); }
  // A ring given by its outer and inner radii, so the band is their difference: O(64, 64, 54, 46)
  // is 8 units thick.
  Shape O(double u, double v, double outer, double inner) const {
    return drawing::Ring(x + u * k(), y + v * k(), outer * k(), inner * k());
  }
  Shape L(double u0, double v0, double u1, double v1, double w) const {
    return drawing::Stroke(p(u0, v0), p(u1, v1), w * k());
  }
  // Points are pairs of box units, converted one by one in the given order; the width is scaled
  // with them.
  Shape Line(std::vector<std::pair<double, double>> points, double w) const {
    std::vector<Point> out;
    for (const auto& [u, v] : points) out.push_back(p(u, v));
    return drawing::Polyline(std::move(out), w * k(), false);
  }
  // The points must follow the outline in order, as the result is one filled area. Unlike R, it
  // has no rounding.
  Shape Poly(std::vector<std::pair<double, double>> points) const {
    std::vector<Point> out;
    for (const auto& [u, v] : points) out.push_back(p(u, v));
    return drawing::Polygon(std::move(out));
  }
};

// Builds the whole glyph as a single shape without colour, which lets the caller use it for both
// the shadow and the ink. Parts removed with Minus are real holes that show whatever lies beneath,
// not white paint.
Shape GlyphShape(Glyph g, const Frame& f) {
  using drawing::Minus;
  using drawing::Union;
  switch (g) {
    case Glyph::Bed:  // a bunk: two mattresses between posts, a pillow
      return Union({f.R(14, 20, 24, 112, 3), f.R(104, 20, 114, 112, 3), f.R(20, 42, 108, 58, 4),
                    f.R(20, 84, 108, 100, 4), f.R(28, 30, 54, 42, 5), f.R(28, 72, 54, 84, 5)});
    case Glyph::Desk:
      // The five pieces are the top, two legs, a drawer block that meets the right leg at x 98,
      // and an object whose lower edge rests on the desk top at y 44.
      return Union({f.R(10, 44, 118, 58, 4), f.R(18, 58, 30, 110, 3), f.R(98, 58, 110, 110, 3), f.R(70, 58, 98, 90, 3),
                    f.R(36, 28, 64, 44, 3)});
    case Glyph::Chair:
      return Union(
          {f.R(30, 16, 46, 108, 4), f.R(30, 60, 100, 74, 4), f.R(86, 74, 98, 110, 3), f.R(30, 74, 42, 110, 3)});
    case Glyph::Board:  // a blackboard on legs, with chalk lines
      // Cutting 18 to 110 by 26 to 80 out of the larger panel leaves a frame 8 units thick.
      return Minus(Union({f.R(10, 18, 118, 88, 6), f.L(34, 88, 24, 116, 8), f.L(94, 88, 104, 116, 8)}),
                   f.R(18, 26, 110, 80, 3));
    case Glyph::Lectern:
      return Union({f.Poly({{28, 34}, {100, 34}, {92, 50}, {36, 50}}), f.R(56, 50, 72, 104, 3),
                    f.R(34, 104, 94, 116, 5), f.R(40, 20, 88, 30, 3)});
    case Glyph::Cabinet:
      // The gap between the doors and the two handles are holes, so the cabinet stays readable in
      // a single colour.
      return Minus(f.R(28, 10, 100, 118, 6), Union({f.L(64, 18, 64, 110, 4), f.C(56, 64, 2.5), f.C(72, 64, 2.5)}));
    case Glyph::Shelf:
      // The boards begin at y 36, 72 and 108, and each object ends at one of these values so that
      // it stands on its board. Moving a board means moving its objects.
      return Union({f.R(14, 12, 24, 116, 3), f.R(104, 12, 114, 116, 3), f.R(14, 36, 114, 44, 2),
                    f.R(14, 72, 114, 80, 2), f.R(14, 108, 114, 116, 2), f.R(32, 16, 44, 36, 1), f.R(48, 20, 58, 36, 1),
                    f.R(66, 52, 80, 72, 1), f.R(36, 88, 62, 108, 2), f.R(84, 56, 96, 72, 1)});
    case Glyph::Basin:
      return Union({f.Poly({{14, 58}, {114, 58}, {100, 86}, {28, 86}}), f.R(54, 86, 74, 116, 4), f.R(58, 26, 68, 52, 3),
                    f.R(58, 26, 86, 34, 3)});
    case Glyph::Toilet:
      return Union(
          {f.R(72, 12, 106, 62, 6), f.Poly({{22, 62}, {106, 62}, {96, 86}, {32, 86}}), f.R(40, 86, 88, 116, 6)});
    case Glyph::Shower:
      return Union({f.L(30, 116, 30, 22, 8), f.L(30, 22, 80, 22, 8), f.Poly({{64, 34}, {96, 34}, {104, 46}, {56, 46}}),
                    f.L(64, 58, 60, 72, 5), f.L(80, 58, 80, 74, 5), f.L(96, 58, 100, 72, 5), f.L(72, 84, 70, 98, 5),
                    f.L(88, 84, 90, 98, 5)});
    case Glyph::Machine:  // a vending machine
      // Three holes in one body: the large window, a narrow panel beside it and the tray below.
      return Minus(f.R(28, 8, 100, 120, 8),
                   Union({f.R(38, 18, 78, 78, 3), f.R(84, 24, 92, 52, 2), f.R(40, 92, 88, 106, 3)}));
    case Glyph::Lamp:
      return Union(
          {f.Poly({{44, 14}, {84, 14}, {100, 52}, {28, 52}}), f.L(64, 52, 64, 104, 8), f.R(36, 104, 92, 116, 5)});
    case Glyph::Fountain:
      return Union({f.R(10, 92, 118, 116, 8), f.R(56, 50, 72, 92, 3), f.Poly({{34, 50}, {94, 50}, {84, 62}, {44, 62}}),
                    f.C(64, 30, 12), f.C(40, 40, 7), f.C(88, 40, 7)});
    case Glyph::Flag:
      return Union({f.L(30, 12, 30, 118, 8), f.Poly({{34, 14}, {108, 30}, {34, 62}}), f.R(16, 110, 46, 118, 3)});
    case Glyph::Speaker:
      // Both sound waves are full rings around x 76, cut to the part right of x 84. This leaves
      // arcs that open towards the horn without touching it.
      return Union({f.Poly({{16, 50}, {40, 50}, {76, 20}, {76, 108}, {40, 78}, {16, 78}}),
                    drawing::Intersect(f.O(76, 64, 42, 32), f.R(84, 0, 128, 128)),
                    drawing::Intersect(f.O(76, 64, 24, 15), f.R(84, 0, 128, 128))});
    case Glyph::Stove:
      return Minus(Union({f.R(10, 46, 118, 116, 8), f.R(30, 30, 54, 46, 3), f.R(74, 30, 98, 46, 3)}),
                   f.R(22, 62, 106, 100, 5));
    case Glyph::Ball:  // a basketball
      // The curved seams come from rings centred on the ball's left and right edges. They are
      // limited to the disc, and all four seams are then cut out as gaps 5 units wide.
      return Minus(f.C(64, 64, 50), Union({f.L(14, 64, 114, 64, 5), f.L(64, 14, 64, 114, 5),
                                           drawing::Intersect(f.O(14, 64, 40, 35), f.C(64, 64, 50)),
                                           drawing::Intersect(f.O(114, 64, 40, 35), f.C(64, 64, 50))}));
    case Glyph::Dumbbell:
      return Union({f.L(24, 64, 104, 64, 10), f.R(20, 34, 36, 94, 5), f.R(92, 34, 108, 94, 5), f.R(8, 46, 20, 82, 4),
                    f.R(108, 46, 120, 82, 4)});
    case Glyph::Track:  // a runner's lanes
      // The hole leaves a band 22 units wide at the sides and 20 above and below. The short stroke
      // from y 30 to 50 cuts across the upper straight.
      return Minus(f.R(8, 30, 120, 98, 34), Union({f.R(30, 50, 98, 78, 14), f.L(64, 30, 64, 50, 3)}));
    case Glyph::Target:
      // The radii 48 to 38, 28 to 18 and 9 leave empty rings 10 and 9 units wide, which separate
      // the bands without a second colour.
      return Union({f.O(64, 60, 48, 38), f.O(64, 60, 28, 18), f.C(64, 60, 9), f.L(64, 108, 64, 120, 8)});
    case Glyph::Tank:
      return Union({f.R(8, 72, 120, 104, 16), f.R(20, 52, 96, 74, 6), f.R(40, 36, 84, 56, 8), f.L(80, 44, 122, 36, 7)});
    case Glyph::Cannon:
      return Union({f.L(30, 82, 112, 30, 16), f.C(40, 88, 24), f.R(8, 108, 78, 118, 4)});
    case Glyph::Plane:
      // Everything mirrors about x 64: the wing tips at 6 and 122 both lie 58 units away. Keep
      // that when changing a point.
      return Union({f.L(64, 8, 64, 118, 14), f.Poly({{64, 40}, {122, 72}, {122, 82}, {64, 66}, {6, 82}, {6, 72}}),
                    f.Poly({{64, 96}, {90, 110}, {90, 118}, {64, 112}, {38, 118}, {38, 110}})});
    case Glyph::Ship:
      return Union({f.Poly({{6, 74}, {122, 74}, {104, 108}, {22, 108}}), f.R(40, 50, 90, 74, 4), f.R(54, 28, 76, 50, 3),
                    f.L(64, 8, 64, 28, 4)});
    case Glyph::Tower:
      // One outline walks round both legs. The points (76, 118), (68, 56), (60, 56) and (52, 118)
      // go up and down the inside, so the space between the legs stays open.
      return Union({f.Poly({{40, 118}, {52, 40}, {76, 40}, {88, 118}, {76, 118}, {68, 56}, {60, 56}, {52, 118}}),
                    f.R(36, 22, 92, 42, 4), f.Poly({{36, 22}, {64, 6}, {92, 22}})});
    case Glyph::Wave:
      // The same zigzag three times, each 28 units lower than the one before.
      return Union({f.Line({{8, 50}, {30, 38}, {52, 50}, {74, 38}, {96, 50}, {120, 38}}, 10),
                    f.Line({{8, 78}, {30, 66}, {52, 78}, {74, 66}, {96, 78}, {120, 66}}, 10),
                    f.Line({{8, 106}, {30, 94}, {52, 106}, {74, 94}, {96, 106}, {120, 94}}, 10)});
    case Glyph::Bowl:
      // The lower half of a circle forms the bowl, since everything above y 56 is cut away. The
      // base plate overlaps its underside, and two slanted strokes stand in the opening.
      return Union({drawing::Intersect(f.C(64, 56, 52), f.R(0, 56, 128, 128)), f.R(44, 104, 84, 114, 4),
                    f.L(70, 10, 94, 52, 6), f.L(86, 8, 106, 50, 6)});
    case Glyph::Cross:
      return Union({f.R(48, 14, 80, 114, 6), f.R(14, 48, 114, 80, 6)});
    case Glyph::Book:
      return Union(
          {f.Poly({{8, 26}, {62, 34}, {62, 112}, {8, 102}}), f.Poly({{120, 26}, {66, 34}, {66, 112}, {120, 102}})});
    case Glyph::Box:
      // Three cuts meet at (64, 58) and split the hexagon into the three visible faces of a cube.
      return Minus(f.Poly({{64, 10}, {118, 34}, {118, 94}, {64, 118}, {10, 94}, {10, 34}}),
                   Union({f.L(10, 34, 64, 58, 5), f.L(118, 34, 64, 58, 5), f.L(64, 58, 64, 118, 5)}));
    case Glyph::Bag:
      // Removing everything below y 44 from the ring leaves the upper half as a handle that ends
      // exactly at the bag's edge.
      return Union({f.R(20, 44, 108, 118, 10), drawing::Minus(f.O(64, 44, 26, 18), f.R(0, 44, 128, 128))});
    case Glyph::Screen:
      return Union({drawing::Minus(f.R(12, 16, 116, 86, 6), f.R(22, 26, 106, 76, 2)), f.R(56, 86, 72, 104, 2),
                    f.R(34, 104, 94, 114, 4)});
    case Glyph::Fan:  // an air conditioner with its breeze
      return Union({drawing::Minus(f.R(8, 20, 120, 64, 10), f.R(18, 48, 110, 54, 2)), f.L(30, 80, 24, 104, 6),
                    f.L(64, 80, 64, 108, 6), f.L(98, 80, 104, 104, 6)});
    case Glyph::Rings:
      // The cords end at y 70 while the rings begin at 88 - 20 = 68, so the two overlap and no gap
      // appears.
      return Union({f.L(8, 14, 120, 14, 8), f.L(40, 14, 40, 70, 5), f.L(88, 14, 88, 70, 5), f.O(40, 88, 20, 12),
                    f.O(88, 88, 20, 12)});
    case Glyph::Net:
      return Union({f.L(12, 16, 116, 16, 7), f.L(12, 16, 12, 116, 7), f.L(116, 16, 116, 116, 7),
                    f.L(38, 16, 38, 116, 4), f.L(64, 16, 64, 116, 4), f.L(90, 16, 90, 116, 4), f.L(12, 50, 116, 50, 4),
                    f.L(12, 84, 116, 84, 4)});
    case Glyph::Radar:
      return Union({f.O(64, 64, 54, 46), f.O(64, 64, 30, 23), f.L(64, 64, 102, 30, 7), f.C(64, 64, 8)});
    case Glyph::Gate:
      return Union(
          {f.R(14, 30, 34, 116, 4), f.R(94, 30, 114, 116, 4), f.L(34, 70, 92, 56, 8), f.R(10, 18, 118, 30, 4)});
    case Glyph::Counter:
      return Union({f.R(8, 54, 120, 70, 4), f.R(16, 70, 112, 116, 5), f.R(78, 26, 110, 54, 4), f.C(36, 40, 12)});
  }
  // Every enumerator returns above, so only a value outside the enumeration gets here; it yields a
  // rectangle of no size.
  return f.R(0, 0, 0, 0);
}

// A white glyph over a soft shadow.
void GlyphWithShadow(Canvas& c, Glyph g, const Frame& f, Rgba ink = kWhite) {
  // The shape is built once and used twice. The shadow goes first so that the ink covers all but
  // its lower edge, and its shift grows with the frame: 3 pixels at side 120, 3.5 at 140.
  const Shape shape = GlyphShape(g, f);
  Fill(c, drawing::Offset(shape, 0, f.s / 40.0), Hex(0x000000, 70));
  Fill(c, shape, ink);
}

// ---- What each picture shows ----

struct ItemGlyph {
  // Dropping the last two digits gives the room: 30213 / 100 = 302 and 180101 / 100 = 1801.
  // RoomPicture relies on this to find a room's furniture.
  int32_t item;
  Glyph glyph;
};

// Every item of the item table, by its icon "Item_{item}".
constexpr ItemGlyph kItems[] = {
    {10101, Glyph::Fountain}, {10102, Glyph::Chair},   {10103, Glyph::Flag},     {10104, Glyph::Board},
    {20101, Glyph::Counter},  {20102, Glyph::Chair},   {20103, Glyph::Machine},  {30101, Glyph::Bed},
    {30102, Glyph::Desk},     {30103, Glyph::Cabinet}, {30104, Glyph::Fan},      {30105, Glyph::Lamp},
    {30213, Glyph::Toilet},   {30214, Glyph::Shower},  {30215, Glyph::Basin},    {30316, Glyph::Basin},
    {30317, Glyph::Toilet},   {30318, Glyph::Bed},     {30319, Glyph::Speaker},  {40101, Glyph::Stove},
    {40102, Glyph::Counter},  {40103, Glyph::Bowl},    {40104, Glyph::Machine},  {40205, Glyph::Stove},
    {40206, Glyph::Counter},  {40207, Glyph::Bowl},    {40208, Glyph::Machine},  {50101, Glyph::Lectern},
    {50102, Glyph::Board},    {50103, Glyph::Ship},    {50112, Glyph::Desk},     {50213, Glyph::Lectern},
    {50214, Glyph::Desk},     {50215, Glyph::Board},   {50216, Glyph::Tank},     {50317, Glyph::Lectern},
    {50318, Glyph::Desk},     {50319, Glyph::Board},   {50320, Glyph::Plane},    {50321, Glyph::Screen},
    {50422, Glyph::Toilet},   {50423, Glyph::Toilet},  {50424, Glyph::Basin},    {50525, Glyph::Desk},
    {50526, Glyph::Cabinet},  {50527, Glyph::Machine}, {60101, Glyph::Counter},  {60102, Glyph::Bed},
    {60103, Glyph::Cross},    {60104, Glyph::Lamp},    {180101, Glyph::Counter}, {180102, Glyph::Shelf},
    {180103, Glyph::Box},     {80101, Glyph::Shelf},   {80102, Glyph::Counter},  {80103, Glyph::Machine},
    {80104, Glyph::Cabinet},  {90101, Glyph::Track},   {90102, Glyph::Ball},     {90103, Glyph::Gate},
    {90204, Glyph::Track},    {90205, Glyph::Bag},     {90206, Glyph::Rings},    {100101, Glyph::Counter},
    {100102, Glyph::Shelf},   {100103, Glyph::Book},   {100104, Glyph::Screen},  {170101, Glyph::Gate},
    {170102, Glyph::Wave},    {170103, Glyph::Tower},  {170104, Glyph::Shower},  {110101, Glyph::Gate},
    {110102, Glyph::Target},  {110103, Glyph::Net},    {120101, Glyph::Cannon},  {120102, Glyph::Box},
    {120103, Glyph::Tower},   {160101, Glyph::Tank},   {160102, Glyph::Counter}, {160203, Glyph::Tank},
    {160204, Glyph::Target},  {190101, Glyph::Ship},   {190102, Glyph::Ship},    {190103, Glyph::Radar},
    {230101, Glyph::Plane},   {230102, Glyph::Chair},  {230103, Glyph::Tower},
};

struct BuildingLook {
  int32_t id;
  Glyph emblem;
  // Colours are 0xRRGGBB. The accent fills the emblem's disc, also in the pictures of the
  // building's rooms.
  uint32_t body, roof, accent;
  // Sets the height, the width and the rows of windows of an ordinary house. It has no effect on
  // the square or on a hangar.
  int floors;
  bool hangar;  // a low hall with a round roof (the camps and bases)
};

// The first entry doubles as the fallback of LookOf, so putting another one in front changes what
// an unknown building shows.
constexpr BuildingLook kBuildings[] = {
    {1, Glyph::Flag, 0xE8D9B5, 0xB5502D, 0x2D8CF0, 1, false},
    {2, Glyph::Counter, 0xF2E6CF, 0x4F7CAC, 0x2D8CF0, 2, false},
    {3, Glyph::Bed, 0xF4D9B0, 0xC0583A, 0x8E5BD6, 4, false},
    {4, Glyph::Bowl, 0xF7EBD3, 0xD98E2B, 0xF5A623, 2, false},
    {5, Glyph::Book, 0xE9E2D0, 0x3F6E9E, 0x2D8CF0, 4, false},
    {6, Glyph::Cross, 0xFFFFFF, 0xD64545, 0xE53935, 2, false},
    {18, Glyph::Box, 0xF0D8A8, 0x8A6A45, 0xF08A24, 1, false},
    {8, Glyph::Bag, 0xDCEFD8, 0x3E9E5A, 0x00C763, 1, false},
    {9, Glyph::Ball, 0xDDE7F0, 0x2F7D4F, 0xF08A24, 2, false},
    {10, Glyph::Shelf, 0xEADFCB, 0x6B4E9B, 0x6B4E9B, 3, false},
    {11, Glyph::Target, 0xB7B58A, 0x5E6B3A, 0x5E6B3A, 1, true},
    {12, Glyph::Cannon, 0xB8B08C, 0x6B5A3A, 0x6B5A3A, 1, true},
    {16, Glyph::Tank, 0xA9AF8E, 0x4E5A36, 0x4E5A36, 1, true},
    {17, Glyph::Wave, 0xE3F1FA, 0x2B8CC4, 0x2B8CC4, 2, false},
    {19, Glyph::Ship, 0xD4DEE8, 0x254C7A, 0x254C7A, 1, true},
    {23, Glyph::Plane, 0xD8DDE2, 0x5C6F85, 0x5C6F85, 1, true},
};

struct RoomLook {
  // The building selects the emblem through LookOf, and the room selects the furniture from
  // kItems. Together they form the picture's name, so each pair should appear once.
  int32_t building, room;
  uint32_t wall;
};

constexpr RoomLook kRooms[] = {
    {1, 101, 0xBFE3F5},   {2, 201, 0xF2E6CF},   {3, 301, 0xF6DCC2},   {3, 303, 0xE6D6F2},   {3, 302, 0xCFE8F2},
    {4, 401, 0xF7E3C0},   {4, 402, 0xF3D7B0},   {5, 501, 0xCFE0F5},   {5, 505, 0xE8E1D2},   {5, 504, 0xCFE8F2},
    {5, 502, 0xD8E6C8},   {5, 503, 0xDCE3EE},   {6, 601, 0xE2F2EE},   {18, 1801, 0xF2E2C4}, {8, 801, 0xDCEFD8},
    {9, 901, 0xCDE9C6},   {9, 902, 0xE3E8EF},   {10, 1001, 0xEADFCB}, {11, 1101, 0xD6D3B0}, {12, 1201, 0xD9D0B2},
    {16, 1601, 0xCFD2BE}, {16, 1602, 0xD8D6BE}, {17, 1701, 0xC6E6F7}, {19, 1901, 0xC9D6E4}, {23, 2301, 0xD6DCE3},
};

// A linear search that returns a reference into the constant table, valid for the whole run. An
// unknown id gets the first entry's look instead of an error.
const BuildingLook& LookOf(int32_t building) {
  for (const BuildingLook& look : kBuildings)
    if (look.id == building) return look;
  return kBuildings[0];
}

// The emblem: a coloured disc with a white glyph.
void Emblem(Canvas& c, Glyph g, uint32_t accent, double cx, double cy, double r) {
  Fill(c, drawing::Circle(cx, cy + 3, r), Hex(0x000000, 60));
  // The coloured disc drawn next is 4 pixels smaller in radius, so this white one remains visible
  // as a rim.
  Fill(c, drawing::Circle(cx, cy, r), kWhite);
  Fill(c, drawing::Circle(cx, cy, r - 4), Hex(accent));
  // The glyph's box is centred with side 1.24 r. At r 46 its corners lie about 40 pixels from the
  // centre, inside the coloured disc of radius 42, so no glyph reaches the rim.
  GlyphWithShadow(c, g, Frame{cx - r * 0.62, cy - r * 0.62, r * 1.24});
}

// Sky, cloud and grass behind every building. The grass strip is cut with the same rounded
// rectangle as the sky, or it would fill the lower corners.
void Backdrop(Canvas& c) {
  c.Fill(drawing::RoundRect(0, 0, 400, 240, 18), Gradient(Hex(0x8FD3FF), Hex(0xE4F5FF), 0, 190));
  Fill(c, drawing::Union({drawing::Circle(70, 50, 20), drawing::Circle(96, 44, 26), drawing::Circle(122, 52, 18)}),
       Hex(0xFFFFFF, 200));
  Fill(c, drawing::Intersect(drawing::RoundRect(0, 0, 400, 240, 18), drawing::RoundRect(0, 192, 400, 240, 0)),
       Hex(0x7CC36A));
}

// Draws one of three kinds: the square for id 1, a hangar, or a house whose measures follow from
// its floors. The backdrop comes first and the emblem last in all three.
void BuildingPicture(Canvas& c, const BuildingLook& b) {
  Backdrop(c);
  const Rgba body = Hex(b.body), roof = Hex(b.roof), window = Hex(0xFFF3C4), ink = Hex(0x3A4660);
  if (b.id == 1) {  // the square: paving, a fountain and the flag
    Fill(c, drawing::RoundRect(40, 170, 360, 214, 20), Hex(0xD8CBB0));
    GlyphWithShadow(c, Glyph::Fountain, Frame{130, 64, 140}, Hex(0x9CC9E8));
    GlyphWithShadow(c, Glyph::Flag, Frame{36, 40, 140}, Hex(0xE53935));
  } else if (b.hangar) {
    // The hall joins a block with the part of a large circle above y 112. The circle's highest
    // point is 190 - 128 = 62, and the two parts overlap from 110 to 112, which hides the seam.
    const Shape hall =
        drawing::Union({drawing::RoundRect(50, 110, 300, 196, 4),
                        drawing::Intersect(drawing::Circle(175, 190, 128), drawing::RoundRect(50, 60, 300, 112, 0))});
    Fill(c, drawing::Offset(hall, 4, 4), Hex(0x000000, 50));
    Fill(c, hall, body);
    // The roof band is a ring 10 pixels thick with the same centre and outer radius as the hall's
    // arc, so it follows the edge. These numbers must change together.
    Fill(c, drawing::Intersect(drawing::Ring(175, 190, 128, 118), drawing::RoundRect(50, 60, 300, 190, 0)), roof);
    Fill(c, drawing::RoundRect(130, 130, 220, 196, 4), Hex(0x4A4A42));
    // Slats 6 pixels high start at y 136, 150, 164 and 178, which leaves 8 pixels of the darker
    // door between them.
    for (int i = 0; i < 4; ++i) Fill(c, drawing::RoundRect(134, 136 + 14 * i, 216, 142 + 14 * i, 1), Hex(0x6E6E62));
  } else {
    // One to four floors give widths of 160, 200, 200 and 240. The extra margin drops from 60 to
    // 20 above two floors, which keeps tall houses from growing too wide.
    const double width = 60 + 40 * b.floors + (b.floors > 2 ? 20 : 60);
    const double x0 = 175 - width / 2, x1 = 175 + width / 2;
    // Each floor takes 36 pixels, plus 14 above the windows: two floors give 192 - 72 - 14 = 106.
    // Four floors give 34, and the roof peak 34 higher is then at y 0, the picture's edge, so four
    // is the most that fits.
    const double top = 192 - 36.0 * b.floors - 14;
    Fill(c, drawing::RoundRect(x0 + 5, top + 5, x1 + 5, 196, 4), Hex(0x000000, 50));
    Fill(c, drawing::RoundRect(x0, top, x1, 194, 4), body);
    Fill(c, drawing::Polygon({P(x0 - 14, top + 4), P(175, top - 34), P(x1 + 14, top + 4)}), roof);
    // Floor 0 is the uppermost row and floors - 1 the ground floor. Columns repeat every 38 pixels
    // while a 24 pixel window still ends 10 before the right wall.
    for (int floor = 0; floor < b.floors; ++floor)
      for (double x = x0 + 16; x + 24 <= x1 - 10; x += 38) {
        const double y = top + 14 + 36.0 * floor;
        // With two floors the columns start at x 91, 129, 167 and 205. On the ground floor 167 is
        // left out, as 179 > 160 and 167 < 190, and the other three are drawn.
        if (floor == b.floors - 1 && x + 12 > 160 && x < 190) continue;  // the door's place
        Fill(c, drawing::RoundRect(x, y, x + 24, y + 22, 3), window);
        // A sill over the window's lowest 4 pixels, in the roof colour but translucent, so it must
        // follow the window fill.
        Fill(c, drawing::RoundRect(x, y + 18, x + 24, y + 22, 1), Hex(b.roof, 140));
      }
    // Painted after the windows, so the door covers whatever reaches into x 160 to 190.
    Fill(c, drawing::RoundRect(160, 160, 190, 194, 4), ink);
  }
  // A four-floor house reaches x 295 and its eaves 309, while the emblem starts at 338 - 46 = 292.
  // Drawing the emblem last keeps it whole.
  Emblem(c, b.emblem, b.accent, 338, 66, 46);
}

// Layers the wall, the floor, a window and up to three pieces of furniture, then adds the emblem
// of the building the room belongs to.
void RoomPicture(Canvas& c, const RoomLook& r) {
  c.Fill(drawing::RoundRect(0, 0, 400, 240, 18), Gradient(Hex(r.wall), Hex(r.wall, 230), 0, 170));
  Fill(c, drawing::Intersect(drawing::RoundRect(0, 0, 400, 240, 18), drawing::RoundRect(0, 170, 400, 240, 0)),
       Hex(0xC89F74));
  // Seven joints start at x 20 to 356 along the back of the floor. Each ends 30 pixels further
  // left at the front, which gives the floor its depth.
  for (double x = 20; x < 400; x += 56) Fill(c, drawing::Stroke(P(x, 172), P(x - 30, 240), 2), Hex(0xA88058, 160));
  c.Fill(drawing::RoundRect(28, 30, 118, 110, 6), Gradient(Hex(0x8FD3FF), Hex(0xE4F5FF), 30, 110));
  // The white frame overlaps the edge of the glass, and the bar at x 73 is the middle of its 28 to
  // 118.
  Fill(c,
       drawing::Union({drawing::RoundRectOutline(24, 26, 122, 114, 8, 6), drawing::Stroke(P(73, 28), P(73, 112), 4)}),
       Hex(0xFFFFFF));
  // The room's first distinct items, standing on the floor.
  std::vector<Glyph> shown;
  // Table order decides which glyphs appear, and repeats are skipped: room 504 lists two toilets
  // and a basin, so it shows one toilet and the basin. Reordering kItems can therefore change room
  // pictures.
  for (const ItemGlyph& item : kItems)
    if (item.item / 100 == r.room && std::find(shown.begin(), shown.end(), item.glyph) == shown.end() &&
        shown.size() < 3)
      shown.push_back(item.glyph);
  const double size = 104;
  // Three glyphs start at x 40, 150 and 260. With fewer, all move 50 to the right, so two start at
  // 90 and 200 and stay near the middle. They cover y 100 to 204 and so stand across the floor's
  // edge at 170.
  for (size_t i = 0; i < shown.size(); ++i)
    GlyphWithShadow(c, shown[i], Frame{40 + 110 * static_cast<double>(i) + (shown.size() < 3 ? 50 : 0), 100, size},
                    Hex(0x3A4660));
  const BuildingLook& b = LookOf(r.building);
  Emblem(c, b.emblem, b.accent, 338, 66, 46);
}

// The box leaves 4 pixels on each side of the 128 picture. The shadow lies 3 lower and ends by
// 127, so it is not cut off.
void ItemIcon(Canvas& c, Glyph g) { GlyphWithShadow(c, g, Frame{4, 4, 120}); }

struct RoleLook {
  int32_t id;
  // Colours the body and, for a Cap, the hat as well.
  uint32_t uniform;
  enum class Hat { None, Chef, Cap, Cross } hat;
};

// The staff kinds the player recruits.
constexpr RoleLook kRoles[] = {
    {7, 0xF4F4F4, RoleLook::Hat::Chef}, {2, 0xF08A24, RoleLook::Hat::Cap},   {4, 0x2FA35A, RoleLook::Hat::None},
    {5, 0x2D6FC7, RoleLook::Hat::None}, {6, 0xF4F4F4, RoleLook::Hat::Cross}, {12, 0x7A52B3, RoleLook::Hat::None},
    {14, 0xE53935, RoleLook::Hat::Cap},
};

void RoleIcon(Canvas& c, const RoleLook& role, bool empty) {
  // All parts of the figure take their colour through this. For an empty place it ignores the
  // argument and returns one translucent grey, so the same drawing becomes a plain silhouette.
  auto tone = [empty](uint32_t colour) { return empty ? Hex(0xA3ACB8, 170) : Hex(colour); };
  Fill(c, drawing::Circle(48, 48, 46), empty ? Hex(0x5A6478, 120) : Hex(0xDDE8F5));
  // The body reaches down to y 110 but the disc ends at 94, so body and collar are cut to the
  // disc.
  const Shape clip = drawing::Circle(48, 48, 46);
  Fill(c, drawing::Intersect(clip, drawing::RoundRect(14, 62, 82, 110, 24)), tone(role.uniform));
  Fill(c, drawing::Intersect(clip, drawing::Polygon({P(40, 62), P(56, 62), P(48, 76)})), tone(0xFFFFFF));
  Fill(c, drawing::Circle(48, 42, 18), tone(0xF2C7A0));
  // The hair is a circle one pixel larger than the head and two higher, kept only down to y 36, so
  // the face below stays free.
  Fill(c, drawing::Intersect(drawing::Circle(48, 40, 19), drawing::RoundRect(20, 18, 76, 36, 0)), tone(0x4A3426));
  // Hats come after head and hair because they cover them. The Cross kind is no headgear but a
  // badge on the chest, centred at (63, 88).
  switch (role.hat) {
    case RoleLook::Hat::Chef:
      Fill(c,
           drawing::Union({drawing::Circle(38, 18, 10), drawing::Circle(48, 14, 11), drawing::Circle(58, 18, 10),
                           drawing::RoundRect(34, 18, 62, 30, 3)}),
           tone(0xFFFFFF));
      break;
    case RoleLook::Hat::Cap:
      Fill(c,
           drawing::Union({drawing::Intersect(drawing::Circle(48, 32, 19), drawing::RoundRect(20, 10, 76, 32, 0)),
                           drawing::RoundRect(44, 28, 74, 34, 3)}),
           tone(role.uniform));
      break;
    case RoleLook::Hat::Cross:
      Fill(c, drawing::Union({drawing::RoundRect(60, 80, 66, 96, 1), drawing::RoundRect(55, 85, 71, 91, 1)}),
           tone(0xE53935));
      break;
    case RoleLook::Hat::None:
      break;
  }
}

// ---- Plain pieces ----

void RoundWhite(Canvas& c) { Fill(c, drawing::RoundRect(0, 0, 64, 64, 16), kWhite); }

void ButtonPlain(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 64, 48, 15), Hex(0x000000, 70));
  // The grey edge lies 4 pixels lower than the face drawn next, so a strip of it shows below and
  // gives the button thickness. The layers are black, white and grey, which leaves the hue to the
  // tint.
  Fill(c, drawing::RoundRect(1, 5, 63, 47, 14), Hex(0xA8A8A8));
  c.Fill(drawing::RoundRect(1, 1, 63, 43, 14), Gradient(Hex(0xFFFFFF), Hex(0xE8E8E8), 1, 43));
  Fill(c, drawing::RoundRect(7, 4, 57, 18, 7), Hex(0xFFFFFF, 80));
}

void SlotCheck(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 64, 64, 16), kWhite);
  // The outline follows the same rectangle and radius as the white plate, so the two must be
  // changed together.
  Fill(c, drawing::RoundRectOutline(0, 0, 64, 64, 16, 5), Hex(0xFFB300));
}

void BadgeNew(Canvas& c) {
  Fill(c, drawing::Circle(26, 26, 25), Hex(0x017A3D));
  // A radius of 22.5 against 25 leaves a dark rim of 2.5 pixels.
  c.Fill(drawing::Circle(26, 26, 22.5), Gradient(Hex(0x3EE08A), Hex(0x00A653), 3, 49));
  Fill(c, drawing::Union({drawing::RoundRect(22, 12, 30, 40, 3), drawing::RoundRect(12, 22, 40, 30, 3)}), kWhite);
}

void DoneMark(Canvas& c) {
  // The two ribbons come first so that the medal hides their upper ends. The second mirrors the
  // first about x 100, with 62 matching 138 and 70 matching 130.
  Fill(c, drawing::Polygon({P(62, 110), P(92, 120), P(70, 196), P(52, 176), P(30, 182)}), Hex(0xD64545));
  Fill(c, drawing::Polygon({P(138, 110), P(108, 120), P(130, 196), P(148, 176), P(170, 182)}), Hex(0xB83232));
  Fill(c, drawing::Circle(100, 84, 76), Hex(0xB07A10));
  c.Fill(drawing::Circle(100, 84, 70), Gradient(Hex(0xFFE27A), Hex(0xF5A623), 14, 154));
  Fill(c, drawing::Ring(100, 84, 58, 52), Hex(0xFFF4C2, 200));
  c.Fill(drawing::Polygon(drawing::StarPoints(100, 86, 42, 18)), Solid(kWhite));
}

}  // namespace

// Lists the recipes without drawing anything; each picture is made when its stored function is
// called. The sizes given here must match the coordinates written into the drawing functions,
// which do not ask the canvas for its size.
std::vector<SpriteRecipe> PurchaseSpriteRecipes() {
  std::vector<SpriteRecipe> out;
  auto add = [&out](std::string name, int32_t w, int32_t h, engine::SpriteBorder border,
                    std::function<void(Canvas&)> draw) {
    // The name and the function are taken by value and moved on, so a recipe owns all it needs.
    out.push_back(SpriteRecipe{std::move(name), w, h, border, std::move(draw)});
  };
  // A border of 18 is wider than the corner radius of 16, so the rounded corners lie wholly inside
  // it.
  add("UI/round_white", 64, 64, {18, 18, 18, 18}, RoundWhite);
  add("UI/button_plain", 64, 48, {16, 20, 16, 16}, ButtonPlain);
  add("UI/slot_check", 64, 64, {18, 18, 18, 18}, SlotCheck);
  add("UI/badge_new", 52, 52, {}, BadgeNew);
  add("UI/done_mark", 200, 200, {}, DoneMark);
  // The look is captured by value, which keeps the recipe independent of this loop.
  for (const BuildingLook& b : kBuildings)
    add("Image/BuildingBigIcon/" + std::to_string(b.id), 400, 240, {}, [b](Canvas& c) { BuildingPicture(c, b); });
  for (const RoomLook& r : kRooms)
    add("Image/BuildingBigIcon/" + std::to_string(r.building) + "_" + std::to_string(r.room), 400, 240, {},
        [r](Canvas& c) { RoomPicture(c, r); });
  // Only the glyph is captured, since the item number is already part of the name.
  for (const ItemGlyph& item : kItems)
    add("Image/ItemIcon/Item_" + std::to_string(item.item), 128, 128, {},
        [glyph = item.glyph](Canvas& c) { ItemIcon(c, glyph); });
  // Each role gives two pictures from the same drawing: the coloured one and, with the suffix -1,
  // the grey empty place.
  for (const RoleLook& role : kRoles) {
    add("Image/RoleSmallIcon/" + std::to_string(role.id), 96, 96, {}, [role](Canvas& c) { RoleIcon(c, role, false); });
    add("Image/RoleSmallIcon/" + std::to_string(role.id) + "-1", 96, 96, {},
        [role](Canvas& c) { RoleIcon(c, role, true); });
  }
  return out;
}
