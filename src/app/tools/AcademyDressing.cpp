#include "app/tools/AcademyDressing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/tools/SceneNodes.h"
#include "engine/MathJson.h"
#include "engine/MeshShape.h"

namespace academy_dressing {

namespace {

using engine::Color;
using engine::Json;
using engine::Vector3;
using Solid = engine::MeshShape::Shape;
using scene_nodes::AddChild;
using scene_nodes::AddComponent;
using scene_nodes::Component;
using scene_nodes::Node;

// Materials: walls and roofs darken a little at night, floors fully (the effect manager's scenery).
constexpr const char* kWall = "wall";
constexpr const char* kFloor = "floor";

Json Piece(const std::string& name, Solid solid, Vector3 position, Vector3 size, Color colour,
           const char* material = kWall) {
  Json n = Node(name, position);
  Json fields = Json::object();
  fields["shape"] = static_cast<int32_t>(solid);
  fields["size"] = size;
  fields["color"] = colour;
  fields["material"] = material;
  AddComponent(n, Component("MeshShape", std::move(fields)));
  return n;
}
Json Block(const std::string& name, Vector3 position, Vector3 size, Color colour, const char* material = kWall) {
  return Piece(name, Solid::Box, position, size, colour, material);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

constexpr Color kWhite{0.97f, 0.97f, 0.96f};
// The picture of a building's kind on a sign, facing the road, centred at `at` (defined below).
void AddBoardEmblem(Json& board, int32_t id, Vector3 at);
constexpr Color kRed{0.86f, 0.16f, 0.16f};
constexpr Color kLeaves{0.28f, 0.55f, 0.27f};
constexpr Color kHedge{0.24f, 0.47f, 0.24f};
constexpr Color kTrunk{0.45f, 0.3f, 0.18f};
constexpr Color kStake{0.55f, 0.4f, 0.24f};
constexpr Color kTape{1.0f, 0.5f, 0.1f};
constexpr Color kMarkerYellow{1.0f, 0.78f, 0.2f};

// Wall measures: the full walls at the back and the sides, the low ones on the camera's side, the door
// opening between them where the room's entrance and exit are.
constexpr float kWallHeight = 2.4f;
constexpr float kLowWall = 0.45f;
constexpr float kWallThickness = 0.25f;
constexpr float kDoorHalfWidth = 1.3f;
constexpr float kFenceHeight = 0.8f;
// A roofed block over a cell without a room.
constexpr float kBlockHeight = 2.6f;
constexpr float kRoofHeight = 2.0f;
constexpr float kEaves = 0.4f;

Json Tree(const std::string& name, Vector3 at, float size) {
  Json tree = Node(name, at);
  AddChild(tree, Piece("Trunk", Solid::Cylinder, {0, 0.6f * size, 0}, {0.35f * size, 1.2f * size, 0}, kTrunk));
  AddChild(tree, Piece("Crown", Solid::Sphere, {0, 1.9f * size, 0}, {1.9f * size, 1.7f * size, 1.9f * size}, kLeaves));
  return tree;
}

// A flag on a pole, the flag's cloth in two colours.
Json Flag(const std::string& name, Vector3 at, Color cloth, Color band) {
  Json flag = Node(name, at);
  AddChild(flag, Piece("Pole", Solid::Cylinder, {0, 2.5f, 0}, {0.14f, 5.0f, 0}, {0.82f, 0.82f, 0.84f}));
  AddChild(flag, Block("Cloth", {0.8f, 4.4f, 0}, {1.5f, 0.95f, 0.05f}, cloth));
  AddChild(flag, Block("Band", {0.8f, 4.4f, -0.01f}, {1.52f, 0.3f, 0.05f}, band));
  return flag;
}

}  // namespace

BuildingLook LookOfBuilding(int32_t id) {
  const Color paving{0.83f, 0.81f, 0.75f};
  switch (id) {
    case 1:  // the square
      return {{0.8f, 0.6f, 0.5f}, {0.9f, 0.86f, 0.78f}, {0.8f, 0.6f, 0.5f}, {0.95f, 0.92f, 0.86f}};
    case 2:  // the registration office
      return {{0.3f, 0.44f, 0.66f}, {0.93f, 0.91f, 0.85f}, paving, {0.3f, 0.44f, 0.66f}};
    case 3:  // the dormitory
      return {{0.78f, 0.36f, 0.25f}, {0.98f, 0.9f, 0.74f}, {0.86f, 0.8f, 0.7f}, {0.78f, 0.36f, 0.25f}};
    case 4:  // the canteen
      return {{0.95f, 0.56f, 0.16f}, {0.99f, 0.93f, 0.8f}, {0.88f, 0.84f, 0.76f}, {0.95f, 0.56f, 0.16f}};
    case 5:  // the teaching building, red brick
      return {{0.5f, 0.27f, 0.22f}, {0.78f, 0.48f, 0.36f}, {0.8f, 0.8f, 0.78f}, {0.96f, 0.94f, 0.9f}};
    case 6:  // the clinic
      return {{0.96f, 0.96f, 0.97f}, {0.9f, 0.95f, 0.97f}, {0.86f, 0.88f, 0.88f}, {0.86f, 0.2f, 0.2f}};
    case 8:  // the shop
      return {{0.16f, 0.6f, 0.6f}, {0.98f, 0.9f, 0.7f}, {0.85f, 0.82f, 0.74f}, {0.86f, 0.2f, 0.2f}};
    case 9:  // the sports ground
      return {{0.3f, 0.6f, 0.34f}, {0.9f, 0.92f, 0.9f}, {0.78f, 0.8f, 0.76f}, {0.3f, 0.6f, 0.34f}};
    case 10:  // the library
      return {{0.42f, 0.29f, 0.2f}, {0.88f, 0.8f, 0.64f}, {0.8f, 0.76f, 0.68f}, {0.42f, 0.29f, 0.2f}};
    case 11:  // the army barracks
      return {{0.4f, 0.46f, 0.24f}, {0.76f, 0.72f, 0.55f}, {0.72f, 0.68f, 0.56f}, {0.4f, 0.46f, 0.24f}};
    case 12:  // the artillery
      return {{0.36f, 0.4f, 0.24f}, {0.72f, 0.68f, 0.5f}, {0.7f, 0.66f, 0.54f}, {0.36f, 0.4f, 0.24f}};
    case 16:  // the tank corps
      return {{0.33f, 0.37f, 0.26f}, {0.62f, 0.62f, 0.52f}, {0.66f, 0.65f, 0.58f}, {0.33f, 0.37f, 0.26f}};
    case 17:  // the swimming hall
      return {{0.42f, 0.72f, 0.92f}, {0.95f, 0.97f, 0.99f}, {0.82f, 0.88f, 0.9f}, {0.2f, 0.5f, 0.85f}};
    case 18:  // the parcel station
      return {{0.86f, 0.62f, 0.2f}, {0.9f, 0.84f, 0.7f}, {0.82f, 0.78f, 0.7f}, {0.55f, 0.36f, 0.2f}};
    case 19:  // the navy barracks
      return {{0.15f, 0.25f, 0.5f}, {0.96f, 0.96f, 0.98f}, {0.76f, 0.8f, 0.86f}, {0.15f, 0.25f, 0.5f}};
    case 23:  // the air force barracks
      return {{0.5f, 0.55f, 0.62f}, {0.86f, 0.88f, 0.9f}, {0.74f, 0.77f, 0.8f}, {0.95f, 0.8f, 0.2f}};
    default:
      return {{0.6f, 0.6f, 0.6f}, {0.9f, 0.9f, 0.9f}, paving, {0.6f, 0.6f, 0.6f}};
  }
}

RoomLook LookOfRoom(int32_t roomId) {
  const Color cream{0.96f, 0.93f, 0.85f};
  switch (roomId) {
    case 101:  // the square's stone, laid in checks
      return {{0.88f, 0.84f, 0.76f}, {0.8f, 0.74f, 0.66f}, cream, Enclosure::Open, 2};
    case 201:  // registration hall
      return {{0.86f, 0.74f, 0.56f}, {}, cream, Enclosure::Walls, 0};
    case 301:  // bedroom: warm wood
      return {{0.8f, 0.6f, 0.4f}, {}, {0.99f, 0.93f, 0.76f}, Enclosure::Walls, 0};
    case 302:  // washroom: blue and white tiles
      return {{0.9f, 0.95f, 0.98f}, {0.62f, 0.8f, 0.92f}, {0.9f, 0.96f, 0.99f}, Enclosure::Walls, 1.25f};
    case 303:  // the supervisor's room
      return {{0.62f, 0.46f, 0.32f}, {}, {0.93f, 0.85f, 0.72f}, Enclosure::Walls, 0};
    case 401:
    case 402:  // dining halls: red and white checks
      return {{0.96f, 0.94f, 0.9f}, {0.86f, 0.36f, 0.3f}, {0.99f, 0.91f, 0.74f}, Enclosure::Walls, 1.25f};
    case 501:  // navy classroom
      return {{0.62f, 0.72f, 0.86f}, {}, {0.93f, 0.95f, 0.97f}, Enclosure::Walls, 0};
    case 502:  // army classroom
      return {{0.7f, 0.76f, 0.56f}, {}, {0.93f, 0.94f, 0.88f}, Enclosure::Walls, 0};
    case 503:  // air force classroom
      return {{0.74f, 0.86f, 0.94f}, {}, {0.94f, 0.96f, 0.98f}, Enclosure::Walls, 0};
    case 504:  // toilets
      return {{0.86f, 0.92f, 0.9f}, {0.66f, 0.8f, 0.78f}, {0.92f, 0.96f, 0.95f}, Enclosure::Walls, 1.25f};
    case 505:  // staff office: carpet
      return {{0.5f, 0.56f, 0.7f}, {}, {0.92f, 0.9f, 0.86f}, Enclosure::Walls, 0};
    case 601:  // surgery: mint and white
      return {{0.82f, 0.94f, 0.9f}, {}, {0.98f, 0.98f, 0.98f}, Enclosure::Walls, 0};
    case 801:  // shop floor
      return {{0.94f, 0.9f, 0.8f}, {0.84f, 0.78f, 0.66f}, {0.99f, 0.88f, 0.6f}, Enclosure::Walls, 2.5f};
    case 901:  // playing field: grass inside a red track
      return {{0.38f, 0.64f, 0.32f}, {0.8f, 0.36f, 0.28f}, kWhite, Enclosure::Fence, 0};
    case 902:  // gym: rubber floor
      return {{0.42f, 0.46f, 0.55f}, {}, {0.86f, 0.9f, 0.94f}, Enclosure::Walls, 0};
    case 1001:  // reading room: dark wood and a green carpet
      return {{0.56f, 0.38f, 0.24f}, {}, {0.92f, 0.86f, 0.72f}, Enclosure::Walls, 0};
    case 1101:  // army training yard: sand
      return {{0.84f, 0.74f, 0.52f}, {}, {0.55f, 0.42f, 0.26f}, Enclosure::Fence, 0};
    case 1201:  // artillery range: earth
      return {{0.7f, 0.6f, 0.42f}, {}, {0.55f, 0.42f, 0.26f}, Enclosure::Fence, 0};
    case 1601:  // tank garage: concrete
      return {{0.62f, 0.62f, 0.6f}, {0.74f, 0.66f, 0.2f}, {0.64f, 0.68f, 0.56f}, Enclosure::Walls, 0};
    case 1602:  // tank range
      return {{0.66f, 0.6f, 0.44f}, {}, {0.55f, 0.42f, 0.26f}, Enclosure::Fence, 0};
    case 1701:  // swimming hall: white tiles
      return {{0.9f, 0.95f, 0.97f}, {0.8f, 0.9f, 0.95f}, {0.86f, 0.94f, 0.99f}, Enclosure::Walls, 1.25f};
    case 1801:  // parcel room
      return {{0.8f, 0.76f, 0.68f}, {}, {0.96f, 0.87f, 0.62f}, Enclosure::Walls, 0};
    case 1901:  // navy yard: deck planks
      return {{0.74f, 0.62f, 0.46f}, {}, kWhite, Enclosure::Fence, 0};
    case 2301:  // air force yard: tarmac
      return {{0.56f, 0.58f, 0.62f}, {}, kWhite, Enclosure::Fence, 0};
    default:
      return {{0.8f, 0.8f, 0.8f}, {}, cream, Enclosure::Walls, 0};
  }
}

engine::Vector3 RoomGrid::CellCentre(int index) const {
  const int col = index % columns, row = index / columns;
  return {(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * pitch, height,
          static_cast<float>(row) * pitch + firstRowZ};
}

namespace {

// Checks of the second colour over the floor, every other tile.
void AddChecks(Json& dressing, const RoomLook& look, float size) {
  if (look.tile <= 0) return;
  const int n = std::max(1, static_cast<int>(std::round(size / look.tile)));
  const float tile = size / static_cast<float>(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if ((i + j) % 2 == 0) continue;
      const float x = (static_cast<float>(i) + 0.5f) * tile - size * 0.5f;
      const float z = (static_cast<float>(j) + 0.5f) * tile - size * 0.5f;
      AddChild(dressing,
               Block(fmt::format("Tile{}_{}", i, j), {x, 0.085f, z}, {tile, 0.01f, tile}, look.floorAlt, kFloor));
    }
}

void AddWalls(Json& d, const RoomLook& look, const BuildingLook& building, float size) {
  const float h = size * 0.5f, t = kWallThickness;
  const Color wall = look.wall;
  // The back and the sides, capped with the building's trim.
  AddChild(d, Block("WallBack", {0, kWallHeight * 0.5f, h - t * 0.5f}, {size, kWallHeight, t}, wall));
  AddChild(d, Block("TrimBack", {0, kWallHeight + 0.06f, h - t * 0.5f}, {size + 0.1f, 0.12f, t + 0.1f}, building.trim));
  for (float side : {-1.0f, 1.0f}) {
    const std::string tag = side < 0 ? "L" : "R";
    AddChild(d, Block("Wall" + tag, {side * (h - t * 0.5f), kWallHeight * 0.5f, 0}, {t, kWallHeight, size}, wall));
    AddChild(d, Block("Trim" + tag, {side * (h - t * 0.5f), kWallHeight + 0.06f, 0}, {t + 0.1f, 0.12f, size + 0.1f},
                      building.trim));
    // The low wall on the camera's side, from the corner to the door opening.
    const float length = h - kDoorHalfWidth;
    AddChild(d, Block("WallFront" + tag, {side * (kDoorHalfWidth + length * 0.5f), kLowWall * 0.5f, -h + t * 0.5f},
                      {length, kLowWall, t}, wall));
    AddChild(d, Block("TrimFront" + tag, {side * (kDoorHalfWidth + length * 0.5f), kLowWall + 0.04f, -h + t * 0.5f},
                      {length, 0.08f, t + 0.08f}, building.trim));
  }
  // A skirting of the wall's colour, darker, where walls meet the floor inside.
  AddChild(d, Block("Skirting", {0, 0.14f, h - t - 0.03f}, {size - 2 * t, 0.12f, 0.06f},
                    Mix(wall, {0.3f, 0.25f, 0.2f}, 0.4f)));
}

void AddFence(Json& d, const RoomLook& look, float size) {
  const float h = size * 0.5f;
  const Color rail = look.wall;
  struct Side {
    const char* name;
    Vector3 centre;
    Vector3 size;
  };
  const float length = h - kDoorHalfWidth;
  const Side sides[] = {{"Back", {0, 0, h}, {size, 0, 0.08f}},
                        {"L", {-h, 0, 0}, {0.08f, 0, size}},
                        {"R", {h, 0, 0}, {0.08f, 0, size}},
                        {"FrontL", {-(kDoorHalfWidth + length * 0.5f), 0, -h}, {length, 0, 0.08f}},
                        {"FrontR", {kDoorHalfWidth + length * 0.5f, 0, -h}, {length, 0, 0.08f}}};
  for (const Side& s : sides) {
    for (float y : {kFenceHeight, kFenceHeight * 0.5f})
      AddChild(d, Block(fmt::format("Rail{}_{}", s.name, y > kFenceHeight * 0.75f ? "Top" : "Mid"),
                        {s.centre.x, y, s.centre.z}, {s.size.x, 0.08f, s.size.z}, rail));
  }
  int post = 0;
  for (float x : {-h, -kDoorHalfWidth, kDoorHalfWidth, h})
    AddChild(d, Block(fmt::format("Post{}", post++), {x, kFenceHeight * 0.5f + 0.05f, -h},
                      {0.16f, kFenceHeight + 0.1f, 0.16f}, rail));
  for (float x : {-h, h})
    AddChild(d, Block(fmt::format("Post{}", post++), {x, kFenceHeight * 0.5f + 0.05f, h},
                      {0.16f, kFenceHeight + 0.1f, 0.16f}, rail));
}

// The door: the clock's "Opening" switch on its animator, a threshold on the floor and its two posts.
Json Door(const RoomLook& look, const BuildingLook& building, float size) {
  Json door = Node("door", {0, 0, -size * 0.5f});
  AddComponent(door, Component("Animator"));
  AddChild(door, Block("Threshold", {0, 0.09f, 0.45f}, {kDoorHalfWidth * 2 - 0.2f, 0.02f, 0.9f},
                       Mix(building.trim, look.floor, 0.35f), kFloor));
  if (look.enclosure == Enclosure::Walls)
    for (float side : {-1.0f, 1.0f})
      AddChild(door, Block(side < 0 ? "PostL" : "PostR", {side * kDoorHalfWidth, 0.55f, 0.12f}, {0.22f, 1.1f, 0.3f},
                           building.trim));
  return door;
}

// Touches of a room's kind that its items do not bring: a rug, plants in the corners, a poster.
void AddRoomTouches(Json& d, int32_t roomId, const RoomLook& look, float size) {
  const float h = size * 0.5f;
  const bool indoor = look.enclosure == Enclosure::Walls;
  if (indoor) {
    // Two plants in pots in the back corners.
    for (float side : {-1.0f, 1.0f}) {
      Json plant = Node(side < 0 ? "PlantL" : "PlantR", {side * (h - 0.7f), 0, h - 0.7f});
      AddChild(plant, Piece("Pot", Solid::Cylinder, {0, 0.25f, 0}, {0.55f, 0.5f, 0}, {0.72f, 0.42f, 0.28f}));
      AddChild(plant, Piece("Leaves", Solid::Sphere, {0, 0.85f, 0}, {0.9f, 0.9f, 0.9f}, kLeaves));
      AddChild(d, std::move(plant));
    }
  }
  switch (roomId) {
    case 301:
    case 303:  // a rug by the beds, a window on the back wall
      AddChild(d, Block("Rug", {0, 0.09f, h - 2.0f}, {4.0f, 0.02f, 1.6f}, {0.55f, 0.68f, 0.86f}, kFloor));
      AddChild(d, Block("Window", {0, 1.5f, h - kWallThickness - 0.02f}, {2.4f, 1.0f, 0.04f}, {0.62f, 0.82f, 0.94f}));
      break;
    case 501:
    case 502:
    case 503:  // a map on the back wall
      AddChild(d, Block("Map", {2.5f, 1.5f, h - kWallThickness - 0.02f}, {2.2f, 1.2f, 0.04f}, {0.85f, 0.9f, 0.7f}));
      break;
    case 601:  // a red cross on the back wall
      AddChild(d, Block("CrossV", {0, 1.5f, h - kWallThickness - 0.02f}, {0.4f, 1.2f, 0.04f}, kRed));
      AddChild(d, Block("CrossH", {0, 1.5f, h - kWallThickness - 0.03f}, {1.2f, 0.4f, 0.04f}, kRed));
      break;
    case 1001:  // a green carpet under the reading tables
      AddChild(d, Block("Carpet", {0, 0.09f, 0.5f}, {7.0f, 0.02f, 4.0f}, {0.3f, 0.52f, 0.38f}, kFloor));
      break;
    case 901: {  // the running track round the field, and its white lines
      const float w = 0.9f;
      AddChild(d, Block("TrackBack", {0, 0.09f, h - w * 0.5f - 0.1f}, {size - 0.2f, 0.02f, w}, look.floorAlt, kFloor));
      AddChild(d, Block("TrackL", {-h + w * 0.5f + 0.1f, 0.09f, 0}, {w, 0.02f, size - 0.2f}, look.floorAlt, kFloor));
      AddChild(d, Block("TrackR", {h - w * 0.5f - 0.1f, 0.09f, 0}, {w, 0.02f, size - 0.2f}, look.floorAlt, kFloor));
      AddChild(d, Block("Centre", {0, 0.095f, 1.5f}, {0.1f, 0.01f, 4.0f}, kWhite, kFloor));
      break;
    }
    case 2301:  // runway marks
      for (int i = 0; i < 4; ++i)
        AddChild(d, Block(fmt::format("Mark{}", i), {0, 0.09f, -2.5f + 2.2f * static_cast<float>(i)},
                          {0.3f, 0.02f, 1.2f}, {0.95f, 0.85f, 0.3f}, kFloor));
      break;
    case 1701:  // the pool's water behind the lanes
      AddChild(d, Block("Water", {0, 0.1f, 2.6f}, {size - 1.2f, 0.02f, 3.6f}, {0.3f, 0.62f, 0.9f}, kFloor));
      AddChild(d, Block("PoolEdge", {0, 0.11f, 0.7f}, {size - 1.0f, 0.02f, 0.2f}, kWhite, kFloor));
      break;
    default:
      break;
  }
}

}  // namespace

Json RoomDressing(int32_t buildingId, int32_t roomId, float roomSize) {
  const RoomLook look = LookOfRoom(roomId);
  const BuildingLook building = LookOfBuilding(buildingId);
  Json d = Node("环境");
  AddChild(d, Block("RoomFloor", {0, 0.065f, 0}, {roomSize, 0.03f, roomSize}, look.floor, kFloor));
  AddChecks(d, look, roomSize);
  if (look.enclosure == Enclosure::Walls) AddWalls(d, look, building, roomSize);
  if (look.enclosure == Enclosure::Fence) AddFence(d, look, roomSize);
  AddChild(d, Door(look, building, roomSize));
  AddRoomTouches(d, roomId, look, roomSize);
  return d;
}

namespace {

// A roofed block over a cell without a room: its walls in the facade's colour, eaves in the trim, a
// gable roof with its ridge across the view.
Json RoofedBlock(const std::string& name, Vector3 centre, float size, const BuildingLook& look) {
  Json block = Node(name, centre);
  AddChild(block, Block("Walls", {0, kBlockHeight * 0.5f, 0}, {size, kBlockHeight, size}, look.facade));
  AddChild(block, Block("Eaves", {0, kBlockHeight + 0.1f, 0}, {size + 2 * kEaves, 0.2f, size + 2 * kEaves}, look.trim));
  AddChild(block, Piece("Roof", Solid::Wedge, {0, kBlockHeight + 0.2f + kRoofHeight * 0.5f, 0},
                        {size + 2 * kEaves, kRoofHeight, size + 2 * kEaves}, look.roof));
  // The ridge's cap.
  AddChild(block, Block("Ridge", {0, kBlockHeight + 0.2f + kRoofHeight, 0}, {size + 2 * kEaves, 0.18f, 0.4f},
                        Mix(look.roof, {0, 0, 0}, 0.35f)));
  // Windows along the front, and a door in the middle.
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1) * size * 0.3f;
    if (i == 1) {
      AddChild(block,
               Block("Door", {x, 0.9f, -size * 0.5f - 0.03f}, {1.2f, 1.8f, 0.06f}, Mix(look.roof, {0, 0, 0}, 0.3f)));
      continue;
    }
    AddChild(block, Block(fmt::format("Window{}", i), {x, 1.5f, -size * 0.5f - 0.03f}, {1.6f, 0.9f, 0.06f},
                          {0.58f, 0.78f, 0.92f}));
  }
  return block;
}

// A lawn with a tree and flowers over a cell of the square without a room.
Json Lawn(const std::string& name, Vector3 centre, float size) {
  Json lawn = Node(name, centre);
  AddChild(lawn, Block("Grass", {0, 0.08f, 0}, {size, 0.06f, size}, {0.42f, 0.68f, 0.34f}, kFloor));
  AddChild(lawn, Block("Kerb", {0, 0.12f, -size * 0.5f}, {size, 0.16f, 0.2f}, {0.9f, 0.88f, 0.82f}));
  AddChild(lawn, Tree("Tree", {-size * 0.2f, 0, size * 0.15f}, 1.3f));
  AddChild(lawn, Tree("Tree2", {size * 0.28f, 0, -size * 0.1f}, 1.0f));
  const Color flowers[] = {{0.95f, 0.4f, 0.5f}, {0.98f, 0.85f, 0.25f}, {0.7f, 0.45f, 0.9f}};
  for (int i = 0; i < 3; ++i)
    AddChild(lawn, Piece(fmt::format("Flowers{}", i), Solid::Sphere,
                         {-size * 0.3f + static_cast<float>(i) * size * 0.3f, 0.3f, -size * 0.32f}, {1.2f, 0.5f, 0.9f},
                         flowers[i]));
  return lawn;
}

// The marks of a building's kind, on or before the roofed block at `at` (its centre on the ground).
// A sign with the picture of the building's kind, white in a frame of its trim, standing at `at`.
void AddSign(Json& d, int32_t id, Vector3 at, const BuildingLook& look) {
  AddChild(d, Block("SignFrame", {at.x, at.y, at.z + 0.05f}, {3.1f, 2.3f, 0.2f}, look.trim));
  AddChild(d, Block("Sign", {at.x, at.y, at.z - 0.03f}, {2.8f, 2.0f, 0.1f}, kWhite));
  AddBoardEmblem(d, id, {at.x, at.y, at.z - 0.1f});
}

// The marks of a building's kind, on or before the roofed block at `at` (its centre on the ground): its
// sign on the ridge, and what else tells the kind.
void AddKindMarks(Json& d, int32_t id, Vector3 at, float size, const BuildingLook& look) {
  const float ridge = at.y + kBlockHeight + 0.2f + kRoofHeight;
  const float front = at.z - size * 0.5f;
  if (id != 1) AddSign(d, id, {at.x - size * 0.2f, ridge + 1.1f, at.z}, look);
  switch (id) {
    case 4:  // the canteen: two chimneys
      AddChild(d, Piece("Chimney", Solid::Cylinder, {at.x + size * 0.25f, ridge + 0.6f, at.z + 1.5f}, {0.9f, 3.2f, 0},
                        {0.6f, 0.58f, 0.56f}));
      AddChild(d, Piece("Chimney2", Solid::Cylinder, {at.x + size * 0.1f, ridge + 0.3f, at.z + 1.5f}, {0.7f, 2.6f, 0},
                        {0.6f, 0.58f, 0.56f}));
      break;
    case 8: {  // the shop: a striped awning over its front
      for (int i = 0; i < 8; ++i) {
        const float x = at.x - size * 0.5f + (static_cast<float>(i) + 0.5f) * size / 8;
        AddChild(d, Piece(fmt::format("Awning{}", i), Solid::Wedge, {x, kBlockHeight - 0.3f, front - 0.5f},
                          {size / 8, 0.5f, 1.2f}, i % 2 == 0 ? kRed : kWhite));
      }
      break;
    }
    case 18:  // the parcel station: parcels stacked by its door
      for (int i = 0; i < 4; ++i)
        AddChild(d, Block(fmt::format("Parcel{}", i),
                          {at.x + size * 0.32f + 0.2f * static_cast<float>(i % 2),
                           0.4f + 0.8f * static_cast<float>(i / 2), front - 0.9f},
                          {0.9f, 0.8f, 0.8f}, {0.72f, 0.52f, 0.3f}));
      break;
    case 5:  // the teaching building: a clock on its roof
      AddChild(d, Piece("Clock", Solid::Cylinder, {at.x + size * 0.2f, ridge + 0.9f, at.z}, {2.0f, 0.25f, 0}, kWhite));
      break;
    case 11:
    case 12:
    case 16:
      AddChild(d,
               Flag("Flag", {at.x - size * 0.5f - 1.0f, 0, front - 0.6f}, {0.36f, 0.46f, 0.22f}, {0.86f, 0.2f, 0.2f}));
      break;
    case 19:
      AddChild(d, Flag("Flag", {at.x - size * 0.5f - 1.0f, 0, front - 0.6f}, kWhite, {0.15f, 0.25f, 0.5f}));
      break;
    case 23:
      AddChild(d, Flag("Flag", {at.x - size * 0.5f - 1.0f, 0, front - 0.6f}, {0.38f, 0.6f, 0.86f}, kWhite));
      break;
    case 2:
      AddChild(d, Flag("Flag", {at.x - size * 0.5f - 1.0f, 0, front - 0.6f}, kRed, {0.98f, 0.85f, 0.2f}));
      break;
    default:
      break;
  }
}

}  // namespace

Json BuildingDressing(int32_t buildingId, const RoomGrid& grid, int rooms, float plotWidth, float plotDepth,
                      float plotFrontZ) {
  const BuildingLook look = LookOfBuilding(buildingId);
  Json d = Node("环境");
  const bool square = buildingId == 1;
  bool marked = false;
  for (int cell = rooms; cell < grid.columns * grid.rows; ++cell) {
    const Vector3 c = grid.CellCentre(cell);
    if (square) {
      AddChild(d, Lawn(fmt::format("Lawn{}", cell), c, grid.cellSize));
      continue;
    }
    AddChild(d, RoofedBlock(fmt::format("Block{}", cell), c, grid.cellSize, look));
    if (!marked) {
      AddKindMarks(d, buildingId, c, grid.cellSize, look);
      marked = true;
    }
  }
  // A building whose grid is all rooms shows its sign on posts in the front corner of its plot.
  if (!marked && !square) {
    const Vector3 at{plotWidth * 0.5f - 2.5f, 0, plotFrontZ + 0.8f};
    for (float side : {-1.0f, 1.0f})
      AddChild(d, Block(side < 0 ? "SignPostL" : "SignPostR", {at.x + side * 1.2f, 1.1f, at.z + 0.1f},
                        {0.2f, 2.2f, 0.2f}, look.trim));
    AddSign(d, buildingId, {at.x, 2.8f, at.z}, look);
  }
  // Hedges along the back of the plot with a tree at each end, on the ground beside the rooms.
  const float backZ = plotFrontZ + plotDepth - 0.9f;
  AddChild(d, Block("Hedge", {0, 0.45f, backZ}, {plotWidth - 5, 0.9f, 0.9f}, kHedge));
  for (float side : {-1.0f, 1.0f})
    AddChild(d, Tree(side < 0 ? "TreeL" : "TreeR", {side * (plotWidth * 0.5f - 1.4f), 0, backZ - 0.2f}, 1.1f));
  // The paving's kerb along the plot's sides.
  for (float side : {-1.0f, 1.0f})
    AddChild(
        d, Block(side < 0 ? "KerbL" : "KerbR", {side * (plotWidth * 0.5f - 0.15f), 0.1f, plotFrontZ + plotDepth * 0.5f},
                 {0.3f, 0.2f, plotDepth}, Mix(look.paving, {0, 0, 0}, 0.25f)));
  return d;
}

Json UpperStorey(int32_t buildingId, float width, float depth, float frontZ, float height,
                 const std::vector<engine::Vector3>& liftShafts) {
  const BuildingLook look = LookOfBuilding(buildingId);
  Json s = Node("Storey");
  const float backZ = frontZ + depth;
  // The slab's edge, so that the upper floor reads as a floor and not a sheet.
  AddChild(s, Block("SlabFront", {0, height - 0.3f, frontZ + 0.15f}, {width, 0.6f, 0.3f}, look.trim));
  AddChild(s, Block("SlabBack", {0, height - 0.3f, backZ - 0.15f}, {width, 0.6f, 0.3f}, look.trim));
  for (float side : {-1.0f, 1.0f}) {
    AddChild(s,
             Block(side < 0 ? "SlabL" : "SlabR", {side * (width * 0.5f - 0.15f), height - 0.3f, frontZ + depth * 0.5f},
                   {0.3f, 0.6f, depth}, look.trim));
    // The brick walls of the ground storey at the sides and the back.
    AddChild(s, Block(side < 0 ? "WallL" : "WallR",
                      {side * (width * 0.5f - 0.3f), (height - 0.6f) * 0.5f, frontZ + depth * 0.5f + 1},
                      {0.5f, height - 0.6f, depth - 2}, look.facade));
  }
  AddChild(s,
           Block("WallBack", {0, (height - 0.6f) * 0.5f, backZ - 0.5f}, {width - 1, height - 0.6f, 0.5f}, look.facade));
  // Pillars along the open front.
  const int pillars = 8;
  for (int i = 0; i < pillars; ++i) {
    const float x = -width * 0.5f + 0.5f + (width - 1) * static_cast<float>(i) / static_cast<float>(pillars - 1);
    AddChild(s, Block(fmt::format("Pillar{}", i), {x, (height - 0.6f) * 0.5f, frontZ + 0.4f},
                      {0.6f, height - 0.6f, 0.6f}, look.facade));
  }
  // The lifts' shafts: a post at each corner and a frame on top.
  int n = 0;
  for (const Vector3& shaft : liftShafts) {
    Json frame = Node(fmt::format("Shaft{}", n++), {shaft.x, 0, shaft.z});
    for (int k = 0; k < 4; ++k) {
      const float x = (k % 2 == 0 ? -1.0f : 1.0f) * 1.25f, z = (k / 2 == 0 ? -1.0f : 1.0f) * 1.25f;
      AddChild(frame, Block(fmt::format("Post{}", k), {x, (height + 3) * 0.5f, z}, {0.2f, height + 3, 0.2f},
                            {0.75f, 0.78f, 0.82f}));
    }
    AddChild(frame, Block("Top", {0, height + 3, 0}, {2.7f, 0.3f, 2.7f}, look.roof));
    AddChild(s, std::move(frame));
  }
  return s;
}

engine::Color EmptyPlotEarth() { return {0.66f, 0.57f, 0.43f, 1}; }

namespace {

// The picture of a building's kind on a board, facing the road, centred at `at`.
void AddBoardEmblem(Json& board, int32_t id, Vector3 at) {
  auto flat = [&](const std::string& name, float x, float y, float w, float h, Color c, float dz = 0) {
    AddChild(board, Block("Emblem" + name, {at.x + x, at.y + y, at.z - dz}, {w, h, 0.03f}, c));
  };
  switch (id) {
    case 1:  // the square: a flag
      flat("Pole", -0.4f, 0, 0.08f, 1.2f, kWhite);
      flat("Cloth", 0.0f, 0.3f, 0.8f, 0.5f, kRed, 0.01f);
      break;
    case 2:  // registration: a form on a clipboard
      flat("Board", 0, 0, 0.8f, 1.1f, {0.55f, 0.4f, 0.25f});
      flat("Sheet", 0, -0.05f, 0.65f, 0.85f, kWhite, 0.01f);
      for (int i = 0; i < 3; ++i)
        flat("Line" + std::to_string(i), 0, 0.2f - 0.22f * static_cast<float>(i), 0.45f, 0.06f, {0.3f, 0.44f, 0.66f},
             0.02f);
      break;
    case 3:  // the dormitory: a bed with its pillow
      flat("Bed", 0, -0.2f, 1.6f, 0.35f, {0.55f, 0.68f, 0.86f});
      flat("Head", -0.75f, 0.0f, 0.12f, 0.8f, {0.55f, 0.4f, 0.25f}, 0.01f);
      flat("Pillow", -0.5f, 0.05f, 0.35f, 0.18f, kWhite, 0.01f);
      break;
    case 4:  // the canteen: a bowl and chopsticks
      AddChild(board, Piece("EmblemBowl", Solid::Sphere, {at.x, at.y - 0.15f, at.z}, {1.0f, 0.6f, 0.06f},
                            {0.95f, 0.56f, 0.16f}));
      flat("Rim", 0, 0.12f, 1.1f, 0.1f, kWhite, 0.05f);
      flat("Stick", 0.3f, 0.35f, 0.06f, 0.7f, {0.55f, 0.4f, 0.25f}, 0.06f);
      break;
    case 5:  // the teaching building: a book
      flat("Cover", 0, 0, 1.2f, 0.8f, {0.5f, 0.27f, 0.22f});
      flat("Pages", 0, 0, 0.06f, 0.8f, kWhite, 0.01f);
      break;
    case 6:  // the clinic: a red cross
      flat("CrossV", 0, 0, 0.35f, 1.1f, kRed);
      flat("CrossH", 0, 0, 1.1f, 0.35f, kRed, 0.01f);
      break;
    case 8:  // the shop: a striped awning
      for (int i = 0; i < 5; ++i)
        flat("Stripe" + std::to_string(i), -0.6f + 0.3f * static_cast<float>(i), 0.1f, 0.3f, 0.6f,
             i % 2 == 0 ? kRed : kWhite);
      break;
    case 9:  // sports: a ball
      AddChild(board,
               Piece("EmblemBall", Solid::Sphere, {at.x, at.y, at.z}, {0.9f, 0.9f, 0.08f}, {0.95f, 0.48f, 0.1f}));
      break;
    case 10:  // the library: books on a shelf
      for (int i = 0; i < 5; ++i) {
        const Color spines[] = {
            {0.8f, 0.2f, 0.2f}, {0.2f, 0.45f, 0.8f}, {0.95f, 0.75f, 0.2f}, {0.25f, 0.6f, 0.3f}, {0.6f, 0.3f, 0.7f}};
        flat("Book" + std::to_string(i), -0.5f + 0.25f * static_cast<float>(i), 0, 0.2f,
             0.8f - 0.1f * static_cast<float>(i % 2), spines[i]);
      }
      break;
    case 11:
    case 12:
    case 16:  // the army: a gold star on olive
      flat("Field", 0, 0, 1.2f, 1.0f, {0.36f, 0.46f, 0.22f});
      AddChild(board,
               Piece("EmblemStar", Solid::Cone, {at.x, at.y, at.z - 0.05f}, {0.6f, 0.6f, 0.06f}, {0.98f, 0.8f, 0.2f}));
      break;
    case 17:  // the swimming hall: waves
      for (int i = 0; i < 3; ++i)
        flat("Wave" + std::to_string(i), 0, 0.3f - 0.3f * static_cast<float>(i), 1.3f, 0.12f, {0.2f, 0.5f, 0.85f});
      break;
    case 18:  // the parcel station: a parcel
      flat("Box", 0, 0, 0.9f, 0.8f, {0.72f, 0.52f, 0.3f});
      flat("Tape", 0, 0, 0.15f, 0.8f, {0.92f, 0.82f, 0.52f}, 0.01f);
      break;
    case 19:  // the navy: white and blue stripes
      for (int i = 0; i < 4; ++i)
        flat("Stripe" + std::to_string(i), 0, 0.35f - 0.23f * static_cast<float>(i), 1.2f, 0.23f,
             i % 2 == 0 ? kWhite : Color{0.15f, 0.25f, 0.5f});
      break;
    case 23:  // the air force: wings
      flat("Wings", 0, 0, 1.4f, 0.2f, kWhite);
      flat("Body", 0, 0, 0.2f, 0.8f, kWhite, 0.01f);
      break;
    default:
      break;
  }
}

}  // namespace

void MarkEmptyPlot(Json& ground, int32_t buildingId, float width, float depth) {
  const BuildingLook look = LookOfBuilding(buildingId);
  const float hx = width * 0.5f - 0.4f, hz = depth * 0.5f - 0.4f;
  // Patches of darker earth.
  const Vector3 patches[] = {{-0.25f, 0, 0.2f}, {0.2f, 0, -0.15f}, {0.32f, 0, 0.3f}};
  int p = 0;
  for (const Vector3& at : patches)
    AddChild(ground, Block(fmt::format("Patch{}", p++), {at.x * width, 0.03f, at.z * depth},
                           {width * 0.18f, 0.01f, depth * 0.22f}, {0.58f, 0.5f, 0.37f}, "ground"));
  // A dashed border of orange and white round the plot, and a stake at each corner.
  constexpr float kDash = 3.0f, kBorder = 0.45f;
  int dash = 0;
  auto border = [&](Vector3 from, Vector3 to) {
    const Vector3 along = to - from;
    const float length = std::max(std::fabs(along.x), std::fabs(along.z));
    const int n = std::max(1, static_cast<int>(std::round(length / kDash)));
    for (int i = 0; i < n; ++i) {
      const Vector3 at = from + along * ((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
      const float piece = length / static_cast<float>(n);
      const bool acrossX = std::fabs(along.x) > std::fabs(along.z);
      AddChild(ground, Block(fmt::format("Border{}", dash++), {at.x, 0.04f, at.z},
                             {acrossX ? piece : kBorder, 0.01f, acrossX ? kBorder : piece}, i % 2 == 0 ? kTape : kWhite,
                             "ground"));
    }
  };
  border({-hx, 0, -hz}, {hx, 0, -hz});
  border({-hx, 0, hz}, {hx, 0, hz});
  border({-hx, 0, -hz}, {-hx, 0, hz});
  border({hx, 0, -hz}, {hx, 0, hz});
  int s = 0;
  for (float x : {-hx, hx})
    for (float z : {-hz, hz}) {
      AddChild(ground, Block(fmt::format("Stake{}", s), {x, 0.7f, z}, {0.3f, 1.4f, 0.3f}, kStake));
      AddChild(ground, Block(fmt::format("StakeTop{}", s++), {x, 1.45f, z}, {0.36f, 0.16f, 0.36f}, kTape));
    }
  // A board in the colours of what will stand here.
  Json board = Node("Board", {-hx + 4.5f, 0, -hz + 1.8f});
  for (float side : {-1.0f, 1.0f})
    AddChild(board, Block(side < 0 ? "LegL" : "LegR", {side * 2.0f, 1.1f, 0}, {0.25f, 2.2f, 0.25f}, kStake));
  AddChild(board, Block("Panel", {0, 2.6f, 0}, {5.0f, 2.4f, 0.2f}, look.roof));
  AddChild(board, Block("Inner", {0, 2.6f, -0.12f}, {4.2f, 1.7f, 0.04f}, look.facade));
  AddBoardEmblem(board, buildingId, {0, 2.6f, -0.16f});
  // A little house in its corner: a plot to build on.
  AddChild(board, Block("HouseWalls", {1.6f, 2.0f, -0.15f}, {0.6f, 0.4f, 0.04f}, look.roof));
  // The roof's ridge runs towards the viewer, so its gable faces the road.
  Json roof = Piece("HouseRoof", Solid::Wedge, {1.6f, 2.35f, -0.15f}, {0.04f, 0.3f, 0.8f}, look.trim);
  roof["rotation"] = Vector3{0, 90, 0};
  AddChild(board, std::move(roof));
  AddChild(ground, std::move(board));
}

Json BuyMarker(float height) {
  Json marker = Block("+HAO", {0, height, 0}, {2.4f, 0.6f, 0.6f}, kMarkerYellow, "marker");
  marker["active"] = false;
  AddChild(marker, Block("Bar", {0, 0, 0}, {0.6f, 2.4f, 0.6f}, kMarkerYellow, "marker"));
  return marker;
}

}  // namespace academy_dressing
