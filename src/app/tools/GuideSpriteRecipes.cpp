// The recipes of the tutorial guide's pictures: the dialog box (a cream panel with a navy rim and a
// gold inner line, stretched by its nine-slice border), the instructor who speaks (a smiling officer's
// bust in the academy's navy uniform under a peaked cap) and the gold continue mark under a complete
// text.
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

void Fill(Canvas& c, const Shape& shape, Rgba colour) { c.Fill(shape, Solid(colour)); }

constexpr Rgba kNavy = Hex(0x23345C);
constexpr Rgba kGold = Hex(0xE2B53E);

// The dialog box (96 x 96, borders of 36): shadow, navy rim, cream face, gold inner line.
void DialogBox(Canvas& c) {
  Fill(c, drawing::RoundRect(0, 4, 96, 96, 28), Hex(0x000000, 70));
  Fill(c, drawing::RoundRect(0, 0, 96, 92, 28), kNavy);
  c.Fill(drawing::RoundRect(5, 5, 91, 87, 23), drawing::Gradient(Hex(0xFFFDF6), Hex(0xF1E8D6), 5, 87));
  Fill(c, drawing::RoundRectOutline(10, 10, 86, 82, 18, 2), Hex(0xD9B45A, 210));
}

// The instructor (240 x 288): a bust from the chest up, facing the player.
void Instructor(Canvas& c) {
  const Rgba skin = Hex(0xF2C6A0);
  const Rgba skinShade = Hex(0xE3AE86);
  const Rgba hair = Hex(0x5A4636);
  const Rgba cap = Hex(0x1F2F55);
  // Shoulders and chest in the navy uniform, a lighter fold down the middle.
  c.Fill(drawing::RoundRect(14, 198, 226, 380, 66), drawing::Gradient(Hex(0x34497A), Hex(0x1E2C4E), 198, 288));
  Fill(c, drawing::Polygon({P(70, 204), P(100, 200), P(120, 276), P(98, 288), P(60, 288)}), Hex(0x2A3C66));
  Fill(c, drawing::Polygon({P(170, 204), P(140, 200), P(120, 276), P(142, 288), P(180, 288)}), Hex(0x2A3C66));
  // Shirt collar and tie.
  Fill(c, drawing::Polygon({P(96, 198), P(144, 198), P(120, 252)}), Hex(0xF7F7F2));
  Fill(c, drawing::Polygon({P(112, 212), P(128, 212), P(133, 262), P(120, 278), P(107, 262)}), Hex(0x9C2A2A));
  Fill(c, drawing::Polygon({P(110, 204), P(130, 204), P(126, 216), P(114, 216)}), Hex(0x7E1F1F));
  // Gold shoulder boards, buttons and a medal.
  Fill(c, drawing::RoundRect(24, 206, 82, 222, 7), kGold);
  Fill(c, drawing::RoundRect(158, 206, 216, 222, 7), kGold);
  Fill(c, drawing::Union({drawing::Circle(120, 284, 4)}), kGold);
  Fill(c, drawing::RoundRect(160, 236, 180, 248, 2), Hex(0x3F7FCF));
  Fill(c, drawing::Circle(170, 258, 9), kGold);
  Fill(c, drawing::Polygon(drawing::StarPoints(170, 258, 6, 2.6)), Hex(0xFFF1B8));
  // Neck, ears and face.
  Fill(c, drawing::RoundRect(100, 166, 140, 210, 12), skinShade);
  Fill(c, drawing::Union({drawing::Circle(69, 136, 11), drawing::Circle(171, 136, 11)}), skinShade);
  Fill(c, drawing::Circle(120, 132, 52), skin);
  // Grey-brown hair at the temples, under the cap.
  Fill(c, drawing::Union({drawing::RoundRect(68, 100, 82, 134, 6), drawing::RoundRect(158, 100, 172, 134, 6)}), hair);
  // Kind eyes under raised brows, rosy cheeks, a moustache and a wide smile.
  Fill(c, drawing::Union({drawing::Stroke(P(92, 118), P(110, 114), 5), drawing::Stroke(P(130, 114), P(148, 118), 5)}),
       hair);
  Fill(c, drawing::Union({drawing::Circle(102, 132, 5.5), drawing::Circle(138, 132, 5.5)}), Hex(0x2E2420));
  Fill(c, drawing::Union({drawing::Circle(104, 130, 1.8), drawing::Circle(140, 130, 1.8)}), Hex(0xFFFFFF));
  Fill(c, drawing::Union({drawing::Circle(90, 152, 10), drawing::Circle(150, 152, 10)}), Hex(0xF08A80, 90));
  Fill(c, drawing::Circle(120, 146, 6.5), skinShade);
  Fill(c,
       drawing::Polygon(
           {P(98, 160), P(116, 154), P(120, 159), P(124, 154), P(142, 160), P(132, 166), P(120, 162), P(108, 166)}),
       hair);
  Fill(c, drawing::Polygon({P(106, 170), P(134, 170), P(128, 180), P(120, 183), P(112, 180)}), Hex(0x8E3B32));
  Fill(c, drawing::Polygon({P(110, 170), P(130, 170), P(127, 174), P(113, 174)}), Hex(0xFFFFFF));
  // The peaked cap: crown, black band, peak and the gold badge.
  Fill(c, drawing::Polygon({P(56, 96), P(184, 96), P(194, 62), P(160, 44), P(80, 44), P(46, 62)}), cap);
  Fill(c, drawing::Polygon({P(60, 60), P(180, 60), P(160, 48), P(80, 48)}), Hex(0x2E4274));
  Fill(c, drawing::RoundRect(62, 88, 178, 102, 4), Hex(0x151515));
  Fill(c, drawing::Polygon({P(70, 101), P(170, 101), P(158, 118), P(82, 118)}), Hex(0x202020));
  Fill(c, drawing::Polygon({P(80, 104), P(160, 104), P(156, 108), P(84, 108)}), Hex(0x4A4A4A));
  Fill(c, drawing::RoundRect(66, 86, 174, 90, 2), kGold);
  Fill(c, drawing::Circle(120, 72, 13), kGold);
  Fill(c, drawing::Polygon(drawing::StarPoints(120, 72, 9, 4)), Hex(0xFFF1B8));
}

// The continue mark (48 x 48): a gold arrow pointing down, over its shadow.
void ContinueMark(Canvas& c) {
  const Shape arrow = drawing::Polygon({P(8, 14), P(40, 14), P(24, 36)});
  Fill(c, drawing::Offset(arrow, 0, 3), Hex(0x000000, 90));
  Fill(c, arrow, Hex(0xB07C12));
  Fill(c, drawing::Polygon({P(13, 17), P(35, 17), P(24, 32)}), Hex(0xF6C445));
}

}  // namespace

std::vector<SpriteRecipe> GuideSpriteRecipes() {
  return {
      SpriteRecipe{"UI/Guide/dialog_box", 96, 96, {36, 36, 36, 36}, DialogBox},
      SpriteRecipe{"UI/Guide/instructor", 240, 288, {}, Instructor},
      SpriteRecipe{"UI/Guide/continue", 48, 48, {}, ContinueMark},
  };
}
