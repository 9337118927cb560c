#pragma once
// JSON forms of the math types in scene and prefab files: vectors as [x, y, z], colours as [r, g, b, a].
#include "engine/JsonFwd.h"
#include "engine/Math.h"

namespace engine {

template <typename J>
void to_json(J& j, const Vector2& v) {
  j = J::array({v.x, v.y});
}
template <typename J>
void from_json(const J& j, Vector2& v) {
  if (j.is_array()) {
    v = {j.at(0).template get<float>(), j.at(1).template get<float>()};
  } else {
    v = {j.value("x", 0.0f), j.value("y", 0.0f)};
  }
}
template <typename J>
void to_json(J& j, const Vector3& v) {
  j = J::array({v.x, v.y, v.z});
}
template <typename J>
void from_json(const J& j, Vector3& v) {
  if (j.is_array()) {
    v = {j.at(0).template get<float>(), j.at(1).template get<float>(), j.at(2).template get<float>()};
  } else {
    v = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
  }
}
template <typename J>
void to_json(J& j, const Color& c) {
  j = J::array({c.r, c.g, c.b, c.a});
}
template <typename J>
void from_json(const J& j, Color& c) {
  c = {j.at(0).template get<float>(), j.at(1).template get<float>(), j.at(2).template get<float>(),
       j.size() > 3 ? j.at(3).template get<float>() : 1.0f};
}

}  // namespace engine
