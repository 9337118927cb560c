#pragma once
// Draws the 3D world: every enabled MeshShape of an active object (boxes and upright cylinders) in its
// colour, lit by one directional light and an ambient term, through the world's camera. Shapes are drawn
// instanced, one draw call per kind of solid and pass, so the cost of the calls does not grow with the
// number of shapes; opaque shapes first, then the translucent ones (shadows, and the particles of the
// particle systems that are alive) from back to front.
#include <epoxy/gl.h>

#include <vector>

#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "frontend/GlMath.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace frontend {

struct WorldRenderStats {
  int shapes = 0;
  int drawCalls = 0;
  int particles = 0;
};

class WorldRenderer {
 public:
  WorldRenderer() = default;
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Compiles the shaders and uploads the unit solids; false (logged) when the GL context cannot.
  bool Init();
  // Draws the world as the camera sees it into the current framebuffer of the given pixel size.
  void Draw(engine::World& world, const engine::Camera* camera, int width, int height);
  const WorldRenderStats& stats() const { return stats_; }

  // The view-projection the last Draw used; the particle pass draws with it too.
  const Mat4& viewProjection() const { return viewProj_; }
  engine::Vector3 cameraRight() const { return camRight_; }
  engine::Vector3 cameraUp() const { return camUp_; }

  engine::Vector3 lightDirection{-0.35f, -1.0f, 0.45f};
  float ambient = 0.45f;

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0, instances = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
  };
  bool Upload(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices);
  void DrawInstances(Mesh& mesh, const std::vector<Instance>& instances);
  void CollectParticles(engine::World& world, engine::Vector3 camPos, engine::Vector3 forward);

  GLuint program_ = 0;
  GLint uViewProj_ = -1, uLight_ = -1, uAmbient_ = -1;
  Mesh box_, cylinder_;
  WorldRenderStats stats_;
  Mat4 viewProj_ = Mat4::Identity();
  engine::Vector3 camRight_{1, 0, 0}, camUp_{0, 1, 0};
  std::vector<Instance> opaqueBoxes_, opaqueCylinders_;
  struct Translucent {
    float depth;
    bool cylinder;
    Instance instance;
  };
  std::vector<Translucent> translucent_;
  std::vector<engine::ParticleSystem::Particle> particles_;
};

}  // namespace frontend
