#pragma once
// Draws the interface over the world: the draw list of the last layout, in order, with images from
// their sprites (plain, nine-sliced, or filled horizontally, vertically or as a pie), texts with their
// rich-text mark-up, each clipped to its masks and faded by its canvas groups. Quads of one texture and
// clip go to the GPU together.
#include <epoxy/gl.h>

#include <optional>
#include <vector>

#include "engine/ui/Rect.h"
#include "frontend/Fonts.h"
#include "frontend/Textures.h"

namespace engine {
class Image;
class Text;
class World;
struct UIDrawItem;
}  // namespace engine

namespace frontend {

struct UIRenderStats {
  int items = 0;
  int drawCalls = 0;
};

class UIRenderer {
 public:
  UIRenderer() = default;
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  bool Init();
  void Draw(engine::World& world, int width, int height);
  const UIRenderStats& stats() const { return stats_; }
  Fonts& fonts() { return fonts_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const float* rgba);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // A batch draws with one texture, one clip and one look (grey or not).
  void Use(GLuint texture, const std::optional<engine::Rect>& clip, bool gray = false);
  void Flush();
  void DrawImage(const engine::Image& image, const engine::UIDrawItem& item);
  void DrawText(const engine::Text& text, const engine::UIDrawItem& item);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint uScreen_ = -1;
  GLint uGray_ = -1;
  Textures textures_;
  Fonts fonts_;
  bool fontsOk_ = false;
  std::vector<Vertex> batch_;
  GLuint batchTexture_ = 0;
  std::optional<engine::Rect> batchClip_;
  bool batchGray_ = false;
  int height_ = 0;
  UIRenderStats stats_;
};

}  // namespace frontend
