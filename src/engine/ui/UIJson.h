#pragma once
// JSON forms of the interface's small records in scene and prefab files.
#include "engine/Json.h"
#include "engine/MathJson.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShowHide.h"

namespace engine {

// {"left", "right", "top", "bottom"}, missing sides 0; or [left, right, top, bottom].
template <typename J>
void from_json(const J& j, RectOffset& r) {
  if (j.is_array()) {
    r = {j.at(0).template get<int32_t>(), j.at(1).template get<int32_t>(), j.at(2).template get<int32_t>(),
         j.at(3).template get<int32_t>()};
    return;
  }
  r = {j.value("left", 0), j.value("right", 0), j.value("top", 0), j.value("bottom", 0)};
}

// An object of the colours given; the others keep their defaults.
template <typename J>
void from_json(const J& j, ColorBlock& c) {
  if (auto it = j.find("normalColor"); it != j.end()) c.normalColor = it->template get<Color>();
  if (auto it = j.find("highlightedColor"); it != j.end()) c.highlightedColor = it->template get<Color>();
  if (auto it = j.find("pressedColor"); it != j.end()) c.pressedColor = it->template get<Color>();
  if (auto it = j.find("selectedColor"); it != j.end()) c.selectedColor = it->template get<Color>();
  if (auto it = j.find("disabledColor"); it != j.end()) c.disabledColor = it->template get<Color>();
  if (auto it = j.find("colorMultiplier"); it != j.end()) c.colorMultiplier = it->template get<float>();
  if (auto it = j.find("fadeDuration"); it != j.end()) c.fadeDuration = it->template get<float>();
}

// {"kind", "duration", "ease"} by number; missing keys keep their defaults.
template <typename J>
void from_json(const J& j, UIAnimation& a) {
  if (auto it = j.find("kind"); it != j.end()) a.kind = it->template get<UIAnimation::Kind>();
  if (auto it = j.find("duration"); it != j.end()) a.duration = it->template get<float>();
  if (auto it = j.find("ease"); it != j.end()) a.ease = it->template get<Ease>();
}

}  // namespace engine
