/*
 * Finds objects in a scene's JSON tree by their path of names and edits them in place. The reset
 * operations round transform values, and the way-point operations add or clear children along a
 * chain of points. World placements are built by walking a path from the root and composing each
 * level, because the file holds only local values. The scene is the only state, and the pointers
 * returned by lookups point into it, so a change to an array can invalidate pointers to its
 * elements.
 */
#include "app/tools/SceneTools.h"

#include <cmath>
#include <functional>
#include <optional>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/MathJson.h"

namespace scene_tools {

using engine::Json;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The first match in file order wins, so a later sibling of the same name can't be reached by
// path. Anything other than an array gives null, which callers treat as not found.
Json* ChildNamed(Json& list, const std::string& name) {
  if (!list.is_array()) return nullptr;
  for (Json& node : list)
    if (node.is_object() && node.value("name", std::string()) == name) return &node;
  return nullptr;
}

// Every object of the scene, parents before their children.
void ForEachObject(Json& list, const std::function<void(Json&)>& fn) {
  if (!list.is_array()) return;
  for (Json& node : list) {
    if (!node.is_object()) continue;
    fn(node);
    // Children are looked up after fn has run, so fn may add or erase keys of the node without
    // leaving a stale iterator here.
    if (auto it = node.find("children"); it != node.end()) ForEachObject(*it, fn);
  }
}

// Each named root and each of its direct children; a path naming no object is logged and passed over.
void ForRootsAndChildren(Json& scene, const std::vector<std::string>& roots, const std::function<void(Json&)>& fn) {
  for (const std::string& path : roots) {
    Json* root = FindObject(scene, path);
    if (!root) {
      engine::LogWarning("no object at {}", path);
      continue;
    }
    fn(*root);
    if (auto it = root->find("children"); it != root->end() && it->is_array())
      for (Json& child : *it)
        if (child.is_object()) fn(child);
  }
}

Vector3 Read(const Json& node, const char* key, Vector3 fallback) {
  auto it = node.find(key);
  return it != node.end() ? it->get<Vector3>() : fallback;
}

Vector3 Rounded(Vector3 v, int decimals) {
  return {RoundHalfEven(v.x, decimals), RoundHalfEven(v.y, decimals), RoundHalfEven(v.z, decimals)};
}

// Rounds a key the object has; an absent key holds its default, which rounding keeps.
void RoundKey(Json& node, const char* key) {
  if (auto it = node.find(key); it != node.end()) *it = Rounded(it->get<Vector3>(), 2);
}

struct Placement {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
};

// The world placement of the object at a path: each level's local placement composed onto its parent's
// (scale taken along the axes, as the engine's lossy scale). None when the path names no object.
std::optional<Placement> WorldPlacement(Json& scene, const std::string& path) {
  // The key is tested first because indexing a missing key would insert it into the scene.
  Json* list = scene.contains("objects") ? &scene["objects"] : nullptr;
  Placement world;
  size_t start = 0;
  while (list) {
    const size_t slash = path.find('/', start);
    Json* node = ChildNamed(*list, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (!node) return std::nullopt;
    const Vector3 local = Read(*node, "position", {});
    // Position must be composed first: it needs the parent's rotation and scale, which the next
    // two lines overwrite with this object's own. With an unrotated parent at x = 10 and scale 2,
    // a local x of 3 gives 10 + 3 * 2 = 16.
    world.position = world.position + world.rotation * local.Scaled(world.scale);
    world.rotation = world.rotation * Quaternion::Euler(Read(*node, "rotation", {}));
    world.scale = world.scale.Scaled(Read(*node, "scale", {1, 1, 1}));
    if (slash == std::string::npos) return world;
    start = slash + 1;
    list = node->contains("children") ? &(*node)["children"] : nullptr;
  }
  return std::nullopt;
}

bool IsPointPath(const Json& node) { return node.value("tag", std::string()) == kPointPathTag; }

bool IsSelectable(const Json& component) {
  return component.is_object() && component.value("type", std::string()) == kSelectableType;
}

}  // namespace

// Works in double and narrows only the result. At 2 decimals, 0.125 becomes 12.5, then 12, then
// 0.12, while 0.375 becomes 37.5, then 38, then 0.38.
float RoundHalfEven(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // The default rounding mode of the floating-point environment sends halves to the even neighbour.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

Json* FindObject(Json& scene, const std::string& path) {
  if (path.empty() || !scene.is_object() || !scene.contains("objects")) return nullptr;
  Json* list = &scene["objects"];
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    Json* node = ChildNamed(*list, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    // Ends the walk both ways: null when this name is missing, or the object itself when it was
    // the last name of the path.
    if (!node || slash == std::string::npos) return node;
    if (!node->contains("children")) return nullptr;
    list = &(*node)["children"];
    start = slash + 1;
  }
}

// When all is set the roots are ignored and the whole tree is visited, not just two levels.
void ResetPosition(Json& scene, bool all, const std::vector<std::string>& roots) {
  if (all) {
    if (scene.contains("objects")) ForEachObject(scene["objects"], [](Json& node) { RoundKey(node, "position"); });
    return;
  }
  ForRootsAndChildren(scene, roots, [](Json& node) { RoundKey(node, "position"); });
}

void ResetRotate(Json& scene, const std::vector<std::string>& roots) {
  ForRootsAndChildren(scene, roots, [](Json& node) {
    const Vector3 e = Read(node, "rotation", {});
    // Unlike RoundKey, this writes the key even where it was absent, since y becomes 90 whatever
    // it held. A rotation of (10.5, 37, 0) becomes (10, 90, 0).
    node["rotation"] = Vector3{RoundHalfEven(e.x, 0), 90, RoundHalfEven(e.z, 0)};
  });
}

void ResetScale(Json& scene, const std::vector<std::string>& roots) {
  ForRootsAndChildren(scene, roots, [](Json& node) { RoundKey(node, "scale"); });
}

void GenerateWayPoints(Json& scene, const std::vector<std::string>& points, float maxSpace) {
  // Written as a negation so that a NaN spacing is rejected too.
  if (points.empty() || !(maxSpace > 0)) return;
  // Comparing i + 1 with the size makes a single point yield no legs.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Json* from = FindObject(scene, points[i]);
    Json* to = FindObject(scene, points[i + 1]);
    const auto a = WorldPlacement(scene, points[i]);
    const auto b = WorldPlacement(scene, points[i + 1]);
    if (!from || !to || !a || !b) {
      engine::LogError("列表有节点为空，请检查");
      continue;
    }
    const Vector3 leg = b->position - a->position;
    // Rounding up keeps the gaps within maxSpace: a leg of 10 with maxSpace 3 gives n = 4 and
    // points at 2.5, 5 and 7.5. Two ends at the same place give n = 0 and no points.
    const int n = static_cast<int>(std::ceil(leg.Magnitude() / maxSpace));
    if (n <= 1) continue;
    // Both names are copied before any child is added, because the end may itself be a child of
    // the start, and growing that array can move it.
    const std::string fromName = from->value("name", std::string());
    const std::string toName = to->value("name", std::string());
    for (int j = 1; j < n; ++j) {
      const std::string name = "Point_" + std::to_string(j) + ">" + toName;
      Json& children = (*from)["children"];
      if (children.is_null()) children = Json::array();
      // The name holds neither n nor the spacing, so a second run with another maxSpace keeps the
      // old point of the same number where it was. Clear the chain first to space it anew.
      if (ChildNamed(children, name)) {
        engine::LogWarning("{}节点里有同名子节点，清先清除", fromName);
        continue;
      }
      const Vector3 world = a->position + leg * (static_cast<float>(j) / static_cast<float>(n));
      // Reverses the composition in WorldPlacement: the turn is undone first, then the scale. An
      // axis with scale 0 gets 0 instead of a division by zero. Under an unrotated start of scale
      // 2, a world offset of 5 is stored as 2.5.
      Vector3 local = a->rotation.Inverse() * (world - a->position);
      local = {a->scale.x != 0 ? local.x / a->scale.x : 0, a->scale.y != 0 ? local.y / a->scale.y : 0,
               a->scale.z != 0 ? local.z / a->scale.z : 0};
      Json point = Json::object();
      point["name"] = name;
      point["tag"] = kPointPathTag;
      point["position"] = local;
      children.push_back(std::move(point));
    }
  }
}

void ClearWayPoints(Json& scene, const std::vector<std::string>& points) {
  for (const std::string& path : points) {
    Json* point = FindObject(scene, path);
    if (!point) {
      engine::LogWarning("no object at {}", path);
      continue;
    }
    // Drops the whole subtree, so a later path of the chain that runs through this point is then
    // logged as missing.
    point->erase("children");
  }
}

void CheckSelectable(Json& scene) {
  if (!scene.contains("objects")) return;
  ForEachObject(scene["objects"], [](Json& node) {
    if (!IsPointPath(node)) return;
    // Indexing creates the key as null when it is absent, and the next line turns that into an
    // array.
    Json& components = node["components"];
    if (components.is_null()) components = Json::array();
    for (const Json& c : components)
      if (IsSelectable(c)) return;
    components.push_back(Json{{"type", kSelectableType}});
  });
}

void RemoveSelectable(Json& scene) {
  if (!scene.contains("objects")) return;
  ForEachObject(scene["objects"], [](Json& node) {
    if (!IsPointPath(node)) return;
    auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return;
    // The other components are moved over in their order, and the key is erased if none remain, so
    // no empty array is left in the file.
    Json kept = Json::array();
    for (Json& c : *it)
      if (!IsSelectable(c)) kept.push_back(std::move(c));
    if (kept.empty())
      node.erase("components");
    else
      *it = std::move(kept);
  });
}

}  // namespace scene_tools
