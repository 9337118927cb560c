#include "app/tools/ItemPrefabGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "app/tools/GeneratedFiles.h"
#include "app/tools/ItemRecipes.h"
#include "engine/Math.h"
#include "engine/MathJson.h"
#include "engine/MeshShape.h"

namespace {

using engine::Json;
using engine::Vector3;

constexpr float kGrowthPerLevel = 0.025f;
// The widest an item may stand at any level: the scene's rooms put items 2.5 apart, the outer ones 1.25
// from the walls' middle.
constexpr float kMaxWidth = 2.4f;
constexpr float kSpotSpacing = 0.6f;  // the scene puts an item's spots side by side this far apart
constexpr float kSpotDepth = -0.7f;

Json Inactive(const std::string& name, Vector3 position) {
  Json node = RoundedNode(name, position);
  node["active"] = false;
  return node;
}

Json Shape(engine::MeshShape::Shape shape, Vector3 size, engine::Color colour, const std::string& material) {
  Json fields = Json::object();
  fields["shape"] = shape;
  fields["size"] = Round(size);
  fields["color"] = colour;
  fields["material"] = material;
  return Json{{"type", "MeshShape"}, {"fields", std::move(fields)}};
}

Json WithComponents(Json node, Json components) {
  node["components"] = std::move(components);
  return node;
}

// What the item's work and its room's bustle give off: drops by water, steam by the cooking, sleep by
// the beds, sparks by the training gear, bright motes by the rest.
engine::Color EffectColour(const std::string& fileName) {
  auto has = [&](const char* piece) { return fileName.find(piece) != std::string::npos; };
  if (has("MuYu") || has("XiShou") || has("PenQuan") || has("YongDao") || has("TiaoShui") || has("LinYu") ||
      has("YinShui") || has("MaTong") || has("XiaoBian"))
    return {0.45f, 0.75f, 1.0f, 0.8f};
  if (has("RanQiZao") || has("KaoXiang") || has("KaFei") || has("GuoZhi") || has("YinLiao") || has("DaFan"))
    return {1.0f, 0.93f, 0.85f, 0.7f};
  if (has("Chuang")) return {0.7f, 0.8f, 1.0f, 0.75f};
  if (has("Pao") || has("BaZi") || has("ZhangAi") || has("PanPa") || has("DanGang") || has("ShaDai") ||
      has("DiaoHuan") || has("LanQiu") || has("TanKe") || has("BaBan"))
    return {1.0f, 0.75f, 0.35f, 0.8f};
  return {1.0f, 0.9f, 0.45f, 0.8f};
}

// A work effect: a few soft motes a second rising from where it is used; the room's bustle is slower.
Json Effect(const std::string& name, Vector3 position, engine::Color colour, bool bustle) {
  Json fields = Json::object();
  fields["loop"] = true;
  fields["duration"] = 1.0f;
  fields["startLifetime"] = bustle ? 1.6f : 1.2f;
  fields["startSpeed"] = bustle ? 0.3f : 0.5f;
  fields["startSize"] = bustle ? 0.45f : 0.35f;
  fields["startColor"] = colour;
  fields["rateOverTime"] = bustle ? 1.5f : 3.0f;
  fields["shapeRadius"] = 0.25f;
  return WithComponents(Inactive(name, position), Json::array({Json{{"type", "ParticleSystem"}, {"fields", fields}}}));
}

}  // namespace

Json ItemModelPrefab(const ItemConfig& item, int32_t level, int32_t maxLevel) {
  const int32_t lv = std::clamp(level, 1, std::max(1, maxLevel));
  const size_t spots = item.points.size();
  item_recipes::Model model(lv, maxLevel);
  if (!item_recipes::Draw(item.fileName, model)) {
    // An item no recipe knows: a crate as wide as its spots, in the level's colour.
    const float width = 0.8f + 0.3f * static_cast<float>(spots);
    model.Box({0, 0.35f, 0.2f}, {width, 0.7f, 0.9f}, model.trim());
    model.top = 0.7f;
  }
  // It grows a little with each level, but never past its place in the room.
  const float fit = model.halfWidth() > 0 ? kMaxWidth / (2 * model.halfWidth()) : 1.0f;
  const float grow = std::min(1.0f + kGrowthPerLevel * static_cast<float>(lv - 1), fit);
  const float height = model.top * grow;

  Json children = Json::array();
  Json body = RoundedNode("Body", {0, 0, 0});
  body["scale"] = Round(Vector3{grow, grow, grow});
  body["children"] = std::move(model.parts());
  children.push_back(std::move(body));
  const engine::Color colour = EffectColour(item.fileName);
  if (spots >= 2) {
    for (size_t p = 0; p < spots; ++p) {
      const float x = (static_cast<float>(p) - static_cast<float>(spots - 1) * 0.5f) * kSpotSpacing;
      children.push_back(
          Effect("FX_" + std::to_string(p), {x, std::min(height, 1.2f) + 0.2f, kSpotDepth}, colour, false));
    }
  } else {
    children.push_back(Effect("FX", {0, height + 0.2f, 0}, colour, false));
  }
  children.push_back(Effect("FX2", {0, height + 0.5f, 0}, colour, true));
  Json smoke = RoundedNode("FX3", {0, height * 0.5f + 0.3f, 0});
  smoke["scale"] = Round(Vector3{grow, grow, grow});
  children.push_back(std::move(smoke));
  children.push_back(RoundedNode("followTrans1", {0, height, 0}));

  Json prefab = Json::object();
  prefab["name"] = item.fileName + std::to_string(lv);
  prefab["components"] = Json::array({Json{{"type", "Animator"}}});
  prefab["children"] = std::move(children);
  return prefab;
}

