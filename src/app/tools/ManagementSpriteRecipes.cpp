// The recipes of the map pop-up's campus pictures ("Image/MapIcon/{map}"): a rounded view of each
// campus with its own sky, ground and skyline, so the maps tell apart at a glance.
#include <string>
#include <vector>

#include "app/tools/SpriteGenerator.h"

namespace {

using drawing::Canvas;
using drawing::Hex;
using drawing::P;
using drawing::Rgba;

struct CampusLook {
  int32_t id;
  // Colours are written as 0xRRGGBB. A water value of 0 means that the campus has no water, so
  // pure black cannot be used as a water colour.
  uint32_t skyTop, skyBottom, ground, water;
  bool hills;
};

constexpr CampusLook kCampuses[] = {
    {1, 0x7EC8F2, 0xD8F0FB, 0x7CC46A, 0x000000, false},
    {2, 0x6FB3E8, 0xE3F3FA, 0x8FCB72, 0x3E8ED8, false},
    {3, 0x9FB7D6, 0xE6ECF3, 0x8AA66A, 0x000000, true},
    {4, 0xF2B27E, 0xFCE6CF, 0xC9B27A, 0x2F7FC2, false},
};

// Later fills cover earlier ones, so the order runs from shadow and sky through hills, ground and
// water to the buildings. The frame ends at 252 in a 256 picture, which leaves room for its shadow
// 4 lower.
void CampusPicture(Canvas& c, const CampusLook& look) {
  const drawing::Shape frame = drawing::RoundRect(4, 4, 252, 252, 36);
  c.Fill(drawing::Offset(frame, 0, 4), drawing::Solid(Hex(0x000000, 60)));
  c.Fill(frame, drawing::Gradient(Hex(look.skyTop), Hex(look.skyBottom), 4, 170));
  // Hills, ground and water are drawn larger than the picture and cut here; without the cut they
  // would fill the rounded corners.
  const auto inside = [&frame](drawing::Shape shape) { return drawing::Intersect(frame, std::move(shape)); };
  if (look.hills)
    c.Fill(inside(drawing::Union({drawing::Circle(60, 190, 90), drawing::Circle(190, 200, 100)})),
           drawing::Solid(Hex(0x6F8C5A)));
  c.Fill(inside(drawing::RoundRect(0, 168, 256, 256, 0)), drawing::Solid(Hex(look.ground)));
  if (look.water != 0) c.Fill(inside(drawing::RoundRect(0, 214, 256, 256, 0)), drawing::Solid(Hex(look.water)));
  // The skyline: a hall with a roof, a tower and a low block.
  const Rgba wall = Hex(0xF4EBDD), roof = Hex(0xC0583A), ink = Hex(0x3A4660, 200);
  c.Fill(drawing::RoundRect(44, 120, 130, 176, 4), drawing::Solid(wall));
  // The eaves lie at 122, two below the wall's upper edge at 120, so no sky shows between wall and
  // roof.
  c.Fill(drawing::Polygon({P(36, 122), P(87, 86), P(138, 122)}), drawing::Solid(roof));
  c.Fill(drawing::RoundRect(146, 84, 184, 176, 4), drawing::Solid(wall));
  c.Fill(drawing::Polygon({P(142, 86), P(165, 62), P(188, 86)}), drawing::Solid(roof));
  c.Fill(drawing::RoundRect(190, 136, 228, 176, 4), drawing::Solid(wall));
  // The windows cover x 54 to 70, 80 to 96 and 106 to 122, inside the hall's 44 to 130.
  for (int i = 0; i < 3; ++i) c.Fill(drawing::RoundRect(54 + i * 26, 134, 70 + i * 26, 152, 3), drawing::Solid(ink));
  c.Fill(drawing::RoundRect(157, 100, 173, 116, 3), drawing::Solid(ink));
  c.Fill(drawing::RoundRect(157, 128, 173, 144, 3), drawing::Solid(ink));
  // The flag over the tower.
  c.Fill(drawing::Stroke(P(165, 62), P(165, 30), 3), drawing::Solid(Hex(0x5A6478)));
  c.Fill(drawing::Polygon({P(166, 30), P(190, 37), P(166, 44)}), drawing::Solid(Hex(0xE53935)));
  // The rim comes last so that it covers the cut edges of sky, ground and water.
  c.Fill(drawing::RoundRectOutline(4, 4, 252, 252, 36, 6), drawing::Solid(Hex(0xFFFFFF, 220)));
}

}  // namespace

std::vector<SpriteRecipe> ManagementSpriteRecipes() {
  std::vector<SpriteRecipe> out;
  // Each recipe holds its own copy of the look, so it can be drawn after this function has
  // returned.
  for (const CampusLook& look : kCampuses)
    out.push_back(SpriteRecipe{
        "Image/MapIcon/" + std::to_string(look.id), 256, 256, {}, [look](Canvas& c) { CampusPicture(c, look); }});
  return out;
}
