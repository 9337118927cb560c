#pragma once
// The unit solids the world is drawn from, one per kind of MeshShape: position and normal per vertex
// (six floats), triangles by index. Each fills the box from -0.5 to 0.5 on every axis.
#include <vector>

#include "engine/MeshShape.h"

namespace frontend {

struct MeshData {
  std::vector<float> vertices;  // x, y, z, nx, ny, nz
  std::vector<unsigned> indices;
};

MeshData UnitSolid(engine::MeshShape::Shape shape);

// The kinds of solid, in the order the renderer keeps their meshes.
inline constexpr engine::MeshShape::Shape kSolids[] = {
    engine::MeshShape::Shape::Box, engine::MeshShape::Shape::Cylinder, engine::MeshShape::Shape::Sphere,
    engine::MeshShape::Shape::Wedge, engine::MeshShape::Shape::Cone};
inline constexpr int kSolidCount = static_cast<int>(sizeof(kSolids) / sizeof(kSolids[0]));

}  // namespace frontend
