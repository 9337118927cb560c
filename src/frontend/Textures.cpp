/*
 * Loads sprite pictures into GL textures on first request and keeps them by name until
 * destruction. Init must come first, because the white texture it makes is the starting value of
 * each new entry and stands in wherever a picture cannot be had.
 */
#include "frontend/Textures.h"

#include <SDL2/SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace frontend {

Textures::~Textures() {
  // Entries that fell back to white share its texture name, so they are skipped here and it is
  // deleted once below.
  for (auto& [name, t] : loaded_)
    if (t.texture && t.texture != white_.texture) glDeleteTextures(1, &t.texture);
  if (white_.texture) glDeleteTextures(1, &white_.texture);
}

bool Textures::Init() {
  const unsigned char px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_.texture);
  glBindTexture(GL_TEXTURE_2D, white_.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return white_.texture != 0;
}

const SpriteTexture& Textures::Get(const std::string& sprite) {
  if (sprite.empty()) return white_;
  if (auto it = loaded_.find(sprite); it != loaded_.end()) return it->second;
  // A failed lookup or load is stored as white too, so it is neither retried nor logged again.
  SpriteTexture t = white_;
  if (std::optional<engine::SpriteInfo> info = engine::Sprites::Find(sprite)) {
    const std::string file = (engine::Resources::Root() / info->file).string();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (rgba) {
      glGenTextures(1, &t.texture);
      glBindTexture(GL_TEXTURE_2D, t.texture);
      // Surface rows may be padded; GL wants the row length in pixels, and a pixel here is four
      // bytes.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      t.width = rgba->w;
      t.height = rgba->h;
      t.border = info->border;
      SDL_FreeSurface(rgba);
    } else {
      engine::LogWarning("renderer: the picture of sprite {} ({}) cannot be loaded: {}", sprite, file, IMG_GetError());
    }
  }
  // References to unordered_map elements survive later insertions, so callers may hold the result
  // while other sprites load.
  return loaded_.emplace(sprite, t).first->second;
}

}  // namespace frontend
