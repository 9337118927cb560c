#pragma once
// A prefab as the resource loader keeps it.
#include <string>

#include "engine/Json.h"

namespace engine {

// A parsed prefab file: the JSON of one object tree.
struct PrefabAsset {
  std::string path;  // resource path, e.g. "Prefabs/Items/1/1"
  std::string name;  // last path segment
  nlohmann::ordered_json root;
};

}  // namespace engine
