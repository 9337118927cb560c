#pragma once
// Builds object trees from scene and prefab files.
//
// A node: {"name", "tag", "active", "position", "rotation" (Euler degrees), "scale",
//          "components": [{"type": "Name", "enabled": true, "fields": {...}}], "children": [node...]}
// A node may instead name a prefab: {"prefab": "Prefabs/Items/1/1", ...overrides and extra children}.
// A scene file: {"name": "...", "objects": [node...]}. References in fields are paths of child names: in a
// scene from a root object's name ("Environment/Building_1"), in a prefab from its root ("" is the root).
#include <memory>
#include <string_view>

#include "engine/JsonFwd.h"
#include "engine/Math.h"

namespace engine {

class BuildContext;
class GameObject;
class Scene;
class Transform;
struct PrefabAsset;

class SceneBuilder {
 public:
  // Builds one node and its subtree as a child of parent, or as a root of scene. Components are created
  // and their value fields set; references are queued on ctx. Nothing is awakened here.
  static GameObject* BuildNode(const nlohmann::ordered_json& node, Scene* scene, Transform* parent, BuildContext& ctx);
  static GameObject* InstantiatePrefab(const PrefabAsset& prefab, Transform* parent, const Vector3* position,
                                       const Quaternion* rotation);
};

// Makes a live copy of a prefab under parent (or as a root of the active scene). Its components wake
// once the whole tree and its references are in place. Returns nullptr (and logs) on a bad prefab.
GameObject* Instantiate(const PrefabAsset& prefab, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view prefabPath, Transform* parent = nullptr);
GameObject* Instantiate(const PrefabAsset& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
