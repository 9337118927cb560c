#pragma once
// Writes the game's scene files as generated data: the loading screen, the academy map and the battle
// scene. The academy is made from the layout (a map's building slots in order) and the tables (each
// building's rooms, each room's items, each item's points): one object per building, room, item and item
// point, in exactly the order of the initial save, since the world binds to the save by position.
//
// Placement is simple: building plots on a grid (four to a row), the rooms of a building in a grid of
// three on its plot, the items of a room in rows of up to four spread over it from its door to its back
// wall. Each building and room has an entrance
// and an exit, each room a waiting line of two transforms at its door, each item point a walk and an act
// transform. Walkable ground is made of box shapes tagged "Walkable" (the campus ground, each building's
// and each room's floor, the road outside), for the navigation mesh. Item models are prefab references
// "Prefabs/Items/{item id}/{file name}{level}" at the starting level (level 1 for an item not bought yet)
// where such a prefab exists. Each bedroom has a row of four rubbish spots along its back wall, under
// "RubbishPoints"; each supervisor's room a holder "SuGuan" with his "bedPoint", his bell point
// "huhanPoint" in the yard in front of it and the supervisor's template "Prefabs/Roles/SuGuan_1" where it
// exists. Each room and building carries its look ("环境", AcademyDressing.h): the room's floor, walls
// and door, the building's roofs over its cells without rooms; a building's plot for sale is marked
// out as an empty plot. The road, the fence with the school gate, the scene's graphs and the path manager's way-points
// are laid out around the campus (AcademyWayPoints.h). Two tappable props stand in the yard between the
// fence and the first row of plots: the money prop and the barracks prop.
#include <functional>
#include <string>
#include <vector>

#include "app/tools/AcademyLayout.h"
#include "data/GameConfigManager.h"
#include "engine/Json.h"

// The object names the scenes use.
namespace scene_names {
inline constexpr const char* kEnvironment = "Environment";
inline constexpr const char* kWalkableTag = "Walkable";
inline constexpr const char* kInteractiveAreaTag = "InteractiveArea";
// "Building3_1": the number after the first '_' is the building's index among the buildings of its id.
std::string Building(int32_t buildingId, int32_t index);
std::string Room(int32_t roomIndex);
std::string Item(int32_t itemIndex);
}  // namespace scene_names

struct SceneGeneratorInput {
  const AcademyLayout* layout = nullptr;
  const GameConfigTables* tables = nullptr;
  int32_t mapId = 1;
  // Whether a prefab exists at a resource path; without it no model references are written.
  std::function<bool(const std::string& path)> prefabExists;
};

// The academy scene of the map. Problems (a slot or room naming no table row, a map missing from the
// layout) are collected; the scene is still built, with empty rooms where rows are missing, so that the
// object order stays that of the save.
engine::Json BuildAcademyScene(const SceneGeneratorInput& input, std::vector<std::string>& problems);
// The loading screen: a canvas with the loading controller, its two logos, tip and version texts and
// progress bar.
engine::Json BuildLoadingScene();
// The battle scene as far as the academy needs it: a main camera.
engine::Json BuildBattleScene();

// The text written to the asset: indented JSON.
std::string SceneText(const engine::Json& scene);
