#pragma once
// The navigation debug view (F3), drawn over the world: the walkable mesh's polygons as a translucent
// blue area with their edges, the vehicles' point graphs as orange links, and the path of every walking
// agent in pink. It is drawn without the depth test, so floors and roofs do not hide it, and its lines
// keep about two pixels wide whatever the zoom. One draw call.
#include <epoxy/gl.h>

#include <vector>

#include "engine/Math.h"
#include "frontend/GlMath.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace frontend {

struct NavigationViewStats {
  int lines = 0;      // edges, links and path legs
  int triangles = 0;  // of the mesh's area
};

class NavigationView {
 public:
  NavigationView() = default;
  ~NavigationView();
  NavigationView(const NavigationView&) = delete;
  NavigationView& operator=(const NavigationView&) = delete;

  // Compiles its shader; false (logged) when the GL context cannot.
  bool Init();
  // Draws the view of the world's graphs and agents with the renderer's view-projection, into a
  // framebuffer of the given pixel height.
  void Draw(engine::World& world, const engine::Camera* camera, const Mat4& viewProjection, int height);
  const NavigationViewStats& stats() const { return stats_; }

 private:
  struct Vertex {
    float x, y, z, r, g, b, a;
  };
  void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color colour);
  void Line(engine::Vector3 a, engine::Vector3 b, engine::Color colour);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint uViewProj_ = -1;
  float lineWidth_ = 0.12f;  // world units, set per frame from the zoom
  std::vector<Vertex> vertices_;
  NavigationViewStats stats_;
};

}  // namespace frontend
