// The recipes of the interface pictures: generic pieces under "UI/" (frames, buttons, bars, glyphs), the
// currency and resource icons under "UI/Icon/", the student property icons "Image/property/{n}" by the
// property's number (0 cleanliness, 1 satiety, 2 mood, 3 health, 4 study, 5 training, 6 earnings), and the
// pieces of the elements that follow the characters under "UI/ObjUI/" (the countdown ring, the value bars,
// the speech bubble, the face badge and its faces).
//
// Frames and buttons carry a nine-slice border that covers their rounded corners, so they stretch to any
// size. Glyphs (arrows, plus, minus, "!") are white over a soft shadow, to be tinted by the image colour.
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
constexpr Rgba kGlyphShadow = Hex(0x000000, 90);

Shape Rect(double x0, double y0, double x1, double y1) { return drawing::RoundRect(x0, y0, x1, y1, 0); }

void Fill(Canvas& c, const Shape& shape, Rgba colour) { c.Fill(shape, Solid(colour)); }

// A white glyph over its shadow.
void Glyph(Canvas& c, const Shape& shape) {
  Fill(c, drawing::Offset(shape, 0, 2.5), kGlyphShadow);
  Fill(c, shape, kWhite);
}

// ---- interface pieces ----

// A light rounded frame with a brown edge (64 x 64, corners of radius 14).
void PanelFrame(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 64, 64, 14), Hex(0x8A6A45));
  c.Fill(drawing::RoundRect(3, 3, 61, 61, 11), Gradient(Hex(0xFFF8EC), Hex(0xF2E3C9), 3, 61));
}

void PanelDark(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 64, 64, 12), Hex(0x141925, 240));
  c.Fill(drawing::RoundRect(2, 2, 62, 62, 10), Gradient(Hex(0x2F374B), Hex(0x222838), 2, 62));
}

void TitleBar(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 96, 40, 12), Hex(0x9B5A12));
  c.Fill(drawing::RoundRect(2, 2, 94, 38, 10), Gradient(Hex(0xFFC766), Hex(0xE88A1A), 2, 38));
  Fill(c, drawing::RoundRect(6, 4, 90, 16, 6), Hex(0xFFFFFF, 60));
}

// A raised button (64 x 48): a darker lip under a body in a top-to-bottom gradient, with a soft highlight.
void Button(Canvas& c, Rgba top, Rgba bottom, Rgba lip) {
  Fill(c, drawing::RoundRect(0, 0, 64, 48, 15), Hex(0x000000, 70));
  Fill(c, drawing::RoundRect(1, 5, 63, 47, 14), lip);
  c.Fill(drawing::RoundRect(1, 1, 63, 43, 14), Gradient(top, bottom, 1, 43));
  Fill(c, drawing::RoundRect(7, 4, 57, 18, 7), Hex(0xFFFFFF, 55));
}

void CloseButton(Canvas& c) {
  Fill(c, drawing::Circle(32, 32, 30), Hex(0x9E1F14));
  c.Fill(drawing::Circle(32, 32, 27.5), Gradient(Hex(0xFF7A6B), Hex(0xE0392B), 4.5, 59.5));
  Fill(c, drawing::Union({drawing::Stroke(P(22, 22), P(42, 42), 7), drawing::Stroke(P(42, 22), P(22, 42), 7)}), kWhite);
}

void ToastBackground(Canvas& c) { Fill(c, drawing::RoundRect(0, 0, 64, 48, 16), Hex(0x000000, 180)); }

void WhiteSquare(Canvas& c) { Fill(c, Rect(0, 0, c.width(), c.height()), kWhite); }

void ProgressBackground(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 64, 24, 12), Hex(0x1E2230));
  Fill(c, drawing::RoundRect(2, 2, 62, 22, 10), Hex(0x3A4050));
}

void ProgressFill(Canvas& c) {
  c.Fill(drawing::RoundRect(2, 2, 62, 22, 10), Gradient(Hex(0x8BE77A), Hex(0x36B24A), 2, 22));
  Fill(c, drawing::RoundRect(7, 4, 57, 10, 3), Hex(0xFFFFFF, 70));
}

