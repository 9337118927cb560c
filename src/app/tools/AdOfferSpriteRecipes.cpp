// The recipes of the ad offers' pictures: the video mark of the ad buttons ("UI/Icon/ad_video"), the
// icons of the ad pop-up's pages (the headmaster, the guest's car, the recruits: "UI/Icon/ad_headmaster",
// "UI/Icon/ad_car", "UI/Icon/soldier"), the double-income and skip-the-night icons
// ("UI/Icon/double_income", "UI/Icon/night_to_day") and the frame of the seven-day login's day slot for
// today ("UI/slot_outline"); the heroes' portraits the login shows are the card pictures' own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/tools/SpriteGenerator.h"

namespace {

using drawing::Canvas;
using drawing::Gradient;
using drawing::Hex;
using drawing::P;
using drawing::Rgba;
using drawing::Shape;
using drawing::Solid;

constexpr Rgba kWhite = Hex(0xFFFFFF);
constexpr Rgba kSkin = Hex(0xF2C7A0);
constexpr Rgba kHair = Hex(0x4A3426);

// One-colour shorthand; gradient fills call the canvas directly. Later fills cover earlier ones,
// so the order of calls in each picture is its stacking order.
void Fill(Canvas& c, const Shape& shape, Rgba colour) { c.Fill(shape, Solid(colour)); }

void AdVideo(Canvas& c) {
  // The shadow has the plate's shape 4 lower and goes first, so only its lower edge shows.
  Fill(c, drawing::RoundRect(4, 14, 92, 86, 16), Hex(0x000000, 60));
  c.Fill(drawing::RoundRect(4, 10, 92, 82, 16), Gradient(Hex(0xFFFFFF), Hex(0xE3ECF5), 10, 82));
  Fill(c, drawing::Polygon({P(38, 28), P(38, 64), P(66, 46)}), Hex(0x1FA45A));
}

// Today's frame around a day slot of the seven-day login (stretched, open inside).
void SlotOutline(Canvas& c) {
  Fill(c, drawing::RoundRectOutline(1, 1, 63, 63, 18, 6), Hex(0xF5A623));
  // Inset by 3 with the radius also cut by 3 (18 to 15), so both corner curves share the centre
  // 19, 19 and stay parallel.
  Fill(c, drawing::RoundRectOutline(4, 4, 60, 60, 15, 2), Hex(0xFFE27A));
}

// Built from back to front: a dark disc whose outer 4 units remain as a rim, the lighter disc,
// shoulders, face, helmet, eyes.
void Soldier(Canvas& c) {
  Fill(c, drawing::Circle(64, 64, 62), Hex(0x2E5E3A));
  c.Fill(drawing::Circle(64, 64, 58), Gradient(Hex(0xB9D9A8), Hex(0x7FB36A), 6, 122));
  const Shape clip = drawing::Circle(64, 64, 58);
  // The shoulders run down to 150, past the 128 high picture, so their lower round corners never
  // show; the clip keeps them off the rim.
  Fill(c, drawing::Intersect(clip, drawing::RoundRect(22, 86, 106, 150, 30)), Hex(0x4E7A3A));
  Fill(c, drawing::Circle(64, 62, 24), kSkin);
  // The helmet with its rim.
  Fill(c, drawing::Intersect(drawing::Circle(64, 56, 30), drawing::RoundRect(20, 20, 108, 56, 0)), Hex(0x3D5F2E));
  // Covers the flat cut of the helmet's half disc at y 56 and sticks out 4 beyond the dome on each
  // side (30 to 98 against 34 to 94).
  Fill(c, drawing::RoundRect(30, 50, 98, 58, 4), Hex(0x2F4A24));
  Fill(c, drawing::Circle(55, 66, 3), kHair);
  Fill(c, drawing::Circle(73, 66, 3), kHair);
}

void Headmaster(Canvas& c) {
  Fill(c, drawing::Circle(100, 100, 96), Hex(0x1A3150));
  c.Fill(drawing::Circle(100, 100, 90), Gradient(Hex(0xCFE3F7), Hex(0x8DB6E0), 10, 190));
  const Shape clip = drawing::Circle(100, 100, 90);
  Fill(c, drawing::Intersect(clip, drawing::RoundRect(36, 128, 164, 230, 44)), Hex(0x2B3A55));
  Fill(c, drawing::Intersect(clip, drawing::Polygon({P(82, 128), P(118, 128), P(100, 160)})), kWhite);
  // Needs no clip: its tip at y 186 is still inside the inner disc, which ends at 190.
  Fill(c, drawing::Polygon({P(94, 134), P(106, 134), P(110, 176), P(100, 186), P(90, 176)}), Hex(0xC62828));
  Fill(c, drawing::Circle(100, 90, 36), kSkin);
  // Hair is a disc slightly larger than the head, cut off at y 70 so that the face stays free
  // below it.
  Fill(c, drawing::Intersect(drawing::Circle(100, 84, 38), drawing::RoundRect(58, 44, 142, 70, 0)), Hex(0x9E9E9E));
  // Glasses.
  Fill(c, drawing::Ring(86, 92, 11, 8), Hex(0x263238));
  Fill(c, drawing::Ring(114, 92, 11, 8), Hex(0x263238));
  // The bridge overlaps each lens by 1, since the rings end at x 97 and begin at 103.
  Fill(c, drawing::Stroke(P(96, 92), P(104, 92), 3), Hex(0x263238));
  // The phone at his ear.
  Fill(c, drawing::RoundRect(132, 70, 152, 110, 5), Hex(0x37474F));
  Fill(c, drawing::RoundRect(135, 75, 149, 102, 3), Hex(0x80DEEA));
}

void Car(Canvas& c) {
  Fill(c, drawing::Circle(100, 100, 96), Hex(0x7A4A12));
  c.Fill(drawing::Circle(100, 100, 90), Gradient(Hex(0xFFF1C9), Hex(0xF4C96B), 10, 190));
  Fill(c, drawing::RoundRect(24, 128, 176, 136, 4), Hex(0x000000, 50));
  // Body, cabin and windows.
  c.Fill(drawing::RoundRect(26, 96, 174, 134, 16), Gradient(Hex(0x3F6FD8), Hex(0x1F47A8), 96, 134));
  // Reaches down to 98, 2 below the body's top edge, so no gap opens between cabin and body.
  c.Fill(drawing::Polygon({P(58, 98), P(76, 66), P(132, 66), P(150, 98)}),
         Gradient(Hex(0x3F6FD8), Hex(0x2A57BE), 66, 98));
  Fill(c, drawing::Polygon({P(68, 96), P(82, 72), P(100, 72), P(100, 96)}), Hex(0xBFE6FF));
  Fill(c, drawing::Polygon({P(106, 96), P(106, 72), P(126, 72), P(140, 96)}), Hex(0xBFE6FF));
  Fill(c, drawing::RoundRect(160, 106, 172, 114, 3), Hex(0xFFE082));
  // Wheels come last so that they cover the body's lower edge.
  for (double x : {60.0, 140.0}) {
    Fill(c, drawing::Circle(x, 134, 17), Hex(0x263238));
    Fill(c, drawing::Circle(x, 134, 8), Hex(0xB0BEC5));
  }
}

// Sizes inside the coin are fixed insets from r: for 58 the face has radius 53 and the ring runs
// from 46 to 41. The ring needs r above 17 to keep its hole.
void Coin(Canvas& c, double cx, double cy, double r) {
  Fill(c, drawing::Circle(cx, cy, r), Hex(0xB07A10));
  c.Fill(drawing::Circle(cx, cy, r - 5), Gradient(Hex(0xFFE27A), Hex(0xF5A623), cy - r, cy + r));
  Fill(c, drawing::Ring(cx, cy, r - 12, r - 17), Hex(0xFFF4C2, 200));
}

void DoubleIncome(Canvas& c) {
  Coin(c, 78, 112, 58);
  Coin(c, 122, 100, 58);
  // The arrow up: the income goes up.
  Fill(c, drawing::Polygon({P(150, 18), P(188, 60), P(166, 60), P(166, 96), P(134, 96), P(134, 60), P(112, 60)}),
       Hex(0x0F8A45));
  // A smaller arrow over the dark one leaves an outline, 6 wide along the shaft (140 to 160 inside
  // 134 to 166).
  Fill(c, drawing::Polygon({P(150, 26), P(180, 58), P(160, 58), P(160, 90), P(140, 90), P(140, 58), P(120, 58)}),
       Hex(0x3EE08A));
}

void NightToDay(Canvas& c) {
  Fill(c, drawing::Circle(100, 100, 96), Hex(0x1A3150));
  // The night half with its moon and stars, the morning half with its sun.
  c.Fill(drawing::Intersect(drawing::Circle(100, 100, 90), drawing::Polygon({P(0, 0), P(200, 0), P(0, 200)})),
         Gradient(Hex(0x233E7A), Hex(0x3B5BA5), 10, 190));
  // Both halves share the diagonal from top right to bottom left, where x + y is 200; the moon and
  // stars lie below that sum, the sun above it.
  c.Fill(drawing::Intersect(drawing::Circle(100, 100, 90), drawing::Polygon({P(200, 0), P(200, 200), P(0, 200)})),
         Gradient(Hex(0xFFE7A8), Hex(0xFFB74D), 10, 190));
  // Cutting out a disc shifted right and up leaves a crescent that is thickest at the lower left.
  Fill(c, drawing::Minus(drawing::Circle(66, 70, 28), drawing::Circle(80, 60, 24)), Hex(0xFFF3C4));
  c.Fill(drawing::Polygon(drawing::StarPoints(106, 44, 9, 4)), Solid(kWhite));
  c.Fill(drawing::Polygon(drawing::StarPoints(40, 118, 7, 3)), Solid(kWhite));
  Fill(c, drawing::Circle(134, 134, 26), Hex(0xFF8F00));
  Fill(c, drawing::Circle(134, 134, 21), Hex(0xFFD54F));
}

}  // namespace

