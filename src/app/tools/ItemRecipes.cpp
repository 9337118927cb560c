/*
 * Turns calls for simple solids into JSON nodes. Draw tries the everyday recipes, then the
 * training ones; the recipe calls Box, Ball and the like, each of which ends in Add, where the
 * node joins the list and the model's half width grows. The recipe must leave the item's height in
 * top before Draw places the last level's star.
 */
#include "app/tools/ItemRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/tools/GeneratedFiles.h"
#include "engine/MathJson.h"
#include "engine/MeshShape.h"

namespace item_recipes {

namespace {

using engine::Color;
using engine::Json;
using engine::Vector3;

// Trim colours from plain grey through green, blue, purple and orange to gold; later levels keep gold.
constexpr std::array<Color, 10> kLevelColours = {{
    {0.78f, 0.78f, 0.76f},
    {0.55f, 0.8f, 0.45f},
    {0.3f, 0.7f, 0.35f},
    {0.35f, 0.65f, 0.9f},
    {0.2f, 0.4f, 0.85f},
    {0.6f, 0.4f, 0.85f},
    {0.8f, 0.3f, 0.7f},
    {0.95f, 0.55f, 0.2f},
    {0.9f, 0.3f, 0.2f},
    {0.95f, 0.8f, 0.2f},
}};

}  // namespace

// Both are raised to at least 1, so trim never indexes below its table.
Model::Model(int32_t lv, int32_t max) : level(std::max(1, lv)), maxLevel(std::max(1, max)) {}

Color Model::trim() const {
  // Level 1 reads entry 0, and level 10 and above read entry 9.
  return kLevelColours[static_cast<size_t>(std::min<int32_t>(level, kLevelColours.size()) - 1)];
}

void Model::Add(int32_t solid, Vector3 centre, Vector3 size, Color colour, float turn) {
  // A turned shape may reach as far as its half diagonal.
  const float reach = turn != 0 ? 0.5f * std::sqrt(size.x * size.x + size.z * size.z) : 0.5f * size.x;
  // Only x counts: a box 0.1 wide at x 0.95 reaches 1.0.
  halfWidth_ = std::max(halfWidth_, std::abs(centre.x) + reach);
  Json fields = Json::object();
  fields["shape"] = solid;
  fields["size"] = Round(size);
  fields["color"] = colour;
  fields["material"] = "LvUpItem";
  // Numbered by the shapes already added, so names are unique and follow drawing order.
  Json node = RoundedNode("Part" + std::to_string(parts_.size()), centre);
  if (turn != 0) node["rotation"] = Vector3{0, turn, 0};
  node["components"] = Json::array({Json{{"type", "MeshShape"}, {"fields", std::move(fields)}}});
  parts_.push_back(std::move(node));
}

using S = engine::MeshShape::Shape;
void Model::Box(Vector3 c, Vector3 s, Color k) { Add(static_cast<int32_t>(S::Box), c, s, k); }
void Model::Cylinder(Vector3 c, float d, float h, Color k) { Add(static_cast<int32_t>(S::Cylinder), c, {d, h, d}, k); }
void Model::Ball(Vector3 c, Vector3 s, Color k) { Add(static_cast<int32_t>(S::Sphere), c, s, k); }
void Model::Wedge(Vector3 c, Vector3 s, Color k) { Add(static_cast<int32_t>(S::Wedge), c, s, k); }
void Model::Cone(Vector3 c, float d, float h, Color k) { Add(static_cast<int32_t>(S::Cone), c, {d, h, d}, k); }
void Model::TurnedBox(Vector3 c, Vector3 s, float degrees, Color k) {
  Add(static_cast<int32_t>(S::Box), c, s, k, degrees);
}

bool Draw(const std::string& fileName, Model& m) {
  // The training recipes are asked only when the everyday ones return false.
  const bool known = DrawEveryday(fileName, m) || DrawTraining(fileName, m);
  // An item with a single level gets no star.
  if (known && m.level >= m.maxLevel && m.maxLevel > 1) {
    // The last level: a gold star over the item.
    m.Ball({0, m.top + 0.35f, 0}, {0.32f, 0.32f, 0.12f}, colours::kGold);
    m.Cone({0, m.top + 0.12f, 0}, 0.16f, 0.22f, colours::kGold);
  }
  return known;
}

}  // namespace item_recipes
