/*
 * Turns the scene tree into a few instanced GL draws per frame. Init must succeed first: it builds
 * the programs and uploads one mesh per kind of solid. Draw then sets up the camera and the
 * culling boxes, lets Visit sort what shows into batches_ and sprites_, and issues the shadow,
 * opaque, translucent and particle passes in that order. meshes_ and batches_ share the index
 * order of kSolids. The lists are cleared and refilled each frame, and each mesh's instance buffer
 * is overwritten from pass to pass, so an upload has to be followed by its draw before the next
 * upload.
 */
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
#include "frontend/WorldShaders.h"

namespace frontend {

namespace {

// The slot of a shape in both meshes_ and batches_. A shape missing from kSolids falls into slot
// 0, the box.
int SolidIndex(engine::MeshShape::Shape shape) {
  for (int i = 0; i < kSolidCount; ++i)
    if (kSolids[i] == shape) return i;
  return 0;
}

// A shape this flat throws no shadow worth the drawing: floors, paving, lines and marks on the ground.
constexpr float kFlat = 0.15f;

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
  // The top 24 bits over 2^24: a float holds 24 bits exactly, so the largest result stays below 1
  // and is not rounded up to it.
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// Particles drawn per system at most: a burst or a stream this large already reads as a cloud.
constexpr size_t kMaxParticlesPerSystem = 64;

void CopyColor(float* out, engine::Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

// Needs the GL context to be current still. GL ignores the name 0 when deleting, so an Init that
// stopped halfway is cleaned up as well.
WorldRenderer::~WorldRenderer() {
  for (Mesh& m : meshes_) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[] = {m.vbo, m.ebo, m.instances};
    glDeleteBuffers(3, buffers);
  }
  if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
  GLuint sprites[] = {spriteVbo_, spriteInstances_};
  glDeleteBuffers(2, sprites);
  for (GLuint p : {program_, depthProgram_, spriteProgram_})
    if (p) glDeleteProgram(p);
}

// On failure it returns at once and leaves what was already made to the destructor. A uniform the
// compiler dropped gets location -1, which GL silently ignores when it is set.
bool WorldRenderer::Init() {
  program_ = BuildProgram("world", shaders::kSolidVertex, shaders::kSolidFragment);
  depthProgram_ = BuildProgram("shadow", shaders::kDepthVertex, shaders::kDepthFragment);
  spriteProgram_ = BuildProgram("particle", shaders::kSpriteVertex, shaders::kSpriteFragment);
  if (!program_ || !depthProgram_ || !spriteProgram_) return false;
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uLightViewProj_ = glGetUniformLocation(program_, "uLightViewProj");
  uLight_ = glGetUniformLocation(program_, "uLight");
  uAmbient_ = glGetUniformLocation(program_, "uAmbient");
  uShadowStrength_ = glGetUniformLocation(program_, "uShadowStrength");
  uShadow_ = glGetUniformLocation(program_, "uShadow");
  uDepthLightViewProj_ = glGetUniformLocation(depthProgram_, "uLightViewProj");
  uSpriteViewProj_ = glGetUniformLocation(spriteProgram_, "uViewProj");
  uSpriteRight_ = glGetUniformLocation(spriteProgram_, "uRight");
  uSpriteUp_ = glGetUniformLocation(spriteProgram_, "uUp");
  for (int i = 0; i < kSolidCount; ++i)
    if (!Upload(meshes_[static_cast<size_t>(i)], UnitSolid(kSolids[i]))) return false;
  if (!InitSprites()) return false;
  // Without a shadow map the world is still drawn, lit but without shadows.
  shadowReady_ = shadowMap_.Init(kShadowMapSize);
  return true;
}

// Records the whole vertex layout in the mesh's vertex array, so that drawing needs to bind just
// that. The array must be bound before the index buffer, because the index binding is stored in
// it.
bool WorldRenderer::Upload(Mesh& mesh, const MeshData& data) {
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glGenBuffers(1, &mesh.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)),
               data.indices.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  glGenBuffers(1, &mesh.instances);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  // A matrix attribute takes four locations, so the model matrix fills 2 to 5 and the colour 6,
  // each 16 bytes further into the 80-byte Instance. The divisor of 1 moves them on once per
  // instance instead of once per vertex. The float layout of Instance must match this loop.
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

// The sprite is a unit square of two triangles, without indices. Location 0 holds the corner; 1
// and 2 hold centreSize and colour per instance, in the order of the fields of Sprite.
bool WorldRenderer::InitSprites() {
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &spriteVao_);
  glBindVertexArray(spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &spriteInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteInstances_);
  for (int i = 0; i < 2; ++i) {
    const GLuint loc = static_cast<GLuint>(1 + i);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite), reinterpret_cast<void*>(i * 4 * sizeof(float)));
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  const std::string error = GlErrorText();
  if (!error.empty()) {
    engine::LogError("renderer: the particle sprite cannot be made: {}", error);
    return false;
  }
  return true;
}

