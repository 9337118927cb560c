#pragma once
// The academy's fixed way-points and what they stand on, laid out around the generated campus: the
// road along the campus's front edge with the fence and the school gate, the graphs of the scene (the
// characters' walkable mesh, the bus route and the tank's routes as way-point graphs) and the path
// manager with its markers.
//
// In front of the campus: a verge with the fence and its gate, the road of kRoadWidth along the whole
// front edge, and another verge. The campus
// ground is extended over them by kOutsideDepth. The bus comes in on the road's near lane from its
// east end, stops in front of the gate and drives on to the west end. The square is the yard of the
// first square building (the first building when there is none); the barracks' points stand in front of
// the first building of each barracks (in front of the first building, side by side, for a barracks the
// map lacks).
#include "engine/Json.h"

namespace academy_way_points {

inline constexpr float kVerge = 2;
inline constexpr float kRoadWidth = 10;
inline constexpr float kOutsideDepth = kVerge + kRoadWidth + kVerge;

// The campus as the generator laid it out, before the outside is added.
struct Campus {
  float minX = 0, maxX = 0;  // the ground's extent across
  float frontZ = 0;          // the ground's near edge, where the fence runs
  float gateX = 0;           // the middle of the gate
};

// The road, the fence with its gate and the gate's paving, as children for the environment.
engine::Json Outside(const Campus& campus);
// "Navigation": the mesh builder of "Recast Graph", and the way-point graphs "InPoint Graph" (the bus
// route, and each tank's way from its garage to its stand) and "OutPoint Graph" (each tank's way back),
// every route one way. The tanks' spots are read from the environment's items.
engine::Json NavigationNode(const Campus& campus, const engine::Json& environment);
// "PathManager" with its markers as children and its fields naming them.
engine::Json PathManagerNode(const Campus& campus, const engine::Json& environment);

}  // namespace academy_way_points
