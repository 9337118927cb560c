/*
 * Draws the interface's draw list as batches of coloured, textured triangles in screen pixels.
 * Draw sets the GL state and hands each visible item to DrawImage or DrawText, which turn it into
 * quads or triangles. Before adding vertices they call Use, which flushes the batch whenever
 * texture, clip or greyness changes, so the list's order is kept on screen. Flush relies on the
 * program, vertex array and buffer that Draw has bound, and Draw ends with a last Flush for what
 * is still waiting.
 */
#include "frontend/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "frontend/Gl.h"
#include "frontend/RichText.h"

namespace frontend {

namespace {

// Positions are pixels with the origin at the bottom left and y upwards: on a screen 1280 wide, x
// = 640 becomes 0 in clip space.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// The texture is multiplied by the vertex colour, so the white texture yields a plain rectangle of
// that colour.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uGray;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv);
  // A grey material keeps the brightness and drops the colour.
  c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), uGray);
  fragColor = c * vColor;
}
)";

// A coarse test with no upper bound: everything from 0x2E80 on counts, emoji included, and so
// allows a line break beside it.
bool IsCjk(char32_t c) { return c >= 0x2E80; }

}  // namespace

UIRenderer::~UIRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool UIRenderer::Init() {
  program_ = BuildProgram("interface", kVertex, kFragment);
  if (!program_ || !textures_.Init()) return false;
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  uGray_ = glGetUniformLocation(program_, "uGray");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The offsets follow the order of Vertex: two floats of position, two of texture coordinates,
  // four of colour. They must change together with that struct and the shader's locations. Each
  // pointer call records the buffer bound at that moment, so vbo_ has to be bound first.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // Without a font the texts are left out; the rest of the interface still draws.
  fontsOk_ = fonts_.Init();
  return true;
}

// Vertices already collected belong to the old state, so they are drawn before the new state is
// stored. An unchanged state costs only the comparison, which lets callers ask for every glyph.
void UIRenderer::Use(GLuint texture, const std::optional<engine::Rect>& clip, bool gray) {
  if (texture == batchTexture_ && clip == batchClip_ && gray == batchGray_) return;
  Flush();
  batchTexture_ = texture;
  batchClip_ = clip;
  batchGray_ = gray;
}

void UIRenderer::Flush() {
  if (batch_.empty()) return;
  if (batchClip_) {
    glEnable(GL_SCISSOR_TEST);
    const engine::Rect& c = *batchClip_;
    glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
              static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  // Bound here rather than in Use, because loading a sprite between two batches binds its own
  // texture.
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glUniform1f(uGray_, batchGray_ ? 1.0f : 0.0f);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  ++stats_.drawCalls;
  batch_.clear();
}

void UIRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  batch_.push_back(a);
  batch_.push_back(b);
  batch_.push_back(c);
}

// The corners run a, b, d, e counter-clockwise from the bottom left, and the two triangles share
// the diagonal from a to d. c points to four floats, red to alpha.
void UIRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const float* c) {
  // Textures are stored top row first: v runs downwards on the screen.
  const Vertex a{x0, y0, u0, v1, c[0], c[1], c[2], c[3]};
  const Vertex b{x1, y0, u1, v1, c[0], c[1], c[2], c[3]};
  const Vertex d{x1, y1, u1, v0, c[0], c[1], c[2], c[3]};
  const Vertex e{x0, y1, u0, v0, c[0], c[1], c[2], c[3]};
  Triangle(a, b, d);
  Triangle(a, d, e);
}

