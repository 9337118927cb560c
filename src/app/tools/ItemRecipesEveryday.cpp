// The items of the academy's everyday rooms: the square, registration, bedrooms and washrooms, the
// canteens, the classrooms and the office, the surgery, the shop, the library and the parcel station.
#include <cmath>

#include "app/tools/ItemRecipes.h"

namespace item_recipes {

namespace {

using engine::Color;
using engine::Vector3;
using namespace colours;

// Linear blend: t 0 gives a and t 1 gives b. Mix(kWhite, kSteel, 0.4f) has red 0.96 + (0.74 -
// 0.96) * 0.4 = 0.872. Alpha is not blended; the result takes Color's default.
Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A table of four legs: its top at height h, w across and d deep, its middle z.
void Table(Model& m, float w, float d, float h, float z, Color top, Color legs) {
  // The slab lies under h, so h is the surface things stand on: at 0.75 it fills 0.67 to 0.75 and
  // the legs are 0.67 high. The leg centres are 0.08 in from the edges.
  m.Box({0, h - 0.04f, z}, {w, 0.08f, d}, top);
  for (float x : {-1.0f, 1.0f})
    for (float k : {-1.0f, 1.0f})
      m.Box({x * (w * 0.5f - 0.08f), (h - 0.08f) * 0.5f, z + k * (d * 0.5f - 0.08f)}, {0.08f, h - 0.08f, 0.08f}, legs);
  // Raises the top but never lowers it. Model starts at 1, so a table 0.75 high leaves the top at
  // 1.
  m.top = std::max(m.top, h);
}

// A stool or chair on the users' side at x, its seat coloured.
void Seat(Model& m, float x, float z, Color seat, bool back) {
  // The back stands at z - 0.2, away from the table, because users sit on the -z side and look
  // towards +z. It ends at 0.995 and top is left alone, so a recipe with higher seats must set top
  // itself.
  m.Cylinder({x, 0.2f, z}, 0.08f, 0.4f, kSteel);
  m.Box({x, 0.42f, z}, {0.42f, 0.07f, 0.4f}, seat);
  if (back) m.Box({x, 0.72f, z - 0.2f}, {0.42f, 0.55f, 0.06f}, seat);
}

// A cabinet against the back, w across and h high, with doors and a trim band.
void Cabinet(Model& m, float w, float h, float d, Color body, Color doors) {
  // The body is centred at z 0.2, so its front is at 0.2 - d / 2. The doors are 0.04 thick and
  // centred 0.02 before that, which puts their backs against it. Each door runs from 0.02 w to
  // 0.48 w from the middle, leaving a narrow gap between them.
  m.Box({0, h * 0.5f, 0.2f}, {w, h, d}, body);
  for (float x : {-1.0f, 1.0f})
    m.Box({x * w * 0.25f, h * 0.5f, 0.2f - d * 0.5f - 0.02f}, {w * 0.46f, h * 0.9f, 0.04f}, doors);
  m.Box({0, h + 0.04f, 0.2f}, {w + 0.06f, 0.08f, d + 0.06f}, m.trim());
  // Set outright, not as a maximum, to the upper face of the trim band. A recipe that needs
  // another top must set it after this call.
  m.top = h + 0.08f;
}

// Shelves of goods or books: w across, rows of coloured blocks.
void Shelves(Model& m, float w, float h, float d, Color frame, const Color* goods, int kinds) {
  // The unit reaches forward from z 0.3: boards and sides are centred half a depth before the back
  // panel. kinds must be the number of entries in goods, and not zero, as it wraps the colour
  // index.
  m.Box({0, h * 0.5f, 0.3f}, {w, h, 0.08f}, frame);  // back
  for (float x : {-1.0f, 1.0f}) m.Box({x * (w * 0.5f - 0.04f), h * 0.5f, 0.3f - d * 0.5f}, {0.08f, h, d}, frame);
  // A fourth row comes at level 4 and a fifth block per row at level 7; spacing and block sizes
  // below follow from these counts.
  const int rows = 3 + (m.from(4) ? 1 : 0);
  for (int r = 0; r < rows; ++r) {
    // Boards divide h - 0.2 evenly from 0.1 up. With h 2.0, three rows lie at 0.1, 0.7 and 1.3,
    // four at 0.1, 0.55, 1.0 and 1.45. The top row has no board over it, just the trim cap.
    const float y = 0.1f + (h - 0.2f) * static_cast<float>(r) / static_cast<float>(rows);
    m.Box({0, y, 0.3f - d * 0.5f}, {w - 0.1f, 0.05f, d}, frame);
    const int items = 4 + (m.from(7) ? 1 : 0);
    for (int i = 0; i < items; ++i) {
      // Spreads the blocks from 0.2 inside one end to 0.2 inside the other: for w 1.8 from -0.7 to
      // 0.7. Dividing by items - 1 needs at least two items.
      const float x = -w * 0.5f + 0.2f + (w - 0.4f) * static_cast<float>(i) / static_cast<float>(items - 1);
      // Blocks fill 70% of the row spacing, so they stay clear of the next board: with h 2.0 and
      // three rows, 0.42 of 0.6.
      const float gh = (h - 0.2f) / static_cast<float>(rows) * 0.7f;
      // The colour index runs on from row to row. With four blocks and three kinds the first row
      // starts at colour 0 and the second at 4 % 3 = 1, so the colours do not line up in columns.
      m.Box({x, y + 0.03f + gh * 0.5f, 0.3f - d * 0.5f}, {(w - 0.4f) / static_cast<float>(items) * 0.8f, gh, d * 0.7f},
            goods[(r * items + i) % kinds]);
    }
  }
  m.Box({0, h + 0.04f, 0.3f - d * 0.5f + 0.04f}, {w + 0.05f, 0.08f, d + 0.1f}, m.trim());
  m.top = h + 0.1f;
}

// A counter people are served at: w across, its front panel in the trim.
void Counter(Model& m, float w, Color body, Color top) {
  // The counter's front is at z -0.25 and the trim panel sits directly before it. The slab's upper
  // face is at 1.06, the height callers use for what they stand on the counter.
  m.Box({0, 0.5f, 0.1f}, {w, 1.0f, 0.7f}, body);
  m.Box({0, 1.03f, 0.05f}, {w + 0.1f, 0.06f, 0.85f}, top);
  m.Box({0, 0.55f, -0.27f}, {w - 0.2f, 0.5f, 0.04f}, m.trim());
  // Overwrites any earlier top, so recipes call Counter first.
  m.top = 1.1f;
}

// A screen on a stand, facing the users.
void Monitor(Model& m, float x, float y, float z, float w) {
  // y is the height of the surface under the foot, x and z the middle of the panel. The panel's
  // height is 0.62 of its width and is centred 0.3 above y. The lit face is on the -z side,
  // towards the users. top is not changed, so a caller that wants it higher sets it.
  m.Box({x, y + 0.05f, z + 0.05f}, {0.2f, 0.1f, 0.15f}, kDark);
  m.Box({x, y + 0.3f, z}, {w, w * 0.62f, 0.05f}, kDark);
  m.Box({x, y + 0.3f, z - 0.03f}, {w - 0.08f, w * 0.62f - 0.08f, 0.02f}, kScreen);
}

// The palette sizes are written as plain numbers where they are used: 6 for kBooks, 5 for kGoods
// and 3 for kParcels, in calls of Shelves and after % in other recipes. Removing a colour without
// changing those numbers would read past the end.
const Color kBooks[] = {{0.8f, 0.22f, 0.2f},  {0.22f, 0.45f, 0.8f}, {0.95f, 0.78f, 0.25f},
                        {0.25f, 0.6f, 0.32f}, {0.6f, 0.32f, 0.7f},  {0.92f, 0.5f, 0.2f}};
const Color kGoods[] = {
    {0.95f, 0.4f, 0.3f}, {0.98f, 0.82f, 0.3f}, {0.4f, 0.7f, 0.95f}, {0.5f, 0.8f, 0.4f}, {0.95f, 0.6f, 0.8f}};
const Color kParcels[] = {{0.72f, 0.52f, 0.3f}, {0.8f, 0.62f, 0.38f}, {0.62f, 0.45f, 0.27f}};

// ---- The square ----

void Fountain(Model& m) {
  // The water disc ends at 0.41, just above the basin's 0.4, so its surface shows. Being 0.3
  // narrower, it leaves a stone rim 0.15 wide.
  m.Cylinder({0, 0.2f, 0.2f}, 2.0f, 0.4f, Mix(kWhite, kSteel, 0.4f));
  m.Cylinder({0, 0.38f, 0.2f}, 1.7f, 0.06f, kWater);
  m.Cylinder({0, 0.7f, 0.2f}, 0.3f, 0.8f, Mix(kWhite, kSteel, 0.3f));
  m.Cylinder({0, 1.1f, 0.2f}, 0.9f, 0.12f, m.trim());
  m.Ball({0, 1.45f, 0.2f}, {0.4f, 0.6f, 0.4f}, kWater);
  // The jet ends at 1.75. The glow added at level 4 reaches 2.15 but leaves top as it is, so the
  // effects keep their height through the levels.
  m.top = 1.8f;
  if (m.from(4)) m.Ball({0, 1.95f, 0.2f}, {0.22f, 0.4f, 0.22f}, kGlow);
  if (m.from(7))
    for (int i = 0; i < 4; ++i) {
      // Quarter turns (1.5708) from an eighth of a turn (0.785) put the four small jets on the
      // diagonals, about 0.53 from the middle along x and z.
      const float a = 1.5708f * static_cast<float>(i) + 0.785f;
      m.Ball({std::cos(a) * 0.75f, 0.55f, 0.2f + std::sin(a) * 0.75f}, {0.2f, 0.3f, 0.2f}, kWater);
    }
}

void Bench(Model& m) {
  // The slats keep 65% wood, so the level colours them without hiding the material.
  const Color slats = Mix(kWood, m.trim(), 0.35f);
  for (float z : {-0.15f, 0.05f}) m.Box({0, 0.45f, z}, {1.8f, 0.06f, 0.18f}, slats);
  for (float y : {0.7f, 0.88f}) m.Box({0, y, 0.2f}, {1.8f, 0.12f, 0.05f}, slats);
  for (float x : {-0.75f, 0.75f}) {
    m.Box({x, 0.22f, -0.05f}, {0.08f, 0.44f, 0.45f}, kDark);
    m.Box({x, 0.65f, 0.2f}, {0.08f, 0.5f, 0.06f}, kDark);
  }
  m.top = 0.95f;
  if (m.from(4))
    for (float x : {-0.9f, 0.9f}) m.Box({x, 0.55f, -0.05f}, {0.08f, 0.2f, 0.4f}, kDark);
  // The tub reaches x 1.1, which raises the model's half width from the armrests' 0.94.
  if (m.from(7)) m.Cylinder({0.95f, 0.35f, 0.42f}, 0.3f, 0.7f, kGreen);  // a flower tub
}

void FlagPole(Model& m) {
  m.Cylinder({0, 0.15f, 0.3f}, 1.0f, 0.3f, Mix(kWhite, kSteel, 0.5f));
  // The pole grows by 0.1 a level on top of the growth of the whole item: 3.3 at level 1, 4.2 at
  // level 10. Flag, emblem and finial are placed from its end and move up with it.
  const float pole = 3.2f + 0.1f * static_cast<float>(m.level);
  m.Cylinder({0, pole * 0.5f, 0.3f}, 0.1f, pole, kSteel);
  // The flag runs from x 0.05, the pole's surface, to 1.05, and so sets the half width although
  // nothing reaches as far on the other side.
  m.Box({0.55f, pole - 0.45f, 0.3f}, {1.0f, 0.65f, 0.04f}, kRed);
  m.Ball({0.3f, pole - 0.35f, 0.28f}, {0.16f, 0.16f, 0.04f}, kGold);
  m.Ball({0, pole + 0.08f, 0.3f}, {0.18f, 0.18f, 0.18f}, kGold);
  m.top = pole;
  if (m.from(4)) m.Cylinder({0, 0.35f, 0.3f}, 0.7f, 0.1f, m.trim());
  if (m.from(7))
    for (float x : {-0.6f, 0.6f}) m.Ball({x, 0.35f, 0.3f}, {0.35f, 0.35f, 0.35f}, kGreen);
}

void NoticeBoard(Model& m) {
  for (float x : {-0.8f, 0.8f}) m.Box({x, 0.8f, 0.2f}, {0.1f, 1.6f, 0.1f}, kDarkWood);
  m.Box({0, 1.15f, 0.2f}, {1.8f, 1.0f, 0.08f}, m.trim());
  m.Box({0, 1.15f, 0.15f}, {1.6f, 0.82f, 0.04f}, {0.82f, 0.7f, 0.5f});
  const Color papers[] = {kWhite, {0.98f, 0.92f, 0.6f}, {0.7f, 0.85f, 0.98f}};
  // Whole-number division adds a sheet every third level: two at level 1, three at level 3, five
  // at level 9. Four fit in a row, so the fifth starts a second row 0.3 lower at x -0.55.
  const int sheets = 2 + m.level / 3;
  for (int i = 0; i < sheets; ++i)
    m.Box({-0.55f + 0.37f * static_cast<float>(i % 4), 1.25f - 0.3f * static_cast<float>(i / 4), 0.12f},
          {0.28f, 0.36f, 0.02f}, papers[i % 3]);
  m.Wedge({0, 1.8f, 0.2f}, {2.0f, 0.3f, 0.35f}, kDarkWood);
  m.top = 1.95f;
}

// ---- Registration ----

void RegistrationDesk(Model& m) {
  // Counter comes first because it sets the top to 1.1. The monitor stands at 1.06, the counter's
  // upper face; the sign of level 7 rises above the top without changing it.
  Counter(m, 1.9f, {0.28f, 0.42f, 0.66f}, kWhite);
  Monitor(m, -0.4f, 1.06f, 0.25f, 0.45f);
  m.Box({0.4f, 1.1f, 0.2f}, {0.4f, 0.06f, 0.3f}, kWhite);  // forms
  if (m.from(4)) m.Cylinder({0.75f, 1.2f, 0.3f}, 0.15f, 0.2f, kGreen);
  if (m.from(7)) m.Box({0, 1.55f, 0.42f}, {1.4f, 0.35f, 0.05f}, m.trim());  // a sign behind the desk
}

void WaitingChairs(Model& m) {
  m.Box({0, 0.22f, 0.05f}, {1.9f, 0.06f, 0.1f}, kSteel);
  for (int i = 0; i < 3; ++i) {
    // Seats at -0.6, 0 and 0.6 match the 0.6 between the users' spots; changing the step would put
    // users beside their seats.
    const float x = -0.6f + 0.6f * static_cast<float>(i);
    m.Box({x, 0.45f, 0.0f}, {0.5f, 0.08f, 0.48f}, m.trim());
    m.Box({x, 0.78f, 0.22f}, {0.5f, 0.6f, 0.07f}, m.trim());
    m.Box({x, 0.22f, 0.05f}, {0.06f, 0.44f, 0.06f}, kSteel);
  }
  m.top = 1.1f;
  // The side table reaches x 1.12, beyond the beam's 0.95, so the half width grows at level 4. The
  // plant of level 7 stands on it and relies on it being there.
  if (m.from(4)) m.Box({0.97f, 0.3f, 0.1f}, {0.3f, 0.6f, 0.35f}, kLightWood);
  if (m.from(7)) m.Ball({0.97f, 0.75f, 0.1f}, {0.3f, 0.35f, 0.3f}, kGreen);
}

void WaterDispenser(Model& m) {
  m.Box({0, 0.55f, 0.1f}, {0.55f, 1.1f, 0.5f}, kWhite);
  m.Box({0, 0.75f, -0.16f}, {0.4f, 0.25f, 0.04f}, m.trim());
  // The bottle stands on the body, from 1.1 to 1.7, and gives the item its top.
  m.Cylinder({0, 1.4f, 0.1f}, 0.45f, 0.6f, kWater);
  m.top = 1.7f;
  if (m.from(4)) m.Box({0.45f, 0.45f, 0.1f}, {0.3f, 0.9f, 0.3f}, kLightWood);
}

// ---- Bedrooms ----

void BunkBed(Model& m) {
  const Color frame = Mix(kWood, m.trim(), 0.25f);
  // The sheets are a fixed pale blue up to level 3 and take the trim colour from level 4. Below
  // that the level shows in the frame's tint.
  const Color sheets = m.from(4) ? m.trim() : Color{0.55f, 0.68f, 0.86f};
  for (float x : {-0.95f, 0.95f})
    for (float z : {-0.35f, 0.55f}) m.Box({x, 0.8f, z}, {0.1f, 1.6f, 0.1f}, frame);
  for (float y : {0.4f, 1.25f}) {
    // Each bunk is stacked from its own height y: frame, mattress, sheet, pillow. For the upper
    // one at 1.25 the mattress ends at 1.44 and the pillow at 1.56.
    m.Box({0, y, 0.1f}, {1.9f, 0.12f, 0.95f}, frame);
    m.Box({0, y + 0.12f, 0.1f}, {1.8f, 0.14f, 0.85f}, kWhite);
    m.Box({0.2f, y + 0.22f, 0.1f}, {1.3f, 0.08f, 0.88f}, sheets);
    m.Box({-0.7f, y + 0.25f, 0.1f}, {0.35f, 0.12f, 0.6f}, kWhite);
  }
  m.Box({0, 1.55f, -0.35f}, {1.9f, 0.08f, 0.06f}, frame);  // the rail of the upper bunk
  m.Box({0.95f, 0.85f, -0.42f}, {0.1f, 1.1f, 0.06f}, frame);
  m.top = 1.65f;
  if (m.from(7)) {
    // The end boards start at 1.6, on top of the posts, and reach 1.9; the top stays at 1.65.
    m.Box({-0.95f, 1.75f, 0.1f}, {0.12f, 0.3f, 1.0f}, m.trim());
    m.Box({0.95f, 1.75f, 0.1f}, {0.12f, 0.3f, 1.0f}, m.trim());
  }
}

void StudyDesk(Model& m) {
  // The desk's front edge is at 0.15 - 0.4 = -0.25, and the seats, 0.4 deep around -0.45, end
  // there. Moving either one needs the other moved too. The top stays at Model's starting 1, as
  // the desk is lower.
  Table(m, 1.9f, 0.8f, 0.75f, 0.15f, Mix(kLightWood, m.trim(), 0.2f), kDarkWood);
  for (float x : {-0.3f, 0.3f}) Seat(m, x, -0.45f, m.trim(), true);
  m.Box({-0.5f, 0.82f, 0.3f}, {0.3f, 0.06f, 0.22f}, kBooks[0]);
  m.Box({0.5f, 0.82f, 0.3f}, {0.3f, 0.06f, 0.22f}, kBooks[1]);
  if (m.from(4)) m.Box({0, 1.05f, 0.48f}, {1.6f, 0.5f, 0.12f}, kDarkWood);  // a shelf on the desk
  if (m.from(7)) Monitor(m, 0, 0.79f, 0.3f, 0.45f);
}

void Wardrobe(Model& m) {
  // Cabinet sets the top to 2.08 and puts the door fronts at z -0.14. The handles reach -0.15, so
  // they stand just proud of the doors, one on each side of the middle gap.
  Cabinet(m, 1.8f, 2.0f, 0.6f, Mix(kWood, m.trim(), 0.2f), kLightWood);
  for (float x : {-0.1f, 0.1f}) m.Box({x, 1.0f, -0.13f}, {0.05f, 0.2f, 0.04f}, kSteel);
  if (m.from(4)) m.Box({0, 0.15f, -0.12f}, {1.7f, 0.25f, 0.05f}, kDarkWood);
  // Starts at 2.075, resting on the trim band that ends at 2.08.
  if (m.from(7)) m.Box({0, 2.25f, 0.2f}, {0.6f, 0.35f, 0.45f}, {0.35f, 0.55f, 0.8f});  // a suitcase on top
}

void AirConditioner(Model& m) {
  // The unit hangs at wall height, from 1.675 to 2.125, and the thin box under it runs down
  // towards the floor. The trim strip is on the front face at z 0.2.
  m.Box({0, 1.9f, 0.35f}, {1.2f, 0.45f, 0.3f}, kWhite);
  m.Box({0, 1.72f, 0.19f}, {1.0f, 0.05f, 0.04f}, m.trim());
  m.Box({0, 0.95f, 0.45f}, {0.08f, 1.5f, 0.06f}, kWhite);
  m.top = 2.15f;
  if (m.from(4)) m.Ball({0.45f, 1.98f, 0.18f}, {0.07f, 0.07f, 0.04f}, kGreen);
  if (m.from(7)) m.Box({0, 1.55f, 0.22f}, {0.9f, 0.12f, 0.1f}, kGlow);
}

void DeskLamp(Model& m) {
  m.Box({0, 0.35f, 0.2f}, {0.6f, 0.7f, 0.5f}, kLightWood);  // a bedside table
  m.Cylinder({0, 0.74f, 0.2f}, 0.26f, 0.06f, kDark);
  m.Box({0, 0.98f, 0.2f}, {0.05f, 0.45f, 0.05f}, kDark);
  m.Cone({0, 1.25f, 0.15f}, 0.4f, 0.3f, m.trim());
  // The bulb spans 1.07 to 1.17 while the shade begins at 1.1, so its lower part shows beneath the
  // shade.
  m.Ball({0, 1.12f, 0.15f}, {0.14f, 0.1f, 0.14f}, {1.0f, 0.95f, 0.6f});
  m.top = 1.4f;
}

// ---- Washrooms ----

void Toilet(Model& m) {
  m.Box({0, 0.55f, 0.45f}, {0.5f, 0.5f, 0.22f}, kPorcelain);  // cistern
  m.Cylinder({0, 0.2f, 0.15f}, 0.4f, 0.4f, kPorcelain);
  // The seat takes the trim colour and the side walls a tint of it, so the level shows before any
  // piece is added.
  m.Cylinder({0, 0.42f, 0.1f}, 0.55f, 0.07f, m.trim());
  // A cubicle's side walls.
  for (float x : {-0.65f, 0.65f}) m.Box({x, 0.8f, 0.15f}, {0.06f, 1.6f, 0.95f}, Mix(kWhite, m.trim(), 0.3f));
  m.top = 1.6f;
  // The roof is 1.36 wide to cover the walls to their outer faces at 0.68; a change to the walls'
  // place or thickness changes this number too.
  if (m.from(4)) m.Box({0, 1.58f, 0.15f}, {1.36f, 0.06f, 0.95f}, m.trim());
  if (m.from(7)) m.Box({0.35f, 0.9f, 0.55f}, {0.25f, 0.3f, 0.08f}, kWhite);
}

void Shower(Model& m) {
  // The tray, back wall and sides are all about 1.0 wide, so the cubicle needs about half the
  // width of a bed or counter.
  m.Box({0, 0.04f, 0.15f}, {1.0f, 0.08f, 1.0f}, m.trim());
  m.Box({0, 1.1f, 0.6f}, {1.0f, 2.2f, 0.08f}, kPorcelain);
  m.Cylinder({0, 1.95f, 0.45f}, 0.08f, 0.3f, kSteel);
  m.Cylinder({0, 2.1f, 0.35f}, 0.3f, 0.06f, kSteel);
  for (float x : {-0.5f, 0.5f}) m.Box({x, 1.0f, 0.15f}, {0.05f, 2.0f, 1.0f}, {0.7f, 0.88f, 0.95f, 1});
  m.top = 2.2f;
  if (m.from(4)) m.Box({0, 1.7f, -0.35f}, {1.0f, 0.05f, 0.05f}, kSteel);
  if (m.from(7)) m.Box({0.35f, 1.2f, 0.52f}, {0.2f, 0.3f, 0.1f}, {0.95f, 0.6f, 0.7f});
}

void Sink(Model& m, float w) {
  m.Box({0, 0.42f, 0.15f}, {w, 0.84f, 0.6f}, Mix(kWhite, m.trim(), 0.15f));
  // The width picks the layout: the 1.9 block gets two basins at -0.45 and 0.45, which together
  // span 1.35, and the 1.0 block gets one in the middle. The basins rise 0.05 above the block,
  // whose top is at 0.84.
  const int basins = w > 1.2f ? 2 : 1;
  for (int i = 0; i < basins; ++i) {
    const float x = basins == 1 ? 0 : (i == 0 ? -0.45f : 0.45f);
    m.Cylinder({x, 0.86f, 0.1f}, 0.45f, 0.06f, kPorcelain);
    m.Box({x, 0.98f, 0.35f}, {0.05f, 0.2f, 0.05f}, kSteel);
  }
  // Mirror, trim and shelf are sized from w, so they fit both widths.
  m.Box({0, 1.45f, 0.45f}, {w - 0.2f, 0.7f, 0.04f}, kGlow);  // mirror
  m.Box({0, 1.83f, 0.45f}, {w - 0.1f, 0.06f, 0.06f}, m.trim());
  m.top = 1.9f;
  if (m.from(4)) m.Box({0, 1.05f, 0.42f}, {w - 0.3f, 0.05f, 0.12f}, kWhite);
}

void Urinal(Model& m) {
  m.Box({0, 0.7f, 0.45f}, {0.45f, 0.8f, 0.2f}, kPorcelain);
  m.Box({0, 0.5f, 0.35f}, {0.35f, 0.3f, 0.1f}, m.trim());
  // The side panels end at 1.4 and give the item its top. No pieces are added with the levels; the
  // trim on the bowl and the tint of the panels carry them.
  for (float x : {-0.45f, 0.45f}) m.Box({x, 0.9f, 0.25f}, {0.05f, 1.0f, 0.5f}, Mix(kWhite, m.trim(), 0.3f));
  m.top = 1.4f;
}

void SupervisorBed(Model& m) {
  const Color frame = Mix(kDarkWood, m.trim(), 0.2f);
  // Built up in overlapping layers: frame to 0.4, mattress to 0.51, blanket to 0.59. Overlap
  // avoids gaps between them, so a change in one height carries through the rest.
  m.Box({0, 0.25f, 0.2f}, {1.9f, 0.3f, 1.0f}, frame);
  m.Box({0, 0.45f, 0.2f}, {1.8f, 0.12f, 0.9f}, kWhite);
  m.Box({0.25f, 0.55f, 0.2f}, {1.2f, 0.08f, 0.92f}, m.trim());
  m.Box({-0.95f, 0.6f, 0.2f}, {0.1f, 0.8f, 1.0f}, frame);
  m.Box({-0.7f, 0.58f, 0.2f}, {0.3f, 0.12f, 0.6f}, kWhite);
  m.top = 1.0f;
  // The bedside cabinet reaches x 1.15, so from level 4 the half width is larger than the
  // headboard's 1.0.
  if (m.from(4)) m.Box({1.0f, 0.3f, 0.5f}, {0.3f, 0.6f, 0.4f}, kLightWood);
}

void Loudspeaker(Model& m) {
  m.Cylinder({0, 1.1f, 0.4f}, 0.1f, 2.2f, kSteel);
  m.Cone({-0.25f, 2.1f, 0.25f}, 0.45f, 0.45f, kWhite);
  m.Cone({0.25f, 2.1f, 0.25f}, 0.45f, 0.45f, kWhite);
  m.Box({0, 0.4f, 0.4f}, {0.5f, 0.3f, 0.3f}, m.trim());
  m.top = 2.4f;
  // The third horn sits above the other two and ends at 2.65, over a top that stays at 2.4.
  if (m.from(4)) m.Cone({0, 2.45f, 0.25f}, 0.4f, 0.4f, kWhite);
}

// ---- Canteens ----

void Stove(Model& m) {
  m.Box({0, 0.45f, 0.2f}, {1.8f, 0.9f, 0.8f}, kSteel);
  m.Box({0, 0.45f, -0.21f}, {1.7f, 0.6f, 0.03f}, m.trim());
  for (float x : {-0.5f, 0.5f}) {
    m.Cylinder({x, 0.93f, 0.2f}, 0.45f, 0.04f, kDark);
    // The pots stand on the burners, which end at 0.95, and turn from steel to dark at level 4.
    m.Cylinder({x, 1.06f, 0.2f}, 0.5f, 0.22f, m.from(4) ? kDark : kSteel);  // pans and pots
  }
  // The hood spans 1.55 to 1.85 and gives the top. The tall pot of level 7 ends at 1.425, so it
  // fits beneath.
  m.Box({0, 1.7f, 0.5f}, {1.6f, 0.3f, 0.4f}, kSteel);  // the hood
  m.top = 1.85f;
  if (m.from(7)) m.Cylinder({0, 1.2f, 0.2f}, 0.35f, 0.45f, kSteel);
}

void Oven(Model& m) {
  m.Box({0, 0.7f, 0.2f}, {1.6f, 1.4f, 0.8f}, Mix(kSteel, m.trim(), 0.2f));
  for (float y : {0.45f, 1.0f}) {
    m.Box({0, y, -0.21f}, {1.2f, 0.4f, 0.03f}, kDark);
    // The orange pane reaches z -0.24, past the dark door's front at -0.225, so the door stays
    // visible as a frame around it.
    m.Box({0, y, -0.23f}, {1.0f, 0.25f, 0.02f}, {0.95f, 0.55f, 0.2f});
  }
  m.top = 1.45f;
  if (m.from(4)) m.Box({0, 1.5f, 0.2f}, {1.2f, 0.1f, 0.6f}, {0.9f, 0.7f, 0.4f});  // loaves
}

void ServingCounter(Model& m) {
  Counter(m, 1.9f, kSteel, kSteel);
  const Color food[] = {{0.95f, 0.7f, 0.25f}, {0.4f, 0.72f, 0.3f}, {0.85f, 0.35f, 0.25f}, {0.96f, 0.94f, 0.86f}};
  // There are four foods, so no more than four trays. They spread over 1.3: at -0.65, 0 and 0.65
  // for three, about 0.43 apart for four, which still leaves room for trays 0.36 wide.
  const int trays = 3 + (m.from(4) ? 1 : 0);
  for (int i = 0; i < trays; ++i)
    m.Box({-0.65f + 1.3f * static_cast<float>(i) / static_cast<float>(trays - 1), 1.1f, 0.05f}, {0.36f, 0.08f, 0.5f},
          food[i]);
  m.Box({0, 1.55f, 0.3f}, {1.9f, 0.05f, 0.5f}, {0.8f, 0.92f, 0.98f, 1});  // sneeze guard
  if (m.from(7)) m.Box({0, 1.9f, 0.45f}, {1.4f, 0.4f, 0.05f}, m.trim());
}

void DiningTable(Model& m) {
  Table(m, 2.1f, 0.85f, 0.75f, 0.05f, Mix(kWhite, m.trim(), 0.2f), kSteel);
  // Four stools 0.6 apart from -0.9 to 0.9, with a plate before each from the same formula. The
  // outer stools reach 1.11, more than the table's 1.05, and so set the half width.
  for (int i = 0; i < 4; ++i) Seat(m, -0.9f + 0.6f * static_cast<float>(i), -0.55f, m.trim(), false);
  for (int i = 0; i < 4; ++i) m.Cylinder({-0.9f + 0.6f * static_cast<float>(i), 0.8f, -0.1f}, 0.26f, 0.04f, kWhite);
  if (m.from(4)) m.Cylinder({0, 0.92f, 0.25f}, 0.2f, 0.3f, {0.95f, 0.5f, 0.6f});  // flowers
  if (m.from(7))
    for (int i = 0; i < 4; ++i)
      m.Box({-0.9f + 0.6f * static_cast<float>(i), 0.75f, 0.42f}, {0.42f, 0.55f, 0.06f}, m.trim());
}

void DrinksMachine(Model& m, Color drink) {
  // Both drinks machines share this body, and the colour passed in shows in the three cylinders.
  // These are sunk into the front at z -0.1 and stand out before the glowing window.
  m.Box({0, 0.8f, 0.25f}, {1.0f, 1.6f, 0.7f}, Mix(kWhite, m.trim(), 0.35f));
  m.Box({0, 1.15f, -0.11f}, {0.8f, 0.6f, 0.03f}, kGlow);
  for (int i = 0; i < 3; ++i) m.Cylinder({-0.25f + 0.25f * static_cast<float>(i), 1.15f, -0.14f}, 0.16f, 0.35f, drink);
  m.Box({0, 0.45f, -0.11f}, {0.5f, 0.3f, 0.03f}, kDark);
  m.top = 1.6f;
  if (m.from(4)) m.Box({0, 1.7f, 0.25f}, {1.0f, 0.2f, 0.7f}, m.trim());
}

// ---- Classrooms and the office ----

void Lectern(Model& m) {
  // The dais is 2.0 wide and sets the half width to 1. The lectern starts at 0.225, slightly
  // inside the dais that ends at 0.24, so no gap shows.
  m.Box({0, 0.12f, 0.35f}, {2.0f, 0.24f, 1.0f}, Mix(kWood, m.trim(), 0.2f));  // the dais
  m.Box({0, 0.75f, 0.2f}, {0.7f, 1.05f, 0.5f}, kDarkWood);
  m.Wedge({0, 1.33f, 0.2f}, {0.8f, 0.12f, 0.6f}, kWood);
  m.top = 1.4f;
  if (m.from(4)) m.Box({0, 0.8f, -0.06f}, {0.5f, 0.3f, 0.03f}, m.trim());
  if (m.from(7)) m.Cylinder({0.25f, 1.55f, 0.25f}, 0.05f, 0.3f, kDark);  // a microphone
}

void Blackboard(Model& m) {
  for (float x : {-0.9f, 0.9f}) m.Box({x, 0.8f, 0.5f}, {0.08f, 1.6f, 0.3f}, kDarkWood);
  m.Box({0, 1.45f, 0.5f}, {1.9f, 1.1f, 0.1f}, m.from(4) ? kGreenBoard : kDark);
  m.Box({0, 1.45f, 0.56f}, {2.0f, 1.2f, 0.05f}, m.trim());
  m.Box({0, 0.9f, 0.42f}, {1.8f, 0.05f, 0.12f}, kDarkWood);
  // Chalk lines.
  for (int i = 0; i < 3; ++i)
    m.Box({-0.3f + 0.2f * static_cast<float>(i), 1.7f - 0.25f * static_cast<float>(i), 0.44f},
          {0.9f - 0.2f * static_cast<float>(i), 0.04f, 0.01f}, kWhite);
  m.top = 2.05f;
  if (m.from(7)) {  // a screen on the board's frame
    Monitor(m, 0, 2.0f, 0.5f, 0.6f);
    // The screen reaches about 2.49, so here the top is raised with the added piece; otherwise
    // effects would play in front of the screen's lower half.
    m.top = 2.45f;
  }
}

// The branch colour tells otherwise equal desks apart. It tints the table by 15% and makes up half
// of the seats' colour, the other half being the trim, so branch and level both show.
void ClassDesk(Model& m, Color branch) {
  Table(m, 1.6f, 0.6f, 0.72f, 0.1f, Mix(kLightWood, branch, 0.15f), kSteel);
  for (float x : {-0.3f, 0.3f}) Seat(m, x, -0.42f, Mix(branch, m.trim(), 0.5f), true);
  m.Box({-0.35f, 0.78f, 0.15f}, {0.3f, 0.04f, 0.22f}, kWhite);
  m.Box({0.35f, 0.78f, 0.15f}, {0.3f, 0.04f, 0.22f}, kWhite);
  if (m.from(4)) m.Box({0, 0.5f, 0.22f}, {1.4f, 0.05f, 0.4f}, kDarkWood);
  if (m.from(7)) Monitor(m, 0, 0.74f, 0.3f, 0.4f);
}

void ShipModel(Model& m) {
  m.Box({0, 0.45f, 0.25f}, {1.2f, 0.9f, 0.6f}, kWood);  // the stand
  m.Box({0, 1.05f, 0.25f}, {1.4f, 0.25f, 0.35f}, {0.85f, 0.88f, 0.92f});
  m.Wedge({0.75f, 1.05f, 0.25f}, {0.2f, 0.25f, 0.35f}, {0.85f, 0.88f, 0.92f});
  m.Box({-0.1f, 1.3f, 0.25f}, {0.5f, 0.25f, 0.25f}, kWhite);
  // The trim band is 0.02 larger than the hull in length and depth, so it shows as a stripe around
  // it instead of vanishing inside.
  m.Box({0, 0.97f, 0.25f}, {1.42f, 0.06f, 0.37f}, m.trim());
  m.top = 1.5f;
  if (m.from(4)) m.Cylinder({-0.1f, 1.55f, 0.25f}, 0.08f, 0.3f, kDark);
}

void TankModel(Model& m) {
  m.Box({0, 0.45f, 0.25f}, {1.2f, 0.9f, 0.6f}, kWood);
  m.Box({0, 1.0f, 0.25f}, {1.1f, 0.2f, 0.5f}, kOlive);
  m.Box({0, 1.18f, 0.25f}, {0.5f, 0.18f, 0.35f}, Mix(kOlive, m.trim(), 0.2f));
  // The barrel runs from x 0.15 to 0.75. It starts inside the turret, whose side is at 0.25, so
  // the two stay joined.
  m.Box({0.45f, 1.18f, 0.25f}, {0.6f, 0.06f, 0.06f}, kOlive);
  m.top = 1.3f;
}

void PlaneModel(Model& m) {
  m.Cylinder({0, 0.6f, 0.3f}, 0.08f, 1.2f, kSteel);
  // The body lies along z from -0.3 to 0.9 and the fin stands at 0.85, so the nose points at the
  // users.
  m.Box({0, 1.25f, 0.3f}, {0.25f, 0.2f, 1.2f}, {0.75f, 0.8f, 0.85f});
  m.Box({0, 1.25f, 0.35f}, {1.6f, 0.05f, 0.35f}, Mix({0.75f, 0.8f, 0.85f}, m.trim(), 0.3f));
  m.Box({0, 1.4f, 0.85f}, {0.05f, 0.3f, 0.2f}, m.trim());
  m.top = 1.45f;
}

// The base, 1.8 wide, sets the half width, since the dome is just 1.4 across. The trim tints the
// dome by 30% and colours the cap added at level 4.
void SimulatorCabin(Model& m) {
  m.Box({0, 0.15f, 0.3f}, {1.8f, 0.3f, 1.1f}, kDark);
  m.Ball({0, 0.9f, 0.3f}, {1.4f, 1.1f, 1.1f}, Mix(kWhite, m.trim(), 0.3f));
  m.Box({0, 0.95f, -0.22f}, {0.8f, 0.4f, 0.04f}, kScreen);
  m.top = 1.5f;
  if (m.from(4)) m.Box({0, 1.5f, 0.3f}, {0.3f, 0.15f, 0.3f}, m.trim());
}

void OfficeDesk(Model& m) {
  Table(m, 2.0f, 0.85f, 0.78f, 0.2f, Mix(kDarkWood, m.trim(), 0.15f), kDarkWood);
  // The drawers fill the right side under the desk from x 0.3 to 0.9, and the monitor stands on
  // the left at -0.3, in line with the left seat.
  m.Box({0.6f, 0.4f, 0.2f}, {0.6f, 0.75f, 0.75f}, kDarkWood);  // drawers
  Monitor(m, -0.3f, 0.82f, 0.35f, 0.5f);
  for (float x : {-0.3f, 0.3f}) Seat(m, x, -0.45f, m.trim(), true);
  m.Box({0.45f, 0.86f, 0.3f}, {0.35f, 0.08f, 0.28f}, kWhite);
  if (m.from(4)) m.Cylinder({0.8f, 0.95f, 0.4f}, 0.15f, 0.3f, kGreen);
}

void CoffeeMachine(Model& m) {
  m.Box({0, 0.45f, 0.25f}, {1.0f, 0.9f, 0.6f}, kDarkWood);
  // The machine stands on the cabinet at 0.9 and is set 0.15 to the left, leaving the right side
  // free for the cups.
  m.Box({-0.15f, 1.2f, 0.3f}, {0.5f, 0.6f, 0.45f}, Mix(kSteel, m.trim(), 0.25f));
  m.Box({-0.15f, 1.05f, 0.06f}, {0.25f, 0.2f, 0.04f}, kDark);
  m.Cylinder({0.3f, 0.97f, 0.2f}, 0.14f, 0.16f, kWhite);
  m.top = 1.5f;
  if (m.from(4)) m.Cylinder({0.3f, 1.12f, 0.35f}, 0.14f, 0.16f, kWhite);
}

// ---- The surgery ----

void ConsultingDesk(Model& m) {
  Table(m, 1.9f, 0.8f, 0.78f, 0.2f, kWhite, kSteel);
  // The monitor takes the right half of the desk so that the kit has the left. The kit's front is
  // at z 0.2 and the white bar lies directly before it.
  Monitor(m, 0.4f, 0.82f, 0.35f, 0.45f);
  for (float x : {-0.3f, 0.3f}) Seat(m, x, -0.45f, m.trim(), true);
  m.Box({-0.5f, 0.95f, 0.35f}, {0.3f, 0.3f, 0.3f}, kRed);  // a first-aid kit
  m.Box({-0.5f, 0.95f, 0.19f}, {0.18f, 0.06f, 0.02f}, kWhite);
  if (m.from(4)) m.Cylinder({-0.1f, 0.9f, 0.4f}, 0.1f, 0.2f, kSteel);
}

void Sickbed(Model& m) {
  m.Box({0, 0.35f, 0.25f}, {1.9f, 0.14f, 0.85f}, kSteel);
  m.Box({0, 0.5f, 0.25f}, {1.85f, 0.16f, 0.8f}, kWhite);
  // As on the bunk bed, the cover has a fixed colour up to level 3 and the trim from level 4; the
  // band on the headboard shows the level from the start.
  m.Box({0.2f, 0.6f, 0.25f}, {1.3f, 0.06f, 0.82f}, m.from(4) ? m.trim() : Color{0.6f, 0.82f, 0.9f});
  m.Box({-0.9f, 0.7f, 0.25f}, {0.08f, 0.7f, 0.85f}, kSteel);
  for (float x : {-0.85f, 0.85f}) m.Box({x, 0.17f, 0.25f}, {0.08f, 0.34f, 0.8f}, kSteel);
  m.Box({-0.68f, 0.64f, 0.25f}, {0.3f, 0.1f, 0.55f}, kWhite);
  m.Box({-0.9f, 1.08f, 0.25f}, {0.1f, 0.08f, 0.87f}, m.trim());
  m.top = 1.1f;
  if (m.from(7)) m.Box({0, 1.6f, 0.65f}, {1.9f, 0.05f, 0.05f}, kSteel);  // a curtain rail
}

void MedicineCabinet(Model& m) {
  // Cabinet draws the body, doors and trim band and sets the top to 1.88, which leaves the red
  // cross to be drawn here.
  Cabinet(m, 1.4f, 1.8f, 0.5f, kWhite, {0.8f, 0.9f, 0.95f});
  m.Box({0, 1.3f, -0.08f}, {0.14f, 0.45f, 0.02f}, kRed);
  m.Box({0, 1.3f, -0.09f}, {0.45f, 0.14f, 0.02f}, kRed);
}

void IVStand(Model& m) {
  m.Cylinder({0, 0.05f, 0.3f}, 0.5f, 0.1f, m.trim());
  // The pole ends at 1.85, the item's top. The crossbar reaches 0.25 to each side, enough to carry
  // a bag at 0.2 and, from level 4, another at -0.2.
  m.Cylinder({0, 0.95f, 0.3f}, 0.06f, 1.8f, kSteel);
  m.Box({0, 1.8f, 0.3f}, {0.5f, 0.04f, 0.04f}, kSteel);
  m.Box({0.2f, 1.6f, 0.3f}, {0.16f, 0.3f, 0.08f}, {0.8f, 0.92f, 0.98f, 1});
  m.top = 1.85f;
  if (m.from(4)) m.Box({-0.2f, 1.6f, 0.3f}, {0.16f, 0.3f, 0.08f}, m.trim());
}

// ---- The shop, the library and the parcel station ----

void Checkout(Model& m) {
  // Counter gives the top of 1.1 and the slab at 1.06 that the belt lies on. The till's screen
  // rises to 1.425 above that top.
  Counter(m, 1.8f, Mix(kWhite, m.trim(), 0.3f), kDark);
  m.Box({0.45f, 1.12f, 0.15f}, {0.45f, 0.14f, 0.35f}, kDark);  // the till
  m.Box({0.45f, 1.3f, 0.22f}, {0.35f, 0.25f, 0.04f}, kScreen);
  m.Box({-0.4f, 1.08f, 0.05f}, {0.7f, 0.04f, 0.5f}, kDark);  // the belt
  if (m.from(4)) m.Box({-0.8f, 1.3f, 0.35f}, {0.2f, 0.4f, 0.2f}, kGoods[1]);
}

void VendingMachine(Model& m) {
  // The whole body is in the trim colour, so this item shows its level without added pieces. The
  // goods use (r + i) % 5, which shifts each row by one colour; the three rows run 0 1 2, 1 2 3
  // and 2 3 4.
  m.Box({0, 0.9f, 0.25f}, {1.0f, 1.8f, 0.7f}, m.trim());
  m.Box({-0.12f, 1.05f, -0.11f}, {0.62f, 1.2f, 0.03f}, kGlow);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 3; ++i)
      m.Box({-0.32f + 0.2f * static_cast<float>(i), 0.65f + 0.38f * static_cast<float>(r), -0.13f},
            {0.14f, 0.22f, 0.03f}, kGoods[(r + i) % 5]);
  m.Box({0.36f, 1.1f, -0.11f}, {0.16f, 0.5f, 0.03f}, kDark);
  m.top = 1.8f;
}

void Fridge(Model& m) {
  m.Box({0, 0.95f, 0.25f}, {1.6f, 1.9f, 0.7f}, kSteel);
  for (float x : {-0.4f, 0.4f}) {
    m.Box({x, 0.95f, -0.11f}, {0.72f, 1.75f, 0.03f}, {0.8f, 0.93f, 0.98f, 1});
    for (int r = 0; r < 4; ++r)
      m.Box({x, 0.4f + 0.42f * static_cast<float>(r), -0.05f}, {0.6f, 0.2f, 0.05f}, kGoods[(r + (x > 0 ? 2 : 0)) % 5]);
  }
  // The cap is 0.02 wider and deeper than the body and overlaps its upper edge, so the trim is
  // seen from every side.
  m.Box({0, 1.95f, 0.25f}, {1.62f, 0.12f, 0.72f}, m.trim());
  m.top = 2.0f;
}

void LendingDesk(Model& m) {
  Counter(m, 1.9f, kDarkWood, kLightWood);
  // One more book every third level: three at level 1, six at level 9. The sixth ends at x 0.16,
  // clear of the monitor, which begins at 0.3; a longer row has to be checked against that edge.
  for (int i = 0; i < 3 + m.level / 3; ++i)
    m.Box({-0.7f + 0.16f * static_cast<float>(i), 1.2f, 0.25f}, {0.12f, 0.28f, 0.3f}, kBooks[i % 6]);
  Monitor(m, 0.5f, 1.06f, 0.25f, 0.4f);
}

void ReadingTable(Model& m) {
  Table(m, 2.1f, 0.9f, 0.75f, 0.1f, Mix(kWood, m.trim(), 0.15f), kDarkWood);
  // Same four places as the dining table, and the seats again reach 1.11. Their front edge meets
  // the table's at z -0.35.
  for (int i = 0; i < 4; ++i) Seat(m, -0.9f + 0.6f * static_cast<float>(i), -0.55f, kDarkWood, true);
  // Adding the level moves the colours on by one per level: level 1 shows books 1 to 4, level 4
  // shows 4, 5, 0 and 1.
  for (int i = 0; i < 4; ++i)
    m.Box({-0.9f + 0.6f * static_cast<float>(i), 0.79f, -0.05f}, {0.34f, 0.04f, 0.26f}, kBooks[(i + m.level) % 6]);
  if (m.from(4))
    for (float x : {-0.6f, 0.6f}) {
      m.Cylinder({x, 0.95f, 0.35f}, 0.05f, 0.35f, kGold);
      m.Ball({x, 1.15f, 0.35f}, {0.25f, 0.15f, 0.25f}, {0.3f, 0.6f, 0.35f});  // reading lamps
    }
}

void ComputerDesk(Model& m) {
  Table(m, 1.4f, 0.75f, 0.75f, 0.15f, kWhite, kSteel);
  Monitor(m, 0, 0.79f, 0.35f, 0.6f);
  m.Box({0, 0.8f, 0.0f}, {0.5f, 0.03f, 0.18f}, kDark);
  // A single seat in the middle, facing the keyboard and the monitor, so the 1.4 desk sets the
  // half width of 0.7.
  Seat(m, 0, -0.45f, m.trim(), true);
  if (m.from(4)) m.Box({0.55f, 0.45f, 0.2f}, {0.25f, 0.5f, 0.5f}, kDark);
}

void PickupCounter(Model& m) {
  // The body colour is fixed, so the level shows on Counter's front panel. The parcels stand above
  // the slab at 1.06 and reach up to 1.5, over the top of 1.1.
  Counter(m, 1.9f, {0.86f, 0.62f, 0.2f}, kLightWood);
  m.Box({-0.5f, 1.3f, 0.15f}, {0.5f, 0.4f, 0.4f}, kParcels[0]);
  m.Box({0.1f, 1.2f, 0.2f}, {0.4f, 0.3f, 0.3f}, kParcels[1]);
  m.Box({0.6f, 1.12f, 0.15f}, {0.3f, 0.1f, 0.4f}, kWhite);
  if (m.from(4)) m.Box({-0.5f, 1.58f, 0.15f}, {0.51f, 0.05f, 0.1f}, m.trim());
}

void Lockers(Model& m) {
  m.Box({0, 1.0f, 0.3f}, {1.9f, 2.0f, 0.6f}, Mix({0.55f, 0.6f, 0.66f}, m.trim(), 0.3f));
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 4; ++i) {
      // Four columns from -0.68 in steps of 0.45 and four rows from 0.3 in steps of 0.46. The
      // doors are 0.4 square, which leaves gaps of 0.05 and 0.06 where the body shows.
      const float x = -0.68f + 0.45f * static_cast<float>(i), y = 0.3f + 0.46f * static_cast<float>(r);
      m.Box({x, y, -0.01f}, {0.4f, 0.4f, 0.03f}, {0.82f, 0.85f, 0.88f});
      m.Box({x + 0.13f, y, -0.03f}, {0.05f, 0.05f, 0.02f}, m.trim());
    }
  // Lies at z -0.05, in front of the doors and their knobs, and covers the gap between the second
  // and third rows on the right.
  m.Box({0.55f, 1.05f, -0.05f}, {0.3f, 0.2f, 0.04f}, kScreen);
  m.top = 2.0f;
}

}  // namespace

