#include "frontend/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "frontend/Gl.h"

namespace frontend {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(iM0, iM1, iM2, iM3);
  gl_Position = uViewProj * model * vec4(aPos, 1.0);
  vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
  vColor = iColor;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLight;
uniform float uAmbient;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
  fragColor = vec4(vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), vColor.a);
}
)";

// A unit box centred on the origin: position and normal per vertex, four vertices a face.
void UnitBox(std::vector<float>& v, std::vector<unsigned>& idx) {
  struct Face {
    float n[3], u[3], w[3];  // normal and two axes across the face
  };
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (const Face& f : faces) {
    const unsigned base = static_cast<unsigned>(v.size() / 6);
    for (const auto& c : corner)
      for (int k = 0; k < 3; ++k) {
        v.push_back(f.n[k] * 0.5f + f.u[k] * c[0] + f.w[k] * c[1]);
        if (k == 2) v.insert(v.end(), {f.n[0], f.n[1], f.n[2]});
      }
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// An upright unit cylinder (diameter 1, height 1) centred on the origin.
void UnitCylinder(std::vector<float>& v, std::vector<unsigned>& idx, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float x = std::cos(a) * 0.5f, z = std::sin(a) * 0.5f;
    v.insert(v.end(), {x, -0.5f, z, x * 2, 0, z * 2, x, 0.5f, z, x * 2, 0, z * 2});
  }
  for (int i = 0; i < segments; ++i) {
    const unsigned b = static_cast<unsigned>(i * 2);
    idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  for (float y : {0.5f, -0.5f}) {
    const unsigned centre = static_cast<unsigned>(v.size() / 6);
    v.insert(v.end(), {0, y, 0, 0, y * 2, 0});
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
      v.insert(v.end(), {std::cos(a) * 0.5f, y, std::sin(a) * 0.5f, 0, y * 2, 0});
    }
    for (int i = 0; i < segments; ++i) {
      const unsigned a = centre + 1 + static_cast<unsigned>(i);
      if (y > 0)
        idx.insert(idx.end(), {centre, a + 1, a});
      else
        idx.insert(idx.end(), {centre, a, a + 1});
    }
  }
}

}  // namespace

WorldRenderer::~WorldRenderer() {
  for (Mesh* m : {&box_, &cylinder_}) {
    if (m->vao) glDeleteVertexArrays(1, &m->vao);
    GLuint buffers[] = {m->vbo, m->ebo, m->instances};
    glDeleteBuffers(3, buffers);
  }
  if (program_) glDeleteProgram(program_);
}

bool WorldRenderer::Init() {
  program_ = BuildProgram("world", kVertex, kFragment);
  if (!program_) return false;
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uLight_ = glGetUniformLocation(program_, "uLight");
  uAmbient_ = glGetUniformLocation(program_, "uAmbient");
  std::vector<float> v;
  std::vector<unsigned> idx;
  UnitBox(v, idx);
  if (!Upload(box_, v, idx)) return false;
  v.clear();
  idx.clear();
  UnitCylinder(v, idx, 24);
  return Upload(cylinder_, v, idx);
}