void UIRenderer::Draw(engine::World& world, int width, int height) {
  stats_ = {};
  if (!program_ || width <= 0 || height <= 0) return;
  height_ = height;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array's state, so it is bound again for
  // Flush's upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The batch is empty at this point, so the first Use only stores its state and draws nothing.
  batchTexture_ = 0;
  batchClip_.reset();
  batchGray_ = false;
  for (const engine::UIDrawItem& item : world.ui().drawList()) {
    engine::Graphic* g = item.graphic.Get();
    // The graphic is held weakly and may be gone since the list was built. Items skipped here are
    // not counted in the statistics.
    if (!g || !item.draw || item.alpha <= 0) continue;
    ++stats_.items;
    if (auto* image = dynamic_cast<engine::Image*>(g))
      DrawImage(*image, item);
    else if (auto* text = dynamic_cast<engine::Text*>(g))
      DrawText(*text, item);
  }
  Flush();
  // A scissor left on would also cut later drawing and glClear.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void UIRenderer::DrawImage(const engine::Image& image, const engine::UIDrawItem& item) {
  const SpriteTexture& tex = textures_.Get(image.sprite);
  const engine::Color tint = image.tint();
  const float c[4] = {image.color.r * tint.r, image.color.g * tint.g, image.color.b * tint.b,
                      image.color.a * tint.a * item.alpha};
  // Leaves before Use, so an invisible image does not split the batch.
  if (c[3] <= 0) return;
  const engine::UIMaterialLook& look = engine::LoadUIMaterial(image.material);
  Use(tex.texture, item.clip, look.grayscale);
  engine::Rect r = item.screenRect;
  // Shrinks the rectangle to the picture's proportions and centres it. A 200 x 100 picture has
  // want = 2; in a 300 x 100 rectangle the width becomes 200 and x moves right by 50.
  if (image.preserveAspect && tex.height > 0 && r.height > 0) {
    const float want = static_cast<float>(tex.width) / static_cast<float>(tex.height);
    if (r.width / r.height > want) {
      const float w = r.height * want;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      const float h = r.width / want;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }
  using FM = engine::Image::FillMethod;
  engine::Image::Type type = image.type;
  FM fillMethod = image.fillMethod;
  int32_t fillOrigin = image.fillOrigin;
  float fill = engine::Clamp01(image.fillAmount);
  if (!look.wipe.empty()) {
    // A wiping material hides the picture from the bottom up by its property's share.
    type = engine::Image::Type::Filled;
    fillMethod = FM::Vertical;
    fillOrigin = 1;
    // A wipe of 0.25 gives a fill of 0.75 measured from the top, so the lowest quarter disappears.
    fill = 1 - engine::Clamp01(image.GetFloat(look.wipe));
  }
  if (type == engine::Image::Type::Filled) {
    if (fill <= 0) return;
    if (fillMethod == FM::Horizontal || fillMethod == FM::Vertical) {
      // Position and texture coordinates are cut by the same share, so the picture is cropped and
      // not squeezed. Filling 0.25 of a 200 wide rectangle from the right starts at x0 = 150 with
      // u0 = 0.75.
      float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax(), u0 = 0, u1 = 1, v0 = 0, v1 = 1;
      if (fillMethod == FM::Horizontal) {
        if (fillOrigin == 1) {
          x0 = x1 - r.width * fill;
          u0 = 1 - fill;
        } else {
          x1 = x0 + r.width * fill;
          u1 = fill;
        }
      } else if (fillOrigin == 1) {  // from the top
        // v is 0 at the picture's top, so keeping the upper part lowers v1, while keeping the
        // lower part raises v0.
        y0 = y1 - r.height * fill;
        v1 = fill;
      } else {
        y1 = y0 + r.height * fill;
        v0 = 1 - fill;
      }
      Quad(x0, y0, x1, y1, u0, v0, u1, v1, c);
      return;
    }
    // A pie from the centre (360), an edge's middle (180) or a corner (90), swept from the origin side.
    const float sweep = fillMethod == FM::Radial360 ? 360.0f : fillMethod == FM::Radial180 ? 180.0f : 90.0f;
    engine::Vector2 centre = r.center();
    float start = -90;  // pointing down
    switch (fillOrigin) {
      case 1:
        start = fillMethod == FM::Radial90 ? 90 : 0;
        break;
      case 2:
        start = fillMethod == FM::Radial90 ? 0 : 90;
        break;
      case 3:
        start = fillMethod == FM::Radial90 ? -90 : 180;
        break;
      default:
        start = fillMethod == FM::Radial90 ? 0 : -90;
        break;
    }
    if (fillMethod == FM::Radial180) {
      const float a = start * engine::kDeg2Rad + engine::kPi / 2 * (image.fillClockwise ? 1.0f : -1.0f);
      centre = {r.center().x - std::cos(a) * r.width * 0.5f, r.center().y - std::sin(a) * r.height * 0.5f};
    } else if (fillMethod == FM::Radial90) {
      const int corner = fillOrigin & 3;
      centre = {corner == 2 || corner == 3 ? r.xMax() : r.x, corner == 1 || corner == 2 ? r.yMax() : r.y};
    }
    // One triangle for about every four degrees, and at least four: a full circle filled to 0.5
    // takes 180 / 4 = 45.
    const int steps = std::max(4, static_cast<int>(std::ceil(sweep * fill / 4)));
    // With y upwards, growing angles turn counter-clockwise, so a clockwise fill counts down.
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    // Gives the vertex where a ray from the centre meets the rectangle. The smallest distance to
    // the sides it heads for wins. Components near zero are left out to avoid dividing by them;
    // the direction has length one, so at least one always remains.
    auto at = [&](float degrees) {
      const float a = degrees * engine::kDeg2Rad;
      const float dx = std::cos(a), dy = std::sin(a);
      // Out to the rectangle's edge from the centre.
      float t = 1e9f;
      if (dx > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dx);
      if (dx < -1e-6f) t = std::min(t, (r.x - centre.x) / dx);
      if (dy > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dy);
      if (dy < -1e-6f) t = std::min(t, (r.y - centre.y) / dy);
      const float x = centre.x + dx * t, y = centre.y + dy * t;
      // Texture coordinates come from the place within the rectangle, so the picture stays still
      // while the pie grows over it.
      return Vertex{x, y, (x - r.x) / r.width, 1 - (y - r.y) / r.height, c[0], c[1], c[2], c[3]};
    };
    const Vertex mid{centre.x, centre.y, (centre.x - r.x) / r.width, 1 - (centre.y - r.y) / r.height, c[0], c[1],
                     c[2],     c[3]};
    for (int i = 0; i < steps; ++i) {
      const float a0 = start + dir * sweep * fill * static_cast<float>(i) / static_cast<float>(steps);
      const float a1 = start + dir * sweep * fill * static_cast<float>(i + 1) / static_cast<float>(steps);
      Triangle(mid, at(a0), at(a1));
    }
    return;
  }
  // Nine-slice drawing: corners keep their size, edges stretch along one axis and the middle along
  // both. Borders are scaled to the screen for positions, but divided by the picture's own size
  // for texture coordinates. A left border of 12 in a picture 48 wide at scale 2 covers 24 pixels
  // and ends at u = 0.25.
  if (image.type == engine::Image::Type::Sliced && tex.border.IsSliced() && tex.width > 0 && tex.height > 0) {
    const engine::Vector2 s = image.rectTransform() ? image.rectTransform()->screenScale() : engine::Vector2{1, 1};
    float l = static_cast<float>(tex.border.left) * s.x, rr = static_cast<float>(tex.border.right) * s.x;
    float b = static_cast<float>(tex.border.bottom) * s.y, t = static_cast<float>(tex.border.top) * s.y;
    // Borders wider than the element shrink together.
    if (l + rr > r.width && l + rr > 0) {
      // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave no
      // middle.
      const float k = r.width / (l + rr);
      l *= k;
      rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
      const float k = r.height / (b + t);
      b *= k;
      t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    const float us[4] = {0, static_cast<float>(tex.border.left) / tw, 1 - static_cast<float>(tex.border.right) / tw, 1};
    // Runs from 1 down to 0 because ys climbs from the bottom while v grows downwards.
    const float vs[4] = {1, 1 - static_cast<float>(tex.border.bottom) / th, static_cast<float>(tex.border.top) / th, 0};
    for (int yi = 0; yi < 3; ++yi)
      for (int xi = 0; xi < 3; ++xi) {
        // Skips columns and rows without extent, such as the middle when the borders fill the
        // element.
        if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
        Quad(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi + 1], us[xi + 1], vs[yi], c);
      }
    return;
  }
  // Everything not handled above, including a sliced image whose picture has no borders, is
  // stretched over the whole rectangle.
  Quad(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, c);
}

// Works in three passes: break the runs into lines of positioned pieces, measure the lines for the
// total height, then place and draw them by alignment. Nothing is drawn before the second pass
// ends, because the vertical start depends on the total.
void UIRenderer::DrawText(const engine::Text& text, const engine::UIDrawItem& item) {
  if (!fontsOk_ || text.text.empty()) return;
  const engine::Color tint = text.tint();
  // The item's alpha is left out here and applied per glyph below, so that text recoloured by a
  // tag fades with its element too.
  const engine::Color base{text.color.r * tint.r, text.color.g * tint.g, text.color.b * tint.b, text.color.a * tint.a};
  const engine::Vector2 s = text.rectTransform() ? text.rectTransform()->screenScale() : engine::Vector2{1, 1};
  const bool bold =
      text.fontStyle == engine::Text::FontStyle::Bold || text.fontStyle == engine::Text::FontStyle::BoldAndItalic;
  const std::vector<TextRun> runs =
      ParseRichText(text.text, base, static_cast<float>(text.fontSize), bold, text.richText);
  struct Piece {
    char32_t cp;
    int px;
    bool bold;
    engine::Color color;
    float x;  // pen position within its line
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    int height = 0;
    int ascent = 0;
  };
  const engine::Rect r = item.screenRect;
  const bool wrap = text.horizontalOverflow == engine::Text::HorizontalOverflow::Wrap;
  std::vector<Line> lines(1);
  size_t breakAt = 0;  // pieces of the current line before the last place it may break
  auto newLine = [&] {
    lines.emplace_back();
    breakAt = 0;
  };
  for (const TextRun& run : runs) {
    // Canvas units become whole pixels by the vertical scale, so size 18 at scale 1.5 is 27. The
    // minimum of 1 keeps tiny text from asking for size 0.
    const int px = std::max(1, static_cast<int>(std::lround(run.size * s.y)));
    for (char32_t cp : run.text) {
      if (cp == U'\n') {
        newLine();
        continue;
      }
      Line& line = lines.back();
      const Glyph& g = fonts_.Get(cp, px, run.bold);
      // A line's first piece is accepted however wide it is, so a narrow element cannot produce
      // endless empty lines.
      if (wrap && !line.pieces.empty() && line.width + static_cast<float>(g.advance) > r.width) {
        // Break at the last space or between ideographs; a word longer than the line breaks where it is.
        size_t cut = breakAt > 0 ? breakAt : line.pieces.size();
        if (IsCjk(cp)) cut = line.pieces.size();
        Line next;
        for (size_t i = cut; i < line.pieces.size(); ++i)
          if (!(i == cut && line.pieces[i].cp == U' ')) next.pieces.push_back(line.pieces[i]);
        line.pieces.resize(cut);
        lines.push_back(std::move(next));
        // The pieces moved down came after the last break place, so the new line has none yet.
        breakAt = 0;
      }
      // Taken anew because adding to lines may have moved its elements and left the earlier
      // reference dangling.
      Line& cur = lines.back();
      cur.pieces.push_back({cp, px, run.bold, run.color, 0});
      if (cp == U' ' || IsCjk(cp)) breakAt = cur.pieces.size();
      // The whole line is laid out again, since pieces moved from the line above still carry their
      // old pen positions.
      cur.width = 0;
      for (Piece& p : cur.pieces) {
        p.x = cur.width;
        cur.width += static_cast<float>(fonts_.Get(p.cp, p.px, p.bold).advance);
      }
    }
  }
  float total = 0;
  const int basePx = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * s.y)));
  for (Line& line : lines) {
    // Starting from the base font gives an empty line its height; larger pieces can only raise it.
    line.height = fonts_.LineSkip(basePx, bold);
    line.ascent = fonts_.Ascent(basePx, bold);
    for (const Piece& p : line.pieces) {
      line.height = std::max(line.height, fonts_.LineSkip(p.px, p.bold));
      line.ascent = std::max(line.ascent, fonts_.Ascent(p.px, p.bold));
    }
    // Spacing scales the line's height but not its ascent, so the baseline stays the same distance
    // below the line's top.
    line.height = static_cast<int>(std::lround(static_cast<float>(line.height) * text.lineSpacing));
    total += static_cast<float>(line.height);
  }
  // The alignment's number is read as row times three plus column: 4 gives 0.5 and 0.5, the middle
  // centre.
  const int a = static_cast<int>(text.alignment);
  const float hx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float vy = static_cast<float>(a / 3) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
  // With a height of 100 and a total of 40, bottom alignment starts 60 below the upper edge. A
  // total larger than the height lets middle and bottom text rise above it.
  float top = r.yMax() - (r.height - total) * vy;
  // Clipped to the element itself when lines below it are cut off.
  std::optional<engine::Rect> clip = item.clip;
  Use(fonts_.texture(), clip);
  for (const Line& line : lines) {
    const float bottom = top - static_cast<float>(line.height);
    // The first line is drawn even if it does not fit, and half a pixel of overhang is tolerated
    // for the others.
    if (text.verticalOverflow == engine::Text::VerticalOverflow::Truncate && &line != &lines.front() &&
        bottom < r.y - 0.5f)
      break;
    const float left = r.x + (r.width - line.width) * hx;
    const float baseline = top - static_cast<float>(line.ascent);
    for (const Piece& p : line.pieces) {
      const Glyph& g = fonts_.Get(p.cp, p.px, p.bold);
      // Nothing to draw for a glyph without width; its advance was already counted in the layout.
      if (g.width <= 0) continue;
      // Rounded to whole pixels so that the glyph's texels line up with the screen's.
      const float x0 = std::round(left + p.x + static_cast<float>(g.offsetX));
      const float y1 = std::round(baseline + static_cast<float>(g.top));
      const float col[4] = {p.color.r, p.color.g, p.color.b, p.color.a * item.alpha};
      Use(fonts_.texture(), clip);
      // Glyph pictures are stored top row first, like sprites, but with v growing downwards in the atlas.
      Quad(x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width), y1, g.u0, g.v0, g.u1, g.v1, col);
    }
    top = bottom;
  }
}

}  // namespace frontend
