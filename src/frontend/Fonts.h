#pragma once
// Glyphs of the interface's texts, drawn by SDL_ttf from a font that covers Chinese and Latin text, kept
// in one atlas texture: each glyph of a size and weight is drawn once. When the atlas is full it is
// emptied and filled again with the glyphs asked for from then on.
#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace frontend {

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
  int width = 0, height = 0;             // pixels of the glyph's picture
  int offsetX = 0;                       // from the pen to the picture's left edge
  int top = 0;                           // from the baseline up to the picture's top
  int advance = 0;
  bool ok = false;
};

class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Finds the font files (the setting or environment ACADEMY_FONT, else the system's CJK font) and makes
  // the atlas; false (logged) when no font can be opened.
  bool Init();

  const Glyph& Get(char32_t codepoint, int pixelSize, bool bold);
  // Line height and the distance from the top of a line to its baseline, in pixels.
  int LineSkip(int pixelSize, bool bold);
  int Ascent(int pixelSize, bool bold);
  GLuint texture() const { return texture_; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  TTF_Font* Face(int pixelSize, bool bold);
  void Clear();

  std::string regular_, boldFile_;
  int faceIndex_ = 0;
  std::map<std::pair<int, bool>, TTF_Font*> faces_;
  std::map<std::tuple<char32_t, int, bool>, Glyph> glyphs_;
  GLuint texture_ = 0;
  int atlasSize_ = 2048;
  int penX_ = 1, penY_ = 1, shelf_ = 0;
};

}  // namespace frontend
