#pragma once
// Small builders of scene-file nodes for the scene generator: objects with a name and a position,
// components with their fields, box shapes and pieces of walkable floor.
#include <string>

#include "app/tools/SceneGenerator.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/MathJson.h"

namespace scene_nodes {

// One scene node.
inline engine::Json Node(const std::string& name, engine::Vector3 position = {}) {
  engine::Json n = engine::Json::object();
  n["name"] = name;
  if (!(position == engine::Vector3{})) n["position"] = position;
  return n;
}

inline engine::Json Component(const std::string& type, engine::Json fields = engine::Json::object()) {
  engine::Json c = engine::Json::object();
  c["type"] = type;
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

inline void AddComponent(engine::Json& node, engine::Json component) {
  node["components"].push_back(std::move(component));
}
inline void AddChild(engine::Json& node, engine::Json child) { node["children"].push_back(std::move(child)); }

inline engine::Json Box(engine::Vector3 size, const std::string& material, engine::Color color) {
  engine::Json fields = engine::Json::object();
  fields["shape"] = 0;
  fields["size"] = size;
  fields["color"] = color;
  fields["material"] = material;
  return Component("MeshShape", std::move(fields));
}

// A piece of walkable ground: a thin box whose top is at the object's height.
inline engine::Json Floor(const std::string& name, engine::Vector3 position, float width, float depth,
                          engine::Color color) {
  engine::Json n = Node(name, position);
  n["tag"] = scene_names::kWalkableTag;
  AddComponent(n, Box({width, 0.1f, depth}, "floor", color));
  return n;
}

}  // namespace scene_nodes