void ToggleBackground(Canvas& c) {
  Fill(c, drawing::RoundRect(2, 2, 46, 46, 10), Hex(0x7D8896));
  c.Fill(drawing::RoundRect(5, 5, 43, 43, 7), Gradient(kWhite, Hex(0xE6EBF0), 5, 43));
}

void ToggleCheck(Canvas& c) {
  const Shape check = drawing::Polyline({P(12, 25), P(20, 33), P(36, 15)}, 7, false);
  Fill(c, drawing::Offset(check, 0, 1.5), Hex(0x0B6B30, 110));
  Fill(c, check, Hex(0x1FAF56));
}

// A tab with rounded top corners; its bottom edge runs off the picture so it joins the panel below.
void TabOn(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 96, 62, 14), Hex(0x8A6A45));
  c.Fill(drawing::RoundRect(3, 3, 93, 62, 11), Gradient(Hex(0xFFF8EC), Hex(0xF2E3C9), 3, 48));
}

void TabOff(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 4, 96, 62, 14), Hex(0x6E5A43));
  c.Fill(drawing::RoundRect(3, 7, 93, 62, 11), Gradient(Hex(0xD8C6A8), Hex(0xBCA583), 7, 48));
}

void RedPoint(Canvas& c) {
  Fill(c, drawing::Circle(16, 16, 15), kWhite);
  c.Fill(drawing::Circle(16, 16, 12.5), Gradient(Hex(0xFF6A5E), Hex(0xE5281B), 3.5, 28.5));
}

enum class Direction { Right, Left, Up, Down };

// The arrow pointing right, turned about the middle of the 64 x 64 picture.
Shape Arrow(Direction d) {
  const std::vector<Point> right = {P(12, 25), P(34, 25), P(34, 12), P(54, 32), P(34, 52), P(34, 39), P(12, 39)};
  constexpr double size = 64;
  std::vector<Point> points;
  for (const Point& p : right) {
    switch (d) {
      case Direction::Right:
        points.push_back(p);
        break;
      case Direction::Left:
        points.push_back(Point{size - p.x, p.y});
        break;
      case Direction::Up:
        points.push_back(Point{p.y, size - p.x});
        break;
      case Direction::Down:
        points.push_back(Point{size - p.y, p.x});
        break;
    }
  }
  return drawing::Polygon(std::move(points));
}

Shape Plus() {
  return drawing::Union({drawing::Stroke(P(32, 14), P(32, 50), 10), drawing::Stroke(P(14, 32), P(50, 32), 10)});
}
Shape Minus() { return drawing::Stroke(P(14, 32), P(50, 32), 10); }
Shape Exclaim() { return drawing::Union({drawing::Stroke(P(32, 12), P(32, 37), 10), drawing::Circle(32, 50, 6)}); }

// ---- currency and resource icons (64 x 64) ----

void Coin(Canvas& c) {
  Fill(c, drawing::Circle(32, 32, 30), Hex(0xB87A0A));
  c.Fill(drawing::Circle(32, 32, 27.5), Gradient(Hex(0xFFE48A), Hex(0xF2A91E), 4.5, 59.5));
  Fill(c, drawing::Ring(32, 32, 20, 17), Hex(0xD08C10));
  Fill(c, drawing::Circle(23, 21, 4), Hex(0xFFFFFF, 130));
}

void Diamond(Canvas& c) {
  const std::vector<Point> outline = {P(12, 24), P(22, 10), P(42, 10), P(52, 24), P(32, 56)};
  c.Fill(drawing::Polygon(outline), Gradient(Hex(0x9BE3FF), Hex(0x1C74D6), 10, 56));
  Fill(c, drawing::Polygon({P(12, 24), P(22, 10), P(42, 10), P(52, 24)}), Hex(0xC8F0FF, 140));
  const Rgba facet = Hex(0x1A5FB4, 110);
  Fill(c,
       drawing::Union({drawing::Stroke(P(12, 24), P(52, 24), 1.5), drawing::Stroke(P(22, 10), P(27, 24), 1.5),
                       drawing::Stroke(P(27, 24), P(32, 10), 1.5), drawing::Stroke(P(32, 10), P(37, 24), 1.5),
                       drawing::Stroke(P(37, 24), P(42, 10), 1.5), drawing::Stroke(P(27, 24), P(32, 56), 1.5),
                       drawing::Stroke(P(37, 24), P(32, 56), 1.5)}),
       facet);
  Fill(c, drawing::Polyline(outline, 2.5, true), Hex(0x124A8F));
}