// Replaces the buffer's storage outright. The vertex array refers to the buffer by name, so it
// need not be bound here, and draws already issued keep the data they were given.
void WorldRenderer::UploadInstances(Mesh& mesh, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
}

// The count must be that of the list just uploaded. With 0 the upload was skipped too and the
// buffer still holds an earlier list, so nothing may be drawn.
void WorldRenderer::DrawUploaded(Mesh& mesh, size_t count) {
  if (count == 0) return;
  glBindVertexArray(mesh.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
}

namespace {

// The local matrix of a transform: its translation, rotation and scale.
Mat4 LocalMatrix(const engine::Transform& t) { return Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

// Half the length of the box's diagonal that a model matrix makes of the unit solid.
float Radius(const Mat4& m) {
  // The squared lengths of the three axis columns add up to the squared diagonal: a box of 2 by 1
  // by 2 gives 4 + 1 + 4 = 9, so the radius is 1.5.
  float sum = 0;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) sum += m.at(r, c) * m.at(r, c);
  return 0.5f * std::sqrt(sum);
}

engine::Vector3 Translation(const Mat4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

}  // namespace

// Tests each axis by itself, so a sphere just off a corner may be kept, which costs a draw but
// loses nothing visible. With perUnitY = 0.2 a sphere of radius 1 is kept up to a clip y of 1.2.
bool WorldRenderer::Seen::Covers(engine::Vector3 p, float radius) const {
  if (!active) return true;
  const engine::Vector3 c = clip.TransformPoint(p);
  return std::fabs(c.x) <= 1 + radius * perUnitX && std::fabs(c.y) <= 1 + radius * perUnitY &&
         c.z >= -1 - radius * perUnitZ && c.z <= 1 + radius * perUnitZ;
}

// An inactive object ends the walk for its whole subtree. Draw must have set view_, light_ and
// castShadows_ beforehand, as they decide here which lists a shape enters.
void WorldRenderer::Visit(const engine::GameObject& go, const Mat4& parent, engine::Vector3 camPos,
                          engine::Vector3 forward) {
  if (!go.activeSelf()) return;
  const Mat4 world = parent * LocalMatrix(*go.transform());
  for (const auto& component : go.components()) {
    if (auto* shape = dynamic_cast<engine::MeshShape*>(component.get())) {
      if (!shape->enabled() || shape->color.a <= 0.001f) continue;
      engine::Vector3 size = shape->size;
      // A cylinder's section is kept round: its x size serves for both axes and its z size is
      // ignored.
      if (shape->shape == engine::MeshShape::Shape::Cylinder) size.z = size.x;
      Mat4 scale = Mat4::Identity();
      scale.at(0, 0) = size.x;
      scale.at(1, 1) = size.y;
      scale.at(2, 2) = size.z;
      // The shape's size goes into its own matrix only; children are given world, so they do not
      // inherit it.
      const Mat4 model = world * scale;
      // Counted before culling, so the figure includes shapes that end up in no list.
      ++stats_.shapes;
      const engine::Vector3 centre = Translation(model);
      const float radius = Radius(model);
      const bool seen = view_.Covers(centre, radius);
      const bool translucent = shape->color.a < 0.999f;
      // A flat shape throws no shadow; neither does a see-through one.
      const float height = std::sqrt(model.at(0, 1) * model.at(0, 1) + model.at(1, 1) * model.at(1, 1) +
                                     model.at(2, 1) * model.at(2, 1));
      // Tested against the light's box and not the view, since a shape off screen can still throw
      // its shadow into the picture.
      const bool casts = castShadows_ && !translucent && height >= kFlat && light_.Covers(centre, radius);
      if (!seen && !casts) continue;
      Instance inst;
      std::copy(model.m.begin(), model.m.end(), inst.model);
      CopyColor(inst.color, shape->color);
      Batch& batch = batches_[static_cast<size_t>(SolidIndex(shape->shape))];
      if (translucent) {
        // The depth along the view direction, taken at the centre; the larger it is, the earlier
        // the shape is drawn.
        if (seen) batch.translucent.push_back({engine::Vector3::Dot(centre - camPos, forward), inst});
      } else if (height < kFlat) {
        // The negated height of the top, so that an ascending sort puts the highest first: a mark
        // with its top at 0.05 gets -0.05 and comes before a floor at 0.
        if (seen) batch.flat.push_back({-(centre.y + height * 0.5f), inst});
      } else {
        // Less the radius, so that shapes are ordered by about their nearest point and a large one
        // close by is not placed by its distant centre.
        if (seen) batch.opaque.push_back({engine::Vector3::Dot(centre - camPos, forward) - radius, inst});
        if (casts) batch.casters.push_back(inst);
      }
    } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(component.get())) {
      if (!ps->enabled() || !ps->IsAlive()) continue;
      const engine::Vector3 origin = Translation(world);
      const float scale = std::sqrt(world.at(0, 0) * world.at(0, 0) + world.at(1, 0) * world.at(1, 0) +
                                    world.at(2, 0) * world.at(2, 0));
      // The farthest a particle can get within its lifetime: the 1.3 is its flight at the start
      // speed plus the 0.3 of upward drift in AddParticles, and the two must change together.
      // Radius 0.5, speed 2, lifetime 1 and size 0.2 reach 0.5 + 2.6 + 0.2 = 3.3.
      const float reach = (ps->shapeRadius + ps->startSpeed * 1.3f * ps->startLifetime + ps->startSize) * scale;
      if (view_.Covers(origin, reach)) AddParticles(*ps, origin, scale, camPos, forward);
    }
  }
  for (const auto& child : go.children()) Visit(*child, world, camPos, forward);
}

void WorldRenderer::AddParticles(engine::ParticleSystem& ps, engine::Vector3 origin, float scale,
                                 engine::Vector3 camPos, engine::Vector3 forward) {
  // Each particle flies out from the system's sphere along its own direction at the start speed,
  // drifting up a little, and shrinks and fades over its lifetime.
  ps.Particles(particles_, kMaxParticlesPerSystem);
  const auto id = static_cast<uint64_t>(ps.GetInstanceID());
  // Keeps the division by the lifetime below defined when the system's is zero or negative.
  const float lifetime = ps.startLifetime > 0 ? ps.startLifetime : 1.0f;
  for (const engine::ParticleSystem::Particle& p : particles_) {
    const auto serial = static_cast<uint64_t>(p.serial);
    // A direction spread evenly over the sphere.
    const float z = 2 * Hash01(serial, id, 1) - 1;
    // An even height together with an even angle covers the sphere evenly; two even angles would
    // crowd the poles. Each channel number gives the same particle a separate value.
    const float a = 2 * engine::kPi * Hash01(serial, id, 2);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const engine::Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
    // The cube root fills the ball evenly by volume: a hash of 0.125 lands at half the radius,
    // inside which lies an eighth of the volume.
    const float start = ps.shapeRadius * std::cbrt(Hash01(serial, id, 3));
    const float life = std::clamp(p.age / lifetime, 0.0f, 1.0f);
    const engine::Vector3 rise{0, 0.3f * ps.startSpeed * p.age, 0};
    const engine::Vector3 at = origin + (dir * (start + ps.startSpeed * p.age) + rise) * scale;
    const float size = ps.startSize * scale * (1 - 0.45f * life);
    // Quickly in, slowly out.
    const float fade = std::min(1.0f, life * 10) * (1 - life) * (1 - life * 0.5f);
    Sprite s;
    s.centreSize[0] = at.x;
    s.centreSize[1] = at.y;
    s.centreSize[2] = at.z;
    s.centreSize[3] = size;
    CopyColor(s.color, ps.startColor);
    // Replaces the alpha CopyColor has just written. At a twentieth of its life a particle shows
    // about 0.46 of its alpha, at half 0.375, and at the end 0.
    s.color[3] = std::clamp(ps.startColor.a, 0.0f, 1.0f) * fade;
    sprites_.push_back({engine::Vector3::Dot(at - camPos, forward), s});
    ++stats_.particles;
  }
}

// Expects Draw to have fitted the map and switched depth test and depth writes on. The caller's
// framebuffer and viewport are read back first and restored at the end, because the world need not
// be going to the default framebuffer.
void WorldRenderer::DrawShadowPass() {
  GLint target = 0, viewport[4] = {};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_VIEWPORT, viewport);
  shadowMap_.Begin();
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(uDepthLightViewProj_, 1, GL_FALSE, shadowMap_.lightViewProj().m.data());
  // Pushed back a little, so that lit faces do not shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  for (int i = 0; i < kSolidCount; ++i) {
    Batch& batch = batches_[static_cast<size_t>(i)];
    UploadInstances(meshes_[static_cast<size_t>(i)], batch.casters);
    DrawUploaded(meshes_[static_cast<size_t>(i)], batch.casters.size());
  }
  // Left on, the offset would push the solids of the main pass back as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Relies on the blending and the disabled depth writes that Draw has set up for the translucent
