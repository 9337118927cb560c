#pragma once
// The looks of the items, one recipe per kind of item, each drawing the item at a level out of simple
// solids. An item stands on its origin and faces -z, where its users stand (its spots are 0.6 apart
// across, 0.7 in front of it); it keeps within about 2 across and 1.5 deep so that the items of a room
// fill their places on the room's grid without running into their neighbours' spots. A level shows:
// the item grows a little with each level, its trim takes the level's colour (grey, greens, blues,
// purples, orange, red, gold), and it gains pieces at the fourth and the seventh level and a gold star
// at the last one.
#include <cstdint>
#include <string>

#include "engine/Json.h"
#include "engine/Math.h"

namespace item_recipes {

class Model {
 public:
  Model(int32_t level, int32_t maxLevel);

  const int32_t level, maxLevel;
  // The level's trim colour.
  engine::Color trim() const;
  // Level at least n.
  bool from(int32_t n) const { return level >= n; }

  void Box(engine::Vector3 centre, engine::Vector3 size, engine::Color colour);
  void Cylinder(engine::Vector3 centre, float diameter, float height, engine::Color colour);
  void Ball(engine::Vector3 centre, engine::Vector3 size, engine::Color colour);
  void Wedge(engine::Vector3 centre, engine::Vector3 size, engine::Color colour);
  void Cone(engine::Vector3 centre, float diameter, float height, engine::Color colour);
  // A box turned about y by degrees.
  void TurnedBox(engine::Vector3 centre, engine::Vector3 size, float degrees, engine::Color colour);
  // The height of the item's top, where its effects play.
  float top = 1;
  // How far the item reaches to either side of its origin.
  float halfWidth() const { return halfWidth_; }

  // The shapes, each a named child with the level-up material.
  engine::Json& parts() { return parts_; }

 private:
  void Add(int32_t solid, engine::Vector3 centre, engine::Vector3 size, engine::Color colour, float turn = 0);
  engine::Json parts_ = engine::Json::array();
  float halfWidth_ = 0;
};

// Draws the item of that file name ("Chuang", "CanZhuo" ...) into the model; false when no recipe knows
// it (the caller draws a plain crate).
bool Draw(const std::string& fileName, Model& m);

// The recipes of the academy's everyday rooms and of its training grounds.
bool DrawEveryday(const std::string& fileName, Model& m);
bool DrawTraining(const std::string& fileName, Model& m);

// Colours the recipes share.
namespace colours {
inline constexpr engine::Color kWood{0.66f, 0.46f, 0.28f};
inline constexpr engine::Color kDarkWood{0.45f, 0.3f, 0.18f};
inline constexpr engine::Color kLightWood{0.86f, 0.72f, 0.52f};
inline constexpr engine::Color kSteel{0.74f, 0.77f, 0.8f};
inline constexpr engine::Color kDark{0.2f, 0.21f, 0.23f};
inline constexpr engine::Color kWhite{0.96f, 0.96f, 0.95f};
inline constexpr engine::Color kPorcelain{0.94f, 0.96f, 0.98f};
inline constexpr engine::Color kRed{0.86f, 0.2f, 0.18f};
inline constexpr engine::Color kGreen{0.3f, 0.6f, 0.32f};
inline constexpr engine::Color kBlue{0.25f, 0.5f, 0.85f};
inline constexpr engine::Color kWater{0.35f, 0.68f, 0.95f};
inline constexpr engine::Color kScreen{0.2f, 0.35f, 0.55f};
inline constexpr engine::Color kGlow{0.7f, 0.92f, 1.0f};
inline constexpr engine::Color kOlive{0.38f, 0.44f, 0.24f};
inline constexpr engine::Color kKhaki{0.72f, 0.66f, 0.46f};
inline constexpr engine::Color kGold{0.98f, 0.8f, 0.2f};
inline constexpr engine::Color kBlack{0.1f, 0.1f, 0.11f};
inline constexpr engine::Color kGreenBoard{0.16f, 0.36f, 0.26f};
}  // namespace colours

}  // namespace item_recipes
