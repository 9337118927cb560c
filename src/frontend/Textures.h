#pragma once
// The pictures of the interface's sprites as textures, loaded once from the files the sprite index
// names. A sprite without a picture draws as a plain rectangle of the image's colour.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/ui/Sprite.h"

namespace frontend {

struct SpriteTexture {
  GLuint texture = 0;
  int width = 1, height = 1;
  engine::SpriteBorder border;
};

class Textures {
 public:
  Textures() = default;
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // Makes the plain white texture; false when the GL context cannot.
  bool Init();
  // The sprite's texture; the white one for an empty name or a sprite that cannot be loaded.
  const SpriteTexture& Get(const std::string& sprite);
  const SpriteTexture& white() const { return white_; }

 private:
  SpriteTexture white_;
  std::unordered_map<std::string, SpriteTexture> loaded_;
};

}  // namespace frontend