// Names must match exactly, including the suffix. An unknown name returns false with nothing
// drawn, which Draw needs to go on to the training recipes with an empty model. Names joined by ||
// get the same look, and the colour or width arguments set apart the items that share a recipe. A
// new item needs its recipe above and a branch here.
bool DrawEveryday(const std::string& f, Model& m) {
  if (f == "PenQuan")
    Fountain(m);
  else if (f == "ChangYi")
    Bench(m);
  else if (f == "QiGan")
    FlagPole(m);
  else if (f == "GongGaoLan")
    NoticeBoard(m);
  else if (f == "BaoDaoDian")
    RegistrationDesk(m);
  else if (f == "DengHouYi")
    WaitingChairs(m);
  else if (f == "YinShuiJi_BD")
    WaterDispenser(m);
  else if (f == "Chuang")
    BunkBed(m);
  else if (f == "ShuZhuo")
    StudyDesk(m);
  else if (f == "YiGui")
    Wardrobe(m);
  else if (f == "KongTiao")
    AirConditioner(m);
  else if (f == "TaiDeng")
    DeskLamp(m);
  else if (f == "MaTong_SS" || f == "MaTong_SG" || f == "MaTong_JS")
    Toilet(m);
  else if (f == "MuYu_SS")
    Shower(m);
  else if (f == "XiShouChi_SS" || f == "XiShouTai_JS")
    Sink(m, 1.9f);
  else if (f == "XiShouChi_SG")
    Sink(m, 1.0f);
  else if (f == "XiaoBianChi")
    Urinal(m);
  else if (f == "SuGuanChuang")
    SupervisorBed(m);
  else if (f == "GuangBo")
    Loudspeaker(m);
  else if (f == "RanQiZao")
    Stove(m);
  else if (f == "KaoXiang")
    Oven(m);
  else if (f == "DaFanTai" || f == "DaFanTai_2")
    ServingCounter(m);
  else if (f == "CanZhuo" || f == "CanZhuo_2")
    DiningTable(m);
  else if (f == "YinLiaoJi")
    DrinksMachine(m, {0.6f, 0.3f, 0.15f});
  else if (f == "GuoZhiJi")
    DrinksMachine(m, {0.98f, 0.6f, 0.15f});
  else if (f == "JiangTai_Hai" || f == "JiangTai_Lu" || f == "JiangTai_Kong")
    Lectern(m);
  else if (f == "HeiBan_Hai" || f == "HeiBan_Lu" || f == "HeiBan_Kong")
    Blackboard(m);
  else if (f == "KeZhuo_Hai")
    ClassDesk(m, {0.2f, 0.35f, 0.7f});
  else if (f == "KeZhuo_Lu")
    ClassDesk(m, kOlive);
  else if (f == "KeZhuo_Kong")
    ClassDesk(m, {0.4f, 0.65f, 0.9f});
  else if (f == "ChuanMo")
    ShipModel(m);
  else if (f == "TanKeMo")
    TankModel(m);
  else if (f == "FeiJiMo")
    PlaneModel(m);
  else if (f == "MoNiCang")
    SimulatorCabin(m);
  else if (f == "BanGongZhuo")
    OfficeDesk(m);
  else if (f == "ShuGui_JS")
    Shelves(m, 1.8f, 2.0f, 0.5f, kDarkWood, kBooks, 6);
  else if (f == "KaFeiJi")
    CoffeeMachine(m);
  else if (f == "ZhenLiaoTai")
    ConsultingDesk(m);
  else if (f == "BingChuang")
    Sickbed(m);
  else if (f == "YaoGui")
    MedicineCabinet(m);
  else if (f == "ShuYeJia")
    IVStand(m);
  else if (f == "HuoJia_CS")
    Shelves(m, 1.9f, 1.7f, 0.6f, kWhite, kGoods, 5);
  else if (f == "ShouYinTai")
    Checkout(m);
  else if (f == "FanMaiJi")
    VendingMachine(m);
  else if (f == "BingGui")
    Fridge(m);
  else if (f == "JieShuTai")
    LendingDesk(m);
  else if (f == "ShuJia")
    Shelves(m, 1.9f, 2.1f, 0.5f, kDarkWood, kBooks, 6);
  else if (f == "YueDuZhuo")
    ReadingTable(m);
  else if (f == "DianNaoZhuo")
    ComputerDesk(m);
  else if (f == "QuJianTai")
    PickupCounter(m);
  else if (f == "HuoJia_KD")
    Shelves(m, 1.9f, 2.0f, 0.6f, kSteel, kParcels, 3);
  else if (f == "KuaiDiGui")
    Lockers(m);
  else
    return false;
  // Reached when one of the branches has drawn.
  return true;
}

}  // namespace item_recipes
