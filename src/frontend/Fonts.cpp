/*
 * Finds a font file, opens it once per size and weight, and packs the drawn glyphs into one
 * texture. Init must succeed first, with the GL context current, since Get uploads into the
 * texture made there. Get looks in the cache, else takes a face from Face, renders the character
 * and places it at the pen, filling the atlas row by row. When no room is left, Clear forgets
 * every cached glyph, so a returned reference and its texture coordinates hold only until a later
 * Get empties the atlas.
 */
#include "frontend/Fonts.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace frontend {

namespace {

// Where Debian's fonts-noto-cjk puts its faces, then other common homes of a CJK sans font.
const char* kRegularCandidates[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

bool Exists(const std::string& f) {
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(f, ec);
}

}  // namespace

Fonts::~Fonts() {
  // Faces belong to SDL_ttf and must be closed before TTF_Quit shuts the library down.
  for (auto& [key, face] : faces_) TTF_CloseFont(face);
  if (texture_) glDeleteTextures(1, &texture_);
  if (TTF_WasInit()) TTF_Quit();
}

bool Fonts::Init() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    engine::LogError("renderer: SDL_ttf does not start: {}", TTF_GetError());
    return false;
  }
  std::string wanted = engine::Settings::Instance().GetString("font", "");
  // The environment is asked only when the setting is empty; a name that is no regular file falls
  // through to the candidates.
  if (wanted.empty())
    if (const char* env = std::getenv("ACADEMY_FONT")) wanted = env;
  if (Exists(wanted)) {
    regular_ = wanted;
  } else {
    if (!wanted.empty()) engine::LogWarning("renderer: font {} not found; looking for the system's", wanted);
    for (const char* c : kRegularCandidates)
      if (Exists(c)) {
        regular_ = c;
        break;
      }
  }
  if (regular_.empty()) {
    engine::LogError("renderer: no font for the interface texts (install fonts-noto-cjk, or set ACADEMY_FONT)");
    return false;
  }
  // boldFile_ equal to regular_ tells Face that there is no bold file and the style must thicken
  // the regular one. The 7 is the length of "Regular": NotoSansCJK-Regular.ttc becomes
  // NotoSansCJK-Bold.ttc.
  boldFile_ = regular_;
  if (const size_t at = regular_.find("Regular"); at != std::string::npos) {
    std::string b = regular_;
    b.replace(at, 7, "Bold");
    if (Exists(b)) boldFile_ = b;
  }
  // A collection holds several faces; the simplified Chinese one draws the texts as they are written.
  if (regular_.ends_with(".ttc"))
    for (int i = 0; i < 10; ++i) {
      // Only the family name is read, so the size does not matter here. A failed open ends the
      // search, and without a match the index stays 0.
      TTF_Font* f = TTF_OpenFontIndex(regular_.c_str(), 16, i);
      if (!f) break;
      const char* family = TTF_FontFaceFamilyName(f);
      const bool sc = family && std::string(family).find("SC") != std::string::npos;
      TTF_CloseFont(f);
      if (sc) {
        faceIndex_ = i;
        break;
      }
    }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Zeroed so that the gaps between glyphs start transparent and linear filtering at an edge
  // blends in nothing.
  std::vector<unsigned char> empty(static_cast<size_t>(atlasSize_ * atlasSize_ * 4), 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlasSize_, atlasSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE, empty.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  engine::LogInfo("renderer: interface font {} (face {})", regular_, faceIndex_);
  return true;
}

TTF_Font* Fonts::Face(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  const std::string& file = bold ? boldFile_ : regular_;
  // The index was found in the regular file; if it does not open here, the file's default face is
  // tried.
  TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, faceIndex_);
  if (!f) f = TTF_OpenFont(file.c_str(), pixelSize);
  if (f && bold && file == regular_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (!f) engine::LogError("renderer: font {} at {} px does not open: {}", file, pixelSize, TTF_GetError());
  // A null face is stored too, so a failed open is logged once per size and weight and not
  // retried.
  faces_[key] = f;
  return f;
}

int Fonts::LineSkip(int pixelSize, bool bold) {
  TTF_Font* f = Face(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

int Fonts::Ascent(int pixelSize, bool bold) {
  TTF_Font* f = Face(pixelSize, bold);
  return f ? TTF_FontAscent(f) : pixelSize;
}

void Fonts::Clear() {
  glyphs_.clear();
  penX_ = penY_ = 1;
  shelf_ = 0;
}

const Glyph& Fonts::Get(char32_t cp, int pixelSize, bool bold) {
  const auto key = std::make_tuple(cp, pixelSize, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  TTF_Font* f = Face(pixelSize, bold);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
    g.advance = advance;
    SDL_Color white{255, 255, 255, 255};
    // A space needs only its advance and takes no room in the atlas.
    SDL_Surface* s = cp == U' ' ? nullptr : TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), white);
    if (s) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(s);
      if (rgba) {
        // One pixel is kept free after each glyph. With the pen at 2030 and a picture 20 wide,
        // 2030 + 20 + 1 exceeds 2048, so a new row starts below the tallest glyph of this one.
        if (penX_ + rgba->w + 1 > atlasSize_) {
          penX_ = 1;
          penY_ += shelf_ + 1;
          shelf_ = 0;
        }
        if (penY_ + rgba->h + 1 > atlasSize_) {
          engine::LogInfo("renderer: the glyph atlas is full; it starts again");
          Clear();
          SDL_FreeSurface(rgba);
          return Get(cp, pixelSize, bold);
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Surface rows may be padded, so GL is told their real length in pixels (pitch is in
        // bytes, 4 to a pixel). It goes back to 0 afterwards because the setting is global to the
        // context.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        const float a = static_cast<float>(atlasSize_);
        g.u0 = static_cast<float>(penX_) / a;
        g.v0 = static_cast<float>(penY_) / a;
        g.u1 = static_cast<float>(penX_ + rgba->w) / a;
        g.v1 = static_cast<float>(penY_ + rgba->h) / a;
        g.width = rgba->w;
        g.height = rgba->h;
        // The rendered glyph spans the font's whole height from its ascent down.
        g.offsetX = 0;
        g.top = TTF_FontAscent(f);
        penX_ += rgba->w + 1;
        if (rgba->h > shelf_) shelf_ = rgba->h;
        SDL_FreeSurface(rgba);
      }
    }
    // Depends on the metrics alone, so a space is ok with an empty picture. A glyph without
    // metrics is cached as well, not ok and with no advance.
    g.ok = true;
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace frontend
