/*
 * Looks up an image's material numbers and sprite size, and caches parsed material looks by path
 * in statics that every caller shares.
 */
#include "engine/ui/Image.h"

#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

float Image::GetFloat(const std::string& name) const {
  const auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

const UIMaterialLook& LoadUIMaterial(std::string_view path) {
  static const UIMaterialLook plain;
  static std::unordered_map<std::string, UIMaterialLook> looks;
  static uint64_t generation = 0;
  if (path.empty()) return plain;
  // Clearing destroys the looks, so a reference returned earlier must not be kept across a change
  // of generation.
  if (generation != Resources::CacheGeneration()) {
    looks.clear();
    generation = Resources::CacheGeneration();
  }
  const std::string key(path);
  if (const auto it = looks.find(key); it != looks.end()) return it->second;
  UIMaterialLook look;
  const std::optional<std::string> text = Resources::LoadText(key);
  if (!text) {
    LogWarning("interface material {} not found; drawn plain", key);
  } else {
    try {
      const Json json = ParseJson(*text);
      look.grayscale = json.value("grayscale", false);
      look.wipe = json.value("wipe", std::string());
    } catch (const std::exception& e) {
      LogWarning("interface material {} cannot be read ({}); drawn plain", key, e.what());
      // Reading wipe can throw after grayscale was set, so the half-filled look is dropped whole.
      look = UIMaterialLook{};
    }
  }
  // Failures are stored too, which keeps the warning to one per generation.
  return looks.emplace(key, std::move(look)).first->second;
}

bool Image::SetNativeSize() {
  const std::optional<SpriteInfo> info = Sprites::Find(sprite);
  RectTransform* rt = rectTransform();
  if (!info || !rt) return false;
  // With both anchors on one point, the size delta is the element's size itself rather than an
  // addition to a stretched span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({static_cast<float>(info->width), static_cast<float>(info->height)});
  return true;
}

}  // namespace engine
