#pragma once
// Authoring operations on a scene file's object tree (the JSON of "Scenes/*.json"), for building scenes
// by hand: tidying transform values by rounding, and filling the straight legs of a way-point chain with
// evenly spaced intermediate points that carry the selectable-path-point mark.
//
// Objects are named by their path of names from the scene's root objects ("Environment/Road/A"); a path
// that names no object counts as an empty entry. Every value keeps its key in the file; an object without
// a position, rotation or scale key has the default one (zero, no turn, one).
//
// Rounding sends exact halves to the even neighbour, both to 2 decimals and to whole numbers.
#include <string>
#include <vector>

#include "engine/Json.h"

namespace scene_tools {

inline constexpr const char* kPointPathTag = "PointPath";
inline constexpr const char* kSelectableType = "PathPointSelectable";

// value rounded to that many decimals, halves to the even neighbour.
float RoundHalfEven(float value, int decimals);

// The object at a path of names; none when there is none.
engine::Json* FindObject(engine::Json& scene, const std::string& path);

// Local positions rounded to 2 decimals: of every object of the scene when all is set, otherwise of each
// named root and its direct children. Nothing for no roots.
void ResetPosition(engine::Json& scene, bool all, const std::vector<std::string>& roots);
// Local Euler angles of each named root and its direct children: (x rounded to a whole number, 90, z rounded
// to a whole number).
void ResetRotate(engine::Json& scene, const std::vector<std::string>& roots);
// Local scales of each named root and its direct children rounded to 2 decimals.
void ResetScale(engine::Json& scene, const std::vector<std::string>& roots);

// For each leg of the chain, n = the leg's length / maxSpace rounded up; when n > 1, n - 1 points
// "Point_<j>><name of the leg's end>" are made children of the leg's start, at j / n of the way, tagged
// "PointPath". A name the start already has a child of is logged and skipped; a leg with a missing end is
// logged and skipped. Nothing for an empty chain or a maxSpace that is not positive.
void GenerateWayPoints(engine::Json& scene, const std::vector<std::string>& points, float maxSpace);
// Removes every direct child of each point of the chain, made by the generator or not.
void ClearWayPoints(engine::Json& scene, const std::vector<std::string>& points);
// Every object tagged "PointPath" without the selectable mark gets one.
void CheckSelectable(engine::Json& scene);
// The selectable mark of every object tagged "PointPath" is removed.
void RemoveSelectable(engine::Json& scene);

}  // namespace scene_tools
