// The recipes of the head-up display's pictures: the round button ground (white, tinted per group), the
// earnings bar and banner grounds (white, tinted by their colour), and the white glyph icons of the
// buttons that no other picture serves (tasks, building, map, statistics, schedule, settings, cards,
// students, skipping the night, the graduation, the video of an advertisement offer). The schedule
// icons and the other buttons show the item, role and currency pictures over a tinted disc.
#include <cmath>
#include <string>
#include <vector>

#include "app/tools/SpriteGenerator.h"

namespace {

using drawing::Canvas;
using drawing::Hex;
using drawing::P;
using drawing::Rgba;
using drawing::Shape;
using drawing::Solid;

constexpr Rgba kWhite = Hex(0xFFFFFF);
constexpr Rgba kShadow = Hex(0x000000, 90);

void Fill(Canvas& c, const Shape& shape, Rgba colour) { c.Fill(shape, Solid(colour)); }

// A white glyph over its shadow, in a 64 x 64 picture.
void Glyph(Canvas& c, const Shape& shape) {
  Fill(c, drawing::Offset(shape, 0, 2.5), kShadow);
  Fill(c, shape, kWhite);
}

// ---- Grounds ----

// A round button (96 x 96): a darker rim, a light face with a soft top highlight; tinted by its image.
void HudButton(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 2, 96, 96, 26), Hex(0x000000, 80));
  Fill(c, drawing::RoundRect(0, 0, 96, 92, 26), Hex(0xB8B8B8));
  c.Fill(drawing::RoundRect(3, 3, 93, 88, 23), drawing::Gradient(kWhite, Hex(0xDADADA), 3, 88));
  Fill(c, drawing::RoundRect(10, 7, 86, 30, 11), Hex(0xFFFFFF, 90));
}

// A bar of the earnings stack (64 x 44): rounded on the right, straight at the screen's edge.
void EarnBar(Canvas& c) {
  Fill(c, drawing::Union({drawing::RoundRect(0, 0, 64, 44, 22), drawing::RoundRect(0, 0, 30, 44, 0)}), kWhite);
  Fill(c, drawing::Union({drawing::RoundRect(0, 3, 58, 14, 6), drawing::RoundRect(0, 3, 20, 14, 0)}),
       Hex(0xFFFFFF, 70));
}

// A banner's ground (64 x 64): like the bar, with a darker edge.
void Banner(Canvas& c) {
  Fill(c, drawing::Union({drawing::RoundRect(0, 0, 64, 64, 24), drawing::RoundRect(0, 0, 30, 64, 0)}), Hex(0x6B6B6B));
  Fill(c, drawing::Union({drawing::RoundRect(0, 3, 61, 61, 21), drawing::RoundRect(0, 3, 30, 61, 0)}), kWhite);
}

// ---- Glyphs (64 x 64) ----

// A clipboard with a tick.
Shape TaskGlyph() {
  using drawing::Minus;
  using drawing::Union;
  const Shape board = Minus(drawing::RoundRect(12, 10, 52, 58, 6), drawing::RoundRect(17, 18, 47, 53, 3));
  const Shape clip = drawing::RoundRect(23, 5, 41, 15, 4);
  const Shape tick = drawing::Polyline({P(22, 36), P(30, 44), P(43, 28)}, 5, false);
  return Union({board, clip, tick});
}

// A house with a plus.
Shape BuildGlyph() {
  using drawing::Minus;
  const Shape house =
      drawing::Union({drawing::Polygon({P(32, 6), P(58, 28), P(6, 28)}), drawing::RoundRect(12, 26, 52, 58, 3)});
  const Shape plus = drawing::Union({drawing::RoundRect(29, 32, 35, 52, 2), drawing::RoundRect(22, 39, 42, 45, 2)});
  return Minus(house, plus);
}

// A folded map with a pin.
Shape MapGlyph() {
  using drawing::Minus;
  const Shape folds =
      drawing::Polygon({P(6, 16), P(22, 10), P(42, 16), P(58, 10), P(58, 50), P(42, 56), P(22, 50), P(6, 56)});
  const Shape creases =
      drawing::Union({drawing::Stroke(P(22, 12), P(22, 50), 3), drawing::Stroke(P(42, 18), P(42, 54), 3)});
  const Shape pin = drawing::Union({drawing::Circle(32, 28, 9), drawing::Polygon({P(25, 32), P(39, 32), P(32, 46)})});
  return Minus(Minus(folds, creases), pin);
}

// Three rising bars on a base line.
Shape ChartGlyph() {
  return drawing::Union({drawing::RoundRect(8, 52, 56, 58, 3), drawing::RoundRect(12, 34, 22, 50, 2),
                         drawing::RoundRect(27, 22, 37, 50, 2), drawing::RoundRect(42, 10, 52, 50, 2)});
}

