#pragma once
// Draws the 3D world: every enabled MeshShape of an active object (boxes, upright cylinders, spheres,
// wedges and cones) in its colour, lit by one directional light that throws shadows (one shadow map
// fitted to the view) and an ambient term, through the world's camera, over the camera's background
// (the sky). Shapes are drawn instanced, one draw call per kind of solid and pass, so the cost of the
// calls does not grow with the number of shapes: the casters into the shadow map, the opaque shapes,
// then the translucent ones from back to front within their kind; flat shapes (floors, paving, marks on
// the ground) take shadows but throw none. The particles of the particle systems that are alive are
// soft round sprites in their system's colour that shrink and fade over their lifetime, all in one
// call.
#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "frontend/GlMath.h"
#include "frontend/ShadowMap.h"
#include "frontend/WorldMeshes.h"

namespace engine {
class Camera;
class GameObject;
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

  // Compiles the shaders, uploads the unit solids and makes the shadow map; false (logged) when the GL
  // context cannot.
  bool Init();
  // Draws the world as the camera sees it into the current framebuffer of the given pixel size.
  void Draw(engine::World& world, const engine::Camera* camera, int width, int height);
  const WorldRenderStats& stats() const { return stats_; }

  // The view-projection the last Draw used.
  const Mat4& viewProjection() const { return viewProj_; }
  engine::Vector3 cameraRight() const { return camRight_; }
  engine::Vector3 cameraUp() const { return camUp_; }

  // The sun's shadows (off: the lit solids only, no shadow pass).
  bool shadows = true;

  // The way the sunlight travels: from above, behind the viewer's right shoulder.
  engine::Vector3 lightDirection{-0.45f, -1.0f, 0.55f};
  float ambient = 0.5f;
  // How much of the sunlight a shadow takes away (1: all of it).
  float shadowStrength = 0.75f;
  // Texels a side: the map covers the view's footprint, so even the widest zoom gives a person a few.
  static constexpr int kShadowMapSize = 512;

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0, instances = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
  };
  struct Sprite {
    float centreSize[4];
    float color[4];
  };
  struct Translucent {
    float depth;
    Instance instance;
  };
  // What one kind of solid draws this frame: the opaque shapes in view, the shapes that throw a shadow
  // into the view (in the light's box), and the see-through shapes in view.
  struct Batch {
    // The opaque shapes in view by their distance, and those that throw a shadow into the view.
    std::vector<Translucent> opaque;
    std::vector<Instance> casters;
    // The flat opaque shapes in view, drawn after the others from the highest down, so that what lies
    // on them hides them before they are shaded.
    std::vector<Translucent> flat;
    std::vector<Translucent> translucent;
  };
  // A view's box for culling: a point's clip coordinates, and how many of them one world unit makes on
  // each axis (a sphere of radius r reaches r times that beyond the box). Inactive: everything is seen.
  struct Seen {
    bool active = false;
    Mat4 clip = Mat4::Identity();
    float perUnitX = 0, perUnitY = 0, perUnitZ = 0;
    bool Covers(engine::Vector3 p, float radius) const;
  };

  bool Upload(Mesh& mesh, const MeshData& data);
  bool InitSprites();
  // Uploads the instances into the mesh's buffer; then draws count of them from the first.
  void UploadInstances(Mesh& mesh, const std::vector<Instance>& instances);
  void DrawUploaded(Mesh& mesh, size_t count);
  // Walks an object tree with its parent's world matrix, gathering the shapes and particles that show.
  void Visit(const engine::GameObject& go, const Mat4& parent, engine::Vector3 camPos, engine::Vector3 forward);
  void AddParticles(engine::ParticleSystem& ps, engine::Vector3 origin, float scale, engine::Vector3 camPos,
                    engine::Vector3 forward);
  void DrawShadowPass();
  void DrawSprites();

  GLuint program_ = 0, depthProgram_ = 0, spriteProgram_ = 0;
  GLint uViewProj_ = -1, uLightViewProj_ = -1, uLight_ = -1, uAmbient_ = -1, uShadowStrength_ = -1, uShadow_ = -1;
  GLint uDepthLightViewProj_ = -1;
  GLint uSpriteViewProj_ = -1, uSpriteRight_ = -1, uSpriteUp_ = -1;
  std::array<Mesh, kSolidCount> meshes_{};
  GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteInstances_ = 0;
  ShadowMap shadowMap_;
  bool shadowReady_ = false;
  WorldRenderStats stats_;
  Mat4 viewProj_ = Mat4::Identity();
  engine::Vector3 camRight_{1, 0, 0}, camUp_{0, 1, 0};
  std::array<Batch, kSolidCount> batches_;
  std::vector<Instance> scratch_;
  Seen view_, light_;
  bool castShadows_ = false;
  struct DepthSprite {
    float depth;
    Sprite sprite;
  };
  std::vector<DepthSprite> sprites_;
  std::vector<Sprite> spriteRun_;
  std::vector<engine::ParticleSystem::Particle> particles_;
};

}  // namespace frontend