bool WorldRenderer::Upload(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices) {
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glGenBuffers(1, &mesh.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(indices.size());
  glGenBuffers(1, &mesh.instances);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  for (int i = 0; i < 5; ++i) {
    const GLuint loc = static_cast<GLuint>(2 + i);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  const std::string error = GlErrorText();
  if (!error.empty()) {
    engine::LogError("renderer: uploading a solid failed: {}", error);
    return false;
  }
  return true;
}

void WorldRenderer::DrawInstances(Mesh& mesh, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  ++stats_.drawCalls;
}

namespace {

// A number in [0, 1) from a particle's number, its system and a channel: the same particle looks the
// same way in every frame, and drawing takes nothing from the game's random source.
float Hash01(uint64_t a, uint64_t b, uint64_t channel) {
  uint64_t x =
      a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^ channel * 0x165667B19E3779F9ull;
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// Particles drawn per system at most: a burst or a stream this large already reads as a cloud.
constexpr size_t kMaxParticlesPerSystem = 256;

}  // namespace

void WorldRenderer::CollectParticles(engine::World& world, engine::Vector3 camPos, engine::Vector3 forward) {
  // Each particle flies out from the system's sphere along its own direction at the start speed, and
  // shrinks and fades over its lifetime; particles are small translucent cubes sorted with the shadows.
  for (engine::Scene* scene : world.loadedScenes())
    for (auto& root : scene->roots())
      for (engine::ParticleSystem* ps : root->GetComponentsInChildren<engine::ParticleSystem>()) {
        if (!ps->enabled() || !ps->IsAlive()) continue;
        ps->Particles(particles_, kMaxParticlesPerSystem);
        const engine::Transform* t = ps->transform();
        const engine::Vector3 origin = t->position();
        const float scale = t->lossyScale().x;
        const auto id = static_cast<uint64_t>(ps->GetInstanceID());
        const float lifetime = ps->startLifetime > 0 ? ps->startLifetime : 1.0f;
        for (const engine::ParticleSystem::Particle& p : particles_) {
          const auto serial = static_cast<uint64_t>(p.serial);
          // A direction spread evenly over the sphere.
          const float z = 2 * Hash01(serial, id, 1) - 1;
          const float a = 2 * engine::kPi * Hash01(serial, id, 2);
          const float r = std::sqrt(std::max(0.0f, 1 - z * z));
          const engine::Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
          const float start = ps->shapeRadius * std::cbrt(Hash01(serial, id, 3));
          const float life = std::clamp(p.age / lifetime, 0.0f, 1.0f);
          const engine::Vector3 at = origin + dir * ((start + ps->startSpeed * p.age) * scale);
          const float size = ps->startSize * scale * (1 - 0.5f * life);
          const Mat4 model = Mat4::TRS(at, t->rotation(), {size, size, size});
          Instance inst;
          std::copy(model.m.begin(), model.m.end(), inst.model);
          inst.color[0] = ps->startColor.r;
          inst.color[1] = ps->startColor.g;
          inst.color[2] = ps->startColor.b;
          inst.color[3] = std::min(ps->startColor.a, 0.99f) * (1 - life);
          translucent_.push_back({engine::Vector3::Dot(at - camPos, forward), false, inst});
          ++stats_.particles;
        }
      }
}

void WorldRenderer::Draw(engine::World& world, const engine::Camera* camera, int width, int height) {
  stats_ = {};
  if (!program_ || width <= 0 || height <= 0) return;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  Mat4 proj = Mat4::Identity();
  Mat4 view = Mat4::Identity();
  engine::Vector3 forward{0, 0, 1};
  if (camera) {
    const engine::Transform* t = camera->transform();
    view = Mat4::View(t->position(), t->rotation());
    forward = t->forward();
    camRight_ = t->right();
    camUp_ = t->up();
    if (camera->orthographic) {
      const float h = camera->orthographicSize;
      proj = Mat4::Ortho(-h * aspect, h * aspect, -h, h, 0.3f, 3000.0f);
    } else {
      proj = Mat4::Perspective(camera->fieldOfView, aspect, 0.3f, 3000.0f);
    }
  }
  viewProj_ = proj * view;

  opaqueBoxes_.clear();
  opaqueCylinders_.clear();
  translucent_.clear();
  const engine::Vector3 camPos = camera ? camera->transform()->position() : engine::Vector3{};
  for (engine::Scene* scene : world.loadedScenes())
    for (auto& root : scene->roots())
      for (engine::MeshShape* shape : root->GetComponentsInChildren<engine::MeshShape>()) {
        if (!shape->enabled()) continue;
        const engine::Transform* t = shape->transform();
        engine::Vector3 size = shape->size;
        if (shape->shape == engine::MeshShape::Shape::Cylinder) size.z = size.x;
        const Mat4 model = Mat4::TRS(t->position(), t->rotation(), t->lossyScale().Scaled(size));
        Instance inst;
        std::copy(model.m.begin(), model.m.end(), inst.model);
        inst.color[0] = shape->color.r;
        inst.color[1] = shape->color.g;
        inst.color[2] = shape->color.b;
        inst.color[3] = shape->color.a;
        const bool cylinder = shape->shape == engine::MeshShape::Shape::Cylinder;
        ++stats_.shapes;
        if (shape->color.a < 0.999f)
          translucent_.push_back({engine::Vector3::Dot(t->position() - camPos, forward), cylinder, inst});
        else
          (cylinder ? opaqueCylinders_ : opaqueBoxes_).push_back(inst);
      }

  CollectParticles(world, camPos, forward);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj_.m.data());
  const engine::Vector3 light = lightDirection.Normalized();
  glUniform3f(uLight_, light.x, light.y, light.z);
  glUniform1f(uAmbient_, ambient);
  glDisable(GL_CULL_FACE);  // shapes may be scaled by negative factors; both faces are drawn
  DrawInstances(box_, opaqueBoxes_);
  DrawInstances(cylinder_, opaqueCylinders_);

  if (!translucent_.empty()) {
    // Back to front, in runs of one solid so that each run is one call.
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::vector<Instance> run;
    bool runCylinder = translucent_.front().cylinder;
    for (const Translucent& t : translucent_) {
      if (t.cylinder != runCylinder) {
        DrawInstances(runCylinder ? cylinder_ : box_, run);
        run.clear();
        runCylinder = t.cylinder;
      }
      run.push_back(t.instance);
    }
    DrawInstances(runCylinder ? cylinder_ : box_, run);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

}  // namespace frontend
