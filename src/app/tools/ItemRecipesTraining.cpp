// The items of the training grounds: the sports field and the gym, the swimming hall, and the army's,
// the artillery's, the tank corps', the navy's and the air force's gear.
#include <cmath>

#include "app/tools/ItemRecipes.h"

namespace item_recipes {

namespace {

using engine::Color;
using engine::Vector3;
using namespace colours;

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

constexpr Color kTrack{0.8f, 0.36f, 0.28f};
constexpr Color kRubber{0.22f, 0.22f, 0.24f};
constexpr Color kSand{0.84f, 0.74f, 0.5f};
constexpr Color kCamo{0.45f, 0.42f, 0.28f};

// ---- Sports ----

void TrackLanes(Model& m) {
  // Box numbers work as a centre followed by a full size: centre y 0.03 with height 0.06 puts the
  // slab's underside at 0, on the ground, and its upper face at 0.06. Changing a height therefore
  // means moving the centre by half as much.
  m.Box({0, 0.03f, 0.3f}, {2.2f, 0.06f, 1.6f}, kTrack);
  // Five lines at x -1, -0.5, 0, 0.5 and 1 bound four lanes. Their centre y of 0.065 lets the 0.01
  // thick paint begin exactly at the slab's upper face, 0.06, instead of sinking into it.
  for (int i = 0; i < 5; ++i) m.Box({-1.0f + 0.5f * static_cast<float>(i), 0.065f, 0.3f}, {0.04f, 0.01f, 1.6f}, kWhite);
  m.Box({0, 0.065f, -0.35f}, {2.2f, 0.01f, 0.06f}, kWhite);  // the start line
  // The blocks start at -0.75 and keep the lines' 0.5 step, so each stands midway between two
  // lines. A change to the lane spacing has to be made in both loops.
  for (int i = 0; i < 4; ++i)
    m.Box({-0.75f + 0.5f * static_cast<float>(i), 0.12f, -0.25f}, {0.25f, 0.1f, 0.12f}, m.trim());  // starting blocks
  // This value does not follow the optional parts: it stays 0.4 even when the banner below reaches
  // 1.3 + 0.15 = 1.45.
  m.top = 0.4f;
  if (m.from(4)) m.Box({0, 1.3f, 1.05f}, {2.2f, 0.3f, 0.06f}, m.trim());  // the finish banner
  if (m.from(4))
    for (float x : {-1.1f, 1.1f}) m.Box({x, 0.7f, 1.05f}, {0.06f, 1.4f, 0.06f}, kWhite);
}

// The parts step forward towards lower z: pole at 0.8, board at 0.68, the trim square at 0.64 and
// the hoop at 0.45. That order keeps the square in front of the board. The board's upper edge,
// 2.55 + 0.35, gives the top of 2.9.
void BasketballHoop(Model& m) {
  m.Box({0, 0.03f, 0.2f}, {2.0f, 0.04f, 1.4f}, Mix({0.75f, 0.5f, 0.32f}, m.trim(), 0.15f));
  m.Cylinder({0, 1.3f, 0.8f}, 0.14f, 2.6f, kSteel);
  m.Box({0, 2.55f, 0.68f}, {1.0f, 0.7f, 0.06f}, kWhite);
  m.Box({0, 2.45f, 0.64f}, {0.4f, 0.3f, 0.02f}, m.trim());
  m.Cylinder({0, 2.3f, 0.45f}, 0.42f, 0.04f, {0.95f, 0.45f, 0.15f});
  m.Cone({0, 2.12f, 0.45f}, 0.38f, 0.32f, kWhite);
  m.top = 2.9f;
  if (m.from(4)) m.Ball({0.6f, 0.15f, 0.0f}, {0.28f, 0.28f, 0.28f}, {0.95f, 0.48f, 0.1f});
}

void HorizontalBar(Model& m) {
  for (float x : {-0.7f, 0.7f}) m.Cylinder({x, 1.05f, 0.2f}, 0.1f, 2.1f, kSteel);
  m.Box({0, 2.05f, 0.2f}, {1.5f, 0.07f, 0.07f}, m.trim());
  m.Box({0, 0.04f, 0.2f}, {1.8f, 0.08f, 1.0f}, {0.3f, 0.45f, 0.75f});  // a mat
  m.top = 2.1f;
  // A second, lower bar spans the same posts, so it needs no supports of its own and leaves the
  // top unchanged.
  if (m.from(4)) m.Box({0, 1.4f, 0.2f}, {1.5f, 0.06f, 0.06f}, kSteel);
}

void Treadmill(Model& m) {
  m.Box({0, 0.12f, 0.25f}, {0.9f, 0.24f, 1.5f}, kRubber);
  // The belt spans y 0.235 to 0.265 while the base ends at 0.24, so it shows 0.025 above the base
  // and does not share a face with it.
  m.Box({0, 0.25f, 0.25f}, {0.7f, 0.03f, 1.4f}, Mix(kRubber, m.trim(), 0.25f));
  for (float x : {-0.42f, 0.42f}) m.Box({x, 0.75f, 0.85f}, {0.06f, 1.1f, 0.06f}, kSteel);
  m.Box({0, 1.25f, 0.85f}, {0.9f, 0.3f, 0.2f}, kDark);
  // The console's front face lies at z 0.85 - 0.1 = 0.75, and the screen fills 0.73 to 0.75,
  // directly before it. Moving the console means moving the screen as well.
  m.Box({0, 1.28f, 0.74f}, {0.5f, 0.18f, 0.02f}, kScreen);
  m.top = 1.4f;
  if (m.from(4)) m.Box({0.7f, 0.3f, 0.3f}, {0.3f, 0.6f, 0.3f}, kWhite);  // a towel rack
}

void PunchingBag(Model& m) {
  m.Box({0, 1.25f, 0.5f}, {0.1f, 2.5f, 0.1f}, kSteel);
  // The arm covers z -0.05 to 0.55, which joins the post at 0.5 to the point above the bag at 0.
  m.Box({0, 2.45f, 0.25f}, {0.1f, 0.1f, 0.6f}, kSteel);
  m.Cylinder({0, 1.3f, 0.0f}, 0.55f, 1.1f, Mix(kRed, m.trim(), 0.35f));
  m.Cylinder({0, 1.9f, 0.0f}, 0.3f, 0.1f, kDark);
  m.top = 2.5f;
  if (m.from(4)) m.Box({0.6f, 0.2f, 0.2f}, {0.35f, 0.25f, 0.25f}, kRed);  // gloves
}

void Rings(Model& m) {
  for (float x : {-0.8f, 0.8f}) m.Cylinder({x, 1.2f, 0.4f}, 0.1f, 2.4f, kSteel);
  m.Box({0, 2.4f, 0.4f}, {1.7f, 0.1f, 0.1f}, kSteel);
  for (float x : {-0.25f, 0.25f}) {
    // A strap of length 0.8 centred at y 2.0 runs from the beam at 2.4 down to 1.6, just above the
    // ring at 1.55.
    m.Box({x, 2.0f, 0.4f}, {0.03f, 0.8f, 0.03f}, kDark);
    m.Cylinder({x, 1.55f, 0.4f}, 0.22f, 0.05f, m.trim());
  }
  m.Box({0, 0.04f, 0.2f}, {1.8f, 0.08f, 1.1f}, {0.3f, 0.45f, 0.75f});
  m.top = 2.45f;
}

// ---- The swimming hall ----

void TicketGate(Model& m) {
  m.Box({0, 0.5f, 0.2f}, {0.5f, 1.0f, 0.8f}, Mix(kSteel, m.trim(), 0.3f));
  // The side boxes begin at x 0.65 and the middle one ends at 0.25, which leaves a passage 0.4
  // wide on either side. The red bars at -0.4 and 0.4 each block one of them.
  for (float x : {-0.8f, 0.8f}) m.Box({x, 0.5f, 0.2f}, {0.3f, 1.0f, 0.8f}, kSteel);
  m.Box({-0.4f, 0.9f, 0.0f}, {0.5f, 0.06f, 0.06f}, kRed);
  m.Box({0.4f, 0.9f, 0.0f}, {0.5f, 0.06f, 0.06f}, kRed);
  m.Box({0, 1.05f, 0.0f}, {0.3f, 0.1f, 0.3f}, kScreen);
  m.top = 1.1f;
  if (m.from(4)) m.Box({0, 1.8f, 0.5f}, {1.8f, 0.4f, 0.06f}, kWater);
}

void SwimmingLane(Model& m) {
  m.Box({0, 0.04f, 0.35f}, {2.2f, 0.08f, 1.7f}, kWhite);
  // The water is smaller than the white basin in both directions, which leaves a rim, and its
  // underside at y 0.08 rests on the basin's upper face.
  m.Box({0, 0.09f, 0.4f}, {2.0f, 0.02f, 1.5f}, kWater);
  // Three float lines make two lanes. Each line has five floats from z -0.2 to 1.0, and since even
  // turns are red, both ends of a line are red.
  for (float x : {-0.95f, 0.0f, 0.95f}) {
    for (int i = 0; i < 5; ++i)
      m.Ball({x, 0.12f, -0.2f + 0.3f * static_cast<float>(i)}, {0.1f, 0.08f, 0.1f}, i % 2 == 0 ? kRed : m.trim());
  }
  for (float x : {-0.4f, 0.4f}) m.Box({x, 0.25f, -0.42f}, {0.35f, 0.3f, 0.2f}, m.trim());  // starting blocks
  m.top = 0.4f;
}

void DivingBoard(Model& m) {
  m.Box({0, 0.04f, 0.45f}, {2.0f, 0.08f, 1.3f}, kWater);
  for (float x : {-0.5f, 0.5f}) m.Box({x, 0.9f, 0.0f}, {0.12f, 1.8f, 0.12f}, kSteel);
  // The board covers z -0.35 to 0.85 while its posts stand at 0, so the longer part hangs over the
  // water.
  m.Box({0, 1.8f, 0.25f}, {0.6f, 0.08f, 1.2f}, m.trim());
  m.Box({0, 0.9f, -0.15f}, {0.6f, 0.05f, 0.05f}, kSteel);
  m.top = 1.9f;
  if (m.from(4)) m.Box({0, 2.6f, 0.0f}, {0.6f, 0.08f, 0.8f}, kWhite);
}

void PoolShower(Model& m) {
  m.Box({0, 0.04f, 0.15f}, {1.0f, 0.08f, 0.9f}, kWhite);
  m.Cylinder({0, 1.1f, 0.5f}, 0.1f, 2.2f, kSteel);
  m.Box({0, 2.15f, 0.35f}, {0.08f, 0.08f, 0.35f}, kSteel);
  // The head hangs at z 0.2, near the free end of the arm, which reaches from z 0.525 at the pole
  // forward to 0.175.
  m.Cone({0, 2.05f, 0.2f}, 0.35f, 0.15f, m.trim());
  m.top = 2.2f;
}

// ---- Army, artillery, tanks ----

void ObstacleCourse(Model& m) {
  m.Box({0, 0.03f, 0.3f}, {2.2f, 0.06f, 1.6f}, kSand);
  m.Box({-0.6f, 0.45f, 0.5f}, {0.9f, 0.9f, 0.2f}, kDarkWood);  // a wall to climb
  // The low bars lie at z 0, 0.35 and 0.7. The two posts and the raised bar that follow share the
  // middle one's z, so they form one taller hurdle above it.
  for (int i = 0; i < 3; ++i) m.Box({0.6f, 0.15f, 0.0f + 0.35f * static_cast<float>(i)}, {0.9f, 0.3f, 0.12f}, kWood);
  for (float x : {0.2f, 1.0f}) m.Box({x, 0.35f, 0.35f}, {0.08f, 0.7f, 0.08f}, kDarkWood);
  m.Box({0.6f, 0.7f, 0.35f}, {0.9f, 0.06f, 0.06f}, m.trim());
  m.top = 0.95f;
  if (m.from(4)) m.Box({-0.6f, 0.95f, 0.5f}, {0.95f, 0.1f, 0.25f}, m.trim());
  // This is the one part in these recipes that waits for from(7); the other optional parts ask for
  // from(4).
  if (m.from(7)) m.Cylinder({0, 0.2f, -0.25f}, 0.4f, 0.4f, kRubber);  // tyres
}

void Target(Model& m) {
  m.Box({0, 0.5f, 0.5f}, {0.1f, 1.0f, 0.1f}, kDarkWood);
  m.Box({0, 1.3f, 0.5f}, {0.9f, 1.1f, 0.06f}, kWhite);
  // The three turns use sizes 0.75, 0.53 and 0.31 at z 0.46, 0.45 and 0.44, coloured dark, white
  // and dark. Neighbours therefore differ in colour, and no two share a z.
  for (int i = 0; i < 3; ++i)
    m.Cylinder({0, 1.3f, 0.46f - 0.01f * static_cast<float>(i)}, 0.75f - 0.22f * static_cast<float>(i), 0.02f,
               i % 2 == 0 ? kDark : kWhite);
  m.Ball({0, 1.3f, 0.44f}, {0.12f, 0.12f, 0.03f}, kRed);
  m.Box({0, 0.15f, -0.2f}, {1.6f, 0.3f, 0.5f}, kKhaki);  // sandbags at the firing line
  m.Box({0, 0.32f, -0.2f}, {1.62f, 0.05f, 0.52f}, m.trim());
  m.top = 1.9f;
  if (m.from(4)) m.Box({0.7f, 1.2f, 0.5f}, {0.08f, 1.0f, 0.08f}, m.trim());
}

void ClimbingNet(Model& m) {
  for (float x : {-0.9f, 0.9f}) m.Box({x, 1.2f, 0.3f}, {0.12f, 2.4f, 0.12f}, kDarkWood);
  m.Box({0, 2.4f, 0.3f}, {1.95f, 0.12f, 0.12f}, kDarkWood);
  // One loop lays both directions of the net: uprights at x -0.7 to 0.7 in steps of 0.35, and
  // crosspieces at y 0.3 to 2.1 in steps of 0.45. Changing the count alters both.
  for (int i = 0; i < 5; ++i) {
    m.Box({-0.7f + 0.35f * static_cast<float>(i), 1.2f, 0.3f}, {0.03f, 2.2f, 0.03f}, m.trim());
    m.Box({0, 0.3f + 0.45f * static_cast<float>(i), 0.3f}, {1.7f, 0.03f, 0.03f}, m.trim());
  }
  m.top = 2.5f;
}

void GunEmplacement(Model& m) {
  m.Cylinder({0, 0.25f, 0.3f}, 1.9f, 0.5f, kKhaki);  // sandbags round it
  m.Box({0, 0.7f, 0.3f}, {0.8f, 0.4f, 0.9f}, kOlive);
  // The barrel covers z -0.85 to 0.45 and the body starts at -0.15, so 0.7 of the barrel sticks
  // out in front.
  m.Box({0, 1.0f, -0.2f}, {0.2f, 0.2f, 1.3f}, Mix(kOlive, m.trim(), 0.25f));
  for (float x : {-0.45f, 0.45f}) m.Cylinder({x, 0.55f, 0.6f}, 0.45f, 0.12f, kDark);
  m.top = 1.1f;
  if (m.from(4)) m.Box({0, 0.9f, 0.3f}, {0.9f, 0.5f, 0.06f}, kOlive);  // a shield
}

void AmmoCrate(Model& m) {
  // The remainder of i by 2 picks the column and the quotient picks the layer. Turns 0 and 1 stand
  // on the ground at x -0.5 and 0.1; turn 2, present with from(4), returns to x -0.5 and sits one
  // layer up at y 0.75. The second column is set back by 0.1 because the 0.9 wide crates overlap
  // at a spacing of 0.6.
  for (int i = 0; i < 2 + (m.from(4) ? 1 : 0); ++i)
    m.Box({-0.5f + 0.6f * static_cast<float>(i % 2), 0.25f + 0.5f * static_cast<float>(i / 2),
           0.2f + 0.1f * static_cast<float>(i % 2)},
          {0.9f, 0.45f, 0.6f}, kOlive);
  // The two labels sit at the front faces of the lower crates, z 0.2 - 0.3 = -0.1 and 0.3 - 0.3 =
  // 0, so they must move with the crates.
  m.Box({-0.5f, 0.5f, -0.1f}, {0.3f, 0.06f, 0.02f}, m.trim());
  m.Box({0.1f, 0.5f, 0.0f}, {0.3f, 0.06f, 0.02f}, m.trim());
  m.top = 1.0f;
}

void WatchTower(Model& m) {
  for (float x : {-0.6f, 0.6f})
    for (float z : {0.0f, 0.8f}) m.Box({x, 1.2f, z}, {0.1f, 2.4f, 0.1f}, kDarkWood);
  // From here the pieces stack without gaps: the floor ends at y 2.45, the cabin fills 2.45 to
  // 3.05 and the roof 3.05 to 3.55, which is the top. Raising one piece means raising those above
  // it.
  m.Box({0, 2.4f, 0.4f}, {1.5f, 0.1f, 1.1f}, kWood);
  m.Box({0, 2.75f, 0.4f}, {1.5f, 0.6f, 1.1f}, Mix(kWood, m.trim(), 0.2f));
  m.Wedge({0, 3.3f, 0.4f}, {1.7f, 0.5f, 1.3f}, kOlive);
  m.top = 3.55f;
}

void TankGarage(Model& m) {
  m.Box({0, 0.04f, 0.3f}, {2.2f, 0.08f, 1.6f}, {0.55f, 0.55f, 0.53f});
  for (float x : {-1.0f, 1.0f}) m.Box({x, 1.1f, 0.4f}, {0.15f, 2.2f, 1.4f}, Mix({0.6f, 0.62f, 0.56f}, m.trim(), 0.15f));
  m.Box({0, 2.25f, 0.4f}, {2.25f, 0.15f, 1.45f}, kCamo);
  // Slats 0.45 high at a step of 0.5 leave gaps of 0.05 that read as joints. They stand at z 1.1,
  // the far end of the walls, so the low-z side stays open.
  for (int i = 0; i < 4; ++i)
    m.Box({0, 0.25f + 0.5f * static_cast<float>(i), 1.1f}, {1.9f, 0.45f, 0.05f}, {0.62f, 0.64f, 0.6f});
  m.top = 2.35f;
}

void Workbench(Model& m) {
  m.Box({0, 0.85f, 0.2f}, {1.9f, 0.1f, 0.8f}, kDarkWood);
  for (float x : {-0.85f, 0.85f}) m.Box({x, 0.4f, 0.2f}, {0.1f, 0.8f, 0.7f}, kSteel);
  m.Box({0, 1.3f, 0.55f}, {1.9f, 0.8f, 0.05f}, {0.5f, 0.55f, 0.5f});  // the tool board
  // The four tools hang at x -0.6, -0.2, 0.2 and 0.6, slightly in front of the board at z 0.55.
  for (int i = 0; i < 4; ++i)
    m.Box({-0.6f + 0.4f * static_cast<float>(i), 1.35f, 0.5f}, {0.08f, 0.4f, 0.04f}, m.trim());
  m.Box({0.5f, 1.0f, 0.2f}, {0.4f, 0.2f, 0.3f}, kRed);  // a tool box
  m.top = 1.7f;
}

void FiringStand(Model& m) {
  m.Box({0, 0.05f, 0.3f}, {2.2f, 0.1f, 1.6f}, {0.6f, 0.58f, 0.5f});
  m.Box({0, 0.15f, -0.45f}, {2.2f, 0.1f, 0.1f}, kGold);
  m.Box({-0.95f, 0.5f, 0.3f}, {0.3f, 0.8f, 1.2f}, kKhaki);  // sandbag walls
  m.Box({0.95f, 0.5f, 0.3f}, {0.3f, 0.8f, 1.2f}, kKhaki);
  m.Box({0.95f, 1.1f, 0.8f}, {0.2f, 0.4f, 0.2f}, m.trim());
  m.top = 1.3f;
}

void TargetBoard(Model& m) {
  m.Box({0, 0.25f, 0.5f}, {2.0f, 0.5f, 0.6f}, kSand);  // an earth bank
  for (float x : {-0.55f, 0.55f}) {
    m.Box({x, 0.9f, 0.5f}, {0.08f, 0.9f, 0.08f}, kDarkWood);
    m.Box({x, 1.4f, 0.5f}, {0.7f, 0.8f, 0.05f}, kWhite);
    // The white spot has the smaller size and a z 0.01 lower than the red one, which keeps it from
    // being buried in the red.
    m.Cylinder({x, 1.4f, 0.46f}, 0.5f, 0.02f, kRed);
    m.Cylinder({x, 1.4f, 0.45f}, 0.2f, 0.02f, kWhite);
  }
  m.Box({0, 0.55f, 0.5f}, {2.0f, 0.05f, 0.6f}, m.trim());
  m.top = 1.8f;
}

// ---- Navy and air force ----

void ShipBridge(Model& m) {
  m.Box({0, 0.3f, 0.35f}, {2.2f, 0.6f, 1.5f}, {0.58f, 0.62f, 0.68f});
  m.Box({0, 0.95f, 0.55f}, {1.6f, 0.7f, 0.9f}, kWhite);
  // The cabin's front face is at z 0.1 and the lit window covers 0.075 to 0.105, so it stands
  // slightly proud of the wall.
  m.Box({0, 1.05f, 0.09f}, {1.4f, 0.35f, 0.03f}, kGlow);
  m.Cylinder({0, 0.75f, -0.2f}, 0.5f, 0.06f, Mix(kDarkWood, m.trim(), 0.3f));  // the wheel
  m.Cylinder({0, 0.45f, -0.2f}, 0.08f, 0.5f, kDarkWood);
  m.Box({0, 1.35f, 0.55f}, {1.7f, 0.1f, 1.0f}, {0.15f, 0.25f, 0.5f});
  m.top = 1.4f;
  if (m.from(4)) m.Cylinder({0.6f, 1.7f, 0.6f}, 0.06f, 0.7f, kSteel);
}

void Lifeboat(Model& m) {
  m.Box({0, 0.15f, 0.3f}, {1.9f, 0.3f, 0.9f}, kDarkWood);  // the cradle
  m.Ball({0, 0.55f, 0.3f}, {1.9f, 0.55f, 0.9f}, {0.98f, 0.5f, 0.15f});
  m.Box({0, 0.75f, 0.3f}, {1.6f, 0.1f, 0.7f}, kWhite);
  m.Cylinder({0.5f, 0.95f, 0.3f}, 0.35f, 0.1f, m.trim());  // a life ring
  m.top = 1.0f;
}

void Radar(Model& m) {
  m.Box({0, 0.4f, 0.35f}, {0.9f, 0.8f, 0.8f}, {0.58f, 0.62f, 0.68f});
  m.Cylinder({0, 1.2f, 0.35f}, 0.12f, 0.8f, kSteel);
  m.Ball({0, 1.8f, 0.35f}, {1.5f, 0.9f, 0.25f}, Mix(kWhite, m.trim(), 0.2f));
  // The cabinet's front is at z -0.05; the screen reaches -0.075 and so shows in front of it.
  m.Box({0, 0.5f, -0.06f}, {0.6f, 0.4f, 0.03f}, kScreen);
  m.top = 2.25f;
}

void FlightSimulator(Model& m) {
  m.Box({0, 0.2f, 0.35f}, {1.8f, 0.4f, 1.4f}, kDark);
  for (float x : {-0.6f, 0.6f}) m.Cylinder({x, 0.55f, 0.35f}, 0.15f, 0.4f, kSteel);
  m.Ball({0, 1.15f, 0.4f}, {1.6f, 0.9f, 1.3f}, Mix({0.75f, 0.8f, 0.85f}, m.trim(), 0.3f));
  m.Ball({0, 1.25f, -0.05f}, {0.8f, 0.5f, 0.5f}, kGlow);
  m.top = 1.6f;
}

void GyroChair(Model& m) {
  m.Box({0, 0.05f, 0.3f}, {1.9f, 0.1f, 1.4f}, kDark);
  for (float x : {-0.85f, 0.85f}) m.Box({x, 1.0f, 0.3f}, {0.12f, 2.0f, 0.12f}, kSteel);
  m.Cylinder({0, 1.1f, 0.3f}, 1.5f, 0.1f, m.trim());
  m.Box({0, 1.1f, 0.3f}, {0.12f, 1.5f, 0.12f}, m.trim());
  // The seat shares its centre, y 1.1 and z 0.3, with the disc and the trim bar, so the three must
  // be moved together.
  m.Box({0, 1.1f, 0.3f}, {0.4f, 0.5f, 0.4f}, kRed);
  m.top = 2.0f;
}

void ParachuteTower(Model& m) {
  for (float x : {-0.7f, 0.7f}) m.Box({x, 1.7f, 0.5f}, {0.12f, 3.4f, 0.12f}, kSteel);
  m.Box({0, 3.4f, 0.3f}, {1.6f, 0.12f, 0.6f}, kSteel);
  m.Cone({0, 2.7f, 0.0f}, 1.4f, 0.6f, Mix(kWhite, m.trim(), 0.5f));  // a canopy
  // Multiplying by 0.6 brings the cords in to x -0.3 and 0.3, well within the canopy, whose width
  // is 1.4.
  for (float x : {-0.5f, 0.5f}) m.Box({x * 0.6f, 2.2f, 0.0f}, {0.02f, 0.6f, 0.02f}, kDark);
  m.Box({0, 0.04f, 0.1f}, {1.8f, 0.08f, 1.2f}, {0.3f, 0.45f, 0.75f});
  m.top = 3.5f;
}

}  // namespace

// Names are compared whole and with their case, and the first match draws into m. An unknown name
// returns false and leaves m untouched. The recipes above have internal linkage, so a new one can
// be reached from other sources only through a branch here.
bool DrawTraining(const std::string& f, Model& m) {
  if (f == "PaoDao")
    TrackLanes(m);
  else if (f == "LanQiuJia")
    BasketballHoop(m);
  else if (f == "DanGang")
    HorizontalBar(m);
  else if (f == "PaoBuJi")
    Treadmill(m);
  else if (f == "ShaDai")
    PunchingBag(m);
  else if (f == "DiaoHuan")
    Rings(m);
  else if (f == "JianPiaoKou")
    TicketGate(m);
  else if (f == "YongDao")
    SwimmingLane(m);
  else if (f == "TiaoShuiTai")
    DivingBoard(m);
  else if (f == "LinYu_YY")
    PoolShower(m);
  else if (f == "ZhangAiPao")
    ObstacleCourse(m);
  else if (f == "BaZi")
    Target(m);
  else if (f == "PanPaWang")
    ClimbingNet(m);
  else if (f == "PaoTai")
    GunEmplacement(m);
  else if (f == "DanYaoXiang")
    AmmoCrate(m);
  else if (f == "GuanCeTa")
    WatchTower(m);
  else if (f == "TanKeCheKu")
    TankGarage(m);
  else if (f == "WeiXiuTai")
    Workbench(m);
  else if (f == "TanKeWei")
    FiringStand(m);
  else if (f == "BaBan")
    TargetBoard(m);
  else if (f == "JianQiao")
    ShipBridge(m);
  else if (f == "JiuShengTing")
    Lifeboat(m);
  else if (f == "LeiDaTai")
    Radar(m);
  else if (f == "FeiXingMoNiQi")
    FlightSimulator(m);
  else if (f == "ZhuanYi")
    GyroChair(m);
  else if (f == "TiaoSanTa")
    ParachuteTower(m);
  else
    return false;
  return true;
}

}  // namespace item_recipes