// pass.
void WorldRenderer::DrawSprites() {
  if (sprites_.empty()) return;
  // Farthest first, as blending needs. Being stable, the sort keeps sprites of equal depth in the
  // order they were gathered.
  std::stable_sort(sprites_.begin(), sprites_.end(),
                   [](const DepthSprite& a, const DepthSprite& b) { return a.depth > b.depth; });
  spriteRun_.clear();
  // The depth was for sorting; the buffer takes bare Sprite records packed one after another.
  for (const DepthSprite& s : sprites_) spriteRun_.push_back(s.sprite);
  glUseProgram(spriteProgram_);
  glUniformMatrix4fv(uSpriteViewProj_, 1, GL_FALSE, viewProj_.m.data());
  glUniform3f(uSpriteRight_, camRight_.x, camRight_.y, camRight_.z);
  glUniform3f(uSpriteUp_, camUp_.x, camUp_.y, camUp_.z);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteInstances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteRun_.size() * sizeof(Sprite)), spriteRun_.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(spriteRun_.size()));
  ++stats_.drawCalls;
}

// Width and height serve the aspect ratio alone, so the caller sets the viewport. Without a camera
// the matrices are the identity, nothing is cleared, culled or shadowed, and the camera axes of
// the last frame stay.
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
      // Half the height of the view: 5 at an aspect of 1.6 shows 16 units across and 10 up.
      const float h = camera->orthographicSize;
      proj = Mat4::Ortho(-h * aspect, h * aspect, -h, h, 0.3f, 3000.0f);
    } else {
      proj = Mat4::Perspective(camera->fieldOfView, aspect, 0.3f, 3000.0f);
    }
    // The sky.
    const engine::Color sky = camera->backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    // Colour only: the depth test works against the depth the framebuffer holds on entry, so
    // clearing that is up to the caller.
    glClear(GL_COLOR_BUFFER_BIT);
  }
  viewProj_ = proj * view;

  for (Batch& b : batches_) {
    b.opaque.clear();
    b.casters.clear();
    b.translucent.clear();
    b.flat.clear();
  }
  sprites_.clear();
  const bool shadowed = shadows && shadowReady_ && camera;
  // What the view and the light's box take in.
  view_ = {};
  light_ = {};
  // Clip coordinates grow evenly with distance only without perspective, so a perspective camera
  // leaves view_ inactive and everything passes. A half height of 5 gives perUnitY = 0.2, as 10
  // units span the 2 of the clip range.
  if (camera && camera->orthographic) {
    view_.active = true;
    view_.clip = viewProj_;
    view_.perUnitX = 1 / (camera->orthographicSize * aspect);
    view_.perUnitY = 1 / camera->orthographicSize;
    view_.perUnitZ = 2 / (3000.0f - 0.3f);
  }
  castShadows_ = shadowed;
  if (shadowed) {
    // Has to come after viewProj_ is set and before the walk, which culls the casters with the box
    // fitted here.
    shadowMap_.Fit(viewProj_, lightDirection, camRight_);
    light_.active = true;
    light_.clip = shadowMap_.lightViewProj();
    light_.perUnitX = 2 / shadowMap_.width();
    light_.perUnitY = 2 / shadowMap_.height();
    light_.perUnitZ = 2 / shadowMap_.depth();
  }
  const engine::Vector3 camPos = camera ? camera->transform()->position() : engine::Vector3{};
  for (engine::Scene* scene : world.loadedScenes())
    for (const auto& root : scene->roots()) Visit(*root, Mat4::Identity(), camPos, forward);

  glDisable(GL_CULL_FACE);  // shapes may be scaled by negative factors; both faces are drawn
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (shadowed) DrawShadowPass();

  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj_.m.data());
  glUniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, shadowMap_.lightViewProj().m.data());
  const engine::Vector3 light = lightDirection.Normalized();
  glUniform3f(uLight_, light.x, light.y, light.z);
  glUniform1f(uAmbient_, ambient);
  // Strength 0 whenever no shadow pass has filled the map for this frame.
  glUniform1f(uShadowStrength_, shadowed ? shadowStrength : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glUniform1i(uShadow_, 0);
  for (int i = 0; i < kSolidCount; ++i) {
    Batch& batch = batches_[static_cast<size_t>(i)];
    // Nearest first, so that what stands in front hides what stands behind before it is shaded.
    auto nearer = [](const Translucent& a, const Translucent& b) { return a.depth < b.depth; };
    // Standing shapes and then flat ones go into one list and one draw. The depth test settles
    // what is visible, so the order saves shading work and does not decide the picture.
    scratch_.clear();
    std::sort(batch.opaque.begin(), batch.opaque.end(), nearer);
    for (const Translucent& o : batch.opaque) scratch_.push_back(o.instance);
    // Flat shapes with level tops share a key; the stable sort keeps their order the same as long
    // as the walk's order is.
    std::stable_sort(batch.flat.begin(), batch.flat.end(), nearer);
    for (const Translucent& f : batch.flat) scratch_.push_back(f.instance);
    UploadInstances(meshes_[static_cast<size_t>(i)], scratch_);
    DrawUploaded(meshes_[static_cast<size_t>(i)], scratch_.size());
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test stays on, so solids still hide what is behind them, but see-through shapes
  // leave no depth that would cut off others drawn later.
  glDepthMask(GL_FALSE);
  // Back to front within each kind of solid, one call a kind.
  for (int i = 0; i < kSolidCount; ++i) {
    Batch& batch = batches_[static_cast<size_t>(i)];
    if (batch.translucent.empty()) continue;
    std::stable_sort(batch.translucent.begin(), batch.translucent.end(),
                     [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
    scratch_.clear();
    for (const Translucent& t : batch.translucent) scratch_.push_back(t.instance);
    UploadInstances(meshes_[static_cast<size_t>(i)], scratch_);
    DrawUploaded(meshes_[static_cast<size_t>(i)], scratch_.size());
  }
  DrawSprites();
  // Must be turned back on, because clearing the depth buffer obeys this mask too and would
  // otherwise do nothing in the next frame.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
}

}  // namespace frontend
