#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

bool Image::SetNativeSize() {
  const std::optional<SpriteInfo> info = Sprites::Find(sprite);
  RectTransform* rt = rectTransform();
  if (!info || !rt) return false;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({static_cast<float>(info->width), static_cast<float>(info->height)});
  return true;
}

}  // namespace engine
