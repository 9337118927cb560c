/*
 * Gathers the navigation graphs and agents' paths into one list of coloured triangles each frame
 * and draws it with a single call. Draw sets the line width first, because Line builds its bands
 * from it, then fills vertices_ through Triangle and Line, which also count into stats_. Init must
 * have built the program, otherwise Draw only resets the counts and the list.
 */
#include "frontend/NavigationView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PathAgent.h"
#include "engine/ui/Camera.h"
#include "frontend/Gl.h"

namespace frontend {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vColor = aColor;
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Everything is lifted a little off the ground it lies on.
constexpr float kLift = 0.15f;
constexpr float kLinePixels = 2;

const engine::Color kArea{0.1f, 0.45f, 1.0f, 0.3f};
const engine::Color kEdge{0.1f, 0.35f, 0.95f, 0.85f};
const engine::Color kLink{1.0f, 0.55f, 0.1f, 0.9f};
const engine::Color kPath{1.0f, 0.15f, 0.6f, 0.95f};

}  // namespace

NavigationView::~NavigationView() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool NavigationView::Init() {
  program_ = BuildProgram("navigation", kVertex, kFragment);
  if (!program_) return false;
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // Position and colour are interleaved in Vertex: seven floats, 28 bytes a vertex, with the
  // colour starting at byte 12. The vertex array remembers this layout, so Draw only binds it.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void NavigationView::Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color colour) {
  for (const engine::Vector3& p : {a, b, c})
    vertices_.push_back({p.x, p.y + kLift, p.z, colour.r, colour.g, colour.b, colour.a});
  ++stats_.triangles;
}

// A band of the line width along the ground from a to b.
void NavigationView::Line(engine::Vector3 a, engine::Vector3 b, engine::Color colour) {
  // Height is left out, so the band lies flat and its width is measured on the ground. A leg that
  // is straight up or has no length is dropped below, which also avoids dividing by zero.
  engine::Vector3 along{b.x - a.x, 0, b.z - a.z};
  const float length = along.Magnitude();
  if (length < 1e-4f) return;
  // The perpendicular is as long as the leg, so dividing by length leaves half the line width. For
  // a leg of (4, 0, 0) and a width of 0.2, side is (0, 0, 0.1).
  const engine::Vector3 side = engine::Vector3{-along.z, 0, along.x} * (lineWidth_ * 0.5f / length);
  const engine::Vector3 a0 = a - side, a1 = a + side, b0 = b - side, b1 = b + side;
  for (const engine::Vector3& p : {a0, b0, b1, a0, b1, a1})
    vertices_.push_back({p.x, p.y + kLift, p.z, colour.r, colour.g, colour.b, colour.a});
  ++stats_.lines;
}

// The line width turns pixels into world units: with an orthographic size of 12 and a height of
// 960, 2 * 2 * 12 / 960 gives 0.05. Other cameras get a fixed 0.12.
void NavigationView::Draw(engine::World& world, const engine::Camera* camera, const Mat4& viewProjection, int height) {
  stats_ = {};
  vertices_.clear();
  if (!program_ || height <= 0) return;
  // About two pixels: an orthographic view shows twice its size over the framebuffer's height.
  lineWidth_ =
      camera && camera->orthographic ? kLinePixels * 2 * camera->orthographicSize / static_cast<float>(height) : 0.12f;

  for (const auto& [name, graph] : world.navigation().graphs()) {
    if (const auto* mesh = dynamic_cast<const engine::nav::NavMesh*>(graph.get())) {
      // The mesh's polygons are convex: each is a fan of triangles from its first corner.
      for (const auto& outline : mesh->Polygons()) {
        // Five corners give three triangles, fewer than three give none. In the outline loop the
        // modulo joins the last corner to the first.
        for (size_t i = 2; i < outline.size(); ++i) Triangle(outline[0], outline[i - 1], outline[i], kArea);
        for (size_t i = 0; i < outline.size(); ++i) Line(outline[i], outline[(i + 1) % outline.size()], kEdge);
      }
    } else if (const auto* points = dynamic_cast<const engine::nav::PointGraph*>(graph.get())) {
      // A two-way link is drawn once, from its lower-numbered node. A link from 2 to 1 is drawn
      // from node 2 only if node 1 has no link back.
      for (uint32_t n = 0; n < points->nodeCount(); ++n)
        for (uint32_t m : points->links(n))
          if (m > n || std::find(points->links(m).begin(), points->links(m).end(), n) == points->links(m).end())
            Line(points->nodePosition(n), points->nodePosition(m), kLink);
    }
  }
  for (const engine::nav::PathAgent* agent : world.FindObjectsOfType<engine::nav::PathAgent>()) {
    const auto& corners = agent->path().corners;
    for (size_t i = 1; i < corners.size(); ++i) Line(corners[i - 1], corners[i], kPath);
  }
  // Returns before any GL state is touched.
  if (vertices_.empty()) return;

  glDisable(GL_DEPTH_TEST);
  // The triangles' winding is not controlled, so culling could drop some of them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProjection.m.data());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace frontend
