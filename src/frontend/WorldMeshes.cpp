/*
 * Builds the triangle meshes of the unit solids as plain arrays, without touching GL. UnitSolid
 * picks a builder, which appends vertices through Vertex and indices counted from where the mesh
 * stood before. Flat sides go through Face and round ends through Disc, while curved sides are
 * laid out in place. Where two surfaces meet at an edge the positions are repeated, because a
 * vertex carries one normal.
 */
#include "frontend/WorldMeshes.h"

#include <cmath>

#include "engine/Math.h"

namespace frontend {

namespace {

using engine::Vector3;

void Vertex(MeshData& m, Vector3 p, Vector3 n) { m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z}); }
// The index the next vertex will get, so it has to be read before a part adds its own vertices.
unsigned Count(const MeshData& m) { return static_cast<unsigned>(m.vertices.size() / 6); }

// A flat polygon (convex, corners in counter-clockwise order seen from outside) with its own normal.
void Face(MeshData& m, std::initializer_list<Vector3> corners) {
  const Vector3* c = corners.begin();
  // The first three corners alone give the normal, so listing them the other way round would turn
  // it inward and light the face from the wrong side.
  const Vector3 n = Vector3::Cross(c[1] - c[0], c[2] - c[0]).Normalized();
  const unsigned base = Count(m);
  for (const Vector3& p : corners) Vertex(m, p, n);
  // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3), a gable's three give
  // one triangle.
  for (unsigned i = 1; i + 1 < corners.size(); ++i) m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  Face(m, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});
  Face(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}});
  Face(m, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});
  Face(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});
  Face(m, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});
  Face(m, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});
  return m;
}

// The ridge along x at the top, the two slopes down to the bottom's long edges.
MeshData Wedge() {
  MeshData m;
  const float h = 0.5f;
  Face(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});  // bottom
  Face(m, {{-h, -h, -h}, {-h, h, 0}, {h, h, 0}, {h, -h, -h}});    // front slope (-z)
  Face(m, {{-h, -h, h}, {h, -h, h}, {h, h, 0}, {-h, h, 0}});      // back slope (+z)
  Face(m, {{h, -h, -h}, {h, h, 0}, {h, -h, h}});                  // gable ends
  Face(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, 0}});
  return m;
}

constexpr int kRound = 12;

float Angle(int i, int n) { return 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n); }

// A disc at height y facing up (y > 0) or down.
void Disc(MeshData& m, float y) {
  const Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
  const unsigned centre = Count(m);
  Vertex(m, {0, y, 0}, n);
  for (int i = 0; i <= kRound; ++i)
    Vertex(m, {std::cos(Angle(i, kRound)) * 0.5f, y, std::sin(Angle(i, kRound)) * 0.5f}, n);
  // The rim holds kRound + 1 points, the last on top of the first, so a + 1 needs no wrap: for i =
  // 11 it is centre + 13, the last one added.
  for (unsigned i = 0; i < kRound; ++i) {
    const unsigned a = centre + 1 + i;
    if (y > 0)
      m.indices.insert(m.indices.end(), {centre, a + 1, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, a + 1});
  }
}

MeshData Cylinder() {
  MeshData m;
  for (int i = 0; i <= kRound; ++i) {
    const float x = std::cos(Angle(i, kRound)), z = std::sin(Angle(i, kRound));
    Vertex(m, {x * 0.5f, -0.5f, z * 0.5f}, {x, 0, z});
    Vertex(m, {x * 0.5f, 0.5f, z * 0.5f}, {x, 0, z});
  }
  for (unsigned i = 0; i < kRound; ++i) {
    // Columns alternate bottom and top: b and b + 1 are this column, b + 2 and b + 3 the next.
    const unsigned b = i * 2;
    m.indices.insert(m.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  Disc(m, 0.5f);
  Disc(m, -0.5f);
  return m;
}

MeshData Cone() {
  MeshData m;
  // Each side triangle has its own apex vertex, so the apex keeps the side's normal.
  for (int i = 0; i < kRound; ++i) {
    const float a0 = Angle(i, kRound), a1 = Angle(i + 1, kRound), am = (a0 + a1) * 0.5f;
    const unsigned base = Count(m);
    // The side drops 1 while it widens by 0.5, so its normal rises half as much as it points
    // outward.
    auto normal = [](float a) { return Vector3{std::cos(a), 0.5f, std::sin(a)}.Normalized(); };
    Vertex(m, {std::cos(a0) * 0.5f, -0.5f, std::sin(a0) * 0.5f}, normal(a0));
    Vertex(m, {0, 0.5f, 0}, normal(am));
    Vertex(m, {std::cos(a1) * 0.5f, -0.5f, std::sin(a1) * 0.5f}, normal(a1));
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  }
  Disc(m, -0.5f);
  return m;
}

MeshData Sphere() {
  MeshData m;
  constexpr int kRings = 6;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = engine::kPi * static_cast<float>(r) / kRings;
    for (int i = 0; i <= kRound; ++i) {
      const Vector3 n{std::sin(polar) * std::cos(Angle(i, kRound)), -std::cos(polar),
                      std::sin(polar) * std::sin(Angle(i, kRound))};
      Vertex(m, n * 0.5f, n);
    }
  }
  for (unsigned r = 0; r < kRings; ++r)
    for (unsigned i = 0; i < kRound; ++i) {
      // A ring has 13 points, so r = 1, i = 2 gives a = 15 and b = 28, straight above it. At the
      // poles one triangle of each pair shrinks to nothing.
      const unsigned a = r * (kRound + 1) + i, b = a + kRound + 1;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

}  // namespace

MeshData UnitSolid(engine::MeshShape::Shape shape) {
  switch (shape) {
    case engine::MeshShape::Shape::Box:
      return Box();
    case engine::MeshShape::Shape::Cylinder:
      return Cylinder();
    case engine::MeshShape::Shape::Sphere:
      return Sphere();
    case engine::MeshShape::Shape::Wedge:
      return Wedge();
    case engine::MeshShape::Shape::Cone:
      return Cone();
  }
  // A value outside the enumerators gets the box, the same choice SolidIndex makes in the
  // renderer.
  return Box();
}

}  // namespace frontend