// A gold medal with a star on two ribbons.
void Merit(Canvas& c) {
  Fill(c, drawing::Polygon({P(17, 2), P(29, 2), P(38, 30), P(26, 30)}), Hex(0xE53935));
  Fill(c, drawing::Polygon({P(47, 2), P(35, 2), P(26, 30), P(38, 30)}), Hex(0x1E88E5));
  Fill(c, drawing::Circle(32, 42, 19), Hex(0xB87A0A));
  c.Fill(drawing::Circle(32, 42, 16.5), Gradient(Hex(0xFFE48A), Hex(0xF2A91E), 25.5, 58.5));
  Fill(c, drawing::Polygon(drawing::StarPoints(32, 43, 11, 4.5)), Hex(0xFFF6D5));
}

// A person: a head over shoulders.
void Population(Canvas& c) {
  const Shape floor = Rect(0, 0, 64, 60);
  Fill(c, drawing::Circle(32, 19, 13), Hex(0x1F5E9E));
  Fill(c, drawing::Intersect(drawing::RoundRect(10, 31, 54, 76, 18), floor), Hex(0x1F5E9E));
  c.Fill(drawing::Circle(32, 19, 10.5), Gradient(Hex(0x8ED0FF), Hex(0x3D8FE0), 8.5, 29.5));
  c.Fill(drawing::Intersect(drawing::RoundRect(12.5, 33.5, 51.5, 76, 15.5), Rect(0, 0, 64, 57.5)),
         Gradient(Hex(0x8ED0FF), Hex(0x2F78C8), 33.5, 57.5));
}

std::vector<Point> IconStar() { return drawing::StarPoints(32, 34, 30, 12.5); }

void Star(Canvas& c) {
  c.Fill(drawing::Polygon(IconStar()), Gradient(Hex(0xFFE766), Hex(0xF5A800), 4, 58));
  Fill(c, drawing::Polyline(IconStar(), 2.5, true), Hex(0xC07F00));
}

void StarEmpty(Canvas& c) {
  Fill(c, drawing::Polygon(IconStar()), Hex(0xB0B8C0, 70));
  Fill(c, drawing::Polyline(IconStar(), 3, true), Hex(0x7C8691));
}

// A star in white to be tinted: white for one still to earn, gold for an earned one.
void StarTint(Canvas& c) {
  c.Fill(drawing::Polygon(IconStar()), Gradient(kWhite, Hex(0xDDDDDD), 4, 58));
  Fill(c, drawing::Polyline(IconStar(), 2.5, true), Hex(0x8C8C8C));
}

void Clock(Canvas& c) {
  const Rgba ink = Hex(0x3A4150);
  Fill(c, drawing::Circle(32, 32, 30), ink);
  c.Fill(drawing::Circle(32, 32, 26.5), Gradient(kWhite, Hex(0xE6EBF0), 5.5, 58.5));
  Fill(c,
       drawing::Union({drawing::Stroke(P(32, 9), P(32, 13), 3), drawing::Stroke(P(32, 51), P(32, 55), 3),
                       drawing::Stroke(P(9, 32), P(13, 32), 3), drawing::Stroke(P(51, 32), P(55, 32), 3),
                       drawing::Stroke(P(32, 32), P(32, 15), 4), drawing::Stroke(P(32, 32), P(44, 38), 4)}),
       ink);
  Fill(c, drawing::Circle(32, 32, 3.5), Hex(0xE53935));
}

void Lock(Canvas& c) {
  Fill(c, drawing::RoundRectOutline(18, 6, 46, 44, 14, 5.5), Hex(0x8A96A3));
  Fill(c, drawing::RoundRect(10, 28, 54, 60, 7), Hex(0x9B6A08));
  c.Fill(drawing::RoundRect(12.5, 30.5, 51.5, 57.5, 5), Gradient(Hex(0xFFD45C), Hex(0xE9A115), 30.5, 57.5));
  const Rgba hole = Hex(0x5A3C06);
  Fill(c,
       drawing::Union({drawing::Circle(32, 40, 5), drawing::Polygon({P(29.5, 42), P(34.5, 42), P(36, 52), P(28, 52)})}),
       hole);
}