std::vector<SpriteRecipe> AdOfferSpriteRecipes() {
  std::vector<SpriteRecipe> out;
  // Without a border argument the recipe gets an empty one; of these pictures only the slot frame
  // passes its own.
  auto add = [&out](std::string name, int32_t w, int32_t h, std::function<void(Canvas&)> draw,
                    engine::SpriteBorder border = {}) {
    out.push_back(SpriteRecipe{std::move(name), w, h, border, std::move(draw)});
  };
  // The sizes belong to the fixed coordinates in the draw functions, such as Soldier's centre 64,
  // 64 in a picture of 128, so change both together.
  add("UI/Icon/ad_video", 96, 96, AdVideo);
  // A border of 22 holds the whole corner curve, which ends at 1 + 18 = 19, so stretching the
  // middle 20 leaves the corners undistorted.
  add("UI/slot_outline", 64, 64, SlotOutline, {22, 22, 22, 22});
  add("UI/Icon/soldier", 128, 128, Soldier);
  add("UI/Icon/ad_headmaster", 200, 200, Headmaster);
  add("UI/Icon/ad_car", 200, 200, Car);
  add("UI/Icon/double_income", 200, 200, DoubleIncome);
  add("UI/Icon/night_to_day", 200, 200, NightToDay);
  return out;
}