// A calendar page.
Shape CalendarGlyph() {
  using drawing::Minus;
  using drawing::Union;
  const Shape page = Minus(drawing::RoundRect(8, 12, 56, 58, 6), drawing::RoundRect(13, 26, 51, 53, 2));
  const Shape rings = Union({drawing::RoundRect(18, 6, 24, 18, 3), drawing::RoundRect(40, 6, 46, 18, 3)});
  const Shape days = Union({drawing::RoundRect(18, 31, 26, 38, 1), drawing::RoundRect(29, 31, 37, 38, 1),
                            drawing::RoundRect(40, 31, 48, 38, 1), drawing::RoundRect(18, 42, 26, 49, 1),
                            drawing::RoundRect(29, 42, 37, 49, 1)});
  return Union({page, rings, days});
}

// A gear: a ring with eight teeth round a hole.
Shape GearGlyph() {
  std::vector<Shape> parts{drawing::Circle(32, 32, 19)};
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265358979 / 4;
    const double cx = 32 + 21 * std::cos(a), cy = 32 + 21 * std::sin(a);
    parts.push_back(drawing::Circle(cx, cy, 6.5));
  }
  return drawing::Minus(drawing::Union(std::move(parts)), drawing::Circle(32, 32, 8));
}

// Two cards, the front one with a star.
Shape CardsGlyph() {
  using drawing::Minus;
  const Shape back = drawing::Polygon({P(10, 18), P(34, 10), P(44, 46), P(20, 54)});
  const Shape front = drawing::RoundRect(24, 14, 54, 58, 5);
  const Shape star = drawing::Polygon(drawing::StarPoints(39, 37, 10, 4));
  return drawing::Union({Minus(back, drawing::RoundRect(22, 12, 56, 60, 6)), Minus(front, star)});
}

// A cadet: a peaked cap over a head and shoulders.
Shape StudentGlyph() {
  return drawing::Union(
      {drawing::Circle(32, 28, 11),
       drawing::Intersect(drawing::RoundRect(12, 42, 52, 80, 16), drawing::RoundRect(0, 0, 64, 58, 0)),
       drawing::RoundRect(18, 12, 46, 20, 4), drawing::RoundRect(14, 18, 50, 22, 2)});
}

// A crescent moon with a star.
Shape MoonGlyph() {
  return drawing::Union({drawing::Minus(drawing::Circle(28, 34, 22), drawing::Circle(40, 26, 19)),
                         drawing::Polygon(drawing::StarPoints(46, 16, 9, 3.6))});
}

// A graduation cap with its tassel.
Shape CapGlyph() {
  return drawing::Union({drawing::Polygon({P(32, 10), P(60, 24), P(32, 38), P(4, 24)}),
                         drawing::RoundRect(18, 30, 46, 46, 6), drawing::Stroke(P(54, 27), P(54, 44), 3),
                         drawing::Circle(54, 46, 4)});
}

// The play mark of a video.
Shape PlayGlyph() {
  return drawing::Minus(drawing::Circle(32, 32, 26), drawing::Polygon({P(25, 19), P(46, 32), P(25, 45)}));
}

SpriteRecipe Icon(std::string name, Shape (*shape)()) {
  return SpriteRecipe{std::move(name), 64, 64, {}, [shape](Canvas& c) { Glyph(c, shape()); }};
}

}  // namespace

std::vector<SpriteRecipe> HudSpriteRecipes() {
  return {
      SpriteRecipe{"UI/hud_button", 96, 96, {28, 28, 28, 28}, HudButton},
      SpriteRecipe{"UI/earn_bar", 64, 44, {28, 0, 24, 0}, EarnBar},
      SpriteRecipe{"UI/banner", 64, 64, {28, 24, 26, 24}, Banner},
      Icon("UI/Icon/hud_task", TaskGlyph),
      Icon("UI/Icon/hud_build", BuildGlyph),
      Icon("UI/Icon/hud_map", MapGlyph),
      Icon("UI/Icon/hud_chart", ChartGlyph),
      Icon("UI/Icon/hud_calendar", CalendarGlyph),
      Icon("UI/Icon/hud_gear", GearGlyph),
      Icon("UI/Icon/hud_cards", CardsGlyph),
      Icon("UI/Icon/hud_student", StudentGlyph),
      Icon("UI/Icon/hud_moon", MoonGlyph),
      Icon("UI/Icon/hud_cap", CapGlyph),
      Icon("UI/Icon/hud_play", PlayGlyph),
  };
}