// ---- student property icons (64 x 64) ----

// A drop: a circle and the triangle of its two tangents from the tip (30 degrees either side).
void Cleanliness(Canvas& c) {
  Fill(c, drawing::Union({drawing::Circle(32, 40, 18), drawing::Polygon({P(32, 4), P(16.41, 31), P(47.59, 31)})}),
       Hex(0x1565C0));
  c.Fill(
      drawing::Union({drawing::Circle(32, 40, 15.5), drawing::Polygon({P(32, 9), P(18.58, 32.25), P(45.42, 32.25)})}),
      Gradient(Hex(0x6FD0FF), Hex(0x1E88E5), 9, 55.5));
  Fill(c, drawing::Circle(25, 42, 4), Hex(0xFFFFFF, 150));
}

// A bowl of rice.
void Satiety(Canvas& c) {
  const Shape above = Rect(0, 0, 64, 31);
  const Shape below = Rect(0, 30, 64, 64);
  const Rgba edge = Hex(0xB85C0F);
  Fill(c, drawing::Intersect(drawing::Circle(32, 31, 16.5), above), Hex(0xD9C7A8));
  Fill(c, drawing::Intersect(drawing::Circle(32, 31, 14.5), above), Hex(0xFFFBF0));
  Fill(c, drawing::Intersect(drawing::Circle(32, 30, 24), below), edge);
  c.Fill(drawing::Intersect(drawing::Circle(32, 30, 21.5), below), Gradient(Hex(0xFFB65C), Hex(0xE8751A), 30, 51.5));
  Fill(c, drawing::RoundRect(6, 27, 58, 34, 3.5), edge);
  Fill(c, drawing::RoundRect(8, 28.5, 56, 32.5, 2), Hex(0xFFC98A));
  Fill(c, drawing::RoundRect(23, 52, 41, 59, 2.5), edge);
}

// A smiling face.
void Mood(Canvas& c) {
  const Rgba ink = Hex(0x5D4037);
  Fill(c, drawing::Circle(32, 32, 30), Hex(0xC68A00));
  c.Fill(drawing::Circle(32, 32, 27.5), Gradient(Hex(0xFFE57A), Hex(0xFFB300), 4.5, 59.5));
  Fill(c, drawing::Union({drawing::Circle(23, 25, 3.8), drawing::Circle(41, 25, 3.8)}), ink);
  Fill(c, drawing::Intersect(drawing::Ring(32, 30, 17, 13.5), Rect(0, 36, 64, 64)), ink);
  Fill(c, drawing::Union({drawing::Circle(15, 38, 4), drawing::Circle(49, 38, 4)}), Hex(0xFF8A80, 120));
}

// A red cross on a white disc.
void Health(Canvas& c) {
  Fill(c, drawing::Circle(32, 32, 30), Hex(0xC9CFD6));
  c.Fill(drawing::Circle(32, 32, 27.5), Gradient(kWhite, Hex(0xEEF1F4), 4.5, 59.5));
  c.Fill(drawing::Union({drawing::RoundRect(24, 12, 40, 52, 3), drawing::RoundRect(12, 24, 52, 40, 3)}),
         Gradient(Hex(0xFF6B6B), Hex(0xE53935), 12, 52));
}

// An open book.
void Study(Canvas& c) {
  Fill(c, drawing::Polygon({P(4, 16), P(32, 20), P(60, 16), P(60, 54), P(32, 58), P(4, 54)}), Hex(0x5E35B1));
  const drawing::Paint page = Gradient(kWhite, Hex(0xECE6F6), 12, 53);
  c.Fill(drawing::Polygon({P(8, 12), P(31, 17), P(31, 53), P(8, 48)}), page);
  c.Fill(drawing::Polygon({P(56, 12), P(33, 17), P(33, 53), P(56, 48)}), page);
  Fill(c, drawing::Stroke(P(32, 17), P(32, 56), 2.5), Hex(0x4527A0));
  std::vector<Shape> lines;
  for (double y : {22.0, 29.0, 36.0}) {
    lines.push_back(drawing::Stroke(P(12, y), P(27, y + 3.5), 2));
    lines.push_back(drawing::Stroke(P(52, y), P(37, y + 3.5), 2));
  }
  Fill(c, drawing::Union(std::move(lines)), Hex(0xB39DDB));
}

