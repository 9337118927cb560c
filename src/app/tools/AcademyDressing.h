#pragma once
// How the academy's buildings and rooms look: the colours of each kind of building (roof, facade,
// paving) and of each kind of room (floor, walls), and the drawn pieces the scene generator puts around
// the walkable floors. None of it is walkable or tagged: the navigation mesh is made of the floors alone,
// and the people walk through the door openings that these walls leave where the rooms' doors are.
//
// - A room's dressing ("环境", shown once the room is bought): its floor in the room kind's colours, low
//   walls on the camera's side with the door opening where the room's entrance and exit are, full walls
//   at the back and the sides topped with the building's trim (an outdoor room has a low fence instead,
//   the square none), and the door ("环境/door", whose animator the clock opens and closes).
// - A building's dressing ("环境", shown once the building is bought): a roofed block over every cell of
//   its room grid that holds no room, hedges and trees along the back of the plot, and the marks of its
//   kind (the clinic's cross, the canteen's chimney, the shop's awning, the barracks' flags).
// - The empty plot of a building not bought yet: bare earth with stakes at its corners and a tape
//   around it, and a board in the colours of what will stand there.
#include <cstdint>

#include "engine/Json.h"
#include "engine/Math.h"

namespace academy_dressing {

struct BuildingLook {
  engine::Color roof, facade, paving, trim;
};
BuildingLook LookOfBuilding(int32_t buildingId);

enum class Enclosure { Walls, Fence, Open };
struct RoomLook {
  engine::Color floor, floorAlt, wall;
  Enclosure enclosure = Enclosure::Walls;
  float tile = 0;  // the size of the floor's checks; 0 for a plain floor
};
RoomLook LookOfRoom(int32_t roomId);

// The grid the rooms of a building stand in: cells of cellSize a pitch apart, three to a row, the first
// row's centre firstRowZ in front of the building's origin, the columns centred on it.
struct RoomGrid {
  int columns = 3;
  int rows = 1;
  float cellSize = 10;
  float pitch = 12;
  float firstRowZ = 6;
  float height = 0;  // the floor the rooms stand on
  engine::Vector3 CellCentre(int index) const;
};

// The room's dressing "环境", in the room's own space (its floor's centre at the origin, the door on -z).
engine::Json RoomDressing(int32_t buildingId, int32_t roomId, float roomSize);

// The building's dressing "环境", in the building's own space: rooms is how many rooms of the grid hold a
// room (the first ones), plotWidth and plotDepth the plot's paving, its near edge at plotFrontZ.
engine::Json BuildingDressing(int32_t buildingId, const RoomGrid& grid, int rooms, float plotWidth, float plotDepth,
                              float plotFrontZ);

// The teaching building's ground storey under its upper floor: pillars along its front, walls at the
// sides and the back, and the lifts' shafts.
engine::Json UpperStorey(int32_t buildingId, float width, float depth, float frontZ, float height,
                         const std::vector<engine::Vector3>& liftShafts);

// Turns the for-sale ground of a building's plot into a marked empty plot (its children: the earth's
// colour is set on the ground's shape by the caller).
void MarkEmptyPlot(engine::Json& ground, int32_t buildingId, float width, float depth);
// The colour of an empty plot's bare earth.
engine::Color EmptyPlotEarth();
// The buy marker "+HAO": a plus sign floating over the ground.
engine::Json BuyMarker(float height);

}  // namespace academy_dressing