std::vector<ItemPrefab> BuildItemPrefabs(const GameConfigTables& tables, std::vector<std::string>& problems) {
  std::vector<ItemPrefab> out;
  for (const auto& [id, item] : tables.ItemConfig) {
    if (item.fileName.empty()) {
      problems.push_back("item " + std::to_string(id) + " has no file name");
      continue;
    }
    const auto* rows = tables.ItemDataConfigDic.Find(static_cast<ItemID>(id));
    if (!rows || rows->empty()) {
      problems.push_back("item " + std::to_string(id) + " has no level rows");
      continue;
    }
    const auto maxLevel = static_cast<int32_t>(rows->size());
    for (int32_t lv = 1; lv <= maxLevel; ++lv)
      out.push_back(ItemPrefab{"Prefabs/Items/" + std::to_string(id) + "/" + item.fileName + std::to_string(lv),
                               ItemModelPrefab(item, lv, maxLevel)});
  }
  return out;
}

std::string ItemPrefabText(const Json& prefab) { return GeneratedJsonText(prefab); }

namespace {

ItemPrefabSync SyncPrefabsIn(const std::filesystem::path& assetsRoot, const std::vector<ItemPrefab>& prefabs,
                             const char* folder, bool checkOnly) {
  std::map<std::string, std::string> wanted;  // file under the root -> text
  for (const ItemPrefab& p : prefabs) wanted.emplace(p.path + ".json", ItemPrefabText(p.prefab));
  ItemPrefabSync result = SyncGeneratedFiles(assetsRoot, wanted, folder, ".json", checkOnly);
  // Models are named by their resource path, without the file's extension.
  for (auto* list : {&result.changed, &result.stale, &result.failed})
    for (std::string& path : *list) path = std::filesystem::path(path).replace_extension().generic_string();
  return result;
}

// Rubbish colours: paper, cans, peel, bottles and the like.
constexpr std::array<engine::Color, 5> kRubbishColours = {{
    {0.92f, 0.90f, 0.82f},
    {0.75f, 0.30f, 0.25f},
    {0.85f, 0.75f, 0.25f},
    {0.35f, 0.60f, 0.40f},
    {0.45f, 0.55f, 0.75f},
}};

}  // namespace

ItemPrefabSync SyncItemPrefabs(const std::filesystem::path& assetsRoot, const std::vector<ItemPrefab>& prefabs,
                               bool checkOnly) {
  return SyncPrefabsIn(assetsRoot, prefabs, "Prefabs/Items", checkOnly);
}

Json RubbishPrefab(int32_t kind) {
  const engine::Color main = kRubbishColours[static_cast<size_t>(kind) % kRubbishColours.size()];
  const engine::Color other = kRubbishColours[static_cast<size_t>(kind + 2) % kRubbishColours.size()];
  // Two or three scraps, turned and spread by the kind so the kinds look apart.
  const int scraps = 2 + kind % 2;
  const float turn = 37.0f * static_cast<float>(kind);
  Json children = Json::array();
  for (int i = 0; i < scraps; ++i) {
    const float angle = (turn + 120.0f * static_cast<float>(i)) * engine::kDeg2Rad;
    const float reach = 0.15f + 0.05f * static_cast<float>(kind % 3);
    Json scrap = WithComponents(
        RoundedNode("Scrap" + std::to_string(i), {reach * std::cos(angle), 0.04f, reach * std::sin(angle)}),
        Json::array({Shape(i == 0 && kind >= 5 ? engine::MeshShape::Shape::Cylinder : engine::MeshShape::Shape::Box,
                           {0.25f, 0.08f, 0.18f}, i == 0 ? main : other, "Rubbish")}));
    children.push_back(std::move(scrap));
  }
  Json prefab = Json::object();
  prefab["name"] = "Obj_" + std::to_string(kind);
  prefab["children"] = std::move(children);
  return prefab;
}

std::vector<ItemPrefab> BuildRubbishPrefabs(int32_t kinds) {
  std::vector<ItemPrefab> out;
  for (int32_t kind = 0; kind < kinds; ++kind)
    out.push_back(ItemPrefab{"Prefabs/RubbishObjs/Obj_" + std::to_string(kind), RubbishPrefab(kind)});
  return out;
}

ItemPrefabSync SyncRubbishPrefabs(const std::filesystem::path& assetsRoot, const std::vector<ItemPrefab>& prefabs,
                                  bool checkOnly) {
  return SyncPrefabsIn(assetsRoot, prefabs, "Prefabs/RubbishObjs", checkOnly);
}