// A dumbbell.
void Training(Canvas& c) {
  Fill(c, drawing::Stroke(P(8, 32), P(56, 32), 5), Hex(0x607D8B));
  const drawing::Paint plate = Gradient(Hex(0xFF6B6B), Hex(0xC62828), 14, 50);
  c.Fill(drawing::RoundRect(12, 14, 22, 50, 3), plate);
  c.Fill(drawing::RoundRect(42, 14, 52, 50, 3), plate);
  Fill(c, drawing::Union({drawing::RoundRect(5, 20, 12, 44, 2.5), drawing::RoundRect(52, 20, 59, 44, 2.5)}),
       Hex(0xB71C1C));
}

// Rising bars under a rising arrow.
void Earnings(Canvas& c) {
  c.Fill(drawing::Union({drawing::RoundRect(8, 40, 20, 58, 2), drawing::RoundRect(26, 30, 38, 58, 2),
                         drawing::RoundRect(44, 20, 56, 58, 2)}),
         Gradient(Hex(0x81C784), Hex(0x388E3C), 20, 58));
  const Rgba arrow = Hex(0xFFA000);
  Fill(c, drawing::Polyline({P(8, 30), P(22, 18), P(32, 24), P(50, 8)}, 4.5, false), arrow);
  Fill(c, drawing::Polygon({P(55.2, 3.35), P(52.5, 13.8), P(44.5, 4.8)}), arrow);
}

// ---- elements over the characters ----

// The countdown ring's ground (96 x 96): a dark disc under a light track.
void RingGround(Canvas& c) {
  Fill(c, drawing::Circle(48, 48, 46), Hex(0x141925, 170));
  Fill(c, drawing::Ring(48, 48, 40, 27), Hex(0xFFFFFF, 70));
}

// The ring itself, white to be tinted; a radial fill of the picture draws the time gone.
void RingFill(Canvas& c) { Fill(c, drawing::Ring(48, 48, 41, 26), kWhite); }

// The frame of a value bar: a dark rounded bar with a lighter inner edge.
void BarFrame(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 48, 24, 12), Hex(0x141925, 215));
  Fill(c, drawing::RoundRectOutline(1, 1, 47, 23, 11, 1.5), Hex(0xFFFFFF, 60));
}

// A bar's fill, white to be tinted, with a soft highlight along its top.
void BarFill(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 48, 16, 8), kWhite);
  Fill(c, drawing::RoundRect(4, 2, 44, 6, 2), Hex(0xFFFFFF, 120));
}

// The speech bubble's body: a white rounded box with a grey edge.
void Bubble(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 0, 64, 64, 20), Hex(0x6B7280));
  Fill(c, drawing::RoundRect(2.5, 2.5, 61.5, 61.5, 17.5), kWhite);
}

// The bubble's tail under its body; its top edge joins the body's bottom edge.
void BubbleTail(Canvas& c) {
  Fill(c, drawing::Polygon({P(2, 0), P(30, 0), P(12, 22)}), Hex(0x6B7280));
  Fill(c, drawing::Polygon({P(5.5, 0), P(26, 0), P(12.5, 16.5)}), kWhite);
}

// The round white badge that holds a face or the icon of a low value.
void FaceBadge(Canvas& c) {
  Fill(c, drawing::Circle(48, 48, 46), Hex(0x6B7280));
  c.Fill(drawing::Circle(48, 48, 43.5), Gradient(kWhite, Hex(0xE8ECF1), 4.5, 91.5));
}

// A face (64 x 64) in the given skin colours; the features come from the caller.
void FaceDisc(Canvas& c, Rgba edge, Rgba top, Rgba bottom) {
  Fill(c, drawing::Circle(32, 32, 30), edge);
  c.Fill(drawing::Circle(32, 32, 27.5), Gradient(top, bottom, 4.5, 59.5));
}

// Red, with slanted brows and a tight frown.
void FaceAngry(Canvas& c) {
  const Rgba ink = Hex(0x5A1410);
  FaceDisc(c, Hex(0xB3261E), Hex(0xFF8A65), Hex(0xE53935));
  Fill(c, drawing::Union({drawing::Stroke(P(15, 19), P(27, 25), 4), drawing::Stroke(P(49, 19), P(37, 25), 4)}), ink);
  Fill(c, drawing::Union({drawing::Circle(23, 30, 3.6), drawing::Circle(41, 30, 3.6)}), ink);
  Fill(c, drawing::Intersect(drawing::Ring(32, 55, 14, 10.5), Rect(0, 0, 64, 47)), ink);
}

// Pale blue, with drooping brows, a frown and a tear.
void FaceSad(Canvas& c) {
  const Rgba ink = Hex(0x263238);
  FaceDisc(c, Hex(0x4A6FA5), Hex(0xBBDEFB), Hex(0x7FA8D9));
  Fill(c, drawing::Union({drawing::Stroke(P(16, 24), P(26, 20), 3.5), drawing::Stroke(P(48, 24), P(38, 20), 3.5)}),
       ink);
  Fill(c, drawing::Union({drawing::Circle(23, 30, 3.4), drawing::Circle(41, 30, 3.4)}), ink);
  Fill(c, drawing::Intersect(drawing::Ring(32, 56, 13, 9.5), Rect(0, 0, 64, 48)), ink);
  Fill(c, drawing::Union({drawing::Circle(45, 41, 3.6), drawing::Polygon({P(41.8, 39.5), P(48.2, 39.5), P(45, 33)})}),
       Hex(0x1E88E5));
}

// Yellow, smiling.
void FaceHappy(Canvas& c) {
  const Rgba ink = Hex(0x5D4037);
  FaceDisc(c, Hex(0xC68A00), Hex(0xFFE57A), Hex(0xFFB300));
  Fill(c, drawing::Union({drawing::Circle(23, 26, 3.6), drawing::Circle(41, 26, 3.6)}), ink);
  Fill(c, drawing::Intersect(drawing::Ring(32, 32, 16, 12.5), Rect(0, 37, 64, 64)), ink);
}

SpriteRecipe Recipe(std::string name, int32_t width, int32_t height, engine::SpriteBorder border,
                    std::function<void(Canvas&)> draw) {
  return SpriteRecipe{std::move(name), width, height, border, std::move(draw)};
}

SpriteRecipe Icon(std::string name, std::function<void(Canvas&)> draw) {
  return Recipe(std::move(name), 64, 64, {}, std::move(draw));
}

SpriteRecipe GlyphIcon(std::string name, std::function<Shape()> shape) {
  return Icon(std::move(name), [shape = std::move(shape)](Canvas& c) { Glyph(c, shape()); });
}

}  // namespace

const std::vector<SpriteRecipe>& SpriteRecipes() {
  static const std::vector<SpriteRecipe> recipes = [] {
    const engine::SpriteBorder button{16, 20, 16, 16};
    const engine::SpriteBorder bar{12, 11, 12, 11};
    const engine::SpriteBorder tab{16, 0, 16, 16};
    std::vector<SpriteRecipe> all{
        Recipe("UI/panel_frame", 64, 64, {18, 18, 18, 18}, PanelFrame),
        Recipe("UI/panel_dark", 64, 64, {16, 16, 16, 16}, PanelDark),
        Recipe("UI/title_bar", 96, 40, {16, 14, 16, 14}, TitleBar),
        Recipe("UI/button_green", 64, 48, button,
               [](Canvas& c) { Button(c, Hex(0x3EE08A), Hex(0x00C763), Hex(0x019048)); }),
        Recipe("UI/button_grey", 64, 48, button,
               [](Canvas& c) { Button(c, Hex(0xA9B2BC), Hex(0x86929F), Hex(0x707A84)); }),
        Recipe("UI/button_blue", 64, 48, button,
               [](Canvas& c) { Button(c, Hex(0x5BB8FF), Hex(0x2D8CF0), Hex(0x1F64B0)); }),
        Recipe("UI/button_yellow", 64, 48, button,
               [](Canvas& c) { Button(c, Hex(0xFFD55A), Hex(0xF5A623), Hex(0xC27C0E)); }),
        Icon("UI/button_close", CloseButton),
        Recipe("UI/toast_bg", 64, 48, {18, 18, 18, 18}, ToastBackground),
        Recipe("UI/overlay", 8, 8, {}, WhiteSquare),
        Recipe("UI/white", 4, 4, {}, WhiteSquare),
        Recipe("UI/progress_bg", 64, 24, bar, ProgressBackground),
        Recipe("UI/progress_fill", 64, 24, bar, ProgressFill),
        Recipe("UI/toggle_bg", 48, 48, {14, 14, 14, 14}, ToggleBackground),
        Recipe("UI/toggle_check", 48, 48, {}, ToggleCheck),
        Recipe("UI/tab_on", 96, 48, tab, TabOn),
        Recipe("UI/tab_off", 96, 48, {16, 0, 16, 20}, TabOff),
        Recipe("UI/red_point", 32, 32, {}, RedPoint),
        GlyphIcon("UI/arrow_left", [] { return Arrow(Direction::Left); }),
        GlyphIcon("UI/arrow_right", [] { return Arrow(Direction::Right); }),
        GlyphIcon("UI/arrow_up", [] { return Arrow(Direction::Up); }),
        GlyphIcon("UI/arrow_down", [] { return Arrow(Direction::Down); }),
        GlyphIcon("UI/icon_plus", Plus),
        GlyphIcon("UI/icon_minus", Minus),
        GlyphIcon("UI/icon_exclaim", Exclaim),
        Icon("UI/Icon/coin", Coin),
        Icon("UI/Icon/diamond", Diamond),
        Icon("UI/Icon/merit", Merit),
        Icon("UI/Icon/population", Population),
        Icon("UI/Icon/star", Star),
        Icon("UI/Icon/star_empty", StarEmpty),
        Icon("UI/Icon/star_tint", StarTint),
        Icon("UI/Icon/clock", Clock),
        Icon("UI/Icon/lock", Lock),
        Icon("Image/property/0", Cleanliness),
        Icon("Image/property/1", Satiety),
        Icon("Image/property/2", Mood),
        Icon("Image/property/3", Health),
        Icon("Image/property/4", Study),
        Icon("Image/property/5", Training),
        Icon("Image/property/6", Earnings),
        Recipe("UI/ObjUI/ring_bg", 96, 96, {}, RingGround),
        Recipe("UI/ObjUI/ring_fill", 96, 96, {}, RingFill),
        Recipe("UI/ObjUI/bar_frame", 48, 24, {12, 11, 12, 11}, BarFrame),
        Recipe("UI/ObjUI/bar_fill", 48, 16, {}, BarFill),
        Recipe("UI/ObjUI/bubble", 64, 64, {22, 22, 22, 22}, Bubble),
        Recipe("UI/ObjUI/bubble_tail", 32, 24, {}, BubbleTail),
        Recipe("UI/ObjUI/face_badge", 96, 96, {}, FaceBadge),
        Icon("UI/ObjUI/face_angry", FaceAngry),
        Icon("UI/ObjUI/face_sad", FaceSad),
        Icon("UI/ObjUI/face_happy", FaceHappy),
    };
    for (SpriteRecipe& recipe : PurchaseSpriteRecipes()) all.push_back(std::move(recipe));
    for (SpriteRecipe& recipe : CardSpriteRecipes()) all.push_back(std::move(recipe));
    for (SpriteRecipe& recipe : AdOfferSpriteRecipes()) all.push_back(std::move(recipe));
    for (SpriteRecipe& recipe : HudSpriteRecipes()) all.push_back(std::move(recipe));
    for (SpriteRecipe& recipe : ManagementSpriteRecipes()) all.push_back(std::move(recipe));
    for (SpriteRecipe& recipe : GuideSpriteRecipes()) all.push_back(std::move(recipe));
    for (SpriteRecipe& recipe : GuideTouchSpriteRecipes()) all.push_back(std::move(recipe));
    return all;
  }();
  return recipes;
}
